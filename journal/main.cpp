#include "Dialogs.h"
#include "Journal.h"
#include "JournalCommandLine.h"
#include "JournalExport.h"
#include "JournalPlaces.h"
#include "JournalWindow.h"
#include "Startup.h"

#include "Identity.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

namespace {

QStringList argumentsOf(int argc, char** argv) {
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list << QString::fromLocal8Bit(argv[i]);
    return list;
}

void nameApplication() {
    QCoreApplication::setOrganizationName(QString::fromLatin1(identity::kOrganisation));
    QCoreApplication::setApplicationName(QStringLiteral("journal"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(identity::kVersion));
}

} // namespace

int main(int argc, char** argv) {
    using journal::CommandLine;
    const CommandLine line = journal::parseCommandLine(argumentsOf(argc, argv));
    QTextStream out(stdout);
    QTextStream err(stderr);
    switch (line.mode) {
    case CommandLine::Mode::Help:
        out << line.text;
        return 0;
    case CommandLine::Mode::Version:
        out << line.text << Qt::endl;
        return 0;
    case CommandLine::Mode::UsageError:
        err << "journal: " << line.text << Qt::endl
            << QStringLiteral("Подробнее: journal --help") << Qt::endl;
        return 2;
    case CommandLine::Mode::ExportCsv: {
        QCoreApplication app(argc, argv);
        nameApplication();
        return journal::runExport(line, err);
    }
    case CommandLine::Mode::ExportPdf: {
        // The sheet needs fonts, not a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        nameApplication();
        return journal::runExport(line, err);
    }
    case CommandLine::Mode::Window:
        break;
    }

    QApplication app(argc, argv);
    nameApplication();
    startup::initApplication(app);
    QtDialogs dialogs;
    journal::Journal records;
    journal::JournalWindow window(records, dialogs);
    window.show();
    const QStringList files = line.files.isEmpty() ? journal::startupFiles() : line.files;
    if (!files.isEmpty())
        window.openFiles(files);
    records.startFollowing();
    return QApplication::exec();
}
