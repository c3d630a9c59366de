#include "SummaryCsv.h"

#include "OutputFile.h"

#include <QDateTime>
#include <QIODevice>

#include <cmath>
#include <string_view>

namespace journal {

namespace {

// As the records export does: a text a spreadsheet could take for a
// formula gets a leading "'", quotes are doubled, NUL bytes left out.
void appendText(QByteArray& out, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    const qsizetype first = [&] {
        for (qsizetype k = 0; k < utf8.size(); ++k)
            if (std::string_view(" \t\r\n\0", 5).find(utf8[k]) == std::string_view::npos)
                return k;
        return utf8.size();
    }();
    const bool formula =
        (!utf8.isEmpty() && (utf8[0] == '\t' || utf8[0] == '\r' || utf8[0] == '\n')) ||
        (first < utf8.size() &&
         std::string_view("=+-@").find(utf8[first]) != std::string_view::npos);
    out.append('"');
    if (formula)
        out.append('\'');
    for (const char c : utf8) {
        if (c == '\0')
            continue;
        if (c == '"')
            out.append('"');
        out.append(c);
    }
    out.append('"');
}

// A non-negative number with `digits` fraction digits and a decimal comma.
void appendFixed(QByteArray& out, double value, int digits) {
    out.append(QByteArray::number(value, 'f', digits).replace('.', ','));
}

} // namespace

QStringList summaryCsvTitles() {
    return {QStringLiteral("Имя"),
            QStringLiteral("Занятий"),
            QStringLiteral("Последнее занятие"),
            QStringLiteral("Дней назад"),
            QStringLiteral("Левая"),
            QStringLiteral("Правая"),
            QStringLiteral("Двойной"),
            QStringLiteral("Движ"),
            QStringLiteral("Средняя оценка"),
            QStringLiteral("Оценка"),
            QStringLiteral("Поймай"),
            QStringLiteral("Материки"),
            QStringLiteral("Рожицы"),
            QStringLiteral("Дорожка")};
}

bool writeSummaryCsv(QIODevice& out, const std::vector<PupilRow>& rows, QString* error) {
    QByteArray bytes("\xEF\xBB\xBF");
    const QStringList titles = summaryCsvTitles();
    for (qsizetype c = 0; c < titles.size(); ++c) {
        if (c > 0)
            bytes.append(';');
        appendText(bytes, titles[c]);
    }
    bytes.append("\r\n");
    for (const PupilRow& row : rows) {
        appendText(bytes, row.name);
        bytes.append(';');
        bytes.append(QByteArray::number(row.runs));
        bytes.append(';');
        if (row.lastUtc != kUndated)
            bytes.append(
                QDateTime::fromSecsSinceEpoch(row.lastUtc).date().toString(Qt::ISODate).toLatin1());
        bytes.append(';');
        if (row.daysAgo >= 0)
            bytes.append(QByteArray::number(row.daysAgo));
        for (int k = 0; k < 4; ++k) {
            bytes.append(';');
            if (row.hasAverage())
                appendFixed(bytes, row.average(k), 2);
        }
        bytes.append(';');
        bytes.append(formatAverageMark(row.markSumMilli, row.marks, u',').toLatin1());
        bytes.append(';');
        if (row.marks > 0)
            bytes.append(QByteArray::number(schoolMark(row.markSumMilli, row.marks)));
        for (int k = 4; k < kScoreCount; ++k) {
            bytes.append(';');
            if (row.hasAverage())
                appendFixed(bytes, row.average(k), 2);
        }
        bytes.append(';');
        if (row.bestFacesMilli != kNoMark)
            bytes.append(formatMark(row.bestFacesMilli, u',').toLatin1());
        bytes.append(';');
        if (row.bestPathScore != kNoNumber)
            bytes.append(QByteArray::number(row.bestPathScore));
        bytes.append("\r\n");
    }
    if (out.write(bytes) != bytes.size()) {
        if (error != nullptr)
            *error = out.errorString();
        return false;
    }
    return true;
}

bool writeSummaryCsvFile(const QString& path, const std::vector<PupilRow>& rows,
                         const QStringList& inputs, QString* error) {
    OutputFile file(path);
    QString reason;
    if (!file.begin(inputs))
        reason = file.reason();
    else if (!writeSummaryCsv(file, rows, nullptr))
        reason = writeFailureReason(path, file.writeError());
    else if (!file.commit())
        reason = file.reason();
    else
        return true;
    if (error != nullptr)
        *error = reason;
    return false;
}

} // namespace journal
