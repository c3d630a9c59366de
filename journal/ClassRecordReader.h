#pragma once
// Reading results.csv fast: the bytes come in chunks of any size, each line
// is split where it lies (a line that goes on into the next chunk is copied,
// up to a limit) and its fields are read without a copy unless quoted with
// doubled quotes inside. The first line must be the header: its first names
// are ours, in order; more columns may follow and are ignored on every line.
// A file whose header is not ours is refused as a whole.
//
// A line ends at CR LF, LF or a lone CR, inside quotes too: the programs never
// write a line break into a field, and one stray quote must not swallow the
// rest of a file. Empty lines are passed over. Anything else that cannot be
// read (a field that is not what its column holds, a line cut off at the end
// of the file, a line past the limit) is reported with its reason and skipped.

#include "ByteTable.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace journal {

// Why a line of results.csv is not taken.
enum class ClassFault : std::uint8_t {
    CutOff,     // the last line has no line end: the write was cut short
    TooLong,    // longer than ClassRecordReader::kMaxLineBytes
    FieldCount, // fewer fields than the header names
    Quote,      // a quoted field not closed, or text after its closing quote
    NotUtf8,    // a text field that is not UTF-8
    Time,       // not like 2026-12-13T10:41:07+03:00, or no such date
    Score,      // not a whole number (or past 32 bits)
    Mark,       // not a number (or past 32 bits in thousandths)
    Errors,     // not a whole number (or past 32 bits)
    Seconds,    // not a number of seconds (negative, or past 32 bits in tenths)
};

// Why a whole file is refused.
enum class ClassRefusal : std::uint8_t {
    None,
    Utf16,      // a UTF-16 byte order mark, or NUL bytes in the header as UTF-16 has
    Binary,     // other bytes no text has in its first line
    Semicolons, // our header with ";" between the names: a spreadsheet saved it
    NotHeader,  // the first line is not our header
};

QString faultText(ClassFault fault);
QString refusalText(ClassRefusal refusal);

// A number field left empty.
inline constexpr std::int32_t kNoNumber = std::numeric_limits<std::int32_t>::min();

// One good line as read. The text views point into the reader's buffers and
// are valid only during the call that hands them over.
struct ClassFields {
    std::int64_t utc = 0;           // seconds since 1970-01-01 00:00 UTC
    std::int16_t offsetMinutes = 0; // east of UTC, as written
    std::string_view computer;
    std::string_view account;
    std::string_view program;
    std::string_view version;
    std::string_view run;
    std::string_view pupil;
    std::string_view activity;
    std::string_view settings;
    std::int32_t score = kNoNumber;
    std::int32_t markMilli = kNoNumber; // thousandths: 4.375 -> 4375
    std::int32_t errors = kNoNumber;
    std::int32_t tenths = kNoNumber; // the seconds in tenths
};

class ClassLineSink {
public:
    virtual ~ClassLineSink() = default;
    // lineNo counts physical lines from 1, the header being line 1.
    virtual void line(std::int64_t lineNo, const ClassFields& fields) = 0;
    // excerpt: the line's first bytes, at most ClassRecordReader::kExcerptBytes.
    virtual void bad(std::int64_t lineNo, ClassFault fault, std::string_view excerpt) = 0;
};

class ClassRecordReader {
public:
    // Hundreds of times the longest line the programs write; a line past it
    // is not kept, so junk cannot make memory grow with the file.
    static constexpr std::size_t kMaxLineBytes = 64 * 1024;
    static constexpr std::size_t kExcerptBytes = 200;

    explicit ClassRecordReader(ClassLineSink& sink);
    ClassRecordReader(const ClassRecordReader&) = delete;
    ClassRecordReader& operator=(const ClassRecordReader&) = delete;

    // The next bytes, in pieces of any size. A UTF-8 byte order mark before
    // the header is skipped. Nothing more is read once the file is refused.
    void feed(const char* data, std::size_t size);
    // The end of what is available now. lastLineIsFinal = true: an
    // unterminated last line is reported as cut off (a file read once).
    // false: it waits for more bytes fed to this reader (a growing file).
    void finish(bool lastLineIsFinal);

    // Refused files are not read on; None while the header is still awaited.
    ClassRefusal refusal() const { return refusal_; }
    bool headerRead() const { return header_ == Header::Accepted; }
    bool sawUtf8Bom() const { return sawBom_; }
    // Bytes of complete lines taken: where an unfinished last line begins.
    std::int64_t bytesConsumed() const { return consumed_; }
    // Lines completed so far, the header, blank and bad ones included.
    std::int64_t linesSeen() const { return lineNo_; }

private:
    enum class Header : std::uint8_t { Awaited, Accepted, Refused };

    // A line is complete: [begin, end) without its line end.
    void takeLine(const char* begin, const char* end);
    void takeHeader(const char* begin, const char* end);
    // Splits [begin, end) into the first fields; false and the fault when it cannot.
    bool split(const char* begin, const char* end, ClassFault* fault);
    bool parseLine(ClassFault* fault);
    // The start of a line that goes on in the next piece.
    void hold(const char* begin, const char* end);
    void refuse(ClassRefusal why);

    ClassLineSink& sink_;
    Header header_ = Header::Awaited;
    ClassRefusal refusal_ = ClassRefusal::None;
    bool sawBom_ = false;
    bool afterCr_ = false;
    std::string held_; // a line begun in an earlier piece (its excerpt once past the limit)
    std::size_t heldBytes_ = 0; // the whole length of that line so far
    std::int64_t offset_ = 0;
    std::int64_t consumed_ = 0;
    std::int64_t lineNo_ = 0;

    static constexpr std::size_t kColumns = 13;
    std::array<std::string_view, kColumns> fields_;
    std::array<std::string, kColumns> unquoted_; // fields with doubled quotes, undone
    ClassFields line_;
};

// Reads the open file `fd` from where it stands to its end in chunks and
// finishes the reader. False with the reason in Russian when reading fails.
bool readClassRecord(int fd, ClassRecordReader& reader, QString* error);

// The good lines of one or more results.csv files, one fixed-size row each;
// every text once in a table the rows index into.
struct ClassRow {
    std::int64_t utc = 0;
    // In its file. 32 bits reach past 4 billion lines, hundreds of gigabytes.
    std::uint32_t line = 0;
    std::uint32_t computer = 0;
    std::uint32_t account = 0;
    std::uint32_t program = 0;
    std::uint32_t version = 0;
    std::uint32_t run = 0;
    std::uint32_t pupil = 0;
    std::uint32_t activity = 0;
    std::uint32_t settings = 0;
    std::int32_t score = kNoNumber;
    std::int32_t markMilli = kNoNumber;
    std::int32_t errors = kNoNumber;
    std::int32_t tenths = kNoNumber;
    std::int16_t offsetMinutes = 0;
    std::uint16_t source = 0;
};

struct ClassBadLine {
    int source = 0;
    std::int64_t line = 0;
    ClassFault fault = ClassFault::FieldCount;
    std::string excerpt;
};

class ClassRows {
public:
    // As many bad lines as are listed with their excerpt; all are counted.
    static constexpr std::size_t kListedBadLines = 1000;

    void append(int source, std::int64_t lineNo, const ClassFields& fields);
    void addBadLine(int source, std::int64_t lineNo, ClassFault fault, std::string_view excerpt);

    std::size_t size() const { return size_; }
    const ClassRow& row(std::size_t i) const { return blocks_[i / kBlockRows][i % kBlockRows]; }
    std::string_view text(std::uint32_t id) const { return texts_.at(id); }
    std::uint32_t textCount() const { return texts_.size(); }
    const std::vector<ClassBadLine>& badLines() const { return bad_; }
    std::int64_t badLineCount() const { return badTotal_; }

    // Bytes the rows and the text table hold (spare room included).
    std::size_t memoryBytes() const;
    void shrink() { texts_.shrink(); }

private:
    // Rows in blocks of a fixed size: growing never copies them, so the peak
    // stays near what the rows need rather than twice that.
    static constexpr std::size_t kBlockRows = 16 * 1024;
    std::uint32_t intern(std::size_t column, std::string_view text);

    std::vector<std::unique_ptr<ClassRow[]>> blocks_;
    std::size_t size_ = 0;
    ByteTable texts_;
    // The last text of each column: lines of one run repeat most of theirs,
    // and a comparison costs less than the hash.
    std::array<std::uint32_t, 8> last_{};
    std::array<bool, 8> haveLast_{};
    std::vector<ClassBadLine> bad_;
    std::int64_t badTotal_ = 0;
};

// Hands one file's lines to the rows.
class ClassRowsSink final : public ClassLineSink {
public:
    ClassRowsSink(ClassRows& rows, int source) : rows_(rows), source_(source) {}
    void line(std::int64_t lineNo, const ClassFields& fields) override {
        rows_.append(source_, lineNo, fields);
    }
    void bad(std::int64_t lineNo, ClassFault fault, std::string_view excerpt) override {
        rows_.addBadLine(source_, lineNo, fault, excerpt);
    }

private:
    ClassRows& rows_;
    int source_;
};

} // namespace journal
