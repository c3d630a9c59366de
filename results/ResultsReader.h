#pragma once
// Reading res.txt line by line. One line is one record; a line that cannot be
// read is reported and skipped, and reading goes on with the next one. CR LF,
// LF and a lone CR each end a line. Lines that are empty or hold only blanks
// and tabs are passed over in silence.
//
// Within a line the fields are separated by commas. A field that begins with
// a double quote ends at the next double quote, and whatever follows it up to
// the next comma or the line end is ignored; any other field ends at the next
// comma or the line end. Scores and the total are decimal numbers (blanks
// around, a sign, a point, an exponent allowed); a field that is not a number
// reads as 0.

#include "ResultsFormat.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace results {

// Why a line cannot be read.
enum class LineFault {
    FieldCount,       // not exactly eight fields
    UnclosedQuote,    // a name's quote is not closed before the line ends
    FieldTooLong,     // a field longer than kMaxFieldBytes
    NumberOutOfRange, // a score or total outside the 16-bit range
    NotANumber        // a score or total that is no number (strict readers only)
};

struct Record {
    std::string nameBytes; // the name's bytes as stored (quotes removed); caller decodes
    std::array<std::int16_t, 6> scores{}; // left, right, double, drag, game 1, game 2
    // The stored mark in thousandths: exact for up to 3 decimals (4.375 ->
    // 4375), else rounded half to even; not a number -> 0.
    std::int64_t markMilli = 0;

    // The whole-number mark as the trainer shows it: nearest, half to even.
    std::int16_t total() const;
    // The name decoded from Windows-1251.
    QString name() const;
};

// Where the lines go. The record is the reader's own buffer: a sink may move
// from it or swap its own old record into it, whose buffers are then reused.
class LineSink {
public:
    virtual ~LineSink() = default;
    // lineNo counts physical lines from 1.
    virtual void record(std::int64_t lineNo, Record&& r) = 0;
    // excerpt: the line's first bytes, at most kExcerptBytes.
    virtual void bad(std::int64_t lineNo, LineFault f, std::string_view excerpt) = 0;
};

class LineReader {
public:
    static constexpr std::size_t kExcerptBytes = 200;

    // strictNumbers: a score or total that is not a number makes the line
    // unreadable (NotANumber) instead of reading as 0, as the trainer's
    // own table does.
    explicit LineReader(LineSink& sink, bool strictNumbers = false);
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next bytes, in pieces of any size. A UTF-8 byte order mark at the
    // very start is skipped.
    void feed(const char* data, std::size_t size);
    // The end of what is available now. lastLineIsFinal = true: an
    // unterminated last line is parsed now (a file read once). false: it waits
    // in the reader, neither reported nor lost, until more bytes are fed to
    // this same reader (a file that keeps growing).
    void finish(bool lastLineIsFinal);

    bool sawUtf8Bom() const { return sawBom_; }
    // Bytes of complete lines handed to the sink (byte order mark included):
    // where an unfinished last line begins.
    std::int64_t bytesConsumed() const { return consumed_; }
    // Lines completed so far, blank and unreadable ones included.
    std::int64_t linesSeen() const { return lineNo_; }

private:
    // FieldDone: a field is complete (a closing quote, or a delimiter under
    // way) and what follows up to the next comma or line end is ignored.
    enum class State : std::uint8_t { FieldStart, Unquoted, Quoted, FieldDone, SkipLine };

    void feedData(const char* data, std::size_t size);
    // Takes a piece of the current field that goes on in the next piece.
    void collect(const char* begin, const char* end);
    // The current field is complete; its last piece is [begin, end).
    void completeField(const char* begin, const char* end);
    void nextField();
    void fault(LineFault f);
    // The line that began at `lineBegin` (or in an earlier piece) ends at `lineEnd`.
    void endLine(const char* lineBegin, const char* lineEnd);
    void keepExcerpt(const char* begin, const char* end);

    LineSink& sink_;
    State state_ = State::FieldStart;
    int field_ = 0;
    bool lineBlank_ = true;
    bool hasFault_ = false;
    bool blankRunTooLong_ = false;
    LineFault fault_ = LineFault::FieldCount;
    bool strictNumbers_ = false;
    bool afterCr_ = false;
    std::size_t fieldLen_ = 0;
    std::string text_;    // the start of a field that began in an earlier piece
    std::string excerpt_; // the start of a line that began in an earlier piece
    std::string badLine_; // the excerpt handed over with bad()
    Record record_;

    std::int64_t offset_ = 0; // bytes taken in so far
    std::int64_t consumed_ = 0;
    std::int64_t lineNo_ = 0;

    std::array<char, 3> bomHeld_{};
    std::size_t bomCount_ = 0;
    bool bomDecided_ = false;
    bool sawBom_ = false;
};

// Opens `path` for reading without following a symbolic link and without
// blocking on a FIFO or device; only a regular file is accepted. Returns the
// descriptor (blocking again, close-on-exec), or -1 with the reason in Russian
// in *error (may be null).
int openForReading(const QString& path, QString* error);
// Whether a descriptor opened with O_NONBLOCK is a regular file; if so it is
// made blocking again, if not the reason in Russian goes to *error (may be null).
bool acceptRegular(int fd, QString* error);

} // namespace results
