/*
 * Streams results.csv bytes into checked records. feed cuts each piece at its line ends and keeps
 * a line that runs into the next piece in held_. Every completed line goes to takeHeader until the
 * header is accepted or refused, and after that to takeLine. takeLine splits the line into
 * fields_, parses them into line_ and passes the result, or the fault with an excerpt, to the
 * sink. The caller feeds all pieces, then calls finish once. readClassRecord does exactly that for
 * a file descriptor, and ClassRows with its sink stores what comes out.
 */
#include "ClassRecordReader.h"

#include "ClassRecord.h"
#include "ResultsFormat.h"
#include "ResultsReasons.h"

#include <QByteArrayView>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace journal {

namespace {

// The UTF-8 byte order mark; takeHeader drops it from the front of the header and records that it
// was seen.
constexpr char kBom[] = "\xEF\xBB\xBF";

const char* findByte(const char* begin, const char* end, char c) {
    // memchr takes a length, so an empty range (end == begin) just yields end.
    const void* at = std::memchr(begin, c, static_cast<std::size_t>(end - begin));
    return at != nullptr ? static_cast<const char*>(at) : end;
}

// The first CR or LF in [begin, end), or end. memchr is much faster than a
// loop over the bytes, and a lone CR is rare: the LF is searched first.
const char* findLineEnd(const char* begin, const char* end) {
    const char* lf = findByte(begin, end, '\n');
    // The CR search stops at the LF already found, so whichever of the two comes first is returned
    // without scanning the rest of the piece twice.
    return findByte(begin, lf, '\r');
}

bool isAscii(std::string_view s) {
    // ORing all bytes and testing the high bit once costs no branch per byte. Only non-ASCII text
    // pays for the full UTF-8 check.
    unsigned char any = 0;
    for (const char c : s)
        any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

bool isUtf8(std::string_view s) {
    return isAscii(s) || QByteArrayView(s.data(), static_cast<qsizetype>(s.size())).isValidUtf8();
}

bool twoDigits(const char* p, int* out) {
    // Unsigned wraparound turns any character below '0' into a huge value, so the single "> 9"
    // test rejects bytes on both sides of the digit range.
    const auto a = static_cast<unsigned>(p[0] - '0');
    const auto b = static_cast<unsigned>(p[1] - '0');
    if (a > 9 || b > 9)
        return false;
    *out = static_cast<int>(a * 10 + b);
    return true;
}

// Days from 1970-01-01 to the date of the proleptic Gregorian calendar.
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    // Counting years from March puts the leap day last, so the day-of-year formula needs no leap
    // test. For example, 1970-01-01 gives y=1969, era=4, yoe=369, doy=306, doe=135080, and
    // 4*146097+135080-719468 = 0.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int daysInMonth(int y, int m) {
    // Indexed by month minus one; parseTime has already limited m to 1..12 before calling.
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && y % 4 == 0 && (y % 100 != 0 || y % 400 == 0))
        return 29;
    return kDays[m - 1];
}

// Exactly YYYY-MM-DDTHH:MM:SS+HH:MM (or -HH:MM), as the programs write it: a
// general date parser would cost more than the rest of the line.
bool parseTime(std::string_view s, std::int64_t* utc, std::int16_t* offset) {
    // The fixed length and separator positions are checked first, so the digit reads below can
    // never run past the view.
    if (s.size() != 25 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' ||
        s[16] != ':' || (s[19] != '+' && s[19] != '-') || s[22] != ':')
        return false;
    const char* p = s.data();
    int century = 0, year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int offHours = 0, offMinutes = 0;
    if (!twoDigits(p, &century) || !twoDigits(p + 2, &year) || !twoDigits(p + 5, &month) ||
        !twoDigits(p + 8, &day) || !twoDigits(p + 11, &hour) || !twoDigits(p + 14, &minute) ||
        !twoDigits(p + 17, &second) || !twoDigits(p + 20, &offHours) ||
        !twoDigits(p + 23, &offMinutes))
        return false;
    year += century * 100;
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) ||
        hour > 23 || minute > 59 || second > 59 || offHours > 23 || offMinutes > 59)
        return false;
    // The offset is minutes east and is subtracted to get UTC. For "2026-12-13T10:41:07+03:00",
    // east is 180, so 10:41:07 local is 07:41:07 UTC.
    const int east = (offHours * 60 + offMinutes) * (s[19] == '-' ? -1 : 1);
    *offset = static_cast<std::int16_t>(east);
    *utc = daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second -
           std::int64_t{east} * 60;
    return true;
}

// An optional whole number: empty, or [-]digits within 32 bits.
bool parseWhole(std::string_view s, std::int32_t* out) {
    if (s.empty()) {
        *out = kNoNumber;
        return true;
    }
    std::size_t i = s[0] == '-' ? 1 : 0;
    // Ten digits at most keeps v far inside 64 bits, so the accumulation cannot overflow. The
    // 32-bit range is checked after the sign is applied.
    if (i == s.size() || s.size() - i > 10)
        return false;
    std::int64_t v = 0;
    for (; i < s.size(); ++i) {
        const auto d = static_cast<unsigned>(s[i] - '0');
        if (d > 9)
            return false;
        v = v * 10 + d;
    }
    // "-2147483648" is refused by the next test because kNoNumber is that very value and would
    // read back as an empty field.
    if (s[0] == '-')
        v = -v;
    // The lowest value stands for an empty field.
    if (v <= kNoNumber || v > std::numeric_limits<std::int32_t>::max())
        return false;
    *out = static_cast<std::int32_t>(v);
    return true;
}

// An optional decimal in units of 10^-decimals within 32 bits.
bool parseFixed(std::string_view s, int decimals, bool negativeAllowed, std::int32_t* out) {
    if (s.empty()) {
        *out = kNoNumber;
        return true;
    }
    // The value comes back in units of 10^-decimals. A mark of 4.375 with 3 decimals becomes 4375,
    // and seconds with 1 decimal become tenths.
    const results::ScaledNumber n = results::parseScaled(s.data(), s.size(), decimals);
    if (n.kind != results::ScaledNumber::Kind::Number || n.value <= kNoNumber ||
        n.value > std::numeric_limits<std::int32_t>::max() || (n.value < 0 && !negativeAllowed))
        return false;
    *out = static_cast<std::int32_t>(n.value);
    return true;
}

} // namespace

QString faultText(ClassFault fault) {
    switch (fault) {
    case ClassFault::CutOff:
        return QStringLiteral("обрезанная строка: нет конца строки (запись прервалась)");
    case ClassFault::TooLong:
        return QStringLiteral("слишком длинная строка");
    case ClassFault::FieldCount:
        return QStringLiteral("в строке меньше 13 полей");
    case ClassFault::Quote:
        return QStringLiteral("кавычки в строке не на месте");
    case ClassFault::NotUtf8:
        return QStringLiteral("текст не в кодировке UTF-8");
    case ClassFault::Time:
        return QStringLiteral("время записано не в виде 2026-12-13T10:41:07+03:00");
    case ClassFault::Score:
        return QStringLiteral("в поле score не целое число");
    case ClassFault::Mark:
        return QStringLiteral("в поле mark не число");
    case ClassFault::Errors:
        return QStringLiteral("в поле errors не целое число");
    case ClassFault::Seconds:
        return QStringLiteral("в поле seconds не число секунд");
    }
    // Reached only for a value outside the named enumerators, since every named one returns inside
    // the switch.
    return QStringLiteral("нечитаемая строка");
}

QString refusalText(ClassRefusal refusal) {
    switch (refusal) {
    case ClassRefusal::None:
        return {};
    case ClassRefusal::Utf16:
        return QStringLiteral("он в кодировке UTF-16, а журнал читает results.csv только в "
                              "кодировке UTF-8");
    case ClassRefusal::Binary:
        return QStringLiteral("это не файл результатов: в его первой строке есть нулевые байты "
                              "(видимо, это документ, картинка или архив)");
    case ClassRefusal::Semicolons:
        return QStringLiteral("поля разделены точкой с запятой, а не запятой: файл, видимо, "
                              "пересохранён в табличном редакторе; программы пишут его сами, "
                              "исправлять его не нужно");
    case ClassRefusal::NotHeader:
        return QStringLiteral("это не файл results.csv: первая строка не заголовок "
                              "time,computer,account,…");
    }
    return {};
}

ClassRecordReader::ClassRecordReader(ClassLineSink& sink) : sink_(sink) {}

void ClassRecordReader::refuse(ClassRefusal why) {
    // Once refused, feed and finish return at once, so the held bytes are freed rather than just
    // emptied.
    header_ = Header::Refused;
    refusal_ = why;
    held_.clear();
    held_.shrink_to_fit();
    heldBytes_ = 0;
}

void ClassRecordReader::feed(const char* data, std::size_t size) {
    if (header_ == Header::Refused)
        return;
    const char* p = data;
    const char* const end = data + size;
    // UTF-16 is plain from its byte order mark: no need to wait for a line
    // end, which may be far or never come.
    if (header_ == Header::Awaited && heldBytes_ < 2 && heldBytes_ + size >= 2) {
        const auto byte = [&](std::size_t i) {
            // Index i counts from the file start: bytes below heldBytes_ come from held_, the rest
            // from the new piece.
            return static_cast<unsigned char>(i < heldBytes_ ? held_[i] : data[i - heldBytes_]);
        };
        if ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF)) {
            refuse(ClassRefusal::Utf16);
            return;
        }
    }
    while (p < end) {
        // A CR ended the previous line; an LF right after it (maybe at the start of a new piece)
        // belongs to that CR LF pair and must not become an extra empty line.
        if (afterCr_) {
            afterCr_ = false;
            if (*p == '\n') {
                ++p;
                consumed_ = offset_ + (p - data);
                continue;
            }
        }
        const char* e = findLineEnd(p, end);
        if (e == end) {
            // No line end in the rest of the piece: the partial line waits in held_ for the next
            // feed or for finish.
            hold(p, end);
            break;
        }
        if (heldBytes_ > 0) {
            // Completes the held line. hold may refuse an overlong header, and then nothing more
            // is read.
            hold(p, e);
            if (header_ == Header::Refused)
                return;
            takeLine(held_.data(), held_.data() + held_.size());
            // The buffer keeps its room for the next line split between pieces.
            held_.clear();
        } else {
            takeLine(p, e);
        }
        // Reset only after takeLine, which uses heldBytes_ as the true length of a line whose
        // held_ copy was cut down to its excerpt.
        heldBytes_ = 0;
        if (header_ == Header::Refused)
            return;
        // A line ending in CR sets afterCr_, so a following LF is skipped on the next pass or at
        // the start of the next piece.
        afterCr_ = *e == '\r';
        p = e + 1;
        // consumed_ is a file offset: offset_ counts the bytes of earlier pieces, so it lands just
        // past this line end.
        consumed_ = offset_ + (p - data);
    }
    offset_ += static_cast<std::int64_t>(size);
}

void ClassRecordReader::hold(const char* begin, const char* end) {
    const auto n = static_cast<std::size_t>(end - begin);
    // heldBytes_ keeps the whole length even after held_ stops growing, so the line is still
    // reported as TooLong. For a 70 KB line, held_ keeps the first 200 bytes and heldBytes_
    // reaches 70 KB.
    heldBytes_ += n;
    if (heldBytes_ <= kMaxLineBytes) {
        held_.append(begin, n);
        return;
    }
    // Past the limit only the excerpt is kept.
    if (held_.size() < kExcerptBytes)
        held_.append(begin, std::min(n, kExcerptBytes - held_.size()));
    else if (held_.size() > kExcerptBytes)
        held_.resize(kExcerptBytes);
    // A header that long is no header of ours; refused now rather than at
    // its end, which may never come.
    if (header_ == Header::Awaited)
        refuse(ClassRefusal::NotHeader);
}

void ClassRecordReader::finish(bool lastLineIsFinal) {
    // A growing file (lastLineIsFinal false) keeps its unfinished line held, waiting for more
    // bytes.
    if (!lastLineIsFinal || header_ == Header::Refused || heldBytes_ == 0)
        return;
    // held_ is cleared after the move because a moved-from string has an unspecified value, and
    // the next line appends to it.
    const std::string line = std::move(held_);
    held_.clear();
    const std::size_t bytes = heldBytes_;
    heldBytes_ = 0;
    consumed_ = offset_;
    if (header_ == Header::Awaited) {
        // The header alone, written without its line end, is still the header.
        takeHeader(line.data(), line.data() + line.size());
        return;
    }
    ++lineNo_;
    const std::size_t shown = std::min(line.size(), kExcerptBytes);
    sink_.bad(lineNo_, bytes > kMaxLineBytes ? ClassFault::TooLong : ClassFault::CutOff,
              std::string_view(line.data(), shown));
}

void ClassRecordReader::takeLine(const char* begin, const char* end) {
    if (header_ == Header::Awaited) {
        takeHeader(begin, end);
        return;
    }
    ++lineNo_;
    // A blank line still advances lineNo_ but reaches neither sink method. A held line always has
    // heldBytes_ > 0 and is never taken as blank.
    if (begin == end && heldBytes_ == 0)
        return;
    const auto length = heldBytes_ > 0 ? heldBytes_ : static_cast<std::size_t>(end - begin);
    const std::string_view excerpt(begin,
                                   std::min(static_cast<std::size_t>(end - begin), kExcerptBytes));
    if (length > kMaxLineBytes) {
        sink_.bad(lineNo_, ClassFault::TooLong, excerpt);
        return;
    }
    // The default fault for split; split and parseLine overwrite it with the specific reason when
    // they fail.
    ClassFault fault = ClassFault::FieldCount;
    if (!split(begin, end, &fault) || !parseLine(&fault)) {
        sink_.bad(lineNo_, fault, excerpt);
        return;
    }
    // line_ holds views into this piece, held_ or unquoted_, which the next feed may overwrite, so
    // the sink must copy what it keeps.
    sink_.line(lineNo_, line_);
}

void ClassRecordReader::takeHeader(const char* begin, const char* end) {
    ++lineNo_;
    // As when the line comes in pieces and is refused before its end.
    if (static_cast<std::size_t>(end - begin) > kMaxLineBytes) {
        refuse(ClassRefusal::NotHeader);
        return;
    }
    // The mark is skipped only before the header; sawBom_ records it for the caller.
    if (static_cast<std::size_t>(end - begin) >= 3 && std::memcmp(begin, kBom, 3) == 0) {
        sawBom_ = true;
        begin += 3;
    }
    const std::string_view text(begin, static_cast<std::size_t>(end - begin));
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
        refuse(ClassRefusal::Utf16);
        return;
    }
    if (text.find('\0') != std::string_view::npos) {
        // UTF-16 without its mark: NUL beside every letter of the names.
        refuse(text.find("t\0i\0m\0e", 0, 7) != std::string_view::npos ? ClassRefusal::Utf16
                                                                       : ClassRefusal::Binary);
        return;
    }
    ClassFault fault = ClassFault::FieldCount;
    bool ours = split(begin, end, &fault);
    // Only the first kColumns names must match, in order; columns after them are ignored.
    for (std::size_t i = 0; ours && i < kColumns; ++i)
        ours = fields_[i] == results::kClassColumnNames[i];
    if (ours) {
        header_ = Header::Accepted;
        return;
    }
    // A header split by ";" leaves fewer than kColumns comma fields, so it fails above. Finding
    // "time" with semicolons names the likely spreadsheet cause.
    if (text.find(';') != std::string_view::npos && text.find("time") != std::string_view::npos)
        refuse(ClassRefusal::Semicolons);
    else
        refuse(ClassRefusal::NotHeader);
}

bool ClassRecordReader::split(const char* begin, const char* end, ClassFault* fault) {
    const char* p = begin;
    bool ended = false; // the line ended after the last field
    // Fields past the first kColumns are never read, which is how extra columns are ignored on
    // every line.
    for (std::size_t i = 0; i < kColumns; ++i) {
        // The previous field reached the line end while columns remain, so the line is short. A
        // line whose last wanted field ends at the line end is still complete.
        if (ended) {
            *fault = ClassFault::FieldCount;
            return false;
        }
        const char* q = nullptr;
        if (p < end && *p == '"') {
            ++p;
            q = findByte(p, end, '"');
            if (q == end) {
                *fault = ClassFault::Quote;
                return false;
            }
            if (q + 1 == end || q[1] != '"') {
                // Most quoted fields hold no quote of their own: read where they are.
                fields_[i] = std::string_view(p, static_cast<std::size_t>(q - p));
            } else {
                // Each column has its own buffer, so a view into it stays valid until the next
                // line is split. For "a""b", the loop appends a" and resumes at b; the closing
                // quote then ends it, giving a"b.
                std::string& out = unquoted_[i];
                out.clear();
                while (q + 1 < end && q[1] == '"') {
                    out.append(p, q + 1);
                    p = q + 2;
                    q = findByte(p, end, '"');
                    if (q == end) {
                        *fault = ClassFault::Quote;
                        return false;
                    }
                }
                out.append(p, q);
                fields_[i] = out;
            }
            // Past the closing quote only a comma or the line end may follow.
            ++q;
            if (q < end && *q != ',') {
                *fault = ClassFault::Quote;
                return false;
            }
        } else {
            // An unquoted field runs to the next comma or the line end; any quote inside it is
            // kept as it stands.
            q = findByte(p, end, ',');
            fields_[i] = std::string_view(p, static_cast<std::size_t>(q - p));
        }
        if (q == end)
            ended = true;
        else
            p = q + 1;
    }
    return true;
}

bool ClassRecordReader::parseLine(ClassFault* fault) {
    using results::ClassColumn;
    const auto field = [this](ClassColumn c) { return fields_[static_cast<std::size_t>(c)]; };
    if (!parseTime(field(ClassColumn::Time), &line_.utc, &line_.offsetMinutes)) {
        *fault = ClassFault::Time;
        return false;
    }
    line_.computer = field(ClassColumn::Computer);
    line_.account = field(ClassColumn::Account);
    line_.program = field(ClassColumn::Program);
    line_.version = field(ClassColumn::Version);
    line_.run = field(ClassColumn::Run);
    line_.pupil = field(ClassColumn::Pupil);
    line_.activity = field(ClassColumn::Activity);
    line_.settings = field(ClassColumn::Settings);
    // The text views are assigned before the check; on failure line_ is partly filled but is never
    // handed to the sink.
    for (const std::string_view text : {line_.computer, line_.account, line_.program, line_.version,
                                        line_.run, line_.pupil, line_.activity, line_.settings}) {
        if (!isUtf8(text)) {
            *fault = ClassFault::NotUtf8;
            return false;
        }
    }
    if (!parseWhole(field(ClassColumn::Score), &line_.score)) {
        *fault = ClassFault::Score;
        return false;
    }
    if (!parseFixed(field(ClassColumn::Mark), 3, true, &line_.markMilli)) {
        *fault = ClassFault::Mark;
        return false;
    }
    if (!parseWhole(field(ClassColumn::Errors), &line_.errors)) {
        *fault = ClassFault::Errors;
        return false;
    }
    if (!parseFixed(field(ClassColumn::Seconds), 1, false, &line_.tenths)) {
        *fault = ClassFault::Seconds;
        return false;
    }
    return true;
}

bool readClassRecord(int fd, ClassRecordReader& reader, QString* error) {
    // Large enough that the calls cost nothing beside the parsing, small
    // enough to stay in the cache while it is parsed.
    constexpr std::size_t kChunk = 256 * 1024;
    const auto buffer = std::make_unique<char[]>(kChunk);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.get(), kChunk);
        if (n < 0) {
            // A read interrupted by a signal is retried; any other failure returns its reason.
            if (errno == EINTR)
                continue;
            if (error != nullptr)
                *error = results::systemReason(errno);
            return false;
        }
        if (n == 0)
            break;
        reader.feed(buffer.get(), static_cast<std::size_t>(n));
        // Stops reading a refused file at once; the caller learns why from reader.refusal(), since
        // the function still returns true.
        if (reader.refusal() != ClassRefusal::None)
            break;
    }
    // Called even after a refusal, when it returns at once, and after a failed read it is never
    // reached.
    reader.finish(true);
    return true;
}

std::uint32_t ClassRows::intern(std::size_t column, std::string_view text) {
    // Consecutive lines of one run mostly repeat their texts, so an equal last text is returned
    // without going to the table.
    if (haveLast_[column] && texts_.at(last_[column]) == text)
        return last_[column];
    haveLast_[column] = true;
    return last_[column] = texts_.intern(text);
}

void ClassRows::append(int source, std::int64_t lineNo, const ClassFields& f) {
    // A new block starts when size_ is a multiple of kBlockRows, 0 included. Rows are left
    // uninitialised because every field is assigned below.
    if (size_ % kBlockRows == 0)
        blocks_.push_back(std::make_unique_for_overwrite<ClassRow[]>(kBlockRows));
    ClassRow& r = blocks_.back()[size_ % kBlockRows];
    ++size_;
    r.utc = f.utc;
    // Stored in 32 bits and source in 16. Larger numbers are truncated by the casts.
    r.line = static_cast<std::uint32_t>(lineNo);
    // Column indexes 0 to 7 select the slots of last_ and haveLast_, one per text field.
    r.computer = intern(0, f.computer);
    r.account = intern(1, f.account);
    r.program = intern(2, f.program);
    r.version = intern(3, f.version);
    r.run = intern(4, f.run);
    r.pupil = intern(5, f.pupil);
    r.activity = intern(6, f.activity);
    r.settings = intern(7, f.settings);
    r.score = f.score;
    r.markMilli = f.markMilli;
    r.errors = f.errors;
    r.tenths = f.tenths;
    r.offsetMinutes = f.offsetMinutes;
    r.source = static_cast<std::uint16_t>(source);
}

void ClassRows::addBadLine(int source, std::int64_t lineNo, ClassFault fault,
                           std::string_view excerpt) {
    ++badTotal_;
    // Every bad line is counted, but only the first kListedBadLines are kept. The excerpt is
    // copied because the view dies when the sink call returns.
    if (bad_.size() < kListedBadLines)
        bad_.push_back({source, lineNo, fault, std::string(excerpt)});
}

std::size_t ClassRows::memoryBytes() const {
    // Counts whole blocks, including the unused rows of the last one, and the spare capacity of
    // the block pointer vector.
    std::size_t bytes = blocks_.size() * kBlockRows * sizeof(ClassRow) +
                        blocks_.capacity() * sizeof(blocks_[0]) + texts_.memoryBytes();
    for (const ClassBadLine& b : bad_)
        bytes += sizeof b + b.excerpt.capacity();
    return bytes;
}

} // namespace journal
