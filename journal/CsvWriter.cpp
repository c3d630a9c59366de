/*
 * Writes the chosen records as CSV into a QIODevice: rows are built as bytes in one buffer that is
 * handed to the device each time it passes kPiece, and writeCsvFile routes the same writing
 * through writeOutputFile. Each text field goes through appendCsvText, and numbers go through the
 * Columns helpers with a comma. Activity titles, source labels and settings texts are converted to
 * UTF-8 once and reused for every row.
 */
#include "CsvWriter.h"

#include "ClassResults.h"
#include "ClassSettings.h"

#include "Columns.h"
#include "OutputFile.h"

#include <QIODevice>

#include <charconv>
#include <string>
#include <string_view>
#include <unordered_map>

namespace journal {

namespace {

// The buffer is flushed only after a whole row, so it can pass this size by one row; the reserve
// adds 4096 bytes for that.
constexpr qsizetype kPiece = 256 * 1024;

// Whether a spreadsheet could take the text for a formula: "=", "+", "-" or
// "@" first, also after blanks, tabs or line ends, which spreadsheets skip;
// a tab or a line end first is refused on its own.
bool looksLikeFormula(std::string_view text) {
    if (!text.empty() && (text.front() == '\t' || text.front() == '\r' || text.front() == '\n'))
        return true;
    // The view is given length 5 so that NUL is among the skipped bytes; text of blanks alone
    // counts as no formula.
    const std::size_t first = text.find_first_not_of(std::string_view(" \t\r\n\0", 5));
    if (first == std::string_view::npos)
        return false;
    const char c = text[first];
    return c == '=' || c == '+' || c == '-' || c == '@';
}

void appendNumber(QByteArray& out, std::int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end - digits);
}

void appendOptional(QByteArray& out, std::int32_t value) {
    // kNoNumber leaves the field empty.
    if (value != kNoNumber)
        appendNumber(out, value);
}

} // namespace

void appendCsvText(QByteArray& out, std::string_view utf8) {
    out.append('"');
    if (looksLikeFormula(utf8))
        out.append('\'');
    // Quotes are doubled and NUL bytes left out (a spreadsheet would cut the
    // text there): the text goes in pieces up to each of them.
    for (std::size_t stop;
         (stop = utf8.find_first_of(std::string_view("\"\0", 2))) != std::string_view::npos;) {
        out.append(utf8.data(), static_cast<qsizetype>(stop));
        if (utf8[stop] == '"')
            out.append("\"\"");
        utf8.remove_prefix(stop + 1);
    }
    out.append(utf8.data(), static_cast<qsizetype>(utf8.size()));
    out.append('"');
}

bool writeCsv(QIODevice& out, const RecordStore& store, const std::vector<std::uint32_t>& rows,
              const std::vector<int>& columns, QString* error) {
    QByteArray piece;
    piece.reserve(kPiece + 4096);
    const auto flush = [&]() {
        // A short write fails the export; error is set only when a pointer was given.
        if (out.write(piece) != piece.size()) {
            if (error != nullptr)
                *error = out.errorString();
            return false;
        }
        piece.clear();
        return true;
    };

    std::vector<std::string> activities;
    // One UTF-8 title per Activity value from 0 to Other, so a record's activity indexes it
    // directly.
    for (int a = 0; a <= static_cast<int>(Activity::Other); ++a)
        activities.push_back(activityTitle(static_cast<Activity>(a)).toUtf8().toStdString());
    // The settings in words, once for each different text.
    std::unordered_map<std::uint32_t, std::string> settings;
    std::vector<std::string> labels;
    // Indexed by source number, as store.sourceOf returns it.
    for (int s = 0; s < store.sourceCount(); ++s)
        labels.push_back(store.source(s).label.toUtf8().toStdString());

    // The byte order mark must be the file's first bytes, before the header row.
    piece.append("\xEF\xBB\xBF");
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (c > 0)
            piece.append(';');
        appendCsvText(piece, columnTitle(columns[c]).toUtf8().toStdString());
    }
    piece.append("\r\n");

    for (const auto i : rows) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (c > 0)
                piece.append(';');
            switch (const int column = columns[c]) {
            case ColSource:
                appendCsvText(piece, labels[static_cast<std::size_t>(store.sourceOf(i))]);
                break;
            case ColLine:
                appendNumber(piece, store.lineOf(i));
                break;
            case ColName:
                appendCsvText(piece, store.names().utf8(store.nameOf(i)));
                break;
            case ColTime:
                // As a spreadsheet reads a date and time; an undated record stays empty.
                if (store.utc(i) != kUndated)
                    appendTime(piece, store.utc(i), store.offsetMinutes(i), true);
                break;
            case ColActivity:
                appendCsvText(piece, activities[static_cast<std::size_t>(store.activity(i))]);
                break;
            case ColScore:
                appendOptional(piece, store.lineScore(i));
                break;
            case ColErrors:
                appendOptional(piece, store.errors(i));
                break;
            case ColSeconds:
                if (store.tenths(i) != kNoNumber)
                    appendTenths(piece, store.tenths(i), ',');
                break;
            case ColMark:
                if (const std::int32_t mark = shownMarkMilli(store, i); mark != kNoMark)
                    appendMark(piece, mark, ',');
                break;
            case ColSettings:
                // Settings id 0 leaves the field empty; any other id is put into words on its
                // first use and that text is reused for later rows with the same id.
                if (const std::uint32_t id = store.settings(i); id != 0) {
                    auto [at, added] = settings.try_emplace(id);
                    if (added)
                        at->second =
                            settingsWords(QString::fromUtf8(store.text(id))).toUtf8().toStdString();
                    appendCsvText(piece, at->second);
                }
                break;
            default:
                // What is left are the score columns, read at index column - ColLeft; a record for
                // which isLine holds leaves them empty.
                if (!store.isLine(i))
                    appendNumber(piece, store.score(i, column - ColLeft));
                break;
            }
        }
        piece.append("\r\n");
        // A failed flush ends the export at once with false.
        if (piece.size() >= kPiece && !flush())
            return false;
    }
    // Writes what remains, possibly nothing.
    return flush();
}

QStringList sourcePaths(const RecordStore& store) {
    QStringList paths;
    for (int s = 0; s < store.sourceCount(); ++s)
        paths << store.source(s).path;
    return paths;
}

bool writeCsvFile(const QString& path, const RecordStore& store,
                  const std::vector<std::uint32_t>& rows, const std::vector<int>& columns,
                  QString* error) {
    // writeCsv gets no error pointer here, so only writeOutputFile can fill error; the store's
    // paths are passed along to it.
    return writeOutputFile(
        path, sourcePaths(store),
        [&](QIODevice& file) { return writeCsv(file, store, rows, columns, nullptr); }, error);
}

} // namespace journal
