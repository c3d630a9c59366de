#pragma once
// The pupils' summary as CSV, in the records export's form (UTF-8 with a
// byte order mark, ";" between fields, CR LF, a decimal comma, text quoted,
// a leading "'" on text a spreadsheet would take for a formula): one row per
// pupil with the name, the results, the last practice (yyyy-MM-dd) and the
// days since, the exercises' averages, the average mark exactly and as a
// school mark, and the games' columns. Numbers are written as numbers.

#include "PupilSummary.h"

#include <QString>
#include <QStringList>

#include <vector>

class QIODevice;

namespace journal {

// The header row's titles.
QStringList summaryCsvTitles();

bool writeSummaryCsv(QIODevice& out, const std::vector<PupilRow>& rows, QString* error);

// Through a temporary file in the same folder, refusing an output that is
// one of `inputs` (see OutputFile).
bool writeSummaryCsvFile(const QString& path, const std::vector<PupilRow>& rows,
                         const QStringList& inputs, QString* error);

} // namespace journal
