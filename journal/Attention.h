#pragma once
// The pupils a teacher should look at, each with its reasons in words:
//  - no result in the last N days before today (or none at all);
//  - a trainer exercise never finished in the period: of the four exercises
//    (left button, right button, double click, drag) one whose score reached
//    10 in none of the pupil's trainer results in the period;
//  - only zero scores: every result in the period scored nothing.
// A pupil with only zero scores has finished no exercise either; that is not
// said twice.

#include "ClassResults.h"
#include "Period.h"
#include "RecordStore.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace journal {

inline constexpr int kDefaultAttentionDays = 7;

struct AttentionRow {
    std::uint32_t pupil = 0;
    QString name;
    QStringList reasons;
};

// `pupils`: the class (see classPupils); `today` a local day; `days` the N
// above, at least 1. Rows are sorted by name; pupils without a reason have none.
std::vector<AttentionRow> attention(const RecordStore& store, const ClassResults& results,
                                    const Period& period, const std::vector<std::uint32_t>& pupils,
                                    const QDate& today, int days);

} // namespace journal
