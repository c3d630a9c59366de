// The journal's window with a class: a folder of classes offers them, the
// «Класс» menu switches between the classes kept and renames or forgets
// one, a file is kept out and brought back, «Начать заново» hides what came
// before today and is kept with the class, and a start opens the last class
// or, the first time, the school's shared folder.

#include "Identity.h"
#include "JournalPlaces.h"
#include "JournalTestFiles.h"
#include "JournalWindow.h"
#include "PupilView.h"
#include "StandIns.h"
#include "TestApp.h"

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace journal;

namespace {

QByteArray records(const QString& name, int count) {
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += QStringLiteral("\"%1\",1,2,3,4,5,6,%2\r\n").arg(name).arg(i % 5 + 1).toUtf8();
    return bytes;
}

QAction* action(QMenu* menu, const QString& text) {
    for (QAction* item : menu->actions())
        if (item->text() == text)
            return item;
    return nullptr;
}

// The menu's classes, the one shown marked with "*".
QStringList classItems(QMenu* menu) {
    QStringList items;
    for (QAction* item : menu->actions()) {
        if (!item->isCheckable())
            break;
        items << (item->isChecked() ? u"*"_s : QString()) + item->text();
    }
    return items;
}

// Triggers a menu entry, as a click on an enabled one does.
bool choose(QMenu* menu, const QString& text) {
    QAction* item = action(menu, text);
    if (item == nullptr || !item->isEnabled())
        return false;
    item->trigger();
    return true;
}

struct Window {
    ScriptedDialogs dialogs;
    Journal journal;
    JournalWindow window{journal, dialogs};
    int rows() { return window.model().rowCount(); }
};

} // namespace

class TestClassWindow : public FolderTest {
    Q_OBJECT

private slots:
    void initTestCase() {
        startInFolder();
        // A school of two classes: 5А with two computers (3 and 2 records),
        // 5Б with one (4 records).
        writeFile(path(u"school/5А/class.txt"_s), "Аня\nБоря\n");
        writeFile(path(u"school/5А/pc1/res.txt"_s), records(u"Аня"_s, 3));
        writeFile(path(u"school/5А/pc2/res.txt"_s), records(u"Боря"_s, 2));
        writeFile(path(u"school/5Б/class.txt"_s), "Вера\n");
        writeFile(path(u"school/5Б/pc7/res.txt"_s), records(u"Вера"_s, 4));
        writeFile(path(u"loose/res.txt"_s), records(u"Гена"_s, 1));
    }

    void init() {
        QSettings(QString::fromLatin1(identity::kOrganisation),
                  QString::fromLatin1(identity::kJournalId))
            .clear();
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, path(u"etc"_s));
        QFile::remove(path(u"etc/MouseSkills/mouseskills.conf"_s));
    }

    // A folder of classes offers them in Russian order; the one chosen is
    // opened, named in the title and kept in the menu; Cancel opens nothing.
    void folderOfClassesOffersThem_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<int>("rows");
        QTest::newRow("the second") << 1 << "5Б" << 4;
        QTest::newRow("the first") << 0 << "5А" << 5;
        QTest::newRow("cancel") << -1 << "" << 0;
    }
    void folderOfClassesOffersThem() {
        QFETCH(int, answer);
        QFETCH(QString, opened);
        QFETCH(int, rows);
        Window w;
        w.dialogs.choices.enqueue(answer);
        QCOMPARE(w.window.openClassFolder(path(u"school"_s)), !opened.isEmpty());
        QCOMPARE(w.dialogs.choiceItems, QList<QStringList>{(QStringList{u"5А"_s, u"5Б"_s})});
        QCOMPARE(w.journal.className(), opened);
        QCOMPARE(w.rows(), rows);
        QCOMPARE(w.dialogs.messages.size(), 0);
        if (opened.isEmpty()) {
            QCOMPARE(w.window.windowTitle(), u"Журнал результатов"_s);
            QCOMPARE(classItems(w.window.classMenu()), QStringList());
        } else {
            QCOMPARE(w.window.windowTitle(), u"Журнал результатов — "_s + opened);
            QCOMPARE(classItems(w.window.classMenu()), QStringList{u"*"_s + opened});
        }
    }

    // Switching classes in the menu shows only the class switched to; files
    // opened with «Открыть…» are added to what is shown.
    void menuSwitchesClasses() {
        Window w;
        QVERIFY(w.window.openClassFolder(path(u"school/5А"_s)));
        QVERIFY(w.window.openClassFolder(path(u"school/5Б"_s)));
        QCOMPARE(w.rows(), 4);
        QCOMPARE(classItems(w.window.classMenu()), (QStringList{u"5А"_s, u"*5Б"_s}));
        QVERIFY(choose(w.window.classMenu(), u"5А"_s));
        QCOMPARE(w.journal.className(), u"5А"_s);
        QCOMPARE(w.rows(), 5);
        QCOMPARE(classItems(w.window.classMenu()), (QStringList{u"*5А"_s, u"5Б"_s}));
        w.window.openFiles({path(u"loose/res.txt"_s)});
        QCOMPARE(w.rows(), 6);
        QCOMPARE(w.journal.classFolder(), QFileInfo(path(u"school/5А"_s)).canonicalFilePath());
        // The pupils page, with a pupil chosen, shows only the new class's.
        w.window.tabs()->setCurrentWidget(w.window.pupilView());
        PupilTableModel& pupils = w.window.pupilView()->model();
        QCOMPARE(pupils.rowCount(), 3);
        w.window.pupilView()->table()->selectRow(0);
        QVERIFY(choose(w.window.classMenu(), u"5Б"_s));
        QCOMPARE(w.rows(), 4);
        QCOMPARE(w.window.pupilView()->model().rowCount(), 1);
        QCOMPARE(pupils.data(pupils.index(0, PupilTableModel::PName), Qt::DisplayRole).toString(),
                 u"Вера"_s);
    }

    // A renamed class keeps its name in the menu and the title; a name
    // another class has is refused; a forgotten class leaves the menu and
    // what was shown.
    void renameAndForget() {
        Window w;
        QVERIFY(w.window.openClassFolder(path(u"school/5Б"_s)));
        QVERIFY(w.window.openClassFolder(path(u"school/5А"_s)));
        w.dialogs.inputAnswers.enqueue(u"  5А утро "_s);
        QVERIFY(choose(w.window.classMenu(), u"Переименовать класс…"_s));
        QCOMPARE(w.dialogs.prompts, QStringList{u"Новое имя класса:"_s});
        QCOMPARE(w.journal.className(), u"5А утро"_s);
        QCOMPARE(w.window.windowTitle(), u"Журнал результатов — 5А утро"_s);
        QCOMPARE(classItems(w.window.classMenu()), (QStringList{u"*5А утро"_s, u"5Б"_s}));
        QCOMPARE(rememberedClass(w.journal.classFolder()).name, u"5А утро"_s);

        w.dialogs.inputAnswers.enqueue(u"5б"_s);
        QVERIFY(choose(w.window.classMenu(), u"Переименовать класс…"_s));
        QCOMPARE(w.dialogs.messages.size(), 1);
        QVERIFY(w.dialogs.messages[0].text.contains(u"уже есть"_s));
        QCOMPARE(w.journal.className(), u"5А утро"_s);

        // Opened again later: the name it was given.
        Window again;
        QVERIFY(again.window.openClassFolder(path(u"school/5А"_s)));
        QCOMPARE(again.journal.className(), u"5А утро"_s);

        w.dialogs.answers.enqueue(MsgResult::No);
        QVERIFY(choose(w.window.classMenu(), u"Забыть класс"_s));
        QCOMPARE(classItems(w.window.classMenu()).size(), 2);
        QVERIFY(choose(w.window.classMenu(), u"Забыть класс"_s));
        QCOMPARE(w.dialogs.messages.last().buttons, MsgButtons::YesNo);
        QCOMPARE(classItems(w.window.classMenu()), QStringList{u"5Б"_s});
        QCOMPARE(w.journal.classFolder(), QString());
        QCOMPARE(w.rows(), 0);
        QVERIFY(!action(w.window.classMenu(), u"Забыть класс"_s)->isEnabled());
        QVERIFY(QFileInfo::exists(path(u"school/5А/pc1/res.txt"_s)));
    }

    // «Убрать файл…» offers the class's files by computer; the one chosen
    // leaves the table, stays out when the class is opened again and after
    // a look at the folder, and «Вернуть убранные файлы» brings it back.
    void excludeAndRestore() {
        Window w;
        QVERIFY(w.window.openClassFolder(path(u"school/5А"_s)));
        w.journal.startFollowing();
        QVERIFY(!action(w.window.classMenu(), u"Вернуть убранные файлы"_s)->isEnabled());
        w.dialogs.choices.enqueue(1);
        QVERIFY(choose(w.window.classMenu(), u"Убрать файл…"_s));
        QCOMPARE(w.dialogs.choiceItems.last(), (QStringList{u"pc1/res.txt"_s, u"pc2/res.txt"_s}));
        QCOMPARE(w.rows(), 3);
        w.journal.followStep();
        QCOMPARE(w.rows(), 3);

        Window again;
        QVERIFY(again.window.openClassFolder(path(u"school/5А"_s)));
        QCOMPARE(again.rows(), 3);
        again.dialogs.choices.enqueue(-1);
        QVERIFY(choose(again.window.classMenu(), u"Убрать файл…"_s));
        QCOMPARE(again.dialogs.choiceItems.last(), QStringList{u"pc1/res.txt"_s});
        QCOMPARE(again.rows(), 3);
        QVERIFY(choose(again.window.classMenu(), u"Вернуть убранные файлы"_s));
        QCOMPARE(again.rows(), 5);
        QVERIFY(!action(again.window.classMenu(), u"Вернуть убранные файлы"_s)->isEnabled());

        Window third;
        QVERIFY(third.window.openClassFolder(path(u"school/5А"_s)));
        QCOMPARE(third.rows(), 5);
        QVERIFY(QFileInfo::exists(path(u"school/5А/pc2/res.txt"_s)));
    }

    // «Начать заново» asks first; yes sets today, shown in the status bar
    // and kept with the class; «Показать всё снова» clears it.
    void startAnew_data() {
        QTest::addColumn<MsgResult>("answer");
        QTest::newRow("yes") << MsgResult::Yes;
        QTest::newRow("no") << MsgResult::No;
    }
    void startAnew() {
        QFETCH(MsgResult, answer);
        const bool yes = answer == MsgResult::Yes;
        Window w;
        QVERIFY(!action(w.window.classMenu(), u"Начать заново"_s)->isEnabled());
        QVERIFY(w.window.openClassFolder(path(u"school/5Б"_s)));
        QVERIFY(!action(w.window.classMenu(), u"Показать всё снова"_s)->isEnabled());
        w.dialogs.answers.enqueue(answer);
        const QDate today = QDate::currentDate();
        QVERIFY(choose(w.window.classMenu(), u"Начать заново"_s));
        QCOMPARE(w.dialogs.messages.size(), 1);
        QCOMPARE(w.dialogs.messages[0].buttons, MsgButtons::YesNo);
        const QDateTime start = yes ? QDateTime(today, QTime(0, 0)) : QDateTime();
        QCOMPARE(w.journal.startDate(), start);
        QCOMPARE(w.window.startLabel()->isVisibleTo(&w.window), yes);
        if (yes)
            QCOMPARE(w.window.startLabel()->text(),
                     u"Показаны результаты с "_s + today.toString(u"dd.MM.yyyy"_s));
        QCOMPARE(w.window.startLabel()->parent(), w.window.statusBar());

        Window again;
        QVERIFY(again.window.openClassFolder(path(u"school/5Б"_s)));
        QCOMPARE(again.journal.startDate(), start);
        QCOMPARE(again.window.startLabel()->isVisibleTo(&again.window), yes);
        QCOMPARE(choose(again.window.classMenu(), u"Показать всё снова"_s), yes);
        QVERIFY(!again.journal.startDate().isValid());
        QVERIFY(!again.window.startLabel()->isVisibleTo(&again.window));
        QVERIFY(!rememberedClass(again.journal.classFolder()).start.isValid());
    }

    // A first start opens the school's shared folder (here a folder of
    // classes, so one is chosen); the next start opens the last class
    // without asking; files named on the command line are added to it.
    void startOpensTheLastClass() {
        QDir().mkpath(path(u"etc/MouseSkills"_s));
        QFile conf(path(u"etc/MouseSkills/mouseskills.conf"_s));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write("[results]\nfolder=" + QFile::encodeName(path(u"school"_s)) + "\n");
        conf.close();
        {
            Window first;
            first.dialogs.choices.enqueue(1);
            first.window.openAtStart({}, {});
            QCOMPARE(first.dialogs.choiceItems.size(), 1);
            QCOMPARE(first.journal.className(), u"5Б"_s);
            QCOMPARE(first.rows(), 4);
        }
        {
            Window next;
            next.window.openAtStart({}, {});
            QCOMPARE(next.dialogs.choiceItems.size(), 0);
            QCOMPARE(next.journal.className(), u"5Б"_s);
        }
        {
            Window named;
            named.window.openAtStart(path(u"school/5А"_s), {path(u"loose/res.txt"_s)});
            QCOMPARE(named.journal.className(), u"5А"_s);
            QCOMPARE(named.rows(), 6);
        }
        {
            // Files on their own are what the next start opens.
            Window files;
            files.window.openAtStart({}, {path(u"loose/res.txt"_s)});
            QCOMPARE(files.journal.classFolder(), QString());
            QCOMPARE(files.rows(), 1);
            QCOMPARE(classItems(files.window.classMenu()), (QStringList{u"5А"_s, u"5Б"_s}));
        }
        Window last;
        last.window.openAtStart({}, {});
        QCOMPARE(last.journal.classFolder(), QString());
        QCOMPARE(last.rows(), 1);
    }

    // A folder that cannot be opened is said once and changes nothing, also
    // when it is a class of the menu that has gone.
    void missingFolder() {
        Window w;
        writeFile(path(u"gone/5Г/pc1/res.txt"_s), records(u"Дима"_s, 1));
        QVERIFY(w.window.openClassFolder(path(u"gone/5Г"_s)));
        QVERIFY(w.window.openClassFolder(path(u"school/5Б"_s)));
        QVERIFY(QDir(path(u"gone"_s)).removeRecursively());
        QVERIFY(choose(w.window.classMenu(), u"5Г"_s));
        QCOMPARE(w.dialogs.messages.size(), 1);
        QCOMPARE(classItems(w.window.classMenu()), (QStringList{u"*5Б"_s, u"5Г"_s}));
        QCOMPARE(w.rows(), 4);
        w.dialogs.clear();
        QVERIFY(!w.window.openClassFolder(path(u"school/5Я"_s)));
        QCOMPARE(w.dialogs.messages.size(), 1);
        QCOMPARE(w.dialogs.messages[0].icon, MsgIcon::Error);
        QVERIFY(w.dialogs.messages[0].text.contains(path(u"school/5Я"_s)));
        QCOMPARE(w.journal.className(), u"5Б"_s);
        QCOMPARE(w.rows(), 4);
    }
};

MOUSE_TEST_MAIN(TestClassWindow)
#include "tst_class_window.moc"
