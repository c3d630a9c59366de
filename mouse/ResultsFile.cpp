/*
 * Writes and reads the pupils' results file. recordLine builds a line by passing the name through
 * storedName and encodeName and the total through formatTotal. RecordReader is a byte-level state
 * machine: a piece may end anywhere, so text_ and state_ carry a split field over to the next
 * piece. Each completed record is swapped into a ring of kShownRecords slots. readTail drives a
 * reader over a device in 256 KiB chunks and packs the outcome into a FileTail; every number field
 * goes through parseNumber.
 */
#include "ResultsFile.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QLocale>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

namespace results {

namespace {

// Both the encoder and the decoder are built from this name; when Qt cannot provide it, each falls
// back below.
constexpr char kCodePage[] = "windows-1251";
// What the encoder puts in place of a character the code page lacks.
constexpr char kSubstitute = '\x1A';

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Narrows the range in place past blanks and tabs at either end; an all-blank range ends empty.
void trim(const char*& begin, const char*& end) {
    while (begin < end && isBlank(*begin))
        ++begin;
    while (end > begin && isBlank(end[-1]))
        --end;
}

// [+-] digits [. digits] [e [+-] digits], or the same with no digits before
// the point. Sets `plainInteger` when there is neither point nor exponent and
// `negativeExponent` when the exponent has a minus.
bool scanNumber(const char* p, const char* end, bool& plainInteger, bool& negativeExponent) {
    plainInteger = true;
    negativeExponent = false;
    if (p < end && (*p == '+' || *p == '-'))
        ++p;
    int digits = 0;
    while (p < end && isDigit(*p)) {
        ++p;
        ++digits;
    }
    if (p < end && *p == '.') {
        plainInteger = false;
        ++p;
        while (p < end && isDigit(*p)) {
            ++p;
            ++digits;
        }
    }
    // digits counts both sides of the point, so ".5" and "5." pass while a lone sign or point
    // fails.
    if (digits == 0)
        return false;
    if (p < end && (*p == 'e' || *p == 'E')) {
        plainInteger = false;
        ++p;
        if (p < end && (*p == '+' || *p == '-')) {
            negativeExponent = *p == '-';
            ++p;
        }
        int expDigits = 0;
        while (p < end && isDigit(*p)) {
            ++p;
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    // Anything left after the number rejects the whole text: "5x" and "1 2" both fail.
    return p == end;
}

std::optional<std::int16_t> inRange(double value) {
    // The default rounding mode takes a half to the even neighbour.
    const double whole = std::nearbyint(value);
    // Bounds are inclusive after rounding: 32767.4 becomes 32767 and passes, while 32767.5 becomes
    // 32768 and fails.
    if (!(whole >= std::numeric_limits<std::int16_t>::min() &&
          whole <= std::numeric_limits<std::int16_t>::max()))
        return std::nullopt;
    return static_cast<std::int16_t>(whole);
}

} // namespace

double totalMark(std::int16_t left, std::int16_t right, std::int16_t dbl, std::int16_t move) {
    // Summed in int, so the 16-bit scores cannot overflow; 10 + 10 + 10 + 5 = 35 gives 4.375.
    const int sum = left + right + dbl + move;
    return static_cast<double>(sum) / 8.0;
}

QByteArray formatTotal(double total) {
    // The shortest form that reads back the same, with no exponent: 5, 4.5, 4.375.
    return QByteArray::number(total, 'f', QLocale::FloatingPointShortest);
}

// Applies the same trim and pattern test that parseNumber uses before it converts anything.
bool isNumber(const char* text, std::size_t length) {
    const char* begin = text;
    const char* end = text + length;
    trim(begin, end);
    bool plain = false;
    bool negativeExponent = false;
    return scanNumber(begin, end, plain, negativeExponent);
}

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
    const char* begin = text;
    const char* end = text + length;
    trim(begin, end);
    bool plain = false;
    bool negativeExponent = false;
    if (!scanNumber(begin, end, plain, negativeExponent))
        return std::int16_t{0};

    // scanNumber found at least one digit, so begin points into a non-empty range.
    const bool negative = *begin == '-';
    if (*begin == '+' || *begin == '-')
        ++begin;

    if (plain) {
        // The common case, without going through a double.
        while (begin < end - 1 && *begin == '0')
            ++begin;
        if (end - begin > 5)
            return std::nullopt;
        int value = 0;
        for (const char* p = begin; p < end; ++p)
            value = value * 10 + (*p - '0');
        if (negative)
            value = -value;
        if (value < std::numeric_limits<std::int16_t>::min() ||
            value > std::numeric_limits<std::int16_t>::max())
            return std::nullopt;
        return static_cast<std::int16_t>(value);
    }

    double value = 0.0;
    // Only a point or an exponent reaches this; the sign is already stripped, and general accepts
    // both fixed and scientific forms.
    const auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range)
        value = negativeExponent ? 0.0 : std::numeric_limits<double>::infinity();
    else if (ec != std::errc() || ptr != end)
        return std::int16_t{0};
    // The value is then rounded: a stored total of 4.375 reads as 4, 2.5 as 2 and 3.5 as 4.
    return inRange(negative ? -value : value);
}

QString storedName(const QString& name) {
    // NFC joins a letter and a combining mark into one precomposed character where one exists, so
    // the code page can hold it.
    const QString normal = name.normalized(QString::NormalizationForm_C);
    QString out;
    out.reserve(normal.size());
    for (qsizetype i = 0; i < normal.size(); ++i) {
        const QChar c = normal.at(i);
        if (c == u'"') {
            // The name's start counts as a blank, so a name written as "A" comes out as «A».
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
    // Every 0x1A byte becomes "?", so a character outside the code page shows as "?" in the file.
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

QString StoredRecord::name() const {
    return decodeName(nameBytes.data(), nameBytes.size());
}

QByteArray recordLine(const PupilRecord& pupil) {
    QByteArray line;
    line.reserve(64 + pupil.name.size());
    line += '"';
    line += encodeName(storedName(pupil.name));
    line += '"';
    // Each score is written as a plain decimal, giving for example "name",10,10,10,5,0,0,4.375
    // followed by CR LF.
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

// ---------------------------------------------------------------------------

bool RecordReader::fail() {
    // Frees the collected text; returning false lets each caller return fail() directly.
    failed_ = true;
    text_.clear();
    text_.shrink_to_fit();
    return false;
}

bool RecordReader::endField(const char* begin, const char* end) {
    if (field_ == 0) {
        // The name keeps its raw bytes; decoding waits until a record is shown.
        current_.nameBytes.assign(begin, end);
    } else {
        // Fields 1 to 7 fill numbers[0] to numbers[6] in order.
        const auto value = parseNumber(begin, static_cast<std::size_t>(end - begin));
        if (!value)
            return fail();
        current_.numbers[static_cast<std::size_t>(field_ - 1)] = *value;
    }
    if (++field_ == 8) {
        // Swapping hands the slot's old buffers back for reuse: no allocation
        // per record once the ring is full.
        auto& slot = ring_[static_cast<std::size_t>(count_ % kShownRecords)];
        std::swap(slot, current_);
        // With nine slots, the tenth record (count_ 9) overwrites slot 0. Every field of current_
        // is rewritten before the next swap, so the old contents it received never reach a record.
        ++count_;
        field_ = 0;
    }
    return true;
}

bool RecordReader::endField() {
    // Clearing keeps text_'s capacity for the next collected field.
    const bool ok = endField(text_.data(), text_.data() + text_.size());
    text_.clear();
    return ok;
}

bool RecordReader::feed(const char* data, std::size_t size) {
    // Once reading has failed or finished, pieces are ignored, and the result repeats whether
    // reading failed.
    if (failed_ || finished_)
        return !failed_;
    const char* p = data;
    const char* const end = data + size;
    const auto isDelimiter = [](char c) { return c == ',' || c == '\r' || c == '\n'; };
    const auto findDelimiter = [&](const char* from) {
        while (from < end && !isDelimiter(*from))
            ++from;
        return from;
    };
    // Moves past the delimiter under `p`, which has just ended a field.
    const auto afterDelimiter = [&]() {
        // A CR leads to AfterCr so that a following LF, even one in the next piece, is swallowed
        // and CR LF ends one field, not two.
        state_ = *p++ == '\r' ? State::AfterCr : State::FieldStart;
    };
    const auto append = [&](const char* from, const char* to) {
        if (text_.size() + static_cast<std::size_t>(to - from) > kMaxFieldBytes)
            return fail();
        text_.append(from, to);
        return true;
    };

    while (p < end) {
        switch (state_) {
        case State::AfterCr:
            if (*p == '\n')
                ++p;
            state_ = State::FieldStart;
            break;
        case State::FieldStart:
            if (*p == '"') {
                ++p;
                state_ = State::Quoted;
            } else {
                // Most fields lie wholly in one piece: read them where they are.
                const char* q = findDelimiter(p);
                if (q == end) {
                    // The field runs to the end of the piece. Nothing is consumed, and the
                    // Unquoted pass copies the text into text_ to await the rest.
                    state_ = State::Unquoted;
                    break;
                }
                // The limit is checked here because this path bypasses append. An empty field,
                // such as a blank line gives, also ends here and reads as 0 or as an empty name.
                if (static_cast<std::size_t>(q - p) > kMaxFieldBytes || !endField(p, q))
                    return fail();
                p = q;
                afterDelimiter();
            }
            break;
        case State::Unquoted: {
            // Keeps collecting across pieces until a delimiter appears; append enforces the limit
            // over the whole field.
            const char* q = findDelimiter(p);
            if (!append(p, q))
                return false;
            p = q;
            if (p < end) {
                if (!endField())
                    return false;
                afterDelimiter();
            }
            break;
        }
        case State::Quoted: {
            // Nothing is escaped: the first quote ends the field, and any commas and line breaks
            // before it belong to the name.
            const void* hit = std::memchr(p, '"', static_cast<std::size_t>(end - p));
            const char* q = hit ? static_cast<const char*>(hit) : end;
            if (!append(p, q))
                return false;
            p = q;
            if (p < end) {
                ++p;
                state_ = State::AfterQuote;
            }
            break;
        }
        case State::AfterQuote:
            // Bytes between the closing quote and the delimiter are skipped without being stored,
            // so no limit applies to them.
            p = findDelimiter(p);
            if (p < end) {
                if (!endField())
                    return false;
                afterDelimiter();
            }
            break;
        }
    }
    return true;
}

bool RecordReader::finish() {
    if (failed_ || finished_)
        return !failed_;
    finished_ = true;
    switch (state_) {
    // The file ended at a field boundary; whether a record is still open is checked below.
    case State::FieldStart:
    case State::AfterCr:
        break;
    case State::Unquoted:
    case State::AfterQuote:
        // The last field ends with the file.
        if (!endField())
            return false;
        break;
    case State::Quoted:
        return fail();
    }
    // A record begun but not finished: the file ends inside it.
    if (field_ != 0)
        return fail();
    return true;
}

int RecordReader::tailSize() const {
    return static_cast<int>(std::min<std::int64_t>(count_, kShownRecords));
}

const StoredRecord& RecordReader::tail(int i) const {
    // With count_ 12, tailSize is 9 and tail(0) reads record 3 from slot 3, the oldest kept; i
    // runs from 0 to tailSize - 1.
    const std::int64_t index = count_ - tailSize() + i;
    return ring_[static_cast<std::size_t>(index % kShownRecords)];
}

FileTail readTail(QIODevice& device) {
    FileTail result;
    RecordReader reader;
    std::vector<char> chunk(256 * 1024);
    for (;;) {
        const qint64 n = device.read(chunk.data(), static_cast<qint64>(chunk.size()));
        // A read error gives the default FileTail: not readable and no records.
        if (n < 0)
            return result;
        if (n == 0)
            break;
        // A failed feed stops reading; readable is still set, finish then reports incomplete, and
        // count holds the records read before the failure.
        if (!reader.feed(chunk.data(), static_cast<std::size_t>(n)))
            break;
    }
    result.readable = true;
    result.complete = reader.finish();
    result.count = reader.count();
    for (int i = 0; i < reader.tailSize(); ++i)
        result.records.append(reader.tail(i));
    return result;
}

FileTail readTail(const QString& path) {
    // A fifo or a device would block or never end; a folder cannot be read.
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return {};
    QFile file(path);
    // A file that will not open reads as not readable.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    return readTail(file);
}

} // namespace results
