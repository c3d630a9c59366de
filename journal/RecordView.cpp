#include "RecordView.h"

#include "ClassResults.h"

#include <algorithm>
#include <limits>

namespace journal {

namespace {

// A signed number as a key that sorts as the number does; an empty field
// (kNoNumber, the smallest) first.
std::uint32_t signedKey(std::int32_t value) {
    return static_cast<std::uint32_t>(value) ^ 0x80000000u;
}

} // namespace

void RecordView::setSort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= ColumnCount)
        column = ColTime;
    if (column == column_ && order == order_)
        return;
    column_ = column;
    order_ = order;
    dirty_ = true;
}

void RecordView::setPeriod(const Period& period) {
    if (period == period_)
        return;
    period_ = period;
    filterDirty_ = true;
}

void RecordView::setFilter(const QString& text) {
    const QByteArray folded = NameTable::fold(text.trimmed()).toUtf8();
    filter_ = text;
    if (folded.toStdString() == folded_)
        return;
    folded_ = folded.toStdString();
    nameMatches_.clear();
    filterDirty_ = true;
}

// Each record's key in the high 32 bits and its index in the low ones: one
// sort of plain numbers, with ties in file order (records of one file are
// stored in line order).
std::vector<std::uint64_t> RecordView::keyed(RecordStore& store, std::size_t from) const {
    const std::size_t n = store.size();
    std::vector<std::uint64_t> keys(n - from);
    const std::vector<std::uint32_t>* ranks = nullptr;
    if (column_ == ColName)
        ranks = &store.names().ranks();
    for (std::size_t i = from; i < n; ++i) {
        std::uint32_t key = 0;
        switch (column_) {
        case ColTime: {
            // Seconds since 1970 fit 32 bits until 2106; undated first.
            const std::int64_t utc = store.utc(i);
            key = utc <= 0 ? 0
                           : static_cast<std::uint32_t>(std::min<std::int64_t>(
                                 utc, std::numeric_limits<std::uint32_t>::max()));
            break;
        }
        case ColSource:
            key = static_cast<std::uint32_t>(store.sourceOf(i));
            break;
        case ColLine:
            key = static_cast<std::uint32_t>(
                std::min<std::int64_t>(store.lineOf(i), std::numeric_limits<std::uint32_t>::max()));
            break;
        case ColName:
            key = (*ranks)[store.nameOf(i)];
            break;
        case ColActivity:
            key = static_cast<std::uint32_t>(store.activity(i));
            break;
        case ColScore:
            key = signedKey(store.lineScore(i));
            break;
        case ColErrors:
            key = signedKey(store.errors(i));
            break;
        case ColSeconds:
            key = signedKey(store.tenths(i));
            break;
        case ColMark:
            key = signedKey(shownMarkMilli(store, i));
            break;
        case ColSettings:
            // Lines with the same settings together, those without first.
            key = store.settings(i);
            break;
        default:
            // Lines have no table scores: they sort below every record.
            key = store.isLine(i) ? 0
                                  : (static_cast<std::uint32_t>(static_cast<std::uint16_t>(
                                         store.score(i, column_ - ColLeft))) ^
                                     0x8000u) +
                                        1;
            break;
        }
        if (order_ == Qt::DescendingOrder)
            key = ~key;
        keys[i - from] = (std::uint64_t{key} << 32) | static_cast<std::uint32_t>(i);
    }
    return keys;
}

void RecordView::sortRange(RecordStore& store, std::size_t from,
                           std::vector<std::uint32_t>& out) const {
    auto keys = keyed(store, from);
    std::sort(keys.begin(), keys.end());
    out.resize(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        out[i] = static_cast<std::uint32_t>(keys[i]);
}

// A name matches when its pupil's folded form does: each name is folded on
// the spot, so the filter needs no table of pupils.
void RecordView::updateMatches(RecordStore& store) {
    const auto& names = store.names();
    const std::size_t had = nameMatches_.size();
    nameMatches_.resize(names.size());
    std::string folded;
    for (std::size_t id = had; id < nameMatches_.size(); ++id) {
        NameTable::foldUtf8(names.utf8(static_cast<std::uint32_t>(id)), folded);
        nameMatches_[id] = folded.find(folded_) != std::string::npos;
    }
}

void RecordView::refilter(const RecordStore& store) {
    // Counted first: growing by doubling would hold twice the rows for a moment.
    std::size_t count = 0;
    for (const auto i : sorted_)
        count += matches(store, i) ? 1 : 0;
    rows_.clear();
    rows_.shrink_to_fit();
    // Every record shown: the sorted ones are the rows, with no copy.
    all_ = count == sorted_.size();
    if (all_)
        return;
    rows_.reserve(count);
    for (const auto i : sorted_)
        if (matches(store, i))
            rows_.push_back(i);
}

void RecordView::rebuild(RecordStore& store) {
    dirty_ = true;
    update(store);
}

void RecordView::update(RecordStore& store) {
    if (!folded_.empty())
        updateMatches(store);
    const bool extend = !dirty_ && epoch_ == store.epoch() && built_ <= store.size();
    if (extend && built_ == store.size()) {
        if (filterDirty_)
            refilter(store);
        filterDirty_ = false;
        return;
    }

    // More new records than old ones: sorting them all at once costs less
    // time, and less memory than a merge's copies.
    if (!extend || store.size() - built_ > built_) {
        sortRange(store, 0, sorted_);
        refilter(store);
    } else {
        std::vector<std::uint32_t> added;
        sortRange(store, built_, added);
        // Merge by the same keys the sort used; the ranks include the new names.
        const auto allKeys = keyed(store, 0);
        const auto before = [&](std::uint32_t a, std::uint32_t b) {
            return allKeys[a] < allKeys[b];
        };
        std::vector<std::uint32_t> merged(sorted_.size() + added.size());
        std::merge(sorted_.begin(), sorted_.end(), added.begin(), added.end(), merged.begin(),
                   before);
        sorted_.swap(merged);
        std::vector<std::uint32_t> shown;
        if (!filterDirty_)
            for (const auto i : added)
                if (matches(store, i))
                    shown.push_back(i);
        if (filterDirty_ || (all_ && shown.size() != added.size())) {
            refilter(store);
        } else if (!all_) {
            std::vector<std::uint32_t> rows(rows_.size() + shown.size());
            std::merge(rows_.begin(), rows_.end(), shown.begin(), shown.end(), rows.begin(),
                       before);
            rows_.swap(rows);
        }
    }
    built_ = store.size();
    epoch_ = store.epoch();
    dirty_ = false;
    filterDirty_ = false;
}

} // namespace journal
