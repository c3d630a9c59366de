// The trainer's main window driven as a pupil drives it: real presses, double
// clicks and drops on the real widgets, message boxes answered by a script.

#include "CaptionLabel.h"
#include "DD.h"
#include "Form1.h"
#include "Form4.h"
#include "Picture.h"
#include "PupilDriver.h"
#include "RecordLines.h"
#include "RunningButton.h"
#include "StandIns.h"
#include "TestApp.h"
#include "TrainerSurface.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>

using namespace mouse;
using namespace Qt::StringLiterals;

namespace {

// Captions and message texts are compared exactly, so every expected line break here is a CR LF
// pair.
const QString kCrLf = QStringLiteral("\r\n");

// Builds the exact caption that the introduction label must show. Each paragraph keeps its own
// leading and trailing spaces, because the comparison is exact.
QString introText() {
    const QStringList paragraphs{
        QStringLiteral("     Мышь - это манипулятор для ввода информации в компьютер."),
        QStringLiteral(
            "      Мышь представляет собой небольшую коробочку с двумя или тремя "
            "клавишами, легко умещающуюся в ладони. Чтобы изменить положение указателя "
            "мыши (обычно - стрелки) на экране монитора, пользователь перемещает мышь по "
            "столу или другой поверхности. Когда необходимо выполнить то или иное "
            "действие, например выполнить пункт меню, на который установлен указатель "
            "мыши, пользователь нажимает ту или иную клавишу мыши."),
        QStringLiteral(
            "     Качество мыши определяется ее разрешающей способностью, которая "
            "измеряется числом точек на дюйм - dpi (dot per inch). Эта характеристика "
            "определяет, насколько точно курсор будет передвигаться по экрану. Для мышей "
            "среднего класса разрешение составляет 400-800 dpi. "),
        QStringLiteral("    Отличительные черты мыши "),
        QStringLiteral("  * способ считывания информации (механические, оптико-механические и "
                       "оптические); "),
        QStringLiteral("  * количество кнопок (2- и 3-кнопочные мыши);  "),
        QStringLiteral(" * способ соединения (проводные или беспроводные мыши)"),
    };
    // Puts a blank line between paragraphs and adds no separator at the end: the paragraphs "a",
    // "b" and "c" give "a\r\n\r\nb\r\n\r\nc".
    return paragraphs.join(kCrLf + kCrLf);
}

// The text of each success message; messageTexts() collects these in order so a test can count
// them.
const QString kSuccess = QStringLiteral("Задание выполнено удачно");
// The wrong-button message, checked together with its title, its single OK button and its error
// icon.
const QString kError = QStringLiteral("Ошибка!!!\r\n\r\nПопробуйте еще раз");

} // namespace

// Each test gets a new results folder, session and main window from init(), so one test's scores,
// messages and record lines never reach the next. The fields are members so the helpers below can
// share them.
class TestForm1 : public QObject {
    Q_OBJECT

    ScriptedDialogs dialogs;
    // Feeds scripted values to the trainer's random draws and records each reseed; tests fill it
    // through scriptRandom().
    ScriptedRandom random;
    // Tests move its steady time forward to set the seconds written to the record, and set its
    // time of day to fix the reseed value.
    FixedClock clock;
    std::unique_ptr<QTemporaryDir> folder; // the results folder, new for each test
    // The form holds a reference to this session, so the form must always be destroyed before the
    // session, as cleanup() and endAndRead() do.
    std::unique_ptr<PupilSession> session;
    std::unique_ptr<Form1> form;

    // A point of the window's free surface, in window coordinates.
    QPoint freePoint() const { return freeSurfacePoint(*form); }
    // QTest events are sent to the window handle, so widget points must be in the main window's
    // coordinates.
    QPoint centreOf(QWidget* w) const { return w->mapTo(form.get(), w->rect().center()); }

    // Presses and releases at the same free point, so no control takes the press and the window's
    // own handler sees it.
    void pressWindow(Qt::MouseButton button) {
        const QPoint p = freePoint();
        QTest::mousePress(form->windowHandle(), button, {}, p);
        QTest::mouseRelease(form->windowHandle(), button, {}, p);
    }
    // Presses the middle of a control, so the control is the widget under the pointer.
    void pressOn(QWidget* w, Qt::MouseButton button) {
        const QPoint p = centreOf(w);
        QTest::mousePress(form->windowHandle(), button, {}, p);
        QTest::mouseRelease(form->windowHandle(), button, {}, p);
    }
    // Only the left button is used, which is the button the double-click exercise expects.
    void doubleClickAt(const QPoint& p) {
        QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, p);
    }
    // Drops the mouse picture on the box at `pos` (box coordinates), as Qt's
    // drag would, and lets the queued handler run.
    bool dropOnBox(QWidget* source, const QPoint& pos) {
        // The MIME data names the source by its object name. lblBox->drop() also gets the source
        // widget itself, and dropsFromElsewhereAreRefused shows the widget's identity is what
        // decides acceptance.
        QMimeData mime;
        mime.setData(QLatin1String(kControlMimeType), source->objectName().toUtf8());
        // The return value is whether the box took the drop. The score and the picture's new place
        // only change after the queued handler, which processEvents() runs before this helper
        // returns.
        const bool accepted = form->ui().lblBox->drop(source, &mime, pos);
        QCoreApplication::processEvents();
        return accepted;
    }

    // Clears the old queue, so the next draws use exactly these values in this order.
    void scriptRandom(std::initializer_list<double> values) {
        random.values.clear();
        for (double v : values)
            random.values.enqueue(v);
    }

    // Returns the texts of all messages shown since init() or the last dialogs.clear(), in the
    // order they appeared.
    QStringList messageTexts() const {
        QStringList texts;
        for (const ShownMessage& m : dialogs.messages)
            texts << m.text;
        return texts;
    }

    // The whole of one exercise, from the set-up of task 1 to completion.
    void doLeft() {
        // Requires the left-button exercise to be chosen. This first press completes task 1 and
        // counts as hit one.
        pressWindow(Qt::LeftButton);
        while (form->run().L() < 10)
            pressOn(form->ui().btnClick, Qt::LeftButton);
        // One more press after L reaches 10 completes the exercise, as pressAfterTenCompletes
        // shows for any button.
        pressOn(form->ui().btnClick, Qt::LeftButton);
    }

    // The drag exercise from its first turn to its tenth drop.
    void doMove() {
        // The loop checks Tasks() only after each window press. The tenth drop ends the exercise
        // without waiting for a click, so one more press still follows it.
        form->ui().mnuMove->trigger();
        while (form->run().Tasks() == QLatin1String("Mov")) {
            // A failing QVERIFY returns from this helper only, not from the calling test.
            QVERIFY(dropOnBox(form->ui().picMouse, QPoint(5, 5)));
            pressWindow(Qt::LeftButton);
        }
    }

    // A win of the catch game and one accepted drop of the continent game,
    // played in their windows.
    void playBothGames() {
        // Five hits on the catch game's picture win it; newPupilStartsAfresh expects G1 to be 10
        // afterwards.
        form->ui().mnuCatch->trigger();
        Form4* game = form->form4();
        // The window must be exposed before clicks are sent to its handle.
        QVERIFY(game && QTest::qWaitForWindowExposed(game));
        for (int hit = 0; hit < 5; ++hit)
            QTest::mouseClick(game->windowHandle(), Qt::LeftButton, {},
                              game->pic()->mapTo(game, game->pic()->rect().center()));
        // Opens the continent game; form->dd() then gives its window.
        form->ui().mnuChoose->trigger();
        DD* flags = form->dd();
        QMimeData mime;
        // "Picture1_0" is the object name of Picture1(0), the flag that is passed as the source.
        mime.setData(QLatin1String(kControlMimeType), "Picture1_0");
        QVERIFY(flags->Label2()->drop(flags->Picture1(0), &mime, QPoint(5, 5)));
        // Runs the drop's queued handler, so G2 is 2 when this helper returns.
        QCoreApplication::processEvents();
    }

    // The class record's lines as the program leaves them: the trainer ends
    // (its run with it) and what waited is written.
    RecordLines endAndRead(const QString& file = QStringLiteral("results.csv")) {
        // Destroys the form before the session that it references. The record lines still waiting
        // are written by then, so the file can be read.
        form.reset();
        session.reset();
        return readRecordLines(QDir(folder->path()).filePath(file));
    }

private slots:
    // The name is queued before load(), because load() asks for it at once (see
    // startAsksNameAndShowsIntroduction).
    void init() {
        dialogs = ScriptedDialogs();
        random = ScriptedRandom();
        dialogs.inputAnswers.enqueue(QStringLiteral("Маша"));
        folder = std::make_unique<QTemporaryDir>();
        session = std::make_unique<PupilSession>(
            testSession(folder->path(), QStringLiteral("mouse")), dialogs, clock);
        form = std::make_unique<Form1>(TrainerServices{dialogs, random, clock, *session});
        form->load();
        form->show();
        // QTest events need an exposed window; without this wait the first presses could be lost.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    // Uses the same order as endAndRead: the form, which uses the session, goes first.
    void cleanup() {
        form.reset();
        session.reset();
    }

    // Each activity's line, played through the window as a pupil would.
    void classRecord_data() {
        // Names the activity each row plays; classRecord checks these strings one by one.
        QTest::addColumn<QString>("play");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("nothing done: no lines") << "nothing" << QStringList{};
        // The last field is the seconds played: the 12000 added to clock.steady shows up as 12.
        QTest::newRow("left exercise completed") << "left" << QStringList{u"left Маша 10  0 12"_s};
        // The right and middle presses are the 2 wrong presses, the one left press is the score 1,
        // and the added 4000 gives 4.
        QTest::newRow("wrong presses, left by the menu")
            << "left wrong" << QStringList{u"left Маша 1  2 4"_s};
        QTest::newRow("double click, left at the end")
            << "double" << QStringList{u"double Маша 2   3"_s};
        QTest::newRow("drag exercise") << "drag" << QStringList{u"drag Маша 10   20"_s};
        QTest::newRow("catch won, continents left at the end")
            << "games" << QStringList{u"catch Маша 10   "_s, u"continents Маша 2  1 "_s};
        QTest::newRow("catch left with two hits")
            << "catch hits" << QStringList{u"catch Маша 2   "_s};
        // pupil::reach sets the scores directly, and each of the two results commands writes its
        // own mark line.
        QTest::newRow("results twice, one run")
            << "results" << QStringList{u"mark Маша  4.375  "_s, u"mark Маша  4.375  "_s};
        // A name typed with straight quote characters is written to the record with « and »
        // instead.
        QTest::newRow("a name the record changes")
            << "quoted name" << QStringList{u"mark «Маша»  0  "_s};
    }
    // Plays one row's activity through the window, ends the trainer, and compares the record's
    // lines with the row.
    void classRecord() {
        QFETCH(QString, play);
        const auto pressFree = [this](Qt::MouseButton b) { pressWindow(b); };
        if (play == u"left") {
            form->ui().mnuLeft->trigger();
            // Moved before the exercise is played, so the whole exercise counts as 12 seconds
            // long.
            clock.steady += 12000;
            doLeft();
        } else if (play == u"left wrong") {
            form->ui().mnuLeft->trigger();
            pressFree(Qt::RightButton);
            pressFree(Qt::MiddleButton);
            pressFree(Qt::LeftButton);
            clock.steady += 4000;
            // Choosing another exercise leaves the left one unfinished, and its line is still
            // written.
            form->ui().mnuRight->trigger();
        } else if (play == u"double") {
            form->ui().mnuDouble->trigger();
            // The double click on the free surface is task 1 (score 1). The one on lblDblClick
            // counts as 2.
            doubleClickAt(freePoint());
            doubleClickAt(centreOf(form->ui().lblDblClick));
            clock.steady += 3000;
        } else if (play == u"drag") {
            form->ui().mnuMove->trigger();
            clock.steady += 20000;
            while (form->run().Tasks() == QLatin1String("Mov")) {
                QVERIFY(dropOnBox(form->ui().picMouse, QPoint(5, 5)));
                pressWindow(Qt::LeftButton);
            }
        } else if (play == u"games") {
            playBothGames();
            // A refused drop: the Japanese flag is not European.
            DD* flags = form->dd();
            QMimeData mime;
            mime.setData(QLatin1String(kControlMimeType), "Picture1_4");
            QVERIFY(flags->Label1()->drop(flags->Picture1(4), &mime, QPoint(5, 5)));
            QCoreApplication::processEvents();
        } else if (play == u"catch hits") {
            form->ui().mnuCatch->trigger();
            Form4* game = form->form4();
            QVERIFY(game && QTest::qWaitForWindowExposed(game));
            for (int hit = 0; hit < 2; ++hit)
                QTest::mouseClick(game->windowHandle(), Qt::LeftButton, {},
                                  game->pic()->mapTo(game, game->pic()->rect().center()));
            // Closing the window and delivering its deferred delete ends the catch game with two
            // hits, before the record is read.
            game->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else if (play == u"results") {
            pupil::reach(form->run(), {10, 10, 10, 5, 10, 6});
            form->ui().mnuRes->trigger();
            form->ui().mnuRes->trigger();
        } else if (play == u"quoted name") {
            // A cancelled or typed name is read from this queue when mnuBegin asks.
            dialogs.inputAnswers.enqueue(QStringLiteral("\"Маша\""));
            form->ui().mnuBegin->trigger();
            form->ui().mnuRes->trigger();
        }
        const RecordLines written = endAndRead();
        // QTEST compares against the "lines" column of the current row.
        QTEST(written.lines, "lines");
        // One pupil, one run; who wrote each line, and when.
        for (const QString& run : written.runs)
            QCOMPARE(run, written.runs.value(0));
        // The writer field is fixed by the test session and the scripted clock, so it is the same
        // on every line.
        for (const QString& writer : written.writers)
            QCOMPARE(writer, u"2026-12-13T12:00:00+03:00 pc-7 pupil mouse 1.0"_s);
    }

    // Each pupil is a run of its own; the lines of the last one are
    // written when the next one starts.
    void eachPupilIsARun() {
        // One left press without advancing the clock gives Маша's line "1  0 0". The new name then
        // starts Петя's run, and that writes Маша's line.
        form->ui().mnuLeft->trigger();
        pressWindow(Qt::LeftButton);
        dialogs.inputAnswers.enqueue(QStringLiteral("Петя"));
        form->ui().mnuBegin->trigger();
        form->ui().mnuRes->trigger();
        const RecordLines written = endAndRead();
        QCOMPARE(written.lines, (QStringList{u"left Маша 1  0 0"_s, u"mark Петя  0  "_s}));
        QCOMPARE(written.runs.size(), 2);
        // The two pupils' lines carry different run values.
        QVERIFY(written.runs[0] != written.runs[1]);
    }

    // A pupil who picks a name from a class list writes into the class's
    // folder, res.txt and the class record alike.
    void pickedClassKeepsTheResults() {
        // The results go to a machine folder inside the class folder.
        const QString classFolder = QDir(folder->path()).filePath(u"5А"_s);
        classlist::ClassList list{
            u"5А"_s, classFolder, classFolder + u"/pc-7"_s, {u"Аня"_s, u"Петя"_s}, {}};
        // Destroys the old form before replacing the session that it refers to.
        form.reset();
        session = std::make_unique<PupilSession>(
            testSession(folder->path(), QStringLiteral("mouse"), {list}), dialogs, clock);
        // Queued before the form exists, because load() shows the picker and takes this pick.
        dialogs.picks.enqueue(PupilPick{u"Петя"_s, 0});
        form = std::make_unique<Form1>(TrainerServices{dialogs, random, clock, *session});
        form->load();
        // The picker is shown once and offered the one class, with its two names.
        QCOMPARE(dialogs.pickerClasses.size(), 1);
        QCOMPARE(dialogs.pickerClasses[0][0].names, (QStringList{u"Аня"_s, u"Петя"_s}));
        QCOMPARE(form->run().Nam(), u"Петя"_s);
        form->ui().mnuRes->trigger();
        // The record is read from the class's machine folder, not from the top results folder.
        const RecordLines written = endAndRead(u"5А/pc-7/results.csv"_s);
        QCOMPARE(written.lines, QStringList{u"mark Петя  0  "_s});
        QVERIFY(QFileInfo::exists(classFolder + u"/pc-7/res.txt"_s));
        // res.txt goes only to the class folder, never to the top results folder.
        QVERIFY(!QFileInfo::exists(QDir(folder->path()).filePath(u"res.txt"_s)));
    }

    void startAsksNameAndShowsIntroduction() {
        // Checks the single prompt that init()'s load() made, with its title.
        QCOMPARE(dialogs.prompts, QStringList{QStringLiteral("Введите Ваше имя, пожалуйста")});
        QCOMPARE(dialogs.inputTitles, QStringList{QStringLiteral("Пользователь")});
        QCOMPARE(form->run().Nam(), QStringLiteral("Маша"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Mouse"));
        QCOMPARE(form->run().Tasks(), QStringLiteral("D"));
        QCOMPARE(form->ui().lblMouseHead->caption(), QStringLiteral("Мышь"));
        QCOMPARE(form->ui().lblMouseDesc->caption(), introText());
        QVERIFY(form->ui().lblMouseHead->isVisible() && form->ui().lblMouseDesc->isVisible());
        QVERIFY(form->ui().btnNext->isVisible());
        for (Picture* image : form->ui().Image1)
            QVERIFY(image->isVisible());
        for (QWidget* w :
             {static_cast<QWidget*>(form->ui().lblTask), static_cast<QWidget*>(form->ui().lblMouse),
              static_cast<QWidget*>(form->ui().ImMouse), static_cast<QWidget*>(form->ui().btnClick),
              static_cast<QWidget*>(form->ui().lblDblClick),
              static_cast<QWidget*>(form->ui().picMouse), static_cast<QWidget*>(form->ui().lblBox)})
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        // The pointer line belongs to an exercise and stays hidden on the introduction.
        QVERIFY(!form->LineMouse().visible);
        // Converted at 15 twips per pixel and rounded: 10704/15 = 713.6 gives 714, and 7764/15 =
        // 517.6 gives 518.
        QCOMPARE(form->surface()->size(), QSize(714, 518)); // 10704 x 7764 twips
        for (QAction* a :
             {form->ui().mnuLeft, form->ui().mnuRight, form->ui().mnuDouble, form->ui().mnuMove})
            QVERIFY(a->isEnabled());
        QVERIFY(dialogs.messages.isEmpty());
    }

    void cancelledPromptGivesEmptyName() {
        // An empty answer stands for Cancel: the name becomes empty and the introduction stays.
        dialogs.inputAnswers.enqueue(QString()); // Cancel
        form->ui().mnuBegin->trigger();
        QCOMPARE(form->run().Nam(), QString());
        QCOMPARE(form->run().Tasks(), QStringLiteral("D"));
        QVERIFY(form->ui().lblMouseDesc->isVisible());
    }

    // Goes through all four exercises in order using only the Next button, the presses and the
    // drops.
    void wholeRunWithoutTheMenu() {
        pressOn(form->ui().btnNext, Qt::LeftButton);
        QCOMPARE(form->run().Tasks(), QStringLiteral("L"));
        QCOMPARE(form->ui().lblMouseHead->caption(), QStringLiteral("Левая кнопка мыши"));
        QCOMPARE(form->ui().lblMouse->caption(), QStringLiteral("Левая кнопка мыши"));
        QCOMPARE(form->ui().lblTask->caption(),
                 QStringLiteral("Задание 1\r\n\r\nЩелкните  левой кнопкой мыши по форме"));
        QVERIFY(form->LineMouse().visible);
        // The pointer line's ends are compared in twips.
        QCOMPARE(QLineF(form->LineMouse().x1, form->LineMouse().y1, form->LineMouse().x2,
                        form->LineMouse().y2),
                 QLineF(7320, 3480, 8160, 4200));
        QVERIFY(!form->ui().Image1[0]->isVisible() && !form->ui().btnNext->isVisible());

        pressWindow(Qt::LeftButton);
        QCOMPARE(form->run().Tasks(), QStringLiteral("L2"));
        QCOMPARE(form->ui().lblTask->caption(),
                 QStringLiteral(
                     "Задание 2\r\n\r\nЩелкните левой кнопкой мыши по бегающей кнопке 10 раз"));
        // The task 1 press already counts as hit one, so the running button starts at "1".
        QCOMPARE(form->ui().btnClick->text(), QStringLiteral("1"));
        QVERIFY(form->ui().lblMouse->isVisible() &&
                form->ui().ImMouse->isVisible()); // task 1 stays
        for (int hit = 2; hit <= 10; ++hit) {
            pressOn(form->ui().btnClick, Qt::LeftButton);
            QCOMPARE(form->ui().btnClick->text(), QString::number(hit));
        }
        // The press after ten completes the left exercise and moves on to the right one.
        pressOn(form->ui().btnClick, Qt::LeftButton);
        QCOMPARE(form->run().Tasks(), QStringLiteral("R"));
        QVERIFY(!form->ui().mnuLeft->isEnabled());
        QVERIFY(!form->ui().btnClick->isVisible());
        QCOMPARE(form->ui().lblMouseHead->caption(), QStringLiteral("Правая кнопка мыши"));
        QCOMPARE(form->ui().lblTask->caption(),
                 QStringLiteral("Задание 1\r\n\r\nЩелкните  правой кнопкой мыши по форме"));
        QCOMPARE(QLineF(form->LineMouse().x1, form->LineMouse().y1, form->LineMouse().x2,
                        form->LineMouse().y2),
                 QLineF(7800, 3360, 8400, 3600));

        pressWindow(Qt::RightButton);
        QCOMPARE(form->run().Tasks(), QStringLiteral("R2"));
        QCOMPARE(form->ui().lblTask->caption(),
                 QStringLiteral(
                     "Задание 2\r\n\r\nЩелкните правой кнопкой мыши по бегающей кнопке 10 раз"));
        QCOMPARE(form->ui().btnClick->text(), QStringLiteral("1"));
        while (form->run().R() < 10)
            pressOn(form->ui().btnClick, Qt::RightButton);
        pressOn(form->ui().btnClick, Qt::RightButton);
        QCOMPARE(form->run().Tasks(), QStringLiteral("Dbl"));
        QVERIFY(!form->ui().mnuRight->isEnabled());
        QCOMPARE(form->ui().lblMouseHead->caption(), QStringLiteral("Двойной щелчок"));
        QCOMPARE(form->ui().lblTask->caption(),
                 QStringLiteral(
                     "Задание 1\r\n\r\nЩелкните двойным щелчком левой кнопкой мыши по форме "));
        QVERIFY(!form->ui().lblMouse->isVisible() && !form->ui().ImMouse->isVisible());

        // The double click on the free surface completes task 1 of the double-click exercise.
        doubleClickAt(freePoint());
        QCOMPARE(form->run().Tasks(), QStringLiteral("Dbl2"));
        QCOMPARE(form->ui().lblTask->caption(),
                 QStringLiteral("Задание 2\r\n\r\nЩелкните двойным щелчком левой кнопкой мыши по "
                                "бегающей кнопке 10 раз"));
        QCOMPARE(form->ui().lblDblClick->caption(), QStringLiteral("1"));
        while (form->run().Dbl() < 10)
            doubleClickAt(centreOf(form->ui().lblDblClick));
        QCOMPARE(form->ui().lblDblClick->caption(), QStringLiteral("10"));
        // One more double click after ten completes the exercise and opens the drag exercise.
        doubleClickAt(centreOf(form->ui().lblDblClick));
        QCOMPARE(form->run().Tasks(), QStringLiteral("Mov"));
        QVERIFY(!form->ui().mnuDouble->isEnabled());
        QCOMPARE(form->ui().lblMouseHead->caption(), QStringLiteral("Перетаскивание"));

        // Drops 1 to 9 each wait for a click on the window. The tenth drop ends the exercise at
        // once.
        for (int drop = 1; drop <= 10; ++drop) {
            QCOMPARE(form->ui().lblTask->caption(),
                     QStringLiteral("Задание\r\n\r\nПеретащите мышь в коробку"));
            QVERIFY(dropOnBox(form->ui().picMouse, QPoint(20, 20)));
            QCOMPARE(form->run().M(), drop);
            if (drop < 10) {
                QCOMPARE(form->ui().lblTask->caption(),
                         QStringLiteral("Для продолжения щелкните по  форме"));
                pressWindow(Qt::LeftButton);
            }
        }
        QCOMPARE(form->run().Tasks(), QStringLiteral("D"));
        QCOMPARE(form->ui().lblMouseDesc->caption(), introText());
        QCOMPARE(form->run().L(), 10);
        QCOMPARE(form->run().R(), 10);
        QCOMPARE(form->run().Dbl(), 10);
        QCOMPARE(form->run().M(), 10);
        for (QAction* a :
             {form->ui().mnuLeft, form->ui().mnuRight, form->ui().mnuDouble, form->ui().mnuMove})
            QVERIFY(!a->isEnabled());
        // Task 1 and completion of each of the four exercises said so, nothing else.
        QCOMPARE(messageTexts(), QStringList(7, kSuccess));
        for (const ShownMessage& m : dialogs.messages) {
            QCOMPARE(m.title, QStringLiteral("Ура!!!"));
            QCOMPARE(m.buttons, MsgButtons::Ok);
            QCOMPARE(m.icon, MsgIcon::Exclamation);
        }
    }

    void pressesOnControlsStayWithThem_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("task text, right") << "lblTask" << Qt::RightButton;
        QTest::newRow("task text, left") << "lblTask" << Qt::LeftButton;
        QTest::newRow("heading, middle") << "lblMouseHead" << Qt::MiddleButton;
        QTest::newRow("button name, left") << "lblMouse" << Qt::LeftButton;
        QTest::newRow("picture, right") << "ImMouse" << Qt::RightButton;
    }
    // Presses on the visible labels and pictures of the left exercise show no message and do not
    // advance the task.
    void pressesOnControlsStayWithThem() {
        QFETCH(QString, control);
        QFETCH(Qt::MouseButton, button);
        form->ui().mnuLeft->trigger();
        // The control is found by its object name, which is the name given in the row.
        auto* w = form->findChild<QWidget*>(control);
        QVERIFY(w && w->isVisible());
        pressOn(w, button);
        QVERIFY(dialogs.messages.isEmpty());
        QCOMPARE(form->run().Tasks(), QStringLiteral("L"));
        QCOMPARE(form->run().L(), 0);
    }

    void wrongButtonGivesError_data() {
        QTest::addColumn<QString>("exercise");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left task, right button") << "left" << Qt::RightButton;
        QTest::newRow("left task, middle button") << "left" << Qt::MiddleButton;
        QTest::newRow("right task, left button") << "right" << Qt::LeftButton;
        QTest::newRow("right task, middle button") << "right" << Qt::MiddleButton;
    }
    void wrongButtonGivesError() {
        QFETCH(QString, exercise);
        QFETCH(Qt::MouseButton, button);
        const bool left = exercise == QLatin1String("left");
        (left ? form->ui().mnuLeft : form->ui().mnuRight)->trigger();
        // Saved so the test can show that the wrong press leaves the task where it was.
        const QString task = form->run().Tasks();
        pressWindow(button);
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].text, kError);
        QCOMPARE(dialogs.messages[0].title, QStringLiteral("Увы!!!"));
        QCOMPARE(dialogs.messages[0].buttons, MsgButtons::Ok);
        QCOMPARE(dialogs.messages[0].icon, MsgIcon::Error);
        QCOMPARE(form->run().Tasks(), task);
        QCOMPARE(form->run().L() + form->run().R(), 0);

        // In task 2 the wrong button neither counts nor moves the button.
        pressWindow(left ? Qt::LeftButton : Qt::RightButton);
        const QPoint place = form->ui().btnClick->pos();
        dialogs.clear();
        pressOn(form->ui().btnClick, button);
        QCOMPARE(messageTexts(), QStringList{kError});
        QCOMPARE(form->ui().btnClick->pos(), place);
        QCOMPARE(form->ui().btnClick->text(), QStringLiteral("1"));
    }

    // In task 2 only the running button counts. Presses on the free surface, of either button, are
    // ignored without a message.
    void freeSurfaceInTaskTwoDoesNothing() {
        form->ui().mnuLeft->trigger();
        pressWindow(Qt::LeftButton);
        dialogs.clear();
        pressWindow(Qt::LeftButton);
        pressWindow(Qt::RightButton);
        QVERIFY(dialogs.messages.isEmpty());
        QCOMPARE(form->run().L(), 1);
    }

    // Task 1 counts once: 1 + 4 presses give 5. Choosing the exercise again returns to task 1,
    // whose press shows success but leaves L at 5.
    void taskOneCountsOncePerPupil() {
        form->ui().mnuLeft->trigger();
        pressWindow(Qt::LeftButton);
        for (int i = 0; i < 4; ++i)
            pressOn(form->ui().btnClick, Qt::LeftButton);
        QCOMPARE(form->run().L(), 5);
        form->ui().mnuLeft->trigger();
        QCOMPARE(form->run().Tasks(), QStringLiteral("L"));
        QVERIFY(!form->ui().btnClick->isVisible());
        dialogs.clear();
        pressWindow(Qt::LeftButton);
        QCOMPARE(messageTexts(), QStringList{kSuccess});
        QCOMPARE(form->run().L(), 5);
        // Going on to task 2 again keeps the count, so the button shows 5 and not 1.
        QCOMPARE(form->ui().btnClick->text(), QStringLiteral("5"));

        // The same for the double click.
        form->ui().mnuDouble->trigger();
        doubleClickAt(freePoint());
        QCOMPARE(form->run().Dbl(), 1);
        form->ui().mnuDouble->trigger();
        // The second task 1 double click shows the task again but leaves Dbl at 1.
        doubleClickAt(freePoint());
        QCOMPARE(form->run().Dbl(), 1);
        QCOMPARE(form->run().Tasks(), QStringLiteral("Dbl2"));
        QCOMPARE(form->ui().lblDblClick->caption(), QStringLiteral("1"));
    }

    void pressAfterTenCompletes_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }
    // Once the count is 10, the next press on the button completes the exercise with any button,
    // left, right or middle.
    void pressAfterTenCompletes() {
        QFETCH(Qt::MouseButton, button);
        form->ui().mnuRight->trigger();
        pressWindow(Qt::RightButton);
        while (form->run().R() < 10)
            pressOn(form->ui().btnClick, Qt::RightButton);
        dialogs.clear();
        pressOn(form->ui().btnClick, button);
        QCOMPARE(messageTexts(), QStringList{kSuccess});
        QCOMPARE(form->run().Tasks(), QStringLiteral("Dbl"));
        QVERIFY(!form->ui().mnuRight->isEnabled());
        QVERIFY(!form->ui().btnClick->isVisible());
    }

    // After the left exercise is completed, Next still leads to its task 1, but no press there
    // counts or shows a message.
    void completedTaskOneDoesNotReact() {
        form->ui().mnuLeft->trigger();
        doLeft();
        QCOMPARE(form->run().Tasks(), QStringLiteral("R"));
        form->ui().mnuMouse->trigger();
        pressOn(form->ui().btnNext, Qt::LeftButton);
        QCOMPARE(form->run().Tasks(), QStringLiteral("L"));
        dialogs.clear();
        pressWindow(Qt::LeftButton);
        pressWindow(Qt::RightButton);
        pressWindow(Qt::MiddleButton);
        QVERIFY(dialogs.messages.isEmpty());
        QCOMPARE(form->run().Tasks(), QStringLiteral("L"));

        // The double click likewise, once completed.
        form->ui().mnuDouble->trigger();
        doubleClickAt(freePoint());
        // The bound of 11 ends the loop even if the exercise never leaves Dbl2.
        while (form->run().Dbl() < 11 && form->run().Tasks() == QLatin1String("Dbl2"))
            doubleClickAt(centreOf(form->ui().lblDblClick));
        QVERIFY(!form->ui().mnuDouble->isEnabled());
        // Completing the right exercise leads to the double-click exercise, which is already done,
        // so its task 1 does not react.
        form->ui().mnuRight->trigger();
        pressWindow(Qt::RightButton);
        while (form->run().Tasks() == QLatin1String("R2"))
            pressOn(form->ui().btnClick, Qt::RightButton);
        QCOMPARE(form->run().Tasks(), QStringLiteral("Dbl"));
        dialogs.clear();
        doubleClickAt(freePoint());
        QVERIFY(dialogs.messages.isEmpty());
        QCOMPARE(form->run().Tasks(), QStringLiteral("Dbl"));
    }

    // Single presses in the double-click exercise neither count nor give an error.
    void singleClicksDoNothingInDoubleClickExercise() {
        form->ui().mnuDouble->trigger();
        pressWindow(Qt::LeftButton);
        pressWindow(Qt::RightButton);
        QVERIFY(dialogs.messages.isEmpty());
        QCOMPARE(form->run().Tasks(), QStringLiteral("Dbl"));
        doubleClickAt(freePoint());
        dialogs.clear();
        // A single press on the running label after task 1 does not count: Dbl stays at 1.
        pressOn(form->ui().lblDblClick, Qt::LeftButton);
        QCOMPARE(form->run().Dbl(), 1);
        QVERIFY(dialogs.messages.isEmpty());
    }

    // Plays every activity for one pupil, then checks that a new name clears all scores, flags and
    // menu states.
    void newPupilStartsAfresh() {
        form->ui().mnuLeft->trigger();
        doLeft();
        form->ui().mnuDouble->trigger();
        doubleClickAt(freePoint());
        doMove();
        QVERIFY(!form->ui().mnuMove->isEnabled());
        playBothGames();
        QCOMPARE(form->run().G1(), 10);
        QCOMPARE(form->run().G2(), 2);
        dialogs.inputAnswers.enqueue(QStringLiteral("Петя"));
        form->ui().mnuBegin->trigger();
        // Two prompts: the one made at start-up and this one.
        QCOMPARE(dialogs.prompts.size(), 2);
        QCOMPARE(form->run().Nam(), QStringLiteral("Петя"));
        QCOMPARE(form->run().Tasks(), QStringLiteral("D"));
        QVERIFY(form->ui().lblMouseDesc->isVisible());
        QVERIFY(!form->ui().lblDblClick->isVisible());
        for (auto score : {form->run().L(), form->run().R(), form->run().Dbl(), form->run().M(),
                           form->run().G1(), form->run().G2()})
            QCOMPARE(score, 0);
        QVERIFY(!form->run().LDown() && !form->run().RDown() && !form->run().DblDown() &&
                !form->run().MDown());
        for (QAction* a :
             {form->ui().mnuLeft, form->ui().mnuRight, form->ui().mnuDouble, form->ui().mnuMove})
            QVERIFY(a->isEnabled());
        // Task 1 counts again for the new pupil.
        form->ui().mnuLeft->trigger();
        pressWindow(Qt::LeftButton);
        QCOMPARE(form->run().L(), 1);
    }

    // The introduction hides the exercise but keeps its state: L is 2, from task 1 plus one button
    // press.
    void introductionFromMenuKeepsScores() {
        form->ui().mnuLeft->trigger();
        pressWindow(Qt::LeftButton);
        pressOn(form->ui().btnClick, Qt::LeftButton);
        form->ui().mnuMouse->trigger();
        QCOMPARE(form->run().Tasks(), QStringLiteral("D"));
        QVERIFY(!form->ui().btnClick->isVisible() && !form->ui().lblTask->isVisible());
        QCOMPARE(form->ui().lblTask->caption(), QString());
        QCOMPARE(form->run().L(), 2);
        QVERIFY(form->run().LDown());
    }

    void exitAsksFirst_data() {
        QTest::addColumn<MsgResult>("answer");
        QTest::addColumn<int>("quits");
        QTest::newRow("OK ends the program") << MsgResult::Ok << 1;
        QTest::newRow("Cancel changes nothing") << MsgResult::Cancel << 0;
    }
    // Either answer leaves the exercise state as it was. Only OK emits quitRequested.
    void exitAsksFirst() {
        QFETCH(MsgResult, answer);
        QFETCH(int, quits);
        form->ui().mnuLeft->trigger();
        pressWindow(Qt::LeftButton);
        QSignalSpy quit(form.get(), &Form1::quitRequested);
        dialogs.clear();
        dialogs.answers.enqueue(answer);
        form->ui().mnuExit->trigger();
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].text,
                 QStringLiteral("Вы действительно хотите выйти из программы?"));
        QCOMPARE(dialogs.messages[0].title, QStringLiteral("Выход"));
        QCOMPARE(dialogs.messages[0].buttons, MsgButtons::OkCancel);
        QCOMPARE(dialogs.messages[0].icon, MsgIcon::Exclamation);
        QCOMPARE(quit.count(), quits);
        QCOMPARE(form->run().Tasks(), QStringLiteral("L2"));
        QCOMPARE(form->run().L(), 1);
    }

    void runningButtonJumpsByTheRule() {
        // The first jump reseeds with the seconds since midnight: 10·3600 + 20·60 + 30 = 37230.
        clock.now = QTime(10, 20, 30);
        form->ui().mnuLeft->trigger();
        pressWindow(Qt::LeftButton);
        // 1320/15 = 88 and 3120/15 = 208.
        QCOMPARE(form->ui().btnClick->pos(), QPoint(88, 208)); // design place 1320, 3120
        scriptRandom({0.2, 0.4});
        pressOn(form->ui().btnClick, Qt::LeftButton);
        QCOMPARE(random.reseeds, QList<std::uint32_t>{37230});
        // 420/15 = 28, and 2320/15 = 154.67, which rounds to 155.
        QCOMPARE(form->ui().btnClick->pos(), QPoint(28, 155)); // 420, 2320 twips
        // Past the left edge: back at half the outer width; the top keeps its move.
        scriptRandom({0.0, 0.8});
        pressOn(form->ui().btnClick, Qt::LeftButton);
        // The same expression the clamp is checked against: half the outer width in twips,
        // converted to pixels.
        const int halfWidth = qRound(form->outerWidthTwips() / 2 / 15);
        // 1720/15 = 114.67 rounds to 115.
        QCOMPARE(form->ui().btnClick->pos(), QPoint(halfWidth, 115)); // top 1720
        // The right-button exercise's button comes back where it was left.
        form->ui().mnuRight->trigger();
        pressWindow(Qt::RightButton);
        // The running button's place is shared by the left and right exercises.
        QCOMPARE(form->ui().btnClick->pos(), QPoint(halfWidth, 115));
    }

    void dragTurnPlacesBoxAndPicture() {
        // Four zero draws place the box and the picture. Choosing the exercise reseeds with 1
        // here.
        scriptRandom({0.0, 0.0, 0.0, 0.0});
        form->ui().mnuMove->trigger();
        QCOMPARE(random.reseeds, QList<std::uint32_t>{1});
        QCOMPARE(form->run().Tasks(), QStringLiteral("Mov"));
        QVERIFY(form->ui().picMouse->isVisible() && form->ui().lblBox->isVisible());
        QCOMPARE(form->ui().lblBox->caption(), QStringLiteral("Коробка"));
        // Box one box size from the corner; picture right of and below it.
        QCOMPARE(form->ui().lblBox->pos(), QPoint(145, 105));
        // The picture's 290,210 is the box's 145,105 doubled.
        QCOMPARE(form->ui().picMouse->pos(), QPoint(290, 210));
    }

    void dropPutsPictureAtDropPoint() {
        form->ui().mnuMove->trigger();
        const QPoint box = form->ui().lblBox->pos();
        // The picture lands at the box's place plus the drop point: 130,95 from the box's corner.
        QVERIFY(dropOnBox(form->ui().picMouse, QPoint(130, 95))); // near the bottom-right corner
        QCOMPARE(form->ui().picMouse->pos(), box + QPoint(130, 95));
        QCOMPARE(form->run().M(), 1);
        QVERIFY(form->run().MDown());
        // A second drop before the click counts as well.
        QVERIFY(dropOnBox(form->ui().picMouse, QPoint(3, 4)));
        QCOMPARE(form->run().M(), 2);
        QCOMPARE(form->ui().lblTask->caption(),
                 QStringLiteral("Для продолжения щелкните по  форме"));
        // The click on the window starts the next turn.
        scriptRandom({0.9, 0.9, 0.1, 0.1});
        pressWindow(Qt::LeftButton);
        QVERIFY(!form->run().MDown());
        QCOMPARE(form->ui().lblTask->caption(),
                 QStringLiteral("Задание\r\n\r\nПеретащите мышь в коробку"));
        QVERIFY(form->ui().lblBox->pos() != box);
        QVERIFY(dialogs.messages.isEmpty());
    }

    void dropsFromElsewhereAreRefused() {
        form->ui().mnuMove->trigger();
        const QPoint picture = form->ui().picMouse->pos();
        // Another control of the program, and a drag with no source (another program).
        Picture stranger(form->surface(), QStringLiteral("picMouse"));
        QVERIFY(!dropOnBox(&stranger, QPoint(5, 5)));
        QMimeData mime;
        mime.setData(QLatin1String(kControlMimeType), "picMouse");
        // A drop with no source widget is refused, even when the data names the picture.
        QVERIFY(!form->ui().lblBox->drop(nullptr, &mime, QPoint(5, 5)));
        QVERIFY(!dropOnBox(form->ui().lblTask, QPoint(5, 5)));
        QCOMPARE(form->run().M(), 0);
        QCOMPARE(form->ui().picMouse->pos(), picture);
        // The window itself takes no drops: a drop beside the box counts nothing.
        QVERIFY(!form->surface()->acceptDrops());
        QVERIFY(!form->acceptDrops());
    }

    void leavingWhileWaitingForClick() {
        form->ui().mnuMove->trigger();
        QVERIFY(dropOnBox(form->ui().picMouse, QPoint(5, 5)));
        // Choosing another exercise clears the wait for the click. The press after it goes to the
        // double-click exercise, where a single press does nothing.
        form->ui().mnuDouble->trigger();
        QVERIFY(!form->run().MDown());
        pressWindow(Qt::LeftButton);
        QCOMPARE(form->run().Tasks(), QStringLiteral("Dbl"));
        QVERIFY(!form->ui().picMouse->isVisible());
        // Coming back starts a new turn with the score kept.
        form->ui().mnuMove->trigger();
        // Coming back starts a new turn and keeps the earlier score of 1.
        QCOMPARE(form->run().M(), 1);
        QCOMPARE(form->ui().lblTask->caption(),
                 QStringLiteral("Задание\r\n\r\nПеретащите мышь в коробку"));
    }

    void tenthDropEndsWithoutClick() {
        form->ui().mnuMove->trigger();
        for (int drop = 1; drop < 10; ++drop) {
            QVERIFY(dropOnBox(form->ui().picMouse, QPoint(5, 5)));
            pressWindow(Qt::LeftButton);
        }
        // Drops 1 to 9 show no message; only the tenth shows the success message.
        QVERIFY(dialogs.messages.isEmpty());
        QVERIFY(dropOnBox(form->ui().picMouse, QPoint(5, 5)));
        QCOMPARE(messageTexts(), QStringList{kSuccess});
        QVERIFY(!form->ui().mnuMove->isEnabled());
        QCOMPARE(form->run().Tasks(), QStringLiteral("D"));
        QVERIFY(!form->ui().picMouse->isVisible());
        // After the tenth drop the window is not waiting for a click, and the picture is hidden.
        QVERIFY(!form->run().MDown());
    }
};

MOUSE_TEST_MAIN(TestForm1)
#include "tst_form1.moc"
