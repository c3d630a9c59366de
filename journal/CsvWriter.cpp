#include "CsvWriter.h"

#include "Columns.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>

#include <charconv>
#include <string>
#include <string_view>

namespace journal {

namespace {

constexpr qsizetype kPiece = 256 * 1024;

void appendText(QByteArray& out, std::string_view utf8) {
    out.append('"');
    if (!utf8.empty()) {
        const char first = utf8.front();
        if (first == '=' || first == '+' || first == '-' || first == '@')
            out.append('\'');
    }
    // Quotes are doubled: the text goes in pieces up to and including each.
    for (std::size_t quote; (quote = utf8.find('"')) != std::string_view::npos;) {
        out.append(utf8.data(), static_cast<qsizetype>(quote + 1));
        out.append('"');
        utf8.remove_prefix(quote + 1);
    }
    out.append(utf8.data(), static_cast<qsizetype>(utf8.size()));
    out.append('"');
}

void appendNumber(QByteArray& out, std::int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end - digits);
}

} // namespace

bool writeCsv(QIODevice& out, const RecordStore& store, const std::vector<std::uint32_t>& rows,
              const std::vector<int>& columns, QString* error) {
    QByteArray piece;
    piece.reserve(kPiece + 4096);
    const auto flush = [&]() {
        if (out.write(piece) != piece.size()) {
            if (error != nullptr)
                *error = out.errorString();
            return false;
        }
        piece.clear();
        return true;
    };

    std::vector<std::string> labels;
    for (int s = 0; s < store.sourceCount(); ++s)
        labels.push_back(store.source(s).label.toUtf8().toStdString());

    piece.append("\xEF\xBB\xBF");
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (c > 0)
            piece.append(';');
        appendText(piece, columnTitle(columns[c]).toUtf8().toStdString());
    }
    piece.append("\r\n");

    for (const auto i : rows) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (c > 0)
                piece.append(';');
            switch (const int column = columns[c]) {
            case ColSource:
                appendText(piece, labels[static_cast<std::size_t>(store.sourceOf(i))]);
                break;
            case ColLine:
                appendNumber(piece, store.lineOf(i));
                break;
            case ColName:
                appendText(piece, store.names().utf8(store.nameOf(i)));
                break;
            case ColMark:
                appendMark(piece, store.markMilli(i), ',');
                break;
            default:
                appendNumber(piece, store.score(i, column - ColLeft));
                break;
            }
        }
        piece.append("\r\n");
        if (piece.size() >= kPiece && !flush())
            return false;
    }
    return flush();
}

QString writeFailureReason(const QString& path, const QString& systemReason) {
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists())
        return QStringLiteral("папки «%1» нет").arg(folder.filePath());
    if (!folder.isDir())
        return QStringLiteral("«%1» — не папка").arg(folder.filePath());
    if (info.isDir())
        return QStringLiteral("это папка");
    if (!folder.isWritable())
        return QStringLiteral("нет права записи в папку «%1»").arg(folder.filePath());
    return QStringLiteral("ошибка записи (%1)").arg(systemReason);
}

bool writeCsvFile(const QString& path, const RecordStore& store,
                  const std::vector<std::uint32_t>& rows, const std::vector<int>& columns,
                  QString* error) {
    QSaveFile file(path);
    QString reason;
    bool written = file.open(QIODevice::WriteOnly) && writeCsv(file, store, rows, columns, &reason);
    if (!written)
        file.cancelWriting();
    else
        written = file.commit();
    if (!written && error != nullptr)
        *error = writeFailureReason(path, reason.isEmpty() ? file.errorString() : reason);
    return written;
}

} // namespace journal
