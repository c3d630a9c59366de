#pragma once
// The record format of res.txt: one record per pupil and request, single-byte
// Windows-1251, CR LF after every record, eight comma-separated fields:
//   "name",left,right,double,drag,game1,game2,total
// The name is written between double quotes with nothing escaped; the total
// with a point and as few digits as it needs (5, 4.5, 4.375).

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace results {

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

// The pupil's mark: the four exercise scores over 8; the games do not count.
double totalMark(std::int16_t left, std::int16_t right, std::int16_t dbl, std::int16_t move);

// The number forms of the file.
QByteArray formatTotal(double total);

// A number field read exactly from its decimal text: [+-] digits [. digits]
// [e [+-] digits] with blanks around, rounded to `decimals` places, a half
// going to the even neighbour. Anything else is not a number.
struct ScaledNumber {
    enum class Kind { Number, NotANumber, TooLarge } kind = Kind::NotANumber;
    std::int64_t value = 0; // in units of 10^-decimals; 0 unless a number
};
ScaledNumber parseScaled(const char* text, std::size_t length, int decimals);

// A score or total as a 16-bit whole number, a half going to the even
// neighbour; a field that is not a number reads as 0; outside the 16-bit
// range it cannot be read.
std::optional<std::int16_t> parseNumber(const char* text, std::size_t length);

// A whole number from thousandths, a half going to the even neighbour.
std::int64_t wholeFromMilli(std::int64_t milli);

// Windows-1251 both ways. A character the code page lacks is written as "?".
QByteArray encodeName(QStringView name);
QString decodeName(const char* bytes, std::size_t length);

// The name as it goes into the file: a double quote would end the field early
// and shift the record, so it becomes a typographic quote (« at the start of a
// word, » elsewhere); line breaks and other control characters become blanks.
QString storedName(const QString& name);

// The name as the file gives it back: stored, then through Windows-1251.
QString recordedName(const QString& name);

// One whole line of the file, CR LF included.
QByteArray recordLine(const PupilRecord& pupil);

} // namespace results
