#pragma once
// The columns of the records table and the number forms the journal shows.

#include <QByteArray>
#include <QChar>
#include <QString>

#include <array>
#include <cstdint>

namespace journal {

enum Column : int {
    ColSource,
    ColLine,
    ColName,
    ColLeft,
    ColRight,
    ColDouble,
    ColDrag,
    ColGame1,
    ColGame2,
    ColMark,
    ColumnCount
};

inline constexpr int kScoreCount = 6;

QString columnTitle(int column);
// The six scores' headers, as the trainer's results window has them.
const std::array<QString, kScoreCount>& scoreTitles();

// A mark in thousandths as it was stored, with as few fraction digits as it
// needs: 4375 gives "4,375" with a comma, 5000 gives "5".
QString formatMark(std::int64_t milli, QChar decimalPoint);
void appendMark(QByteArray& out, std::int64_t milli, char decimalPoint);

} // namespace journal
