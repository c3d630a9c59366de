// facetap: press the face that pops up.

#include "Clock.h"
#include "CommandLine.h"
#include "DesktopBrowser.h"
#include "Dialogs.h"
#include "FacetapForm1.h"
#include "PupilSession.h"
#include "RandomSource.h"
#include "Startup.h"
#include "WorkArea.h"

#include <QApplication>

int main(int argc, char** argv) {
    cli::Launch launch(argc, argv, cli::faceTap());
    if (launch.finished())
        return launch.exitCode();
    QApplication app(launch.argc(), launch.argv());
    startup::initApplication(app);

    QtDialogs dialogs;
    StdRandomSource random;
    SystemClock clock;
    ScreenWorkArea workArea;
    links::DesktopBrowserFactory browsers(dialogs);
    AboutState aboutState;

    // The results go where the trainer's go; with a class list the pupil
    // picks a name before the game.
    PupilSession session(PupilSession::atStart(launch.fromMenu(), launch.folder(),
                                               QStringLiteral("facetap"), dialogs,
                                               QStringLiteral("Щёлкоша")),
                         dialogs, clock);
    // The class's size for the name picker, then the pupil's own for the
    // game window; both before it is made.
    startup::applySize(session.settings().size, facetap::Form1::designOuterTwips(), workArea);
    session.askNameFromList();
    startup::applySize(session.settings().size);

    facetap::Form1 window({dialogs, random, clock, workArea, browsers, aboutState, session,
                           [] { QApplication::quit(); }});
    window.show();
    return app.exec();
}
