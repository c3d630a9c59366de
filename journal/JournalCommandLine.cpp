/*
 * Turns the program's arguments into a CommandLine and an outcome for the caller to act on.
 * readOptions declares the options on a parser the caller owns, checks them in a fixed order and
 * stops at the first problem with Mode::UsageError and its message. A directory among the
 * positional arguments becomes the class folder, and --from and --to become a Range period.
 * parseCommandLine then maps the mode to an exit code and text. For the window mode only, it hands
 * the same parser to cli::checkDisplay, which is why the parser outlives readOptions.
 */
#include "JournalCommandLine.h"

#include "CommandLine.h"
#include "Identity.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace journal {

namespace {

// The parser belongs to the caller, so the Qt options added by cli::addQtOptions can still be read
// after this returns. Each check returns as soon as it fails, so only the first problem found is
// reported.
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
    const QCommandLineOption summary(QStringLiteral("export-summary-csv"),
                                     QStringLiteral("записать сводку по ученикам в таблицу CSV,\n"
                                                    "без окна"),
                                     QStringLiteral("OUT.csv"));
    const QCommandLineOption from(QStringLiteral("from"),
                                  QStringLiteral("начало периода для листа класса и сводки\n"
                                                 "(ГГГГ-ММ-ДД или ДД.ММ.ГГГГ)"),
                                  QStringLiteral("ДАТА"));
    const QCommandLineOption to(QStringLiteral("to"),
                                QStringLiteral("последний день периода (включительно)"),
                                QStringLiteral("ДАТА"));
    // With ParseAsLongOptions, a single-dash word such as -class is read as --class and not as a
    // run of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({help, version, classFolder, csv, pdf, summary, from, to});
    cli::addQtOptions(parser);

    CommandLine line;
    // Sets the mode and message on line and returns a copy of it, so each failing check is a
    // single return usage(...).
    const auto usage = [&line](const QString& what) {
        line.mode = CommandLine::Mode::UsageError;
        line.text = what;
        return line;
    };
    const QString command = QFileInfo(arguments.value(0)).fileName();
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        // Only the first unknown name is reported. A one-letter name gets one dash, so x becomes
        // -x, and a longer one gets two, so pdf becomes --pdf. A failed parse with no unknown name
        // is taken to be an option given without its value.
        if (!unknown.isEmpty())
            return usage(QStringLiteral("неизвестный параметр «%1»")
                             .arg((unknown.first().size() == 1 ? QStringLiteral("-")
                                                               : QStringLiteral("--")) +
                                  unknown.first()));
        return usage(QStringLiteral("после параметра не указан файл для записи"));
    }
    // Help is checked before version, so when both are given the help is printed.
    if (parser.isSet(help)) {
        line.mode = CommandLine::Mode::Help;
        line.text = cli::helpText(
            command,
            QStringLiteral("Журнал результатов: записи файлов res.txt и results.csv, сводка\n"
                           "по ученикам, экспорт в CSV и лист класса в PDF."),
            {help, version, classFolder, csv, pdf, summary, from, to},
            {{QStringLiteral("ФАЙЛ"), QStringLiteral("[ФАЙЛ...]"),
              QStringLiteral("файлы результатов (res.txt, results.csv) или папка\nкласса")}});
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
    const bool toSummary = parser.isSet(summary);
    // Each flag counts as 0 or 1, so any two exports given together sum to 2 and are refused.
    if (int(toCsv) + int(toPdf) + int(toSummary) > 1)
        return usage(QStringLiteral("--export-csv, --export-pdf и --export-summary-csv нельзя "
                                    "указать вместе"));
    // An export option repeated is refused, rather than letting parser.value silently take the
    // last of its values.
    if (parser.values(csv).size() > 1 || parser.values(pdf).size() > 1 ||
        parser.values(summary).size() > 1)
        return usage(QStringLiteral("файл для записи указан больше одного раза"));
    if (parser.values(classFolder).size() > 1)
        return usage(QStringLiteral("папка класса указана больше одного раза"));
    // A folder among the files is the class to open: one class at a time.
    line.classFolder = parser.value(classFolder);
    QStringList files;
    // Splits the positional arguments. Files stay in line.files, and the first directory becomes
    // the class folder unless --class already named one. Any further directory is an error: with
    // --class A and a folder B given as an argument, the line is refused.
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
    // A folder from --class must exist as a directory. A positional folder already passed the
    // isDir test in the loop above.
    if (!line.classFolder.isEmpty() && !QFileInfo(line.classFolder).isDir())
        return usage(QStringLiteral("«%1» — не папка").arg(line.classFolder));
    if (parser.values(from).size() > 1 || parser.values(to).size() > 1)
        return usage(QStringLiteral("дата периода указана больше одного раза"));
    QDate first;
    QDate last;
    // Both ends share one parse and check; each pair ties an option to the date it fills.
    for (const auto& [option, day] : {std::pair{&from, &first}, std::pair{&to, &last}}) {
        if (!parser.isSet(*option))
            continue;
        *day = parseDay(parser.value(*option));
        if (!day->isValid())
            return usage(QStringLiteral("«%1» — не дата; нужна ГГГГ-ММ-ДД или ДД.ММ.ГГГГ")
                             .arg(parser.value(*option)));
    }
    if (first.isValid() || last.isValid()) {
        const QDate today = QDate::currentDate();
        // One end alone: from that day to today, or everything up to that day.
        if (!last.isValid())
            last = std::max(first, today);
        if (!first.isValid())
            first = QDate(1970, 1, 1);
        // Reachable when both ends were given, or when --to alone names a day before the fixed
        // early start set above.
        if (last < first)
            return usage(QStringLiteral("конец периода раньше его начала"));
        line.period = makePeriod(PeriodKind::Range, today, defaultTerms(), first, last);
    }
    if (toCsv || toPdf || toSummary) {
        // At most one export flag can be set, by the check above, so the order of these tests
        // picks that one.
        line.mode = toCsv   ? CommandLine::Mode::ExportCsv
                    : toPdf ? CommandLine::Mode::ExportPdf
                            : CommandLine::Mode::ExportSummaryCsv;
        line.output = parser.value(toCsv ? csv : toPdf ? pdf : summary);
        // Empty only when the value was given as an empty string, since a missing value already
        // fails the parse.
        if (line.output.isEmpty())
            return usage(QStringLiteral("не указан файл для записи"));
        // An export needs input: either files or a class folder.
        if (line.files.isEmpty() && line.classFolder.isEmpty())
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
    // The exports leave the outcome as it was default-constructed, and the caller goes on to run
    // them.
    case CommandLine::Mode::ExportSummaryCsv:
        break;
    case CommandLine::Mode::Window:
        // Only the window needs a display, so only this mode consults the environment.
        outcome = cli::checkDisplay(command, parser, env, false, outcome);
        break;
    }
    return outcome;
}

} // namespace journal
