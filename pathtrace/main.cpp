// The path game: one window, and its about window; closing the game window
// ends the program.

#include "Clock.h"
#include "CommandLine.h"
#include "DesktopBrowser.h"
#include "Dialogs.h"
#include "PathtraceForm1.h"
#include "PupilSession.h"
#include "Startup.h"
#include "WorkArea.h"

#include <QApplication>

int main(int argc, char** argv) {
    cli::Launch launch(argc, argv, cli::pathTrace());
    if (launch.finished())
        return launch.exitCode();
    QApplication app(launch.argc(), launch.argv());
    startup::initApplication(app);
    QtDialogs dialogs;
    ScreenWorkArea workArea;
    AboutState aboutState;
    links::DesktopBrowserFactory browsers(dialogs);
    // The results go where the trainer's go; with a class list the pupil
    // picks a name before the game.
    SystemClock clock;
    PupilSession session(PupilSession::atStart(launch.fromMenu(), launch.folder(),
                                               QStringLiteral("pathtrace"), dialogs,
                                               QStringLiteral("Вилюшка")),
                         dialogs, clock);
    // The class's size for the name picker, then the pupil's own for the
    // game window; both before it is made.
    startup::applySize(session.settings().size, pathtrace::Form1::designOuterTwips(), workArea);
    session.askNameFromList();
    startup::applySize(session.settings().size);
    pathtrace::Form1 window({dialogs, workArea, browsers, aboutState, session});
    window.show();
    return app.exec();
}
