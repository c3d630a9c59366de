#pragma once
// The shown rows as CSV for a spreadsheet set up for Russian: UTF-8 with a
// byte order mark, ";" between fields, CR LF after every row, a decimal comma,
// text in double quotes with quotes doubled. Text that a spreadsheet would
// take for a formula ("=", "+", "-", "@" first) gets a leading "'". Written in
// pieces: the file is never held whole in memory.

#include "RecordStore.h"

#include <QString>

#include <cstdint>
#include <vector>

class QIODevice;

namespace journal {

// Writes the header row and one row per record in `rows`, with `columns` in
// their order. Returns false with `error` set when the device refuses bytes.
bool writeCsv(QIODevice& out, const RecordStore& store, const std::vector<std::uint32_t>& rows,
              const std::vector<int>& columns, QString* error);

// Writes the file through a temporary one in the same folder, so that a
// failed export leaves no file behind.
bool writeCsvFile(const QString& path, const RecordStore& store,
                  const std::vector<std::uint32_t>& rows, const std::vector<int>& columns,
                  QString* error);

// Why a file cannot be written, in words for the user; Qt's own reason is
// added when no plainer one is found.
QString writeFailureReason(const QString& path, const QString& systemReason);

} // namespace journal
