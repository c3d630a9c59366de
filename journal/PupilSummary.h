#pragma once
// One row per pupil (one name, trimmed, case-folded, "ё" as "е"): how many
// runs, the last mark, the best mark and the average of each score. The last
// mark is the pupil's latest record: the last line in its file, and across
// files the one in the file that comes later in the list of open files.

#include "Columns.h"
#include "RecordStore.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace journal {

struct PupilRow {
    QString name; // as written in the pupil's latest record, trimmed
    std::int64_t runs = 0;
    std::int64_t lastMarkMilli = 0;
    int lastSource = 0;
    std::int64_t lastLine = 0;
    std::int64_t bestMarkMilli = 0;
    std::array<double, kScoreCount> average{};
};

// Pupils in name order.
std::vector<PupilRow> summarisePupils(RecordStore& store);

} // namespace journal
