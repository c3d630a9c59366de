#include "PupilSummary.h"

#include <algorithm>
#include <limits>

namespace journal {

std::vector<PupilRow> summarisePupils(RecordStore& store) {
    auto& names = store.names();
    struct Sum {
        std::int64_t runs = 0;
        std::uint32_t lastName = 0;
        int lastSource = -1;
        std::int64_t lastLine = 0;
        std::int64_t lastMark = 0;
        std::int64_t best = std::numeric_limits<std::int64_t>::min();
        std::array<std::int64_t, kScoreCount> totals{};
    };
    std::vector<Sum> sums(names.pupilCount());
    for (std::size_t i = 0; i < store.size(); ++i) {
        const std::uint32_t name = store.nameOf(i);
        Sum& s = sums[names.pupilOf(name)];
        ++s.runs;
        const int source = store.sourceOf(i);
        const std::int64_t line = store.lineOf(i);
        if (source > s.lastSource || (source == s.lastSource && line > s.lastLine)) {
            s.lastSource = source;
            s.lastLine = line;
            s.lastName = name;
            s.lastMark = store.markMilli(i);
        }
        s.best = std::max<std::int64_t>(s.best, store.markMilli(i));
        for (int k = 0; k < kScoreCount; ++k)
            s.totals[static_cast<std::size_t>(k)] += store.score(i, k);
    }

    const auto& ranks = names.ranks();
    std::vector<std::pair<std::uint32_t, std::uint32_t>> order; // rank of the name, pupil
    for (std::uint32_t p = 0; p < sums.size(); ++p)
        if (sums[p].runs > 0)
            order.emplace_back(ranks[sums[p].lastName], p);
    std::sort(order.begin(), order.end());

    std::vector<PupilRow> rows;
    rows.reserve(order.size());
    for (const auto& [rank, p] : order) {
        const Sum& s = sums[p];
        PupilRow row;
        row.name = names.text(s.lastName).trimmed();
        row.runs = s.runs;
        row.lastMarkMilli = s.lastMark;
        row.lastSource = s.lastSource;
        row.lastLine = s.lastLine;
        row.bestMarkMilli = s.best;
        for (std::size_t k = 0; k < row.average.size(); ++k)
            row.average[k] = static_cast<double>(s.totals[k]) / static_cast<double>(s.runs);
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace journal
