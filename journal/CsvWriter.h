#pragma once
// The shown rows as CSV for a spreadsheet set up for Russian: UTF-8 with a
// byte order mark, ";" between fields, CR LF after every row, a decimal comma,
// text in double quotes with quotes doubled, NUL bytes left out. Text that a
// spreadsheet would take for a formula ("=", "+", "-", "@" first, or after
// blanks; a tab or a line end first) gets a leading "'". Written in pieces:
// the file is never held whole in memory.

#include "RecordStore.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <string_view>
#include <vector>

class QIODevice;

namespace journal {

// One field: `utf8` in double quotes with quotes doubled and NUL bytes left
// out, with a leading "'" when a spreadsheet could take it for a formula.
void appendCsvText(QByteArray& out, std::string_view utf8);

// Writes the header row and one row per record in `rows`, with `columns` in
// their order. Returns false with `error` set when the device refuses bytes.
bool writeCsv(QIODevice& out, const RecordStore& store, const std::vector<std::uint32_t>& rows,
              const std::vector<int>& columns, QString* error);

// Writes the file through a temporary one in the same folder, so that a
// failed export leaves no file behind. Refuses an output that is not a
// regular file or is one of the store's files.
bool writeCsvFile(const QString& path, const RecordStore& store,
                  const std::vector<std::uint32_t>& rows, const std::vector<int>& columns,
                  QString* error);

// The store's files, by their paths.
QStringList sourcePaths(const RecordStore& store);

} // namespace journal
