#pragma once
// results.csv, the dated record the three pupil programs keep beside res.txt:
// UTF-8 without a byte-order mark, a header line, RFC 4180 fields separated by
// commas, CR LF after every line. Readers take the columns by position and
// ignore any after the last one known, so later versions can add columns.

#include "ResultsStore.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <chrono>
#include <optional>

namespace results {

inline constexpr char kClassRecordFileName[] = "results.csv";

// The columns, in the order they are written.
enum class ClassColumn {
    Time,
    Computer,
    Account,
    Program,
    Version,
    Run,
    Pupil,
    Activity,
    Score,
    Mark,
    Errors,
    Seconds,
    Settings,
};
inline constexpr std::array<const char*, 13> kClassColumnNames = {
    "time",     "computer", "account", "program", "version", "run",     "pupil",
    "activity", "score",    "mark",    "errors",  "seconds", "settings"};

// One line of the record. Text fields are written as given, except that
// control characters (C0, DEL, C1 and the Unicode line and paragraph
// separators) become blanks, so no field can break its line.
struct ClassLine {
    QDateTime time; // written in its own time zone with the offset; empty when invalid
    QString computer;
    QString account;
    QString program; // mouse, facetap, pathtrace
    QString version;
    QString run; // 16 hex digits
    QString pupil;
    QString activity;
    std::optional<int> score;
    QString mark; // as the program shows it: 4.375, 5, or empty
    std::optional<int> errors;
    std::optional<double> seconds; // one decimal at most; negative or not finite: empty
    QString settings;
};

// The header line, CR LF included.
QByteArray classRecordHeader();
// One line, CR LF included.
QByteArray classRecordLine(const ClassLine& line);

// The file's lines split into fields (the header line is the first, when the
// file has one). A last line without its end is read; lines with nothing on
// them are skipped; a byte-order mark at the start is ignored.
QList<QStringList> splitClassRecord(const QByteArray& bytes);

// Appends one line to results.csv at `path`, as appendLine does, with the
// header first when the file is new or empty.
AppendOutcome appendClassLine(const QString& path, const ClassLine& line,
                              std::chrono::milliseconds lockWait = kLockWait);

} // namespace results
