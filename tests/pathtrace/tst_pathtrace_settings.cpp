// The path game's window with the pupils' settings: its blinking keeps the
// design's pace; in the classroom mode it stands on its backdrop, without a
// close box, and only the teacher closes it.

#include "ClassroomLock.h"
#include "LinkStandIns.h"
#include "PathtraceForm1.h"
#include "StandIns.h"
#include "TestApp.h"

#include <QCloseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <memory>

using namespace pathtrace;
using namespace Qt::StringLiterals;

class TestPathtraceSettings : public QObject {
    Q_OBJECT
private slots:
    // Nothing in the path game moves by itself or limits the pupil's time:
    // the instruction's blinking stays as designed at every pace.
    void blinkingAtEachPace_data() {
        QTest::addColumn<QString>("pace");
        // Paces run from 1 to 10 as text, including a fractional one, each row named by its own
        // text.
        for (const char* pace : {"1", "1.5", "2", "3", "5", "10"})
            QTest::newRow(pace) << QString::fromLatin1(pace);
    }
    void blinkingAtEachPace() {
        QFETCH(QString, pace);
        ScriptedDialogs dialogs;
        ScriptedWorkArea workArea;
        AboutState aboutState;
        CountingBrowsers browsers;
        FixedClock clock;
        QTemporaryDir folder;
        PupilSession::Setup setup = testSession(folder.path(), u"pathtrace"_s);
        // The pace goes in after "pace=" with no trailing newline, so the parser must take a last
        // line without one.
        setup.schoolSettings = pupilsettings::parse("[pupils]\npace=" + pace.toUtf8(), u"school"_s);
        PupilSession session(std::move(setup), dialogs, clock);
        // The setting is kept in tenths rounded to the nearest whole: "1.5" gives qRound(15.0) =
        // 15 and "10" gives 100.
        QCOMPARE(session.settings().paceTenths, qRound(pace.toDouble() * 10));
        Form1 form(Services{dialogs, workArea, browsers, aboutState, session});
        // The blink interval stays 500 ms whatever the pace.
        QCOMPARE(form.Timer1->interval(), 500);
    }

    void lockedUntilTheTeacherLeaves_data() {
        QTest::addColumn<bool>("kiosk");
        QTest::newRow("classroom mode") << true;
        QTest::newRow("no setting") << false;
    }
    void lockedUntilTheTeacherLeaves() {
        QFETCH(bool, kiosk);
        ScriptedDialogs dialogs;
        ScriptedWorkArea workArea;
        AboutState aboutState;
        CountingBrowsers browsers;
        FixedClock clock;
        QTemporaryDir folder;
        PupilSession::Setup setup = testSession(folder.path(), u"pathtrace"_s);
        setup.schoolSettings =
            pupilsettings::parse(kiosk ? "[pupils]\nkiosk=true\n"_ba : QByteArray(), u"school"_s);
        PupilSession session(std::move(setup), dialogs, clock);
        Form1 form(Services{dialogs, workArea, browsers, aboutState, session});
        // Signals are blocked so a real blink tick cannot repaint behind the checks.
        form.Timer1->blockSignals(true);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        ClassroomLock* lock = form.classroomLock();
        QCOMPARE(lock != nullptr, kiosk);
        QCOMPARE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint), !kiosk);
        QCOMPARE(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint), !kiosk);
        QCloseEvent request;
        // The event is sent synchronously, so isAccepted() already holds the window's answer:
        // refused only in kiosk mode.
        QApplication::sendEvent(&form, &request);
        QCOMPARE(request.isAccepted(), !kiosk);
        // Without kiosk the lock pointer is null and there is no backdrop to check.
        if (!kiosk)
            return;
        QVERIFY(lock->backdrop()->isVisible());
        // The backdrop is drawn pure blue behind the window.
        QCOMPARE(lock->backdrop()->palette().color(QPalette::Window), QColor(0, 0, 255));
        QVERIFY(!form.close());
        QVERIFY(form.isVisible());

        QTest::keyPress(&form, Qt::Key_Q,
                        Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        // The slot is called directly right after the key press, standing in for the end of the
        // teacher's hold; it must raise exactly one message and then hide the form and the
        // backdrop.
        lock->teacherHold_Timer();
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(!form.isVisible());
        QVERIFY(!lock->backdrop()->isVisible());
    }
};

MOUSE_TEST_MAIN(TestPathtraceSettings)
#include "tst_pathtrace_settings.moc"
