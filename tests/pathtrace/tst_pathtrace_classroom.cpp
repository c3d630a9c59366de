// The path game's window in the classroom mode: on its backdrop, without a
// close box, and closed only by the teacher.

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

class TestPathtraceClassroom : public QObject {
    Q_OBJECT
private slots:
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
        // Blocking Timer1's signals keeps blinking ticks from repainting the window during the
        // checks, while the timer itself still runs.
        form.Timer1->blockSignals(true);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        ClassroomLock* lock = form.classroomLock();
        // Only the kiosk row gets a classroom lock; without it classroomLock() returns null and
        // nothing after the early return may use it.
        QCOMPARE(lock != nullptr, kiosk);
        QCOMPARE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint), !kiosk);
        QCOMPARE(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint), !kiosk);
        // A close event sent straight to the form stands in for the close box: the window ignores
        // it in kiosk mode and accepts it otherwise.
        QCloseEvent request;
        QApplication::sendEvent(&form, &request);
        QCOMPARE(request.isAccepted(), !kiosk);
        if (!kiosk)
            return;
        QVERIFY(lock->backdrop()->isVisible());
        QCOMPARE(lock->backdrop()->palette().color(QPalette::Window), QColor(0, 0, 255));
        // While locked, close() returns false and the form stays shown.
        QVERIFY(!form.close());
        QVERIFY(form.isVisible());

        // The Ctrl+Alt+Shift+Q press, then a direct call of the hold timer's slot, plays the
        // teacher's hold without waiting for a real tick; that shows one message and hides both
        // the form and its backdrop.
        QTest::keyPress(&form, Qt::Key_Q,
                        Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        lock->teacherHold_Timer();
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(!form.isVisible());
        QVERIFY(!lock->backdrop()->isVisible());
    }
};

MOUSE_TEST_MAIN(TestPathtraceClassroom)
#include "tst_pathtrace_classroom.moc"
