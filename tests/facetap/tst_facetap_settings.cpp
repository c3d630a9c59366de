// The face-click game with the pupils' settings: the turns at each pace and
// the locked classroom mode.

#include "ClassRecord.h"
#include "ClassroomLock.h"
#include "FacetapForm1.h"
#include "LinkStandIns.h"
#include "StandIns.h"
#include "TestApp.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

using facetap::Form1;

using namespace Qt::StringLiterals;

namespace {

const QString kResultTitle = QStringLiteral("Ознакомьтесь со своим результатом");

// One game window started with the school's settings file `school`.
struct Game {
    ScriptedDialogs dialogs;
    ScriptedRandom random;
    FixedClock clock;
    ScriptedWorkArea workArea;
    CountingBrowsers browsers;
    AboutState aboutState;
    QTemporaryDir folder;
    std::unique_ptr<PupilSession> session;
    int quits = 0;
    std::unique_ptr<Form1> window;

    explicit Game(const QByteArray& school, QList<classlist::ClassList> classes = {}) {
        PupilSession::Setup setup =
            testSession(folder.path(), QStringLiteral("facetap"), std::move(classes));
        setup.schoolSettings = pupilsettings::parse(school, u"school"_s);
        session = std::make_unique<PupilSession>(std::move(setup), dialogs, clock);
        session->askNameFromList();
        aboutState.addresses = testAddresses();
        window = std::make_unique<Form1>(facetap::Services{
            dialogs, random, clock, workArea, browsers, aboutState, *session, [this] { ++quits; }});
        for (QTimer* timer : {window->Timer1, window->Timer2, window->Timer3})
            timer->blockSignals(true);
        window->show();
    }
    ~Game() {
        window.reset();
        session.reset();
    }
    Form1& w() { return *window; }
    void start() { QTest::mouseClick(window->Command1, Qt::LeftButton); }
    // A whole game without a hit, to its result.
    void playToTheEnd() {
        start();
        for (int turn = 0; turn <= facetap::kPlacements; ++turn)
            window->Timer1_Timer();
    }
    // The class record's lines as "run pupil activity score".
    QStringList lines() {
        window.reset();
        session.reset();
        QFile csv(QDir(folder.path()).filePath(u"results.csv"_s));
        if (!csv.open(QIODevice::ReadOnly))
            return {};
        QStringList read;
        const QList<QStringList> rows = results::splitClassRecord(csv.readAll());
        using C = results::ClassColumn;
        for (qsizetype i = 1; i < rows.size(); ++i)
            read << QStringList{rows[i].value(static_cast<int>(C::Run)),
                                rows[i].value(static_cast<int>(C::Pupil)),
                                rows[i].value(static_cast<int>(C::Activity)),
                                rows[i].value(static_cast<int>(C::Score))}
                        .join(QLatin1Char(' '));
        return read;
    }
};

} // namespace

class TestFacetapSettings : public QObject {
    Q_OBJECT
private slots:
    // A face stays up for a turn at the pupil's pace; the animation and the
    // hit face's flash keep the design's intervals.
    void turnsAtEachPace_data() {
        QTest::addColumn<QString>("pace");
        QTest::addColumn<int>("turnMs");
        QTest::newRow("no setting: as designed") << QString() << 3000;
        QTest::newRow("1") << u"1"_s << 3000;
        QTest::newRow("1.5") << u"1.5"_s << 4500;
        QTest::newRow("2") << u"2"_s << 6000;
        QTest::newRow("3") << u"3"_s << 9000;
        QTest::newRow("5") << u"5"_s << 15000;
        QTest::newRow("10") << u"10"_s << 30000;
    }
    void turnsAtEachPace() {
        QFETCH(QString, pace);
        QFETCH(int, turnMs);
        Game g(pace.isEmpty() ? QByteArray() : ("[pupils]\npace=" + pace.toUtf8() + "\n"));
        QCOMPARE(g.w().Timer1->objectName(), u"Timer1"_s);
        QCOMPARE(g.w().Timer1->interval(), turnMs);
        QCOMPARE(g.w().Timer2->interval(), 200);
        QCOMPARE(g.w().Timer3->interval(), 250);
        // Slower in time, the same in turns: the game still offers thirty
        // faces and ends at the thirty-first tick.
        g.start();
        QVERIFY(g.w().Timer1->isActive());
        QCOMPARE(g.w().Timer1->interval(), turnMs);
        for (int turn = 0; turn < facetap::kPlacements; ++turn)
            g.w().Timer1_Timer();
        QVERIFY(g.dialogs.messages.isEmpty());
        g.w().Timer1_Timer();
        QCOMPARE(g.dialogs.messages.size(), 1);
        QCOMPARE(g.dialogs.messages[0].title, kResultTitle);
    }

    // «Нет» after a game ends the program, as designed; in the classroom
    // mode it goes back to «Старт», and the next «Старт» is the next
    // pupil's run, asked for by name when there is a class list.
    void noAfterTheResult_data() {
        QTest::addColumn<bool>("kiosk");
        QTest::newRow("classroom mode") << true;
        QTest::newRow("no setting") << false;
    }
    void noAfterTheResult() {
        QFETCH(bool, kiosk);
        Game g(kiosk ? "[pupils]\nkiosk=true\n"_ba : QByteArray());
        g.dialogs.answers.enqueue(MsgResult::No);
        g.playToTheEnd();
        QCOMPARE(g.dialogs.messages.size(), 1);
        QCOMPARE(g.quits, kiosk ? 0 : 1);
        if (!kiosk)
            return;
        QVERIFY(g.w().isVisible());
        QVERIFY(g.w().Command1->isVisible());
        QVERIFY(g.w().Command2->isVisible());
        QVERIFY(!g.w().Timer1->isActive() && !g.w().Timer3->isActive());
        QVERIFY(!g.w().game().playing());

        g.dialogs.answers.enqueue(MsgResult::No);
        g.playToTheEnd();
        QCOMPARE(g.quits, 0);
        QCOMPARE(g.w().game().turns(), 0);
        const QStringList lines = g.lines();
        QCOMPARE(lines.size(), 2);
        // Two pupils' runs, one game each.
        QVERIFY(lines[0].section(QLatin1Char(' '), 0, 0) !=
                lines[1].section(QLatin1Char(' '), 0, 0));
        QCOMPARE(lines[1].section(QLatin1Char(' '), 2), u"faces 0"_s);
    }

    // With a class list, the next pupil picks a name over the window.
    void nextPupilPicksAName() {
        QTemporaryDir classes;
        const QString classFolder = QDir(classes.path()).filePath(u"5А"_s);
        classlist::ClassList list{
            u"5А"_s, classFolder, classFolder + u"/pc-7"_s, {u"Аня"_s, u"Петя"_s}, {}};
        QDir().mkpath(classFolder);
        QFile ini(QDir(classFolder).filePath(u"settings.ini"_s));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[pupil:Петя]\npace=5\n");
        ini.close();
        Game g("[pupils]\nkiosk=true\n", {list});
        QCOMPARE(g.w().Timer1->interval(), 3000);
        g.dialogs.picks.enqueue(PupilPick{u"Петя"_s, 0});
        g.dialogs.answers.enqueue(MsgResult::No);
        g.playToTheEnd();
        QCOMPARE(g.dialogs.pickerClasses.size(), 1); // the first pupil's, at the start
        g.start();
        QCOMPARE(g.dialogs.pickerClasses.size(), 2);
        QCOMPARE(g.session->record().pupil(), u"Петя"_s);
        // The next pupil's own pace.
        QCOMPARE(g.w().Timer1->interval(), 15000);
    }

    // The classroom mode: the window has no close box and keeps open; the
    // teacher leaves with the held keys and a confirmation, and the game
    // left is written as when the window closes.
    void classroomWindowKeepsOpen() {
        Game g("[pupils]\nkiosk=true\n");
        ClassroomLock* lock = g.w().classroomLock();
        QVERIFY(lock);
        QVERIFY(!g.w().windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(lock->backdrop()->isVisible());
        QCOMPARE(lock->backdrop()->palette().color(QPalette::Window), QColor(0, 128, 0));
        QCOMPARE(g.w().windowHandle()->transientParent(), lock->backdrop()->windowHandle());
        QCloseEvent request;
        QApplication::sendEvent(&g.w(), &request);
        QVERIFY(!request.isAccepted());
        QVERIFY(!g.w().close());

        // The about window keeps its close box and stays above.
        QTest::mouseClick(g.w().Command2, Qt::LeftButton);
        const QPointer<AboutWindow> about = g.w().aboutWindow();
        QVERIFY(about);
        QVERIFY(g.w().aboutWindow()->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QCOMPARE(g.w().aboutWindow()->windowHandle()->transientParent(), g.w().windowHandle());

        g.start();
        g.dialogs.answers.enqueue(MsgResult::Yes);
        QTest::keyPress(&g.w(), Qt::Key_Q,
                        Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        QVERIFY(lock->teacherHold()->isActive());
        lock->teacherHold_Timer();
        QVERIFY(!g.w().isVisible());
        QVERIFY(!about || !about->isVisible());
        QCOMPARE(g.lines().size(), 1);
    }
};

MOUSE_TEST_MAIN(TestFacetapSettings)
#include "tst_facetap_settings.moc"
