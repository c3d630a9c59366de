// The path game: one window, and its about window; closing the game window
// ends the program.

#include "CommandLine.h"
#include "DesktopBrowser.h"
#include "Dialogs.h"
#include "PathtraceForm1.h"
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
    pathtrace::Form1 window({dialogs, workArea, browsers, aboutState});
    window.show();
    return app.exec();
}
