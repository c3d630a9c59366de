#pragma once
// The stretch of time every view and export shows: today, this week, this
// month, this school term, everything, or a range of days. Days are local
// days; a period is held as UTC seconds [from, to). Undated results belong
// only to "everything".

#include "RecordStore.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <limits>
#include <vector>

namespace journal {

// A school term by day and month, the same every year; a term may not cross
// the new year.
struct SchoolTerm {
    int fromMonth = 9;
    int fromDay = 1;
    int toMonth = 10;
    int toDay = 31; // its last day
    bool operator==(const SchoolTerm&) const = default;
};
// 1 Sep–31 Oct, 1 Nov–31 Dec, 10 Jan–31 Mar, 1 Apr–31 May.
std::vector<SchoolTerm> defaultTerms();
// "01.09–31.10; 01.11–31.12; …" and back; an empty list when the text is not one.
QString termsText(const std::vector<SchoolTerm>& terms);
std::vector<SchoolTerm> parseTerms(const QString& text);

enum class PeriodKind { Today, Week, Month, Term, All, Range };

struct Period {
    PeriodKind kind = PeriodKind::All;
    QDate first; // the first day, local (invalid for All)
    QDate last;  // the last day, local (invalid for All)
    std::int64_t fromUtc = std::numeric_limits<std::int64_t>::min() + 1;
    std::int64_t toUtc = std::numeric_limits<std::int64_t>::max();

    bool contains(std::int64_t utc) const {
        if (utc == kUndated)
            return kind == PeriodKind::All;
        return utc >= fromUtc && utc < toUtc;
    }
    // For headings and exports: «всё», «сегодня, 13.12.2026»,
    // «01.12.2026 – 13.12.2026».
    QString text() const;
    bool operator==(const Period&) const = default;
};

// The period of that kind around `today` (a Monday-first week; the term
// `today` lies in, or else the last one that ended before it). Range takes
// `first` and `last`, in either order.
Period makePeriod(PeriodKind kind, const QDate& today,
                  const std::vector<SchoolTerm>& terms = defaultTerms(), QDate first = {},
                  QDate last = {});

// A day as the command line gives it: 2026-12-13 or 13.12.2026.
QDate parseDay(const QString& text);

} // namespace journal
