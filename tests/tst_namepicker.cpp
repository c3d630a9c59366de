// The name picker as the pupil uses it: a name chosen with the mouse or the
// keys, a class chosen first, another name typed, the window closed, names
// paged on a small screen, large enough buttons, legible in a dark theme.

#include "Contrast.h"
#include "NamePicker.h"
#include "StandIns.h"
#include "TestApp.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

const QString kPrompt = u"Введите Ваше имя, пожалуйста"_s;
const QString kTitle = u"Пользователь"_s;
const QRect kLaptop(0, 0, 1366, 738);

classlist::ClassList makeClass(const QString& name, const QStringList& names) {
    return {name, u"/srv/classes/"_s + name, u"/srv/classes/"_s + name + u"/pc-7"_s, names, {}};
}

QStringList texts(const QList<QPushButton*>& buttons) {
    QStringList out;
    for (const QPushButton* b : buttons)
        out.append(b->text());
    return out;
}

// A press and release routed through the window, as a real click: it reaches
// the button only if nothing covers it.
void click(QWidget* window, QWidget* target) {
    QVERIFY(target->isVisible());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      target->mapTo(window, target->rect().center()));
}

QPushButton* button(const QWidget& window, const char* name) {
    return window.findChild<QPushButton*>(QString::fromLatin1(name));
}

QString heading(const QWidget& window) {
    return window.findChild<QLabel*>(u"lblHeading"_s)->text();
}

// Records what the picker answered through its signal.
struct Answers {
    QList<PupilPick> picks;
    explicit Answers(NamePicker& picker) {
        QObject::connect(&picker, &NamePicker::picked, &picker,
                         [this](const PupilPick& p) { picks.append(p); });
    }
};

} // namespace

class TestNamePicker : public QObject {
    Q_OBJECT

    ScriptedDialogs dialogs_;
    const QList<classlist::ClassList> oneClass_{
        makeClass(u"2а"_s, {u"Аня"_s, u"Боря"_s, u"Вова"_s, u"Галя"_s, u"Дима"_s})};

private slots:
    void init() { dialogs_ = ScriptedDialogs(); }

    // One class: its names at once, under the heading, in the list's order;
    // a click on a name gives that name and the class.
    void nameByPointer() {
        NamePicker picker(dialogs_, oneClass_, kPrompt, kTitle, kLaptop);
        Answers answers(picker);
        picker.show();
        QCOMPARE(picker.windowTitle(), kTitle);
        QCOMPARE(heading(picker), u"Найди своё имя"_s);
        QCOMPARE(texts(picker.choices()), oneClass_.first().names);
        QVERIFY(!button(picker, "btnClasses")->isVisible());
        QVERIFY(!button(picker, "btnNext")->isVisible());

        click(&picker, picker.choices().at(1));
        QCOMPARE(answers.picks.size(), 1);
        QCOMPARE(answers.picks.first().name, u"Боря"_s);
        QCOMPARE(answers.picks.first().classIndex, 0);
        QCOMPARE(picker.pick().name, u"Боря"_s);
        QCOMPARE(picker.result(), int(QDialog::Accepted));
        QVERIFY(!picker.isVisible());
        QVERIFY(dialogs_.prompts.isEmpty()); // nobody typed
    }

    // The first name has the focus; arrows move through the grid as the
    // names run (down a column, then the next); Enter or Space picks.
    void nameByKeyboard_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("plus"); // the name picked: plus + rows × columnsOn
        QTest::addColumn<int>("columnsOn");
        QTest::addColumn<bool>("last"); // the last name, whatever the above
        const int down = Qt::Key_Down, up = Qt::Key_Up, left = Qt::Key_Left, right = Qt::Key_Right;
        QTest::newRow("Enter on the first") << QList<int>{Qt::Key_Return} << 0 << 0 << false;
        QTest::newRow("down, down, Space")
            << QList<int>{down, down, Qt::Key_Space} << 2 << 0 << false;
        QTest::newRow("up at the first stays") << QList<int>{up, Qt::Key_Enter} << 0 << 0 << false;
        QTest::newRow("right: next column")
            << QList<int>{down, right, Qt::Key_Return} << 1 << 1 << false;
        QTest::newRow("right, left, up")
            << QList<int>{down, down, right, left, up, Qt::Key_Return} << 1 << 0 << false;
        QTest::newRow("left at the first column stays")
            << QList<int>{down, left, Qt::Key_Return} << 1 << 0 << false;
        QTest::newRow("up from a column's head to the foot of the one before")
            << QList<int>{right, up, Qt::Key_Return} << -1 << 1 << false;
        QTest::newRow("and down again to the next column's head")
            << QList<int>{right, up, down, Qt::Key_Return} << 0 << 1 << false;
        // Along the foot row; a shorter last column is reached at its last name.
        QTest::newRow("right along the foot ends on the last name")
            << QList<int>{right, up, right, right, right, right, right, Qt::Key_Return} << 0 << 0
            << true;
    }
    void nameByKeyboard() {
        QFETCH(QList<int>, keys);
        QFETCH(int, plus);
        QFETCH(int, columnsOn);
        QFETCH(bool, last);
        QStringList names;
        for (int i = 1; i <= 17; ++i)
            names.append(u"Ученик %1"_s.arg(i, 2, 10, QChar(u'0')));
        // Low enough for several columns.
        NamePicker picker(dialogs_, {makeClass(u"3б"_s, names)}, kPrompt, kTitle,
                          QRect(0, 0, 1024, 480));
        picker.show();
        QVERIFY(picker.rows() > 1 && picker.columns() > 2);
        QCOMPARE(picker.focusWidget(), picker.choices().first());
        // The keys follow the names as they are laid out: down, then across.
        const QList<QPushButton*>& at = picker.choices();
        QCOMPARE(at.at(1)->x(), at.at(0)->x());
        QVERIFY(at.at(1)->y() > at.at(0)->y());
        QCOMPARE(at.at(picker.rows())->y(), at.at(0)->y());
        QVERIFY(at.at(picker.rows())->x() > at.at(0)->x());
        for (int key : keys)
            QTest::keyClick(picker.focusWidget(), Qt::Key(key));
        const int expected = last ? int(names.size()) - 1 : plus + picker.rows() * columnsOn;
        QCOMPARE(picker.pick().name, names.at(expected));
        QCOMPARE(picker.pick().classIndex, 0);
    }

    // Several classes: the classes first; a class leads to its names, «←
    // Классы» back to the classes; the pick names the class chosen.
    void classThenName() {
        const QList<classlist::ClassList> classes{makeClass(u"1а"_s, {u"Ира"_s, u"Оля"_s}),
                                                  makeClass(u"1б"_s, {u"Петя"_s, u"Юля"_s})};
        NamePicker picker(dialogs_, classes, kPrompt, kTitle, kLaptop);
        picker.show();
        QCOMPARE(heading(picker), u"Выбери свой класс"_s);
        QCOMPARE(texts(picker.choices()), (QStringList{u"1а"_s, u"1б"_s}));
        QVERIFY(!button(picker, "btnClasses")->isVisible());

        click(&picker, picker.choices().at(0));
        QCOMPARE(heading(picker), u"Найди своё имя"_s);
        QCOMPARE(texts(picker.choices()), (QStringList{u"Ира"_s, u"Оля"_s}));
        QVERIFY(picker.isVisible());
        click(&picker, button(picker, "btnClasses"));
        QCOMPARE(texts(picker.choices()), (QStringList{u"1а"_s, u"1б"_s}));
        QCOMPARE(picker.focusWidget(), picker.choices().first());

        QTest::keyClick(picker.focusWidget(), Qt::Key_Down);
        QTest::keyClick(picker.focusWidget(), Qt::Key_Return);
        QCOMPARE(texts(picker.choices()), (QStringList{u"Петя"_s, u"Юля"_s}));
        click(&picker, picker.choices().at(1));
        QCOMPARE(picker.pick().name, u"Юля"_s);
        QCOMPARE(picker.pick().classIndex, 1);
    }

    // «Другое имя…» opens the usual input box with the caller's prompt and
    // title; a typed name is the answer, a cancelled box leaves the picker open.
    void otherName_data() {
        QTest::addColumn<int>("classCount");
        QTest::addColumn<bool>("openClass"); // a class chosen before
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("classIndex"); // -1 for the picker still open
        QTest::newRow("one class") << 1 << false << u"Маша"_s << 0;
        QTest::newRow("classes shown") << 2 << false << u"Маша"_s << -1;
        QTest::newRow("a class open") << 2 << true << u"Маша"_s << 1;
        QTest::newRow("cancelled") << 1 << false << QString() << -1;
        QTest::newRow("only blanks") << 1 << false << u"   "_s << -1;
    }
    void otherName() {
        QFETCH(int, classCount);
        QFETCH(bool, openClass);
        QFETCH(QString, typed);
        QFETCH(int, classIndex);
        QList<classlist::ClassList> classes{makeClass(u"1а"_s, {u"Ира"_s})};
        if (classCount == 2)
            classes.append(makeClass(u"1б"_s, {u"Юля"_s}));
        NamePicker picker(dialogs_, classes, kPrompt, kTitle, kLaptop);
        Answers answers(picker);
        picker.show();
        if (openClass)
            click(&picker, picker.choices().at(1));
        dialogs_.inputAnswers.enqueue(typed);
        click(&picker, button(picker, "btnOther"));
        QCOMPARE(dialogs_.prompts, QStringList{kPrompt});
        QCOMPARE(dialogs_.inputTitles, QStringList{kTitle});
        if (typed.trimmed().isEmpty()) {
            QVERIFY(picker.isVisible());
            QVERIFY(answers.picks.isEmpty());
            QCOMPARE(picker.pick().name, QString());
            return;
        }
        QVERIFY(!picker.isVisible());
        QCOMPARE(answers.picks.size(), 1);
        QCOMPARE(picker.pick().name, typed);
        QCOMPARE(picker.pick().classIndex, classIndex);
    }

    // Closed with the close box or Escape: no name, as a cancelled input box.
    void closed_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Escape") << true;
        QTest::newRow("close box") << false;
    }
    void closed() {
        QFETCH(bool, escape);
        NamePicker picker(dialogs_, oneClass_, kPrompt, kTitle, kLaptop);
        Answers answers(picker);
        picker.show();
        if (escape)
            QTest::keyClick(picker.focusWidget(), Qt::Key_Escape);
        else
            picker.close();
        QVERIFY(!picker.isVisible());
        QCOMPARE(picker.result(), int(QDialog::Rejected));
        QCOMPARE(picker.pick().name, QString());
        QCOMPARE(picker.pick().classIndex, -1);
        QVERIFY(answers.picks.isEmpty());
    }

    // 60 names on a small screen come in pages that fit it: each name once,
    // in order; «Дальше» and «Назад» turn them and stop at the ends, and a
    // name on a later page is the one picked. On a large screen, one page.
    void pages() {
        QStringList names;
        for (int i = 1; i <= classlist::kMaxNames; ++i)
            names.append(u"Фамилия Имя %1"_s.arg(i, 2, 10, QChar(u'0')));
        const QRect small(0, 0, 800, 600);
        NamePicker picker(dialogs_, {makeClass(u"4в"_s, names)}, kPrompt, kTitle, small);
        picker.show();
        QVERIFY2(picker.pageCount() > 1, qPrintable(QString::number(picker.pageCount())));
        QVERIFY(picker.width() <= small.width());
        // with room for the title bar the window manager adds
        QVERIFY2(picker.height() + 30 <= small.height(),
                 qPrintable(QString::number(picker.height())));
        QPushButton* next = button(picker, "btnNext");
        QPushButton* previous = button(picker, "btnPrev");
        QVERIFY(next->isVisible() && next->isEnabled());
        QVERIFY(!previous->isEnabled());

        QStringList seen = texts(picker.choices());
        const QSize size = picker.size();
        while (next->isEnabled()) {
            click(&picker, next);
            seen += texts(picker.choices());
            QCOMPARE(picker.size(), size); // the buttons below stay put
        }
        QCOMPARE(seen, names);
        QCOMPARE(picker.page(), picker.pageCount() - 1);
        QVERIFY(previous->isEnabled());
        click(&picker, previous);
        QCOMPARE(picker.page(), picker.pageCount() - 2);
        const QString onPage = picker.choices().last()->text();
        click(&picker, picker.choices().last());
        QCOMPARE(picker.pick().name, onPage);

        NamePicker large(dialogs_, {makeClass(u"4в"_s, names)}, kPrompt, kTitle,
                         QRect(0, 0, 1920, 1040));
        large.show();
        QCOMPARE(large.pageCount(), 1);
        QCOMPARE(texts(large.choices()), names);
        QVERIFY(!button(large, "btnNext")->isVisible());
    }

    // Every button a pupil presses is at least 44 × 44 pixels with text of
    // 14 pt or more, wide enough for its whole text.
    void buttonSizes() {
        const QList<classlist::ClassList> classes{
            makeClass(u"1а"_s, {u"Я"_s, u"Константинопольская Александра"_s}),
            makeClass(u"1б"_s, {u"Юля"_s})};
        NamePicker picker(dialogs_, classes, kPrompt, kTitle, kLaptop);
        picker.show();
        click(&picker, picker.choices().first());
        QCOMPARE(picker.choices().size(), 2);
        for (QPushButton* b : picker.findChildren<QPushButton*>()) {
            if (!b->isVisible())
                continue;
            QVERIFY2(b->width() >= 44 && b->height() >= 44, qPrintable(b->text()));
            QVERIFY2(b->font().pointSizeF() >= 14, qPrintable(b->text()));
            QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) < b->width(),
                     qPrintable(b->text()));
        }
    }

    // Under a dark desktop theme every text stays legible: at least 4.5:1
    // against its background on the rendered pixels (3:1 from 18 pt).
    void darkTheme() {
        const contrast::DarkTheme theme;
        const QList<classlist::ClassList> classes{makeClass(u"1а"_s, {u"Ира"_s, u"Оля"_s}),
                                                  makeClass(u"1б"_s, {u"Юля"_s})};
        NamePicker picker(dialogs_, classes, kPrompt, kTitle, kLaptop);
        picker.show();
        for (bool classesShown : {true, false}) {
            if (!classesShown)
                click(&picker, picker.choices().first());
            QList<QWidget*> shown{picker.findChild<QLabel*>(u"lblHeading"_s)};
            for (QPushButton* b : picker.findChildren<QPushButton*>())
                if (b->isVisible())
                    shown.append(b);
            QVERIFY(shown.size() >= 4);
            for (QWidget* w : shown) {
                const double needed = w->font().pointSizeF() >= 18 ? 3.0 : 4.5;
                const double measured = contrast::textContrast(w);
                QVERIFY2(measured >= needed, qPrintable(u"%1 «%2»: %3:1"_s.arg(
                                                 w->objectName(), w->property("text").toString(),
                                                 QString::number(measured, 'f', 2))));
            }
        }
    }

    // The scripted stand-in records the classes offered and answers from its
    // queue, else as the input box does.
    void scriptedPicker() {
        dialogs_.picks.enqueue({u"Ира"_s, 0});
        dialogs_.inputAnswers.enqueue(u"Маша"_s);
        Dialogs& dialogs = dialogs_;
        const PupilPick first = dialogs.pickName(nullptr, oneClass_, kPrompt, kTitle);
        const PupilPick second = dialogs.pickName(nullptr, {}, kPrompt, kTitle);
        QCOMPARE(first.name, u"Ира"_s);
        QCOMPARE(second.name, u"Маша"_s);
        QCOMPARE(second.classIndex, -1);
        QCOMPARE(dialogs_.pickerClasses.size(), 2);
        QCOMPARE(dialogs_.pickerClasses.first().first().names, oneClass_.first().names);
        QCOMPARE(dialogs_.prompts, QStringList{kPrompt});
    }
};

MOUSE_TEST_MAIN(TestNamePicker)
#include "tst_namepicker.moc"
