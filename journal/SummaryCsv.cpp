/*
 * Turns the pupils' summary rows into CSV bytes built wholly in memory and handed to the device in
 * one write. Each row writes its fields in the order of summaryCsvTitles, leaving a field empty
 * where the row has no value. writeSummaryCsvFile wraps the writer in writeOutputFile, which
 * supplies the device.
 */
#include "SummaryCsv.h"

#include "CsvWriter.h"
#include "OutputFile.h"

#include <QDateTime>
#include <QIODevice>

#include <cmath>
#include <string_view>

namespace journal {

namespace {

// Text as the records export writes it.
void appendText(QByteArray& out, const QString& text) {
    // The CSV routine takes bytes, so the text goes in as UTF-8.
    const QByteArray utf8 = text.toUtf8();
    appendCsvText(out, std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

// A non-negative number with `digits` fraction digits and a decimal comma.
void appendFixed(QByteArray& out, double value, int digits) {
    // Only the point is replaced, so 3.456 with two digits becomes "3.46" and then "3,46".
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
        // An undated row leaves the field empty; otherwise the seconds become a local calendar
        // date written as yyyy-MM-dd.
        if (row.lastUtc != kUndated)
            bytes.append(
                QDateTime::fromSecsSinceEpoch(row.lastUtc).date().toString(Qt::ISODate).toLatin1());
        bytes.append(';');
        // A negative daysAgo leaves the field empty.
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
        // The header names exactly two columns between "Оценка" and "Рожицы", so the rows match it
        // only while kScoreCount is 6.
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
    // A short write counts as failure; the device's error text is copied only when the caller
    // asked for it.
    if (out.write(bytes) != bytes.size()) {
        if (error != nullptr)
            *error = out.errorString();
        return false;
    }
    return true;
}

bool writeSummaryCsvFile(const QString& path, const std::vector<PupilRow>& rows,
                         const QStringList& inputs, QString* error) {
    // The inner writer is given no error string, so a failure's text reaches the caller only
    // through writeOutputFile's own `error`.
    return writeOutputFile(
        path, inputs, [&](QIODevice& file) { return writeSummaryCsv(file, rows, nullptr); }, error);
}

} // namespace journal
