/*
 * Converts between a pupil's record and the bytes of res.txt. Names are normalized, cleared of
 * characters that would break a field and encoded to Windows-1251. Numbers are read exactly from
 * their decimal text, with halves rounded to even. parseScaled does the decimal work for
 * parseNumber and for the reader's mark, and recordLine builds a line from storedName, encodeName
 * and formatTotal.
 */
#include "ResultsFormat.h"

#include <QLocale>
#include <QStringDecoder>
#include <QStringEncoder>

#include <limits>

namespace results {

namespace {

// Both the encoder and the decoder need it; where it is unavailable, names fall back to ASCII on
// the way out and Latin-1 on the way in.
constexpr char kCodePage[] = "windows-1251";
// What the encoder puts in place of a character the code page lacks.
constexpr char kSubstitute = '\x1A';
// Scaled values beyond this are far outside any 16-bit number.
constexpr int kMaxScaledDigits = 15;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool inInt16(std::int64_t v) {
    return v >= std::numeric_limits<std::int16_t>::min() &&
           v <= std::numeric_limits<std::int16_t>::max();
}

} // namespace

// Four 16-bit values cannot overflow int, and dividing by 8 is exact in binary: 5+4+5+3 = 17 gives
// 2.125.
double totalMark(std::int16_t left, std::int16_t right, std::int16_t dbl, std::int16_t move) {
    const int sum = left + right + dbl + move;
    return static_cast<double>(sum) / 8.0;
}

// This gives the shortest text that reads back the same value: 2.125 stays 2.125 and 5.0 becomes
// 5.
QByteArray formatTotal(double total) {
    return QByteArray::number(total, 'f', QLocale::FloatingPointShortest);
}

// Trims blanks and reads the sign, digits, fraction and exponent, then treats all digits as one
// sequence whose first intLen+exponent+decimals digits make the scaled integer. For "4.375" with 3
// decimals, keep is 4, giving 4375; for "1e2" with 0 decimals, keep is 3, so the 1 is padded to
// 100.
ScaledNumber parseScaled(const char* text, std::size_t length, int decimals) {
    const char* p = text;
    const char* end = text + length;
    while (p < end && isBlank(*p))
        ++p;
    while (end > p && isBlank(end[-1]))
        --end;

    ScaledNumber out;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    // The digits before and after the point, one sequence with a gap.
    const char* intBegin = p;
    while (p < end && isDigit(*p))
        ++p;
    const auto intLen = static_cast<std::int64_t>(p - intBegin);
    const char* fracBegin = p;
    if (p < end && *p == '.') {
        fracBegin = ++p;
        while (p < end && isDigit(*p))
            ++p;
    }
    const auto fracLen = static_cast<std::int64_t>(p - fracBegin);
    // A sign, point or exponent with no digits, as in "." or "-e5", is not a number.
    if (intLen + fracLen == 0)
        return out;
    std::int64_t exponent = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negExp = false;
        if (p < end && (*p == '+' || *p == '-'))
            negExp = *p++ == '-';
        const char* expBegin = p;
        while (p < end && isDigit(*p)) {
            // Saturates: beyond a million places every value is 0 or too large.
            if (exponent < 1'000'000)
                exponent = exponent * 10 + (*p - '0');
            ++p;
        }
        if (p == expBegin)
            return out;
        if (negExp)
            exponent = -exponent;
    }
    // Anything left over, such as "1,5" or "3 4", makes the whole field not a number.
    if (p != end)
        return out;

    const std::int64_t n = intLen + fracLen;
    const auto digit = [&](std::int64_t i) {
        return i < intLen ? intBegin[i] - '0' : fracBegin[i - intLen] - '0';
    };
    std::int64_t firstNonZero = 0;
    while (firstNonZero < n && digit(firstNonZero) == 0)
        ++firstNonZero;
    out.kind = ScaledNumber::Kind::Number;
    // All-zero digits read as 0 whatever the exponent, so "0e999999" is not too large.
    if (firstNonZero == n)
        return out;

    // The first `keep` digits make the whole scaled value; the rest round it.
    const std::int64_t keep = intLen + exponent + decimals;
    // keep-firstNonZero counts the significant digits of the result, and up to 15 always fit
    // int64. "1e20" with 0 decimals needs 21 digits and is too large.
    if (keep - firstNonZero > kMaxScaledDigits) {
        out.kind = ScaledNumber::Kind::TooLarge;
        return out;
    }
    std::int64_t value = 0;
    for (std::int64_t i = firstNonZero; i < std::min(keep, n); ++i)
        value = value * 10 + digit(i);
    for (std::int64_t i = n; i < keep; ++i)
        value *= 10;
    // When keep is negative, the value lies below half a unit and stays 0. Otherwise the digit at
    // keep decides the rounding: for "0.0004" with 3 decimals, value is 0 and next is 4, so the
    // result stays 0.
    if (keep >= 0 && keep < n) {
        const int next = digit(keep);
        bool restNonZero = false;
        for (std::int64_t i = keep + 1; i < n && !restNonZero; ++i)
            restNonZero = digit(i) != 0;
        // Half to even: "2.5" stays 2, "3.5" becomes 4 and "2.51" becomes 3.
        if (next > 5 || (next == 5 && (restNonZero || value % 2 != 0)))
            ++value;
    }
    out.value = negative ? -value : value;
    return out;
}

// Fast path for the one to four plain digits the program writes, since 9999 fits. Anything else,
// such as " 12" or "1e3", goes through parseScaled; for example "32767.5" rounds to 32768 and gets
// no value.
std::optional<std::int16_t> parseNumber(const char* text, std::size_t length) {
    // What the program writes: up to four digits.
    if (length >= 1 && length <= 4) {
        int value = 0;
        std::size_t i = 0;
        for (; i < length && isDigit(text[i]); ++i)
            value = value * 10 + (text[i] - '0');
        if (i == length)
            return static_cast<std::int16_t>(value);
    }
    const ScaledNumber n = parseScaled(text, length, 0);
    switch (n.kind) {
    case ScaledNumber::Kind::NotANumber:
        return std::int16_t{0};
    case ScaledNumber::Kind::TooLarge:
        return std::nullopt;
    case ScaledNumber::Kind::Number:
        break;
    }
    if (!inInt16(n.value))
        return std::nullopt;
    return static_cast<std::int16_t>(n.value);
}

// C++ division truncates toward zero, so r has milli's sign and each sign rounds its own way: 4500
// gives 4, 5500 gives 6, -3500 gives -4 and 4375 gives 4.
std::int64_t wholeFromMilli(std::int64_t milli) {
    std::int64_t q = milli / 1000;
    const std::int64_t r = milli % 1000;
    if (r > 500 || (r == 500 && q % 2 != 0))
        ++q;
    else if (r < -500 || (r == -500 && q % 2 != 0))
        --q;
    return q;
}

QString storedName(const QString& name) {
    // NFC first, so и followed by a combining breve becomes й, a single character Windows-1251
    // holds.
    const QString normal = name.normalized(QString::NormalizationForm_C);
    QString out;
    out.reserve(normal.size());
    for (qsizetype i = 0; i < normal.size(); ++i) {
        const QChar c = normal.at(i);
        if (c == u'"') {
            // The neighbour comes from the input, and the name's start counts as a blank: say "hi"
            // becomes say «hi».
            const QChar before = i > 0 ? normal.at(i - 1) : QChar(u' ');
            const bool opening = before.isSpace() || before == u'(' || before == u'[' ||
                                 before == u'{' || before == u'«';
            out += opening ? QChar(u'«') : QChar(u'»');
        } else if (c.category() == QChar::Other_Control) {
            out += u' ';
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray encodeName(QStringView name) {
    QStringEncoder encoder(kCodePage);
    QByteArray bytes;
    if (encoder.isValid()) {
        bytes = encoder.encode(name);
    } else {
        // Without the code page only plain ASCII can be written faithfully.
        for (const QChar c : name)
            bytes += c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '?';
    }
    // The encoder's substitute for a missing character becomes '?', the same as in the ASCII
    // fallback.
    bytes.replace(kSubstitute, '?');
    return bytes;
}

QString decodeName(const char* bytes, std::size_t length) {
    const QByteArrayView view(bytes, static_cast<qsizetype>(length));
    QStringDecoder decoder(kCodePage);
    if (!decoder.isValid())
        return QString::fromLatin1(view);
    return decoder.decode(view);
}

// Follows the same path as recordLine's name and then the reader's decode, so a name can be
// compared with what the file gives back.
QString recordedName(const QString& name) {
    const QByteArray bytes = encodeName(storedName(name));
    return decodeName(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QByteArray recordLine(const PupilRecord& pupil) {
    QByteArray line;
    line.reserve(64 + pupil.name.size());
    // No escaping is needed, because storedName has already turned every double quote into « or ».
    line += '"';
    line += encodeName(storedName(pupil.name));
    line += '"';
    for (const std::int16_t n :
         {pupil.left, pupil.right, pupil.dbl, pupil.move, pupil.game1, pupil.game2}) {
        line += ',';
        line += QByteArray::number(n);
    }
    line += ',';
    line += formatTotal(pupil.total);
    line += "\r\n";
    return line;
}

} // namespace results
