// The trainer with the pupils' settings: the catch game at each pace, the
// double-click exercise at each interval, the settings in the class record,
// and the locked classroom mode.

#include "CaptionLabel.h"
#include "ClassRecord.h"
#include "ClassroomLock.h"
#include "FRes.h"
#include "Form1.h"
#include "Form3.h"
#include "Form4.h"
#include "RunningButton.h"
#include "StandIns.h"
#include "Startup.h"
#include "TestApp.h"
#include "TrainerSurface.h"
#include "Units.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QWindow>
#include <memory>

using namespace mouse;
using namespace Qt::StringLiterals;

namespace {

constexpr Qt::KeyboardModifiers kTeacherKeys =
    Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;

// Counts the presses of F4 that reach a window.
class KeyCounter final : public QObject {
public:
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_F4)
            ++presses;
        return false;
    }
};

} // namespace

class TestTrainerSettings : public QObject {
    Q_OBJECT

    ScriptedDialogs dialogs;
    ScriptedRandom random;
    FixedClock clock;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<PupilSession> session;
    std::unique_ptr<Form1> form;

    // The trainer started with the school's settings file `school`, and
    // with one class whose settings.ini is `classFile` when that is given.
    void start(const QByteArray& school, const QByteArray& classFile = {}) {
        folder = std::make_unique<QTemporaryDir>();
        QList<classlist::ClassList> classes;
        if (!classFile.isNull()) {
            const QString classFolder = QDir(folder->path()).filePath(u"5А"_s);
            QDir().mkpath(classFolder);
            QFile ini(QDir(classFolder).filePath(u"settings.ini"_s));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write(classFile);
            ini.close();
            classes << classlist::ClassList{
                u"5А"_s, classFolder, classFolder + u"/pc-7"_s, {u"Аня"_s, u"Петя"_s}, {}};
        }
        PupilSession::Setup setup = testSession(folder->path(), u"mouse"_s, classes);
        setup.schoolSettings = pupilsettings::parse(school, u"school"_s);
        session = std::make_unique<PupilSession>(std::move(setup), dialogs, clock);
        form = std::make_unique<Form1>(TrainerServices{dialogs, random, clock, *session});
        form->load();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    QPoint freePoint() const { return freeSurfacePoint(*form); }

    // A left click through the window whose press comes at `ms` on the
    // input clock, so that the time between two presses is exact.
    void clickAt(int ms, const QPoint& p) {
        QTest::lastMouseTimestamp = ms - 1;
        QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, p, 1);
        QTest::lastMouseTimestamp = ms + 49;
        QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {}, p, 1);
    }

    Form4* openCatch() {
        form->ui().mnuCatch->trigger();
        Form4* game = form->form4();
        if (game)
            game->Timer1()->blockSignals(true);
        return game;
    }

    // The settings column of each line the run left.
    QStringList recordedSettings(const QString& file = u"results.csv"_s) {
        form.reset();
        session.reset();
        QFile csv(QDir(folder->path()).filePath(file));
        if (!csv.open(QIODevice::ReadOnly))
            return {};
        const QList<QStringList> rows = results::splitClassRecord(csv.readAll());
        QStringList settings;
        for (qsizetype i = 1; i < rows.size(); ++i)
            settings << rows[i].value(static_cast<int>(results::ClassColumn::Settings));
        return settings;
    }

    // The left-button exercise done, which leaves its line.
    void doLeft() {
        form->ui().mnuLeft->trigger();
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, freePoint());
        while (form->run().L() < 10) {
            QWidget* button = form->ui().btnClick;
            QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                              button->mapTo(form.get(), button->rect().center()));
        }
        form->ui().mnuRight->trigger();
    }

private slots:
    void cleanup() {
        form.reset();
        session.reset();
        startup::applySize(100, QSize(), ScriptedWorkArea{});
        dialogs = ScriptedDialogs();
    }

    // The catch game's movement runs at the pupil's pace; its victory
    // colours, which limit nothing, keep the design's interval.
    void catchGameAtEachPace_data() {
        QTest::addColumn<QString>("pace");
        QTest::addColumn<int>("moveMs");
        QTest::newRow("no setting: as designed") << QString() << 100;
        QTest::newRow("1") << u"1"_s << 100;
        QTest::newRow("1.5") << u"1.5"_s << 150;
        QTest::newRow("2") << u"2"_s << 200;
        QTest::newRow("3") << u"3"_s << 300;
        QTest::newRow("5") << u"5"_s << 500;
        QTest::newRow("10") << u"10"_s << 1000;
    }
    void catchGameAtEachPace() {
        QFETCH(QString, pace);
        QFETCH(int, moveMs);
        start(pace.isEmpty() ? QByteArray() : ("[pupils]\npace=" + pace.toUtf8() + "\n"));
        Form4* game = openCatch();
        QVERIFY(game);
        QCOMPARE(game->Timer1()->objectName(), u"Timer1"_s);
        QVERIFY(game->Timer1()->isActive());
        QCOMPARE(game->Timer1()->interval(), moveMs);
        QCOMPARE(game->Timer2()->interval(), 300);
        // A slower pace is slower in time, not shorter in steps: a tick
        // still moves the mouse one step.
        const CatchPos before = game->picPlace();
        game->Timer1_Timer();
        QCOMPARE(game->picPlace().left, before.left + 100);
    }

    // A pupil picked from the class list brings their own pace, to a game
    // already open as well.
    void pupilsOwnPaceFollowsThePick() {
        dialogs.picks.enqueue(PupilPick{u"Аня"_s, 0});
        start({}, "[pupils]\npace=2\n[pupil:Петя]\npace=10\n");
        Form4* game = openCatch();
        QVERIFY(game);
        QCOMPARE(game->Timer1()->interval(), 200);
        dialogs.picks.enqueue(PupilPick{u"Петя"_s, 0});
        form->ui().mnuBegin->trigger();
        QCOMPARE(game->Timer1()->interval(), 1000);
        dialogs.picks.enqueue(PupilPick{u"Аня"_s, 0});
        form->ui().mnuBegin->trigger();
        QCOMPARE(game->Timer1()->interval(), 200);
    }

    // The double-click exercise's first part takes a double click on the
    // window: two clicks count as one when the second comes within the
    // pupil's interval (the desktop's when none is set).
    void doubleClickWithinTheSetInterval_data() {
        QTest::addColumn<QByteArray>("school");
        QTest::addColumn<int>("apartMs");
        QTest::addColumn<bool>("counted");
        const int desktop = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QTest::newRow("desktop's, quick") << QByteArray() << desktop / 2 << true;
        QTest::newRow("desktop's, 0.7 s apart") << QByteArray() << 700 << false;
        QTest::newRow("600 ms, 0.5 s apart") << "[pupils]\ndoubleclick=600\n"_ba << 500 << true;
        QTest::newRow("600 ms, 0.7 s apart") << "[pupils]\ndoubleclick=600\n"_ba << 700 << false;
        QTest::newRow("800 ms, 0.7 s apart") << "[pupils]\ndoubleclick=800\n"_ba << 700 << true;
        QTest::newRow("1000 ms, 0.9 s apart") << "[pupils]\ndoubleclick=1000\n"_ba << 900 << true;
        QTest::newRow("1000 ms, 1.2 s apart") << "[pupils]\ndoubleclick=1000\n"_ba << 1200 << false;
        QTest::newRow("1500 ms, 1.2 s apart") << "[pupils]\ndoubleclick=1500\n"_ba << 1200 << true;
    }
    void doubleClickWithinTheSetInterval() {
        QFETCH(QByteArray, school);
        QFETCH(int, apartMs);
        QFETCH(bool, counted);
        QVERIFY(QGuiApplication::styleHints()->mouseDoubleClickInterval() < 600);
        start(school);
        form->ui().mnuDouble->trigger();
        QCOMPARE(form->run().Tasks(), u"Dbl"_s);
        const int at = QTest::lastMouseTimestamp + 10000;
        clickAt(at, freePoint());
        clickAt(at + apartMs, freePoint());
        QCOMPARE(form->run().Tasks(), counted ? u"Dbl2"_s : u"Dbl"_s);
        QCOMPARE(form->run().Dbl(), counted ? 1 : 0);
    }

    // Each line of the class record carries the settings the run had: the
    // size the window was shown at (the size asked for may not have fitted)
    // and the rest as the school, the class and the pupil set them.
    void recordKnowsTheSettings_data() {
        QTest::addColumn<QByteArray>("school");
        QTest::addColumn<QByteArray>("classFile");
        QTest::addColumn<int>("sizeShown");
        QTest::addColumn<QString>("pupil");
        QTest::addColumn<QString>("recorded");
        QTest::newRow("no setting: empty")
            << QByteArray() << QByteArray() << 100 << QString() << QString();
        QTest::newRow("the school's pace and double click")
            << "[pupils]\npace=1.5\ndoubleclick=1000\n"_ba << QByteArray() << 100 << QString()
            << u"pace=1.5;doubleclick=1000"_s;
        QTest::newRow("200 % asked, 125 % shown")
            << "[pupils]\nsize=200\ndrag=click\n"_ba << QByteArray() << 125 << QString()
            << u"size=125;drag=click"_s;
        QTest::newRow("the pupil's own") << "[pupils]\npace=2\n"_ba
                                         << "[pupils]\ndoubleclick=600\n[pupil:Петя]\npace=5\n"_ba
                                         << 100 << u"Петя"_s << u"pace=5;doubleclick=600"_s;
        QTest::newRow("classroom mode, shown at 100 %: nothing")
            << "[pupils]\nkiosk=true\n"_ba << QByteArray() << 100 << QString() << QString();
    }
    void recordKnowsTheSettings() {
        QFETCH(QByteArray, school);
        QFETCH(QByteArray, classFile);
        QFETCH(int, sizeShown);
        QFETCH(QString, pupil);
        QFETCH(QString, recorded);
        // The program's start on a screen where the window fits at
        // `sizeShown` and no larger.
        const QSize outer = Form1::designOuterTwips();
        const auto shown = [sizeShown](int twips) {
            const auto design = static_cast<int>(std::lround(twips / 15.0));
            return static_cast<int>(std::lround(design * sizeShown / 100.0));
        };
        ScriptedWorkArea screen;
        screen.area = QRect(0, 0, shown(outer.width()), shown(outer.height()));
        startup::applySize(pupilsettings::kSizes.back(), outer, screen);
        if (!pupil.isEmpty())
            dialogs.picks.enqueue(PupilPick{pupil, 0});
        start(school, classFile);
        doLeft();
        form->ui().mnuRes->trigger();
        const QStringList settings =
            recordedSettings(pupil.isEmpty() ? u"results.csv"_s : u"5А/pc-7/results.csv"_s);
        QCOMPARE(settings, (QStringList{recorded, recorded}));
    }

    // The classroom mode: no close box, and no close request is taken, from
    // the window manager or from the program; without it, as designed.
    void closeRefusedInClassroomMode_data() {
        QTest::addColumn<bool>("kiosk");
        QTest::newRow("classroom mode") << true;
        QTest::newRow("no setting") << false;
    }
    void closeRefusedInClassroomMode() {
        QFETCH(bool, kiosk);
        start(kiosk ? "[pupils]\nkiosk=true\n"_ba : QByteArray());
        QCOMPARE(form->classroomLock() != nullptr, kiosk);
        QCOMPARE(form->windowFlags().testFlag(Qt::WindowCloseButtonHint), !kiosk);
        QSignalSpy closed(form.get(), &Form1::closed);

        QCloseEvent request; // as the window manager's close box or Alt+F4 sends it
        QApplication::sendEvent(form.get(), &request);
        QCOMPARE(request.isAccepted(), !kiosk);
        QCOMPARE(form->close(), !kiosk);
        QCOMPARE(form->isVisible(), kiosk);
        QCOMPARE(closed.size(), kiosk ? 0 : 2);
    }

    // Alt+F4 never reaches the window in the classroom mode, where no
    // window manager takes it; the teacher's keys alone start nothing.
    void altF4Ignored_data() {
        QTest::addColumn<bool>("kiosk");
        QTest::newRow("classroom mode") << true;
        QTest::newRow("no setting") << false;
    }
    void altF4Ignored() {
        QFETCH(bool, kiosk);
        start(kiosk ? "[pupils]\nkiosk=true\n"_ba : QByteArray());
        KeyCounter keys;
        form->installEventFilter(&keys);
        QTest::keyClick(form.get(), Qt::Key_F4, Qt::AltModifier);
        QCOMPARE(keys.presses, kiosk ? 0 : 1);
        QVERIFY(form->isVisible());
        QTest::keyClick(form.get(), Qt::Key_F4);
        QCOMPARE(keys.presses, kiosk ? 1 : 2);
    }

    // The window stands on a full-screen backdrop of its colour and above
    // it; "Выход" is gone; the side windows keep their close boxes and stay
    // above the main window.
    void classroomWindows() {
        start("[pupils]\nkiosk=true\n");
        ClassroomLock* lock = form->classroomLock();
        QVERIFY(lock);
        QWidget* backdrop = lock->backdrop();
        QVERIFY(backdrop->isVisible());
        QVERIFY(backdrop->isFullScreen());
        QVERIFY(backdrop->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(backdrop->geometry(), form->screen()->geometry());
        QCOMPARE(backdrop->palette().color(QPalette::Window), QColor(0, 255, 0));
        QCOMPARE(form->windowHandle()->transientParent(), backdrop->windowHandle());
        QVERIFY(!form->ui().mnuExit->isVisible());
        QVERIFY(form->ui().mnuBegin->isVisible() && form->ui().mnuRes->isVisible());

        form->ui().mnuCatch->trigger();
        form->ui().mnuRules->trigger();
        form->ui().mnuRes->trigger();
        for (QWidget* side : QApplication::topLevelWidgets()) {
            if (!qobject_cast<Form4*>(side) && !qobject_cast<Form3*>(side) &&
                !qobject_cast<FRes*>(side))
                continue;
            QVERIFY2(side->windowFlags().testFlag(Qt::WindowCloseButtonHint),
                     qPrintable(side->windowTitle()));
            QCOMPARE(side->windowHandle()->transientParent(), form->windowHandle());
            QVERIFY(side->close());
        }
    }

    // A window manager that minimises the window anyway (its minimise box,
    // or the backdrop's) sees both come back at once.
    void minimisedComesBack_data() {
        QTest::addColumn<bool>("backdropToo");
        QTest::newRow("the window") << false;
        QTest::newRow("the window and the backdrop") << true;
    }
    void minimisedComesBack() {
        QFETCH(bool, backdropToo);
        start("[pupils]\nkiosk=true\n");
        QWidget* backdrop = form->classroomLock()->backdrop();
        form->setWindowState(Qt::WindowMinimized);
        if (backdropToo)
            backdrop->setWindowState(Qt::WindowMinimized);
        QVERIFY(form->isMinimized());
        QCoreApplication::processEvents();
        QVERIFY(!form->isMinimized());
        QVERIFY(form->isVisible());
        QVERIFY(!backdrop->isMinimized());
        QVERIFY(backdrop->isFullScreen());
    }

    // Leaving: Ctrl+Alt+Shift+Q held for two seconds, then the teacher
    // confirms. Letting go of any key early, or a key of the chord missing,
    // asks nothing.
    void teacherLeaves_data() {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("letGo");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("left");
        const Qt::KeyboardModifiers all = kTeacherKeys;
        const int yes = static_cast<int>(MsgResult::Yes);
        const int no = static_cast<int>(MsgResult::No);
        QTest::newRow("held and confirmed") << all << QString() << yes << true << true;
        QTest::newRow("held, not confirmed") << all << QString() << no << true << false;
        QTest::newRow("Q let go before the time") << all << u"Q"_s << yes << false << false;
        QTest::newRow("Q let go and pressed again, as X repeats it")
            << all << u"Q again"_s << yes << true << true;
        QTest::newRow("Shift let go before the time") << all << u"Shift"_s << yes << false << false;
        QTest::newRow("everything let go") << all << u"all"_s << yes << false << false;
        QTest::newRow("no Shift") << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier)
                                  << QString() << yes << false << false;
    }
    void teacherLeaves() {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, letGo);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, left);
        start("[pupils]\nkiosk=true\n");
        ClassroomLock* lock = form->classroomLock();
        QVERIFY(lock);
        QSignalSpy closed(form.get(), &Form1::closed);
        dialogs.answers.enqueue(static_cast<MsgResult>(answer));
        const auto send = [this](QEvent::Type type, int key, Qt::KeyboardModifiers held) {
            QKeyEvent event(type, key, held);
            QApplication::sendEvent(form.get(), &event);
        };

        QTest::keyPress(form.get(), Qt::Key_Q, modifiers);
        if (letGo == u"Q") {
            send(QEvent::KeyRelease, Qt::Key_Q, modifiers);
        } else if (letGo == u"Q again") {
            send(QEvent::KeyRelease, Qt::Key_Q, modifiers);
            send(QEvent::KeyPress, Qt::Key_Q, modifiers);
        } else if (letGo == u"Shift") {
            send(QEvent::KeyRelease, Qt::Key_Shift, modifiers);
        } else if (letGo == u"all") {
            QTest::keyRelease(form.get(), Qt::Key_Q, modifiers);
        }
        QCOMPARE(lock->teacherHold()->interval(), 2000);
        if (lock->teacherHold()->isActive())
            lock->teacherHold_Timer(); // the two seconds are up
        QCOMPARE(dialogs.messages.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(dialogs.messages[0].text, u"Выйти из программы? (для учителя)"_s);
            QCOMPARE(dialogs.messages[0].buttons, MsgButtons::YesNo);
        }
        QCOMPARE(closed.size(), left ? 1 : 0);
        QCOMPARE(form->isVisible(), !left);
        QCOMPARE(lock->backdrop()->isVisible(), !left);
    }
};

MOUSE_TEST_MAIN(TestTrainerSettings)
#include "tst_trainer_settings.moc"
