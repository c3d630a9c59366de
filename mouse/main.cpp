#include "Clock.h"
#include "Dialogs.h"
#include "Form1.h"
#include "RandomSource.h"
#include "Startup.h"

#include <QApplication>
#include <QDateTime>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    startup::initApplication(app);

    QtDialogs dialogs;
    StdRandomSource random(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()));
    SystemClock clock;

    mouse::Form1 form({dialogs, random, clock});
    // "Выход" ends the program at once; so does the main window's close box,
    // taking any side windows with it.
    QObject::connect(&form, &mouse::Form1::quitRequested, &app, [] { QCoreApplication::exit(0); });
    QObject::connect(&form, &mouse::Form1::closed, &app, [] { QCoreApplication::exit(0); });
    form.load();
    form.show();
    return QApplication::exec();
}
