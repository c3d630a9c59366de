#include "JournalCommandLine.h"

#include "CommandLine.h"
#include "Identity.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace journal {

namespace {

CommandLine readOptions(const QStringList& arguments, QCommandLineParser& parser) {
    const QCommandLineOption help = cli::helpOption();
    const QCommandLineOption version = cli::versionOption();
    const QCommandLineOption csv(QStringLiteral("export-csv"),
                                 QStringLiteral("записать все записи файлов в таблицу CSV,\n"
                                                "без окна"),
                                 QStringLiteral("OUT.csv"));
    const QCommandLineOption pdf(QStringLiteral("export-pdf"),
                                 QStringLiteral("записать лист класса в PDF, без окна"),
                                 QStringLiteral("OUT.pdf"));
    const QCommandLineOption classFolder(
        QStringLiteral("class"),
        QStringLiteral("открыть папку класса (или выбрать класс в папке\nнескольких классов)"),
        QStringLiteral("ПАПКА"));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({help, version, classFolder, csv, pdf});
    cli::addQtOptions(parser);

    CommandLine line;
    const auto usage = [&line](const QString& what) {
        line.mode = CommandLine::Mode::UsageError;
        line.text = what;
        return line;
    };
    const QString command = QFileInfo(arguments.value(0)).fileName();
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return usage(QStringLiteral("неизвестный параметр «%1»")
                             .arg((unknown.first().size() == 1 ? QStringLiteral("-")
                                                               : QStringLiteral("--")) +
                                  unknown.first()));
        return usage(QStringLiteral("после параметра не указан файл для записи"));
    }
    if (parser.isSet(help)) {
        line.mode = CommandLine::Mode::Help;
        line.text = cli::helpText(
            command,
            QStringLiteral("Журнал результатов: записи файлов res.txt, сводка по ученикам,\n"
                           "экспорт в CSV и лист класса в PDF."),
            {help, version, classFolder, csv, pdf},
            {{QStringLiteral("ФАЙЛ"), QStringLiteral("[ФАЙЛ...]"),
              QStringLiteral("файлы результатов (res.txt) или папка класса")}});
        return line;
    }
    if (parser.isSet(version)) {
        line.mode = CommandLine::Mode::Version;
        line.text = QStringLiteral("%1 %2").arg(command, QLatin1String(identity::kVersion));
        return line;
    }
    line.files = parser.positionalArguments();
    const bool toCsv = parser.isSet(csv);
    const bool toPdf = parser.isSet(pdf);
    if (toCsv && toPdf)
        return usage(QStringLiteral("--export-csv и --export-pdf нельзя указать вместе"));
    if (parser.values(csv).size() > 1 || parser.values(pdf).size() > 1)
        return usage(QStringLiteral("файл для записи указан больше одного раза"));
    if ((toCsv || toPdf) && parser.isSet(classFolder))
        return usage(QStringLiteral("--class нельзя указать вместе с --export-csv или "
                                    "--export-pdf"));
    if (parser.values(classFolder).size() > 1)
        return usage(QStringLiteral("папка класса указана больше одного раза"));
    if (!toCsv && !toPdf) {
        // A folder among the files is the class to open: one class at a time.
        line.classFolder = parser.value(classFolder);
        QStringList files;
        for (const QString& path : std::as_const(line.files)) {
            if (!QFileInfo(path).isDir()) {
                files << path;
            } else if (line.classFolder.isEmpty()) {
                line.classFolder = path;
            } else {
                return usage(QStringLiteral("указано больше одной папки класса"));
            }
        }
        line.files = files;
        if (parser.isSet(classFolder) && !QFileInfo(line.classFolder).isDir())
            return usage(QStringLiteral("«%1» — не папка").arg(line.classFolder));
    }
    if (toCsv || toPdf) {
        line.mode = toCsv ? CommandLine::Mode::ExportCsv : CommandLine::Mode::ExportPdf;
        line.output = parser.value(toCsv ? csv : pdf);
        if (line.output.isEmpty())
            return usage(QStringLiteral("не указан файл для записи"));
        if (line.files.isEmpty())
            return usage(QStringLiteral("не указаны файлы результатов"));
    }
    return line;
}

} // namespace

cli::Outcome parseCommandLine(const QStringList& arguments, const cli::Environment& env,
                              CommandLine& line) {
    const QString command = QFileInfo(arguments.value(0)).fileName();
    QCommandLineParser parser;
    line = readOptions(arguments, parser);
    cli::Outcome outcome;
    switch (line.mode) {
    case CommandLine::Mode::Help:
        outcome.exitCode = 0;
        outcome.out = line.text;
        break;
    case CommandLine::Mode::Version:
        outcome.exitCode = 0;
        outcome.out = line.text + QLatin1Char('\n');
        break;
    case CommandLine::Mode::UsageError:
        outcome = cli::refuse(command, line.text);
        break;
    case CommandLine::Mode::ExportCsv:
    case CommandLine::Mode::ExportPdf:
        break;
    case CommandLine::Mode::Window:
        outcome = cli::checkDisplay(command, parser, env, false, outcome);
        break;
    }
    return outcome;
}

} // namespace journal
