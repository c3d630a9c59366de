#pragma once
// The columns of the records table and the number forms the journal shows.

#include <QByteArray>
#include <QChar>
#include <QString>

#include <array>
#include <cstdint>

namespace journal {

enum Column : int {
    ColTime,   // date and time, as the computer's clock had it
    ColSource, // the computer: the folder the file lies in
    ColLine,
    ColName,
    ColActivity,
    ColLeft,
    ColRight,
    ColDouble,
    ColDrag,
    ColGame1,
    ColGame2,
    ColScore, // a results.csv line's one score
    ColErrors,
    ColSeconds,
    ColMark,
    ColSettings, // the pupils' settings a results.csv line was made with
    ColumnCount
};

inline constexpr int kScoreCount = 6;

QString columnTitle(int column);
// What the column is about, for its header's tooltip.
QString columnToolTip(int column);
// The six scores' headers, as the trainer's results window has them.
const std::array<QString, kScoreCount>& scoreTitles();

// A mark in thousandths as it was stored, with as few fraction digits as it
// needs: 4375 gives "4,375" with a comma, 5000 gives "5".
QString formatMark(std::int64_t milli, QChar decimalPoint);
void appendMark(QByteArray& out, std::int64_t milli, char decimalPoint);

// A time as the line has it: UTC seconds shifted by the line's own offset,
// "2026-12-13 10:41:07" (iso) or "13.12.2026 10:41". No time zone database
// is asked: a million of them must be written in well under a second.
void appendTime(QByteArray& out, std::int64_t utc, int offsetMinutes, bool iso);
QString formatTime(std::int64_t utc, int offsetMinutes);
// Tenths of a second as "20,6" (or with a point).
void appendTenths(QByteArray& out, std::int64_t tenths, char decimalPoint);

} // namespace journal
