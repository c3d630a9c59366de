// The path game: one window; closing it ends the program.

#include "Dialogs.h"
#include "Form1.h"
#include "Startup.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    startup::initApplication(app);
    QtDialogs dialogs;
    pathtrace::Form1 window(dialogs);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    return app.exec();
}
