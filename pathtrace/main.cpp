// The path game: one window, and its about window; closing the game window
// ends the program.

#include "DesktopBrowser.h"
#include "Dialogs.h"
#include "PathtraceForm1.h"
#include "Startup.h"
#include "WorkArea.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    startup::initApplication(app);
    QtDialogs dialogs;
    ScreenWorkArea workArea;
    AboutState aboutState;
    links::DesktopBrowserFactory browsers(dialogs);
    pathtrace::Form1 window({dialogs, workArea, browsers, aboutState});
    window.show();
    return app.exec();
}
