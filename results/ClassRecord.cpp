/*
 * Writes and reads the class record as comma-separated lines. classRecordHeader joins the column
 * names; classRecordLine turns each ClassLine field into text, a whole number, a time or seconds,
 * in column order, and ends the line with CRLF. splitClassRecord turns bytes back into lines of
 * fields, undoing the quoting. appendClassLine hands the line and the header to appendLine.
 */
#include "ClassRecord.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace results {

namespace {

// Anything a reader might take for the end of a line, or that shows as nothing.
bool breaksLines(char16_t c) {
    // C0 controls, DEL, C1 controls and the Unicode line and paragraph separators.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

// Such characters become blanks, so a field never spans lines. A field is quoted, with each quote
// doubled, when it holds a comma or a quote or begins or ends with a blank: a,b is written "a,b".
QByteArray textField(const QString& text) {
    QString clean = text;
    for (QChar& c : clean) {
        if (breaksLines(c.unicode()))
            c = u' ';
    }
    QByteArray bytes = clean.toUtf8();
    // Blanks at the ends are quoted too: some readers trim unquoted fields.
    if (!bytes.contains(',') && !bytes.contains('"') && !bytes.startsWith(' ') &&
        !bytes.endsWith(' '))
        return bytes;
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
}

QByteArray timeField(const QDateTime& time) {
    // An invalid time leaves the field empty.
    if (!time.isValid())
        return {};
    QDateTime shown = time;
    int offset = shown.offsetFromUtc();
    // An offset of whole minutes only can be written (an old local mean time
    // has seconds): the same moment is then written in UTC.
    if (offset % 60 != 0) {
        shown = shown.toUTC();
        offset = 0;
    }
    const QDate date = shown.date();
    const QTime clock = shown.time();
    // Years outside 1 to 9999 do not fit the four-digit form, so the field is left empty.
    if (date.year() < 1 || date.year() > 9999)
        return {};
    // For example, an offset of -16200 seconds is 270 minutes and is written -04:30.
    const int minutes = std::abs(offset) / 60;
    char text[64];
    const int n = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d",
                                date.year(), date.month(), date.day(), clock.hour(), clock.minute(),
                                clock.second(), offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return QByteArray(text, n);
}

QByteArray numberField(std::optional<int> value) {
    return value ? QByteArray::number(*value) : QByteArray();
}

QByteArray secondsField(std::optional<double> seconds) {
    // Far beyond any exercise; keeps the tenths inside a 64-bit count.
    constexpr double kLongest = 1e15;
    if (!seconds || !std::isfinite(*seconds) || *seconds < 0 || *seconds >= kLongest)
        return {};
    const long long tenths = std::llround(*seconds * 10);
    QByteArray out = QByteArray::number(tenths / 10);
    if (tenths % 10 != 0)
        out += '.' + QByteArray::number(tenths % 10);
    return out;
}

} // namespace

QByteArray classRecordHeader() {
    QByteArray out;
    for (const char* name : kClassColumnNames) {
        if (!out.isEmpty())
            out += ',';
        out += name;
    }
    return out + "\r\n";
}

QByteArray classRecordLine(const ClassLine& line) {
    // The array is sized by the column names, so a field more or less than the header has fails to
    // compile.
    const std::array<QByteArray, kClassColumnNames.size()> fields = {
        timeField(line.time),     textField(line.computer), textField(line.account),
        textField(line.program),  textField(line.version),  textField(line.run),
        textField(line.pupil),    textField(line.activity), numberField(line.score),
        textField(line.mark),     numberField(line.errors), secondsField(line.seconds),
        textField(line.settings),
    };
    QByteArray out;
    out.reserve(256);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += ',';
        out += fields[i];
    }
    return out + "\r\n";
}

// CR, LF and CRLF each end a line, and a line with no characters at all gives no record. A line's
// last field is always added, so "a," gives two fields, the second empty.
QList<QStringList> splitClassRecord(const QByteArray& bytes) {
    QList<QStringList> lines;
    QStringList fields;
    QByteArray field;
    bool anything = false; // on this line: an empty line is no record
    const auto endField = [&] {
        fields << QString::fromUtf8(field);
        field.clear();
    };
    const auto endLine = [&] {
        if (anything) {
            endField();
            lines << fields;
        }
        fields.clear();
        field.clear();
        anything = false;
    };

    const qsizetype n = bytes.size();
    qsizetype i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < n) {
        const char c = bytes[i++];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i < n && bytes[i] == '\n')
                ++i;
            endLine();
            continue;
        }
        anything = true;
        if (c == ',') {
            // A quote only opens a quoted field when it is the field's first character; anywhere
            // else it is kept as it stands.
            endField();
        } else if (c == '"' && field.isEmpty()) {
            // To the closing quote, line ends included; "" stands for one quote.
            while (i < n) {
                const char q = bytes[i++];
                if (q != '"') {
                    field += q;
                } else if (i < n && bytes[i] == '"') {
                    field += '"';
                    ++i;
                } else {
                    // Characters after the closing quote, up to the next comma or line end, are
                    // added to the same field.
                    break;
                }
            }
        } else {
            field += c;
        }
    }
    // The last line counts even without a line end after it.
    endLine();
    return lines;
}

AppendOutcome appendClassLine(const QString& path, const ClassLine& line,
                              std::chrono::milliseconds lockWait) {
    return appendLine(path, classRecordLine(line), lockWait, classRecordHeader());
}

} // namespace results
