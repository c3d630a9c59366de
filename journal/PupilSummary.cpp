#include "PupilSummary.h"

#include "PupilNames.h"

#include "NameCollation.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <limits>
#include <numeric>
#include <unordered_map>

namespace journal {

namespace {

// An average to the nearest thousandth, a half away from zero.
std::int64_t averageMilli(std::int64_t sumMilli, std::int64_t count) {
    const std::int64_t twice = 2 * sumMilli;
    return twice >= 0 ? (twice + count) / (2 * count) : -((-twice + count) / (2 * count));
}

} // namespace

int schoolMark(std::int64_t sumMilli, std::int64_t count) {
    if (count <= 0)
        return 0;
    // From the average as it is shown: one that shows as 4,5 is a 5.
    const std::int64_t milli = averageMilli(sumMilli, count);
    const std::int64_t whole = milli >= 0 ? (milli + 500) / 1000 : 0;
    return static_cast<int>(std::clamp<std::int64_t>(whole, 2, 5));
}

QString formatAverageMark(std::int64_t sumMilli, std::int64_t count, QChar decimalPoint) {
    if (count <= 0)
        return {};
    return formatMark(averageMilli(sumMilli, count), decimalPoint);
}

void PupilSummary::index(RecordStore& store, const ClassResults& results) {
    NameTable& names = store.names();
    names.updatePupils();
    const std::uint32_t count = names.pupilCount();
    const auto& all = results.all();

    // A counting sort keeps each pupil's results in time order.
    resultStarts_.assign(std::size_t{count} + 1, 0);
    for (const Result& r : all)
        ++resultStarts_[r.pupil + 1];
    for (std::uint32_t p = 0; p < count; ++p)
        resultStarts_[p + 1] += resultStarts_[p];
    byPupil_.resize(all.size());
    {
        std::vector<std::uint32_t> next(resultStarts_.begin(), resultStarts_.end() - 1);
        for (std::size_t k = 0; k < all.size(); ++k)
            byPupil_[next[all[k].pupil]++] = static_cast<std::uint32_t>(k);
    }

    const auto n = static_cast<std::uint32_t>(store.size());
    recordStarts_.assign(std::size_t{count} + 1, 0);
    // Each name's records counted on the way, for the spelling a pupil is shown by.
    names.clearCounts();
    for (std::uint32_t i = 0; i < n; ++i) {
        names.countName(store.nameOf(i));
        ++recordStarts_[names.pupilOf(store.nameOf(i)) + 1];
    }
    for (std::uint32_t p = 0; p < count; ++p)
        recordStarts_[p + 1] += recordStarts_[p];
    records_.resize(n);
    {
        std::vector<std::uint32_t> next(recordStarts_.begin(), recordStarts_.end() - 1);
        for (std::uint32_t i = 0; i < n; ++i)
            records_[next[names.pupilOf(store.nameOf(i))]++] = i;
    }

    // The exercises' lines of each run, for the results that are mark lines.
    runScores_.clear();
    for (std::uint32_t i = 0; i < n; ++i) {
        const Activity a = store.activity(i);
        if (a < Activity::Left || a > Activity::Continents || store.run(i) == 0 ||
            store.lineScore(i) == kNoNumber)
            continue;
        const auto k = static_cast<std::size_t>(a) - static_cast<std::size_t>(Activity::Left);
        RunScores& run = runScores_[store.run(i)];
        run.scores[k] = static_cast<std::int16_t>(std::clamp(store.lineScore(i), -32768, 32767));
        run.known = static_cast<std::uint8_t>(run.known | (1u << k));
    }

    names_ = &names;
    named_.assign(count, 0);
    folded_.clear();
    folded_.shrink_to_fit();
    last_.assign(count, kUndated);
    listed_.assign(count, false);
    // The name a pupil is shown by is one of the name table's: its rank there
    // orders the pupils, with no second set of collation keys (a million
    // names' keys take tens of MB).
    constexpr std::uint32_t kNoName = ~std::uint32_t{0};
    std::vector<std::uint32_t> ids(count, kNoName);
    for (std::uint32_t p = 0; p < count; ++p) {
        // Only pupils that will be shown cost a name.
        const bool listed = names.isListed(p);
        listed_[p] = listed;
        if (!listed && resultStarts_[p] == resultStarts_[p + 1])
            continue;
        named_[p] = 1;
        last_[p] = results.lastPractice(p);
        ids[p] = names.pupilNameId(p);
    }
    const std::vector<std::uint32_t>& ranks = names.ranks();
    // Names the collator holds equal keep the pupils' order.
    std::vector<std::uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0u);
    // Pupils without a name (not shown) after the others.
    const auto rankOf = [&](std::uint32_t p) {
        return ids[p] >= ranks.size() ? kNoName : ranks[ids[p]];
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return rankOf(a) < rankOf(b); });
    rank_.assign(count, 0);
    for (std::uint32_t k = 0; k < count; ++k)
        rank_[order[k]] = k;
    rows_.clear();
}

bool PupilSummary::scoresOf(const RecordStore& store, const Result& result,
                            std::array<std::int16_t, kScoreCount>& scores) const {
    if (result.program != Program::Trainer || result.record >= store.size())
        return false;
    if (!store.isLine(result.record)) {
        for (int k = 0; k < kScoreCount; ++k)
            scores[static_cast<std::size_t>(k)] = store.score(result.record, k);
        return true;
    }
    const auto found = runScores_.find(store.run(result.record));
    if (store.run(result.record) == 0 || found == runScores_.end() ||
        (found->second.known & 0xF) != 0xF)
        return false;
    scores = found->second.scores;
    return true;
}

std::span<const std::uint32_t> PupilSummary::resultsOf(std::uint32_t pupil) const {
    if (std::size_t{pupil} + 1 >= resultStarts_.size())
        return {};
    return {byPupil_.data() + resultStarts_[pupil],
            resultStarts_[pupil + 1] - resultStarts_[pupil]};
}

std::span<const std::uint32_t> PupilSummary::recordsOf(std::uint32_t pupil) const {
    if (std::size_t{pupil} + 1 >= recordStarts_.size())
        return {};
    return {records_.data() + recordStarts_[pupil],
            recordStarts_[pupil + 1] - recordStarts_[pupil]};
}

void PupilSummary::foldNames() {
    if (folded_.size() == named_.size())
        return;
    folded_.assign(named_.size(), {});
    for (std::size_t p = 0; p < named_.size(); ++p)
        if (named_[p])
            folded_[p] = NameTable::fold(pupilNameText(*names_, static_cast<std::uint32_t>(p)));
}

void PupilSummary::summarise(const RecordStore& store, const ClassResults& results,
                             const Period& period, const QDate& today) {
    const auto count = static_cast<std::uint32_t>(named_.size());
    const auto& all = results.all();
    // The results are in time order, undated first: the period is one stretch.
    auto from = all.begin();
    auto to = all.end();
    if (period.kind != PeriodKind::All) {
        from = std::lower_bound(all.begin(), all.end(), period.fromUtc,
                                [](const Result& r, std::int64_t utc) { return r.utc < utc; });
        to = std::lower_bound(from, all.end(), period.toUtc,
                              [](const Result& r, std::int64_t utc) { return r.utc < utc; });
    }

    // Rows only for the pupils shown: a class of a million names costs a
    // slot each, not a row each.
    constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> slot(count, kNone);
    rows_.clear();
    {
        // As many rows as pupils shown, reserved at once: growing by
        // doubling would hold twice a million rows for a moment.
        std::vector<char> shown(count, 0);
        std::size_t rows = 0;
        for (auto it = from; it != to; ++it)
            if (it->pupil < count && !shown[it->pupil]) {
                shown[it->pupil] = 1;
                ++rows;
            }
        for (std::uint32_t p = 0; p < count; ++p)
            rows += listed_[p] && !shown[p] ? 1 : 0;
        rows_.reserve(rows);
    }
    const auto rowOf = [&](std::uint32_t p) -> PupilStats& {
        if (slot[p] == kNone) {
            slot[p] = static_cast<std::uint32_t>(rows_.size());
            rows_.emplace_back().pupil = p;
        }
        return rows_[slot[p]];
    };
    for (auto it = from; it != to; ++it) {
        const Result& r = *it;
        if (r.pupil >= count)
            continue;
        PupilStats& row = rowOf(r.pupil);
        ++row.runs;
        if (r.utc != kUndated)
            row.lastUtc = std::max(row.lastUtc, r.utc);
        switch (r.program) {
        case Program::Trainer:
            if (r.markMilli != kNoMark) {
                row.lastMarkMilli = r.markMilli;
                row.bestMarkMilli = std::max(row.bestMarkMilli, r.markMilli);
                row.markSumMilli += r.markMilli;
                ++row.marks;
            }
            if (std::array<std::int16_t, kScoreCount> scores{}; scoresOf(store, r, scores)) {
                for (std::size_t k = 0; k < scores.size(); ++k)
                    row.scoreSums[k] += scores[k];
                ++row.scored;
            }
            break;
        case Program::Faces:
            if (r.markMilli != kNoMark)
                row.bestFacesMilli = std::max(row.bestFacesMilli, r.markMilli);
            break;
        case Program::Path:
            if (store.lineScore(r.record) != kNoNumber)
                row.bestPathScore = std::max(row.bestPathScore, store.lineScore(r.record));
            break;
        case Program::None:
            break;
        }
    }

    for (std::uint32_t p = 0; p < count; ++p)
        if (listed_[p])
            rowOf(p);
    // A local day by the quarter hour it lies in (every time zone's offset
    // is a whole number of quarters): a million rows ask for a few thousand
    // quarters, and a time zone lookup for each would take a second.
    std::unordered_map<std::int64_t, QDate> days;
    const auto localDay = [&days](std::int64_t utc) {
        constexpr std::int64_t kQuarter = 900;
        const std::int64_t quarter = utc >= 0 ? utc / kQuarter : (utc - kQuarter + 1) / kQuarter;
        auto [at, added] = days.try_emplace(quarter);
        if (added)
            at->second = QDateTime::fromSecsSinceEpoch(quarter * kQuarter).date();
        return at->second;
    };
    for (PupilStats& row : rows_) {
        const std::uint32_t p = row.pupil;
        row.listed = listed_[p];
        // The last practice counts lines of any kind; one outside the period
        // is not this period's.
        if (last_[p] != kUndated && period.contains(last_[p]))
            row.lastUtc = std::max(row.lastUtc, last_[p]);
        if (row.lastUtc != kUndated && today.isValid())
            row.daysAgo = static_cast<std::int32_t>(localDay(row.lastUtc).daysTo(today));
    }
    std::sort(rows_.begin(), rows_.end(), [&](const PupilStats& a, const PupilStats& b) {
        return rank_[a.pupil] < rank_[b.pupil];
    });
}

std::vector<PupilRow> summarisePupils(RecordStore& store, const ClassResults& results,
                                      const Period& period, const QDate& today) {
    PupilSummary summary;
    summary.index(store, results);
    summary.summarise(store, results, period, today);
    std::vector<PupilRow> rows;
    rows.reserve(summary.size());
    for (std::size_t e = 0; e < summary.size(); ++e)
        rows.push_back(summary.named(e));
    return rows;
}

QString PupilSummary::name(std::size_t entry) const {
    return names_ ? pupilNameText(*names_, rows_[entry].pupil) : QString();
}

PupilRow PupilSummary::named(std::size_t entry) const {
    PupilRow row;
    static_cast<PupilStats&>(row) = rows_[entry];
    row.name = name(entry);
    return row;
}

} // namespace journal
