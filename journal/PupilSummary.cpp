#include "PupilSummary.h"

#include <algorithm>
#include <limits>

namespace journal {

void PupilSummary::build(RecordStore& store) {
    auto& names = store.names();
    names.updatePupils();
    const std::uint32_t count = names.pupilCount();
    const auto n = static_cast<std::uint32_t>(store.size());

    starts_.assign(std::size_t{count} + 1, 0);
    // Each name's records counted on the way, for the spelling a pupil is shown by.
    names.clearCounts();
    for (std::uint32_t i = 0; i < n; ++i) {
        names.countName(store.nameOf(i));
        ++starts_[names.pupilOf(store.nameOf(i)) + 1];
    }
    for (std::uint32_t p = 0; p < count; ++p)
        starts_[p + 1] += starts_[p];
    records_.resize(n);
    {
        std::vector<std::uint32_t> next(starts_.begin(), starts_.end() - 1);
        for (std::uint32_t i = 0; i < n; ++i)
            records_[next[names.pupilOf(store.nameOf(i))]++] = i;
    }

    last_.assign(count, 0);
    totals_.assign(count, {});
    best_.assign(count, std::numeric_limits<std::int32_t>::min());
    pupils_.clear();
    for (std::uint32_t p = 0; p < count; ++p) {
        if (starts_[p] == starts_[p + 1])
            continue;
        std::uint32_t last = records_[starts_[p]];
        std::int32_t best = best_[p];
        const bool summed = starts_[p + 1] - starts_[p] < kSummedRuns;
        for (std::uint32_t k = starts_[p]; k < starts_[p + 1]; ++k) {
            const std::uint32_t i = records_[k];
            if (summed)
                for (int s = 0; s < kScoreCount; ++s)
                    totals_[p][static_cast<std::size_t>(s)] += store.score(i, s);
            const int source = store.sourceOf(i);
            const int lastSource = store.sourceOf(last);
            if (source > lastSource ||
                (source == lastSource && store.lineOf(i) > store.lineOf(last)))
                last = i;
            best = std::max(best, store.markMilli(i));
        }
        last_[p] = last;
        best_[p] = best;
        pupils_.push_back(p);
    }

    const auto& ranks = names.ranks();
    std::sort(pupils_.begin(), pupils_.end(), [&](std::uint32_t a, std::uint32_t b) {
        return ranks[names.pupilNameId(a)] < ranks[names.pupilNameId(b)];
    });
    pupils_.shrink_to_fit();
}

double PupilSummary::average(const RecordStore& store, std::size_t entry, int score) const {
    const std::uint32_t p = pupils_[entry];
    std::int64_t total = totals_[p][static_cast<std::size_t>(score)];
    if (runs(entry) >= kSummedRuns)
        for (std::uint32_t k = starts_[p]; k < starts_[p + 1]; ++k)
            total += store.score(records_[k], score);
    return static_cast<double>(total) / static_cast<double>(runs(entry));
}

std::vector<double> PupilSummary::averages(const RecordStore& store, int score) const {
    std::vector<double> list(size());
    for (std::size_t e = 0; e < list.size(); ++e)
        list[e] = average(store, e, score);
    return list;
}

PupilRow PupilSummary::row(const RecordStore& store, std::size_t entry) const {
    const std::uint32_t last = lastRecord(entry);
    PupilRow row;
    row.name = store.names().pupilName(pupil(entry));
    row.runs = runs(entry);
    row.lastMarkMilli = store.markMilli(last);
    row.lastSource = store.sourceOf(last);
    row.lastLine = store.lineOf(last);
    row.bestMarkMilli = bestMarkMilli(entry);
    for (int k = 0; k < kScoreCount; ++k)
        row.average[static_cast<std::size_t>(k)] = average(store, entry, k);
    return row;
}

std::vector<PupilRow> summarisePupils(RecordStore& store) {
    PupilSummary summary;
    summary.build(store);
    std::vector<PupilRow> rows;
    rows.reserve(summary.size());
    for (std::size_t e = 0; e < summary.size(); ++e)
        rows.push_back(summary.row(store, e));
    return rows;
}

} // namespace journal
