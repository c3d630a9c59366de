#include "Columns.h"

#include <charconv>

namespace journal {

QString columnTitle(int column) {
    switch (column) {
    case ColSource:
        return QStringLiteral("Источник");
    case ColLine:
        return QStringLiteral("Строка");
    case ColName:
        return QStringLiteral("Имя");
    case ColMark:
        return QStringLiteral("Итог");
    default:
        if (column >= ColLeft && column <= ColGame2)
            return scoreTitles()[static_cast<std::size_t>(column - ColLeft)];
        return {};
    }
}

const std::array<QString, kScoreCount>& scoreTitles() {
    static const std::array<QString, kScoreCount> titles{
        QStringLiteral("Левая"), QStringLiteral("Правая"), QStringLiteral("Двойной"),
        QStringLiteral("Движ"),  QStringLiteral("Игра 1"), QStringLiteral("Игра 2")};
    return titles;
}

void appendMark(QByteArray& out, std::int64_t milli, char decimalPoint) {
    // Work on the magnitude as unsigned so that the smallest value cannot overflow.
    const bool negative = milli < 0;
    const std::uint64_t magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(milli)
                                             : static_cast<std::uint64_t>(milli);
    const std::uint64_t whole = magnitude / 1000;
    std::uint64_t fraction = magnitude % 1000;
    if (negative)
        out.append('-');
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, whole).ptr;
    out.append(digits, end - digits);
    if (fraction == 0)
        return;
    out.append(decimalPoint);
    char frac[3] = {char('0' + fraction / 100), char('0' + fraction / 10 % 10),
                    char('0' + fraction % 10)};
    int length = 3;
    while (frac[length - 1] == '0')
        --length;
    out.append(frac, length);
}

QString formatMark(std::int64_t milli, QChar decimalPoint) {
    QByteArray bytes;
    appendMark(bytes, milli, '.');
    QString text = QString::fromLatin1(bytes);
    if (decimalPoint != u'.')
        text.replace(u'.', decimalPoint);
    return text;
}

} // namespace journal
