/*
 * Parses res.txt incrementally. feed takes pieces of any size and holds back a possible byte-order
 * mark, and feedData runs a per-field state machine over each piece. Fields are read in place when
 * whole and copied into text_ only when they span pieces. completeField turns fields into the
 * Record, a fault makes the rest of the line SkipLine, and endLine hands the record or fault to
 * the sink before resetting the per-line state. offset_ and consumed_ mark how far complete lines
 * reach. openForReading and acceptRegular open only regular files, without following a link or
 * blocking.
 */
#include "ResultsReader.h"

#include "ResultsReasons.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace results {

namespace {

constexpr char kBom[3] = {'\xEF', '\xBB', '\xBF'};
// An empty piece to end a field with.
constexpr char kNone = 0;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool allBlank(const char* begin, const char* end) {
    for (; begin < end; ++begin) {
        if (!isBlank(*begin))
            return false;
    }
    return true;
}
bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}
const char* findDelimiter(const char* p, const char* end) {
    while (p < end && *p != ',' && !isLineEnd(*p))
        ++p;
    return p;
}
const char* findQuoteOrLineEnd(const char* p, const char* end) {
    while (p < end && *p != '"' && !isLineEnd(*p))
        ++p;
    return p;
}
const char* findLineEnd(const char* p, const char* end) {
    while (p < end && !isLineEnd(*p))
        ++p;
    return p;
}

} // namespace

// Rounds the thousandths half to even, then clamps to 16 bits: 4375 gives 4 and 4500 gives 4.
std::int16_t Record::total() const {
    const std::int64_t whole = wholeFromMilli(markMilli);
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(
        whole, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

QString Record::name() const {
    return decodeName(nameBytes.data(), nameBytes.size());
}

LineReader::LineReader(LineSink& sink, bool strictNumbers)
    : sink_(sink), strictNumbers_(strictNumbers) {}

void LineReader::feed(const char* data, std::size_t size) {
    // Mark bytes are held back, across pieces, until three match or one differs. A piece holding
    // only the first byte waits; if the next piece differs at its first byte, the held byte is fed
    // as text before it.
    if (!bomDecided_) {
        while (bomCount_ < 3 && size > 0 && *data == kBom[bomCount_]) {
            bomHeld_[bomCount_++] = *data++;
            --size;
        }
        if (bomCount_ == 3) {
            bomDecided_ = true;
            sawBom_ = true;
            // Counting the mark in offset_ and consumed_ makes bytesConsumed a position in the
            // file.
            offset_ = consumed_ = 3;
        } else if (size > 0) {
            // Not a byte order mark: what was held back is the file's text.
            bomDecided_ = true;
            feedData(bomHeld_.data(), bomCount_);
        } else {
            return;
        }
    }
    feedData(data, size);
}

void LineReader::finish(bool lastLineIsFinal) {
    // With false, the pending line and all parse state stay in place for the next feed.
    if (!lastLineIsFinal)
        return;
    // A file shorter than the mark but starting with its bytes gives them back as text.
    if (!bomDecided_) {
        bomDecided_ = true;
        feedData(bomHeld_.data(), bomCount_);
    }
    if (consumed_ < offset_) {
        // lineBegin is null because the line's bytes are already in excerpt_, kept by feedData.
        endLine(nullptr, nullptr);
        consumed_ = offset_;
    }
}

void LineReader::collect(const char* begin, const char* end) {
    const auto n = static_cast<std::size_t>(end - begin);
    // Only an unquoted first field made of blanks keeps the line blank.
    if (lineBlank_ && field_ == 0 && state_ == State::Unquoted && !allBlank(begin, end))
        lineBlank_ = false;
    fieldLen_ += n;
    // fieldLen_ keeps counting after copying stops, so length checks see the field's full size.
    if (fieldLen_ > kMaxFieldBytes) {
        // A run of blanks may still turn out to be a blank line.
        if (!lineBlank_)
            fault(LineFault::FieldTooLong);
        return;
    }
    text_.append(begin, n);
}

void LineReader::completeField(const char* begin, const char* end) {
    const char* b = begin;
    const char* e = end;
    // A field begun in an earlier piece is finished in text_; otherwise it is read where it lies.
    if (fieldLen_ != 0) {
        collect(begin, end);
        if (hasFault_)
            return;
        b = text_.data();
        e = text_.data() + text_.size();
    } else {
        fieldLen_ = static_cast<std::size_t>(end - begin);
        if (lineBlank_ && field_ == 0 && state_ != State::Quoted && !allBlank(begin, end))
            lineBlank_ = false;
    }
    // blankRunTooLong_ turns into a fault in nextField if a comma follows; at the line end, the
    // line is simply blank.
    if (fieldLen_ > kMaxFieldBytes) {
        // Blanks too long for a name are still a blank line, unless more follows.
        if (lineBlank_)
            blankRunTooLong_ = true;
        else
            fault(LineFault::FieldTooLong);
    } else if (field_ == 0) {
        record_.nameBytes.assign(b, e);
    } else {
        const auto length = static_cast<std::size_t>(e - b);
        if (field_ < 7) {
            const auto value = parseNumber(b, length);
            // parseNumber gives 0 both for "0" and for "abc"; parseScaled tells them apart, so
            // only strict readers refuse "abc".
            if (strictNumbers_ && value == std::int16_t{0} &&
                parseScaled(b, length, 0).kind == ScaledNumber::Kind::NotANumber)
                fault(LineFault::NotANumber);
            else if (!value)
                fault(LineFault::NumberOutOfRange);
            else
                record_.scores[static_cast<std::size_t>(field_ - 1)] = *value;
        } else {
            // The range is judged on the whole number rounded once from the
            // digits as written: rounded from thousandths, 32767.4999 would
            // become 32767.5 and then 32768.
            const ScaledNumber whole = parseScaled(b, length, 0);
            // When reading is not strict, a mark that is not a number gives 0 from both parses, so
            // markMilli becomes 0.
            const ScaledNumber n = parseScaled(b, length, 3);
            if (strictNumbers_ && n.kind == ScaledNumber::Kind::NotANumber)
                fault(LineFault::NotANumber);
            else if (whole.kind == ScaledNumber::Kind::TooLarge ||
                     n.kind == ScaledNumber::Kind::TooLarge ||
                     whole.value < std::numeric_limits<std::int16_t>::min() ||
                     whole.value > std::numeric_limits<std::int16_t>::max())
                fault(LineFault::NumberOutOfRange);
            else
                record_.markMilli = n.value;
        }
    }
    fieldLen_ = 0;
    text_.clear();
}

void LineReader::nextField() {
    // Any comma makes the line non-blank, so ", ," is a FieldCount fault; a ninth field faults at
    // once.
    lineBlank_ = false;
    if (blankRunTooLong_) {
        fault(LineFault::FieldTooLong);
        return;
    }
    if (++field_ >= 8)
        fault(LineFault::FieldCount);
    else
        state_ = State::FieldStart;
}

void LineReader::fault(LineFault f) {
    // The first fault is the one reported; SkipLine then ignores the rest of the line.
    if (!hasFault_) {
        hasFault_ = true;
        fault_ = f;
    }
    state_ = State::SkipLine;
    fieldLen_ = 0;
    text_.clear();
}

void LineReader::keepExcerpt(const char* begin, const char* end) {
    // Kept from earlier pieces so bad() can still show the line's start after those pieces are
    // gone.
    if (excerpt_.size() < kExcerptBytes) {
        const auto room = kExcerptBytes - excerpt_.size();
        excerpt_.append(begin, std::min(room, static_cast<std::size_t>(end - begin)));
    }
}

void LineReader::endLine(const char* lineBegin, const char* lineEnd) {
    // The last field ends with the line.
    switch (state_) {
    // FieldStart here means the line ended right after a comma or was empty; its last field is
    // then read as empty.
    case State::FieldStart:
    case State::Unquoted:
        completeField(&kNone, &kNone);
        break;
    case State::Quoted:
        fault(LineFault::UnclosedQuote);
        break;
    case State::FieldDone:
    case State::SkipLine:
        break;
    }
    ++lineNo_;
    // A full line ends with field_ at 7; "A",1,2,3,4,5,6 reaches only 6 and is refused.
    if (!hasFault_ && !lineBlank_ && field_ != 7)
        fault(LineFault::FieldCount);
    if (hasFault_) {
        badLine_ = excerpt_;
        if (lineBegin && badLine_.size() < kExcerptBytes)
            badLine_.append(lineBegin, std::min(kExcerptBytes - badLine_.size(),
                                                static_cast<std::size_t>(lineEnd - lineBegin)));
        sink_.bad(lineNo_, fault_, badLine_);
    } else if (!lineBlank_) {
        sink_.record(lineNo_, std::move(record_));
    }
    // Blank lines carry nothing.
    state_ = State::FieldStart;
    field_ = 0;
    lineBlank_ = true;
    hasFault_ = false;
    blankRunTooLong_ = false;
    fieldLen_ = 0;
    text_.clear();
    excerpt_.clear();
    // Reset after the sink call, because the sink may have moved from record_ or swapped an old
    // record into it.
    record_.nameBytes.clear();
    record_.scores = {};
    record_.markMilli = 0;
}

// lineBegin is where the current line starts in this piece, or the piece's start when the line
// began earlier. consumed_ becomes an absolute position after each terminator.
void LineReader::feedData(const char* data, std::size_t size) {
    const char* p = data;
    const char* const end = data + size;
    const char* lineBegin = data;

    // Ends the line at the terminator under `p` and steps past it.
    const auto lineEnds = [&]() {
        endLine(lineBegin, p);
        // A CR is remembered so that an LF right after it, even in the next piece, completes CR LF
        // instead of ending an empty line.
        afterCr_ = *p == '\r';
        ++p;
        consumed_ = offset_ + (p - data);
        lineBegin = p;
    };
    // After a field: a comma starts the next one, a line end ends the line.
    const auto delimiter = [&]() {
        if (*p == ',') {
            ++p;
            nextField();
        } else {
            lineEnds();
        }
    };

    while (p < end) {
        if (afterCr_) {
            afterCr_ = false;
            if (*p == '\n') {
                ++p;
                consumed_ = offset_ + (p - data);
                lineBegin = p;
                continue;
            }
        }
        switch (state_) {
        case State::FieldStart:
            // A quote opens a quoted field only at the field's very start; anywhere later it is
            // plain text.
            if (*p == '"') {
                lineBlank_ = false;
                ++p;
                state_ = State::Quoted;
                break;
            }
            // Most fields lie wholly in one piece and are read where they are;
            // the rest of one is collected from the next piece.
            state_ = State::Unquoted;
            [[fallthrough]];
        case State::Unquoted: {
            const char* q = findDelimiter(p, end);
            // The field runs past this piece, so what is here is copied and reading goes on in the
            // next one.
            if (q == end) {
                collect(p, q);
                p = q;
                break;
            }
            completeField(p, q);
            p = q;
            // A number fault leaves SkipLine, which finds the line end from q.
            if (state_ != State::SkipLine) {
                state_ = State::FieldDone;
                delimiter();
            }
            break;
        }
        case State::Quoted: {
            const char* q = findQuoteOrLineEnd(p, end);
            if (q == end) {
                collect(p, q);
                p = q;
                break;
            }
            // A line end inside quotes ends the line; endLine then sees Quoted and reports
            // UnclosedQuote.
            if (*q != '"') {
                p = q;
                lineEnds();
                break;
            }
            completeField(p, q);
            // Steps past the closing quote; FieldDone ignores anything up to the comma.
            p = q + 1;
            if (state_ != State::SkipLine)
                state_ = State::FieldDone;
            break;
        }
        case State::FieldDone:
            p = findDelimiter(p, end);
            if (p < end)
                delimiter();
            break;
        case State::SkipLine:
            p = findLineEnd(p, end);
            if (p < end)
                lineEnds();
            break;
        }
    }
    offset_ += static_cast<std::int64_t>(size);
    // A line still open at the end of the piece keeps its start for a later excerpt.
    if (consumed_ < offset_)
        keepExcerpt(lineBegin, end);
}

int openForReading(const QString& path, QString* error) {
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer, and O_NOFOLLOW refuses a
    // symbolic link as the last component.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // errno is saved at once, before other calls can change it.
        const int err = errno;
        if (error)
            *error = openReason(err, path, false);
        return -1;
    }
    if (!acceptRegular(fd, error)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool acceptRegular(int fd, QString* error) {
    struct stat st {};
    // fstat checks the descriptor itself, which is the file actually opened.
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        if (error)
            *error = systemReason(err);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        if (error)
            *error = notRegularReason(st.st_mode);
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    // Clears O_NONBLOCK, leaving the other flags, so the descriptor reads as an ordinary blocking
    // one.
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        const int err = errno;
        if (error)
            *error = systemReason(err);
        return false;
    }
    return true;
}

} // namespace results
