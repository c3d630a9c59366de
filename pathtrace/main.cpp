// The path game: one window, and its about window; closing the game window
// ends the program.

#include "DesktopBrowser.h"
#include "Dialogs.h"
#include "Form1.h"
#include "Startup.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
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
