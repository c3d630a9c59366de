#pragma once
// The results file res.txt: one record per pupil and request, single-byte
// Windows-1251, CR LF after every record, eight comma-separated fields:
//   "name",left,right,double,drag,game1,game2,total
// The name is written between double quotes with nothing escaped; the total
// with a point and as few digits as it needs (5, 4.5, 4.375).
//
// Reading treats the file as a stream of fields: a field that begins with a
// double quote ends at the next double quote (whatever follows it up to the
// next comma or line end is ignored), any other field ends at the next comma
// or line end, and every eight fields make a record. Numbers read back as
// 16-bit whole numbers, a half going to the even neighbour; a field that is
// not a number reads as 0. A number outside the 16-bit range, a file ending
// inside a record or a field longer than `kMaxFieldBytes` makes the record
// unreadable, and reading stops there.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

class QIODevice;

namespace results {

inline constexpr char kFileName[] = "res.txt";
inline constexpr int kShownRecords = 9;
// Far beyond any name the input box lets through (32767 characters), small
// enough that junk cannot make the reader's memory grow with the file.
inline constexpr std::size_t kMaxFieldBytes = 64 * 1024;

// The current pupil's record, as it is written.
struct PupilRecord {
    QString name;
    std::int16_t left = 0;
    std::int16_t right = 0;
    std::int16_t dbl = 0;
    std::int16_t move = 0;
    std::int16_t game1 = 0;
    std::int16_t game2 = 0;
    double total = 0.0;
};

// A record as read back: the name still in the file's bytes (decoded only for
// the few records shown), the scores and the total as 16-bit whole numbers.
struct StoredRecord {
    std::string nameBytes;
    std::array<std::int16_t, 7> numbers{}; // left, right, double, drag, game 1, game 2, total

    QString name() const;
    std::int16_t total() const { return numbers[6]; }
};

// The pupil's mark: the four exercise scores over 8; the games do not count.
double totalMark(std::int16_t left, std::int16_t right, std::int16_t dbl, std::int16_t move);

// The number forms of the file.
QByteArray formatTotal(double total);
std::optional<std::int16_t> parseNumber(const char* text, std::size_t length);
// Whether the text is a number the reader accepts; when not, it reads as 0.
bool isNumber(const char* text, std::size_t length);

// Windows-1251 both ways. A character the code page lacks is written as "?".
QByteArray encodeName(QStringView name);
QString decodeName(const char* bytes, std::size_t length);

// The name as it goes into the file: a double quote would end the field early
// and shift the record, so it becomes a typographic quote (« at the start of a
// word, » elsewhere); line breaks and other control characters become blanks.
QString storedName(const QString& name);

// One whole line of the file, CR LF included.
QByteArray recordLine(const PupilRecord& pupil);

// Reads records from bytes given in pieces of any size, keeping only the last
// `kShownRecords`: memory does not grow with the file.
class RecordReader {
public:
    // Takes the next piece of the file. Returns false once reading has stopped
    // on an unreadable record; further pieces are ignored.
    bool feed(const char* data, std::size_t size);
    // The end of the file. Returns whether every record could be read.
    bool finish();

    bool failed() const { return failed_; }
    // Records read completely so far.
    std::int64_t count() const { return count_; }
    // The last records read, oldest first (at most `kShownRecords`).
    int tailSize() const;
    const StoredRecord& tail(int i) const;

private:
    enum class State { FieldStart, Unquoted, Quoted, AfterQuote, AfterCr };

    // Ends the field whose text is [begin, end), or the collected text.
    bool endField(const char* begin, const char* end);
    bool endField();
    bool fail();

    State state_ = State::FieldStart;
    int field_ = 0; // index of the field being read, 0 to 7
    std::string text_;
    StoredRecord current_;
    std::array<StoredRecord, kShownRecords> ring_{};
    std::int64_t count_ = 0;
    bool failed_ = false;
    bool finished_ = false;
};

// What one reading of the file gives.
struct FileTail {
    bool readable = false; // the file existed, opened and read to its end
    bool complete = false; // and every record in it could be read
    std::int64_t count = 0;
    QList<StoredRecord> records; // the last ones, oldest first

    // The records to show: the last nine, when the file was read completely
    // and holds at least nine; otherwise none.
    bool showsStoredRows() const { return complete && count >= kShownRecords; }
};

// Reads a whole device in chunks.
FileTail readTail(QIODevice& device);
// Reads the file at `path`; a missing file, a folder or anything else that is
// not a plain file is not readable.
FileTail readTail(const QString& path);

} // namespace results
