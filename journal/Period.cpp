/*
 * Turns a period kind and today's date into first and last local days and the UTC range [fromUtc,
 * toUtc) that Period::contains tests, and reads and writes school terms as text. Terms are day and
 * month without a year; makePeriod places each in last year and this year and picks the latest one
 * already begun.
 */
#include "Period.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>

namespace journal {

std::vector<SchoolTerm> defaultTerms() {
    return {{9, 1, 10, 31}, {11, 1, 12, 31}, {1, 10, 3, 31}, {4, 1, 5, 31}};
}

namespace {

QString dayMonth(int day, int month) {
    return QStringLiteral("%1.%2").arg(day, 2, 10, QChar(u'0')).arg(month, 2, 10, QChar(u'0'));
}

QString dayText(const QDate& day) {
    return day.toString(QStringLiteral("dd.MM.yyyy"));
}

// The first second of a local day, in UTC seconds.
std::int64_t startOf(const QDate& day) {
    return day.startOfDay(QTimeZone::systemTimeZone()).toSecsSinceEpoch();
}

// This is how 29.02 passes as a term bound; termDays moves it to the 28th in other years.
bool validDayMonth(int day, int month) {
    // Any year with 29 February will do.
    return QDate(2024, month, day).isValid();
}

} // namespace

QString termsText(const std::vector<SchoolTerm>& terms) {
    QStringList parts;
    for (const SchoolTerm& t : terms)
        parts << dayMonth(t.fromDay, t.fromMonth) + QStringLiteral("–") +
                     dayMonth(t.toDay, t.toMonth);
    return parts.join(QStringLiteral("; "));
}

// Empty pieces between semicolons are skipped, but one piece that fails to match, has an
// impossible date or ends before it begins rejects the whole text. Captures come day first, so
// 01.09–31.10 gives fromMonth 9, fromDay 1, toMonth 10, toDay 31.
std::vector<SchoolTerm> parseTerms(const QString& text) {
    static const QRegularExpression one(
        QStringLiteral(R"(^\s*(\d{1,2})\.(\d{1,2})\s*[-–—]\s*(\d{1,2})\.(\d{1,2})\s*$)"));
    std::vector<SchoolTerm> terms;
    const QStringList parts = text.split(u';', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part.trimmed().isEmpty())
            continue;
        const auto m = one.match(part);
        if (!m.hasMatch())
            return {};
        SchoolTerm t{m.captured(2).toInt(), m.captured(1).toInt(), m.captured(4).toInt(),
                     m.captured(3).toInt()};
        // Months are compared before days: 10.01–31.03 passes, 01.11–31.01 (across the new year)
        // does not.
        if (!validDayMonth(t.fromDay, t.fromMonth) || !validDayMonth(t.toDay, t.toMonth) ||
            std::pair(t.fromMonth, t.fromDay) > std::pair(t.toMonth, t.toDay))
            return {};
        terms.push_back(t);
    }
    return terms;
}

QString Period::text() const {
    switch (kind) {
    case PeriodKind::All:
        return QStringLiteral("всё");
    case PeriodKind::Today:
        return QStringLiteral("сегодня, %1").arg(dayText(first));
    default:
        break;
    }
    if (first == last)
        return dayText(first);
    return QStringLiteral("%1 – %2").arg(dayText(first), dayText(last));
}

namespace {

// A term's days in `year`; 29 February in another year is its 28th.
std::pair<QDate, QDate> termDays(const SchoolTerm& t, int year) {
    // An invalid day, such as 29 February in 2025, becomes the day before it.
    auto day = [year](int month, int d) {
        QDate date(year, month, d);
        return date.isValid() ? date : QDate(year, month, d - 1);
    };
    return {day(t.fromMonth, t.fromDay), day(t.toMonth, t.toDay)};
}

} // namespace

Period makePeriod(PeriodKind kind, const QDate& today, const std::vector<SchoolTerm>& terms,
                  QDate first, QDate last) {
    Period p;
    p.kind = kind;
    switch (kind) {
    case PeriodKind::All:
        return p;
    case PeriodKind::Today:
        first = last = today;
        break;
    case PeriodKind::Week:
        // dayOfWeek is 1 on Monday, so on a Wednesday (3) first steps back two days.
        first = today.addDays(1 - today.dayOfWeek());
        last = first.addDays(6);
        break;
    case PeriodKind::Month:
        first = QDate(today.year(), today.month(), 1);
        last = first.addMonths(1).addDays(-1);
        break;
    case PeriodKind::Term: {
        // The term today lies in; between terms, the last one that ended.
        QDate bestFirst;
        QDate bestLast;
        for (const SchoolTerm& t : terms) {
            // With the default terms, on 5 January no term of this year has begun, so last year's
            // 1 Nov–31 Dec is the latest start not after today.
            for (int year : {today.year() - 1, today.year()}) {
                const auto [from, to] = termDays(t, year);
                if (from <= today && (!bestFirst.isValid() || from > bestFirst)) {
                    bestFirst = from;
                    bestLast = to;
                }
            }
        }
        if (!bestFirst.isValid()) {
            // No terms at all: the month stands in.
            return makePeriod(PeriodKind::Month, today, terms);
        }
        first = bestFirst;
        last = bestLast;
        break;
    }
    // A missing bound takes the other, or today when both are missing; backward bounds are
    // swapped.
    case PeriodKind::Range:
        if (!first.isValid())
            first = last.isValid() ? last : today;
        if (!last.isValid())
            last = first;
        if (last < first)
            std::swap(first, last);
        break;
    }
    p.first = first;
    p.last = last;
    p.fromUtc = startOf(first);
    // The end is the start of the day after `last`, so the whole last day falls inside even on a
    // daylight-saving day.
    p.toUtc = startOf(last.addDays(1));
    return p;
}

// ISO first, then day.month.year with and without leading zeros; an invalid date means none
// matched.
QDate parseDay(const QString& text) {
    const QString t = text.trimmed();
    QDate day = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        day = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    if (!day.isValid())
        day = QDate::fromString(t, QStringLiteral("d.M.yyyy"));
    return day;
}

} // namespace journal
