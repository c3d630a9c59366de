/*
 * Gives the records table's column headers and tooltips and turns stored numbers into text. The
 * append functions write plain ASCII bytes into a caller's QByteArray, so an export can build
 * large outputs without a QString per value; formatMark and formatTime wrap them for display.
 * Dates come from arithmetic on day counts alone, with no time zone lookup.
 */
#include "Columns.h"

#include <charconv>

namespace journal {

QString columnTitle(int column) {
    switch (column) {
    case ColTime:
        return QStringLiteral("Дата и время");
    case ColSource:
        return QStringLiteral("Компьютер");
    case ColLine:
        return QStringLiteral("Строка");
    case ColName:
        return QStringLiteral("Имя");
    case ColActivity:
        return QStringLiteral("Занятие");
    case ColScore:
        return QStringLiteral("Очки");
    case ColErrors:
        return QStringLiteral("Ошибки");
    case ColSeconds:
        return QStringLiteral("Секунды");
    case ColMark:
        return QStringLiteral("Итог");
    case ColSettings:
        return QStringLiteral("Настройки");
    default:
        // The six score columns are consecutive in Column, so column - ColLeft indexes
        // scoreTitles: ColGame1 (9) minus ColLeft (5) gives 4, «Игра 1». Any other value,
        // ColumnCount included, gets an empty title.
        if (column >= ColLeft && column <= ColGame2)
            return scoreTitles()[static_cast<std::size_t>(column - ColLeft)];
        return {};
    }
}

QString columnToolTip(int column) {
    switch (column) {
    case ColTime:
        return QStringLiteral("Когда строка записана, по часам компьютера; у старых строк "
                              "res.txt даты нет");
    case ColSource:
        return QStringLiteral("Папка компьютера, в которой лежит файл");
    case ColLine:
        return QStringLiteral("Номер строки в файле");
    case ColActivity:
        return QStringLiteral("«Результаты» — строка таблицы тренажёра (res.txt); остальное — "
                              "строки results.csv");
    case ColScore:
        return QStringLiteral("Очки одного упражнения или игры (results.csv)");
    case ColErrors:
        return QStringLiteral("Промахи за упражнение или игру");
    case ColSeconds:
        return QStringLiteral("Сколько секунд длилось упражнение или игра");
    case ColMark:
        return QStringLiteral("Оценка, посчитанная журналом по баллам (записанная в файле — "
                              "в подсказке, если она другая)");
    case ColSettings:
        return QStringLiteral("Настройки для ученика, с которыми сделан результат (results.csv): "
                              "пусто — как задумано");
    // ColName and the six score columns fall here too and get no tooltip.
    default:
        return {};
    }
}

const std::array<QString, kScoreCount>& scoreTitles() {
    // Built once on the first call and kept to the program's end, so the returned reference stays
    // valid.
    static const std::array<QString, kScoreCount> titles{
        QStringLiteral("Левая"), QStringLiteral("Правая"), QStringLiteral("Двойной"),
        QStringLiteral("Движ"),  QStringLiteral("Игра 1"), QStringLiteral("Игра 2")};
    return titles;
}

void appendMark(QByteArray& out, std::int64_t milli, char decimalPoint) {
    // Work on the magnitude as unsigned so that the smallest value cannot overflow.
    const bool negative = milli < 0;
    // Negating in unsigned arithmetic wraps to the magnitude: -4375 gives 4375, and the smallest
    // int64 gives 2^63, which uint64 can hold.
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
    // The three fraction digits, then trailing zeros dropped: 4500 gives fraction 500 and the
    // output 4.5, and 4050 gives 4.05. The loop cannot run below the first digit, because a zero
    // fraction has already returned.
    char frac[3] = {char('0' + fraction / 100), char('0' + fraction / 10 % 10),
                    char('0' + fraction % 10)};
    int length = 3;
    while (frac[length - 1] == '0')
        --length;
    out.append(frac, length);
}

QString formatMark(std::int64_t milli, QChar decimalPoint) {
    QByteArray bytes;
    // Built with a point and then replaced, since appendMark takes a char and the wanted separator
    // is a QChar; the text holds at most one point.
    appendMark(bytes, milli, '.');
    QString text = QString::fromLatin1(bytes);
    if (decimalPoint != u'.')
        text.replace(u'.', decimalPoint);
    return text;
}

namespace {

// Days since 1970-01-01 as a civil date (proleptic Gregorian).
void civilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    // Counts from 0000-03-01 so that a leap day ends its year; an era is 400 years or 146097 days,
    // floored for negative days. For day 0: z 719468, era 4, doe 135080, yoe 369, doy 306, mp 10,
    // giving day 1, month 1 and year 1969 + 1 = 1970.
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2 ? 1 : 0;
}

void twoDigits(QByteArray& out, unsigned v) {
    // Only the last two digits are written; every caller passes a value below 100.
    out.append(static_cast<char>('0' + v / 10 % 10));
    out.append(static_cast<char>('0' + v % 10));
}

} // namespace

void appendTime(QByteArray& out, std::int64_t utc, int offsetMinutes, bool iso) {
    const std::int64_t local = utc + std::int64_t{offsetMinutes} * 60;
    std::int64_t days = local / 86400;
    std::int64_t secs = local % 86400;
    // Division truncates toward zero, so a moment before 1970 leaves a negative remainder: local
    // -1 gives days 0 and secs -1, turned here into days -1 and secs 86399, that is 1969-12-31
    // 23:59:59.
    if (secs < 0) {
        secs += 86400;
        --days;
    }
    std::int64_t y = 0;
    unsigned m = 0;
    unsigned d = 0;
    civilFromDays(days, y, m, d);
    char year[24];
    // The year is written unpadded, with a sign when negative.
    const auto end = std::to_chars(year, year + sizeof year, y).ptr;
    const auto hour = static_cast<unsigned>(secs / 3600);
    const auto minute = static_cast<unsigned>(secs / 60 % 60);
    if (iso) {
        out.append(year, end - year);
        out.append('-');
        twoDigits(out, m);
        out.append('-');
        twoDigits(out, d);
        out.append(' ');
    } else {
        twoDigits(out, d);
        out.append('.');
        twoDigits(out, m);
        out.append('.');
        out.append(year, end - year);
        out.append(' ');
    }
    twoDigits(out, hour);
    out.append(':');
    twoDigits(out, minute);
    if (iso) {
        out.append(':');
        twoDigits(out, static_cast<unsigned>(secs % 60));
    }
}

QString formatTime(std::int64_t utc, int offsetMinutes) {
    QByteArray bytes;
    // The short form: day first and no seconds.
    appendTime(bytes, utc, offsetMinutes, false);
    return QString::fromLatin1(bytes);
}

void appendTenths(QByteArray& out, std::int64_t tenths, char decimalPoint) {
    char digits[24];
    // 206 tenths give 20 and then, as the last digit is 6, the separator and 6; 200 gives just 20.
    const auto end = std::to_chars(digits, digits + sizeof digits, tenths / 10).ptr;
    out.append(digits, end - digits);
    if (tenths % 10 != 0) {
        out.append(decimalPoint);
        out.append(static_cast<char>('0' + tenths % 10));
    }
}

} // namespace journal
