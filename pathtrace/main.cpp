// The path game: one window, and its about window; closing the game window
// ends the program.

#include "CommandLine.h"
#include "DesktopBrowser.h"
#include "Dialogs.h"
#include "Form1.h"
#include "Startup.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char** argv) {
    cli::Launch launch(argc, argv, cli::pathTrace());
    if (launch.finished())
        return launch.exitCode();
    QApplication app(launch.argc(), launch.argv());
    startup::initApplication(app);
    QtDialogs dialogs;
    AboutState aboutState;
    links::DesktopBrowserFactory browsers(dialogs);
    pathtrace::Form1 window(dialogs, aboutState, browsers);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    return app.exec();
}
