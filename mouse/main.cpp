#include "Clock.h"
#include "CommandLine.h"
#include "Dialogs.h"
#include "Form1.h"
#include "PupilSession.h"
#include "RandomSource.h"
#include "Startup.h"
#include "WorkArea.h"

#include <QApplication>
#include <QDateTime>

int main(int argc, char** argv) {
    cli::Launch launch(argc, argv, cli::trainer());
    if (launch.finished())
        return launch.exitCode();
    QApplication app(launch.argc(), launch.argv());
    startup::initApplication(app);

    QtDialogs dialogs;
    // res.txt stays in the working folder, unless the menu, the school's
    // setting or --folder names another place for it.
    SystemClock clock;
    PupilSession session(PupilSession::atStart(launch.fromMenu(), launch.folder(),
                                               QStringLiteral("mouse"), dialogs,
                                               QStringLiteral("Mouse")),
                         dialogs, clock);
    StdRandomSource random(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()));
    // The pupils' size, before the first window; a pupil's own size is taken
    // up when the name is picked.
    const ScreenWorkArea workArea;
    startup::applySize(session.settings().size, mouse::Form1::designOuterTwips(), workArea);

    mouse::Form1 form({dialogs, random, clock, session});
    // "Выход" ends the program at once; so does the main window's close box,
    // taking any side windows with it.
    QObject::connect(&form, &mouse::Form1::quitRequested, &app, [] { QCoreApplication::exit(0); });
    QObject::connect(&form, &mouse::Form1::closed, &app, [] { QCoreApplication::exit(0); });
    form.load();
    form.show();
    return QApplication::exec();
}
