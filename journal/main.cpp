/*
 * Starts the journal either as a one-shot export or as the window. After the command line is
 * parsed, each export mode makes the lightest application object it needs and returns its
 * ExportJob's result; every other mode falls through to the widget application.
 */
#include "CommandLine.h"
#include "Dialogs.h"
#include "Fonts.h"
#include "Journal.h"
#include "JournalCommandLine.h"
#include "JournalExport.h"
#include "JournalWindow.h"
#include "Startup.h"

#include "Identity.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv) {
    journal::returnLargeArraysToTheSystem();
    using journal::CommandLine;
    CommandLine line;
    cli::Launch launch(argc, argv, identity::kJournalId,
                       [&line](const QStringList& arguments, const cli::Environment& env) {
                           return journal::parseCommandLine(arguments, env, line);
                       });
    // When the launcher has already ended the run, its exit code is returned before any
    // application object is made.
    if (launch.finished())
        return launch.exitCode();
    QTextStream err(stderr);
    switch (line.mode) {
    case CommandLine::Mode::ExportCsv: {
        // The CSV exports draw nothing, so a core application without a GUI is enough.
        QCoreApplication app(launch.argc(), launch.argv());
        return journal::runExport({journal::ExportJob::Kind::Csv,
                                   line.output,
                                   line.files,
                                   line.classFolder,
                                   line.period,
                                   {}},
                                  err);
    }
    case CommandLine::Mode::ExportSummaryCsv: {
        QCoreApplication app(launch.argc(), launch.argv());
        return journal::runExport({journal::ExportJob::Kind::SummaryCsv,
                                   line.output,
                                   line.files,
                                   line.classFolder,
                                   line.period,
                                   {}},
                                  err);
    }
    case CommandLine::Mode::ExportPdf: {
        // The sheet needs fonts, not a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // QT_QPA_PLATFORM is set to offscreen just above only when it is empty, so a platform
        // given by the caller still wins.
        QGuiApplication app(launch.argc(), launch.argv());
        fonts::insertSubstitutions();
        return journal::runExport({journal::ExportJob::Kind::Pdf,
                                   line.output,
                                   line.files,
                                   line.classFolder,
                                   line.period,
                                   {}},
                                  err);
    }
    default:
        break;
    }

    QApplication app(launch.argc(), launch.argv());
    startup::initApplication(app);
    QtDialogs dialogs;
    // Declared before the window, which is handed references to records and dialogs, so both
    // outlive it when main returns.
    journal::Journal records;
    journal::JournalWindow window(records, dialogs);
    window.showAtStart();
    // The files are opened after the window is shown, and following the records starts only once
    // they are open.
    window.openAtStart(line.classFolder, line.files);
    records.startFollowing();
    return QApplication::exec();
}
