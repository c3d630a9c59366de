#pragma once
// The journal's command line, read before any application object exists:
//   journal [FILE...]                       the window, with these files
//   journal [--class] DIR [FILE...]         the window, with this class folder
//   journal --export-csv OUT.csv FILE...    all records as CSV, no window
//   journal --export-pdf OUT.pdf FILE...    the class sheet as PDF, no window
//   journal --export-summary-csv OUT.csv FILE...  the pupils' summary as CSV
//   --from DAY --to DAY                     the period of the sheet and the summary
//   journal --help | --version

#include "Period.h"

#include <QString>
#include <QStringList>

namespace cli {
struct Environment;
struct Outcome;
} // namespace cli

namespace journal {

struct CommandLine {
    enum class Mode { Window, ExportCsv, ExportPdf, ExportSummaryCsv, Help, Version, UsageError };
    Mode mode = Mode::Window;
    QString output;
    QString classFolder; // --class DIR, or the one folder among the arguments
    QStringList files;
    // From --from and --to: a range of days, or everything when neither is given.
    Period period;
    QString text; // the help text, the version line or what was wrong
};

// `arguments` as the program got them, the program's name first. Fills
// `line`; the outcome says what to print and, with an exit code, that the
// program ends there (help, version, a usage error, no display for the
// window). The exports need no display.
cli::Outcome parseCommandLine(const QStringList& arguments, const cli::Environment& env,
                              CommandLine& line);

} // namespace journal
