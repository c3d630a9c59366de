#include "Clock.h"
#include "CommandLine.h"
#include "Dialogs.h"
#include "Form1.h"
#include "RandomSource.h"
#include "ResultsFolder.h"
#include "Startup.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>

int main(int argc, char** argv) {
    cli::Launch launch(argc, argv, cli::trainer());
    if (launch.finished())
        return launch.exitCode();
    QApplication app(launch.argc(), launch.argv());
    startup::initApplication(app);

    QtDialogs dialogs;
    // res.txt stays in the working folder, unless the menu, the school's
    // setting or --folder names another place for it.
    const resultsfolder::Opened results = resultsfolder::open(
        resultsfolder::folderFor(resultsfolder::systemRequest(launch.fromMenu(), launch.folder())),
        QDir::currentPath());
    if (!results.failure.isEmpty())
        dialogs.message(nullptr,
                        QStringLiteral("%1.\nРезультаты будут записаны в папку «%2».")
                            .arg(results.failure, QDir::toNativeSeparators(results.files.folder())),
                        QStringLiteral("Mouse"), MsgButtons::Ok, MsgIcon::Exclamation);
    StdRandomSource random(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()));
    SystemClock clock;

    mouse::Form1 form({dialogs, random, clock, results.files});
    // "Выход" ends the program at once; so does the main window's close box,
    // taking any side windows with it.
    QObject::connect(&form, &mouse::Form1::quitRequested, &app, [] { QCoreApplication::exit(0); });
    QObject::connect(&form, &mouse::Form1::closed, &app, [] { QCoreApplication::exit(0); });
    form.load();
    form.show();
    return QApplication::exec();
}
