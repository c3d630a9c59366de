#pragma once
// Which records the table shows and in what order: index arrays into the
// store, sorted by one column (ties in file order) and filtered by a part of
// the name. When the store only grew, the new records are sorted on their own
// and merged in.

#include "Columns.h"
#include "Period.h"
#include "RecordStore.h"

#include <QString>
#include <Qt>

#include <cstdint>
#include <string>
#include <vector>

namespace journal {

class RecordView {
public:
    void setSort(int column, Qt::SortOrder order);
    int sortColumn() const { return column_; }
    Qt::SortOrder sortOrder() const { return order_; }
    // Case and "ё"/"е" do not matter; blanks around the text are dropped.
    void setFilter(const QString& text);
    const QString& filter() const { return filter_; }
    // Only records within the period are shown.
    void setPeriod(const Period& period);

    // Brings the rows up to date with the store.
    void update(RecordStore& store);
    void rebuild(RecordStore& store);
    // Whether the next update only merges in records added since the last
    // one (those from built() on), keeping every record shown where it was.
    bool onlyGrows(const RecordStore& store) const {
        return !dirty_ && !filterDirty_ && epoch_ == store.epoch() && built_ <= store.size();
    }
    std::size_t built() const { return built_; }

    // Mark lines shown in their records and lines before the class's start
    // are never rows of their own, so the rows are always a chosen few.
    const std::vector<std::uint32_t>& rows() const { return all_ ? sorted_ : rows_; }

private:
    std::vector<std::uint64_t> keyed(RecordStore& store, std::size_t from) const;
    void sortRange(RecordStore& store, std::size_t from, std::vector<std::uint32_t>& out) const;
    void updateMatches(RecordStore& store);
    void refilter(const RecordStore& store);
    bool matches(const RecordStore& store, std::uint32_t i) const {
        return (store.flags(i) & (FlagMerged | FlagBeforeStart)) == 0 &&
               period_.contains(store.utc(i)) && (folded_.empty() || nameMatches_[store.nameOf(i)]);
    }

    int column_ = ColTime;
    Period period_;
    Qt::SortOrder order_ = Qt::AscendingOrder;
    QString filter_;
    std::string folded_;            // UTF-8
    std::vector<char> nameMatches_; // by name: whether its folded form holds the filter

    std::vector<std::uint32_t> sorted_; // every record, in order
    std::vector<std::uint32_t> rows_;   // those that pass the filter, when there is one
    bool all_ = false;                  // every record passes: the rows are sorted_
    std::size_t built_ = 0;             // records taken in
    std::uint64_t epoch_ = ~std::uint64_t{0};
    bool dirty_ = true;        // the order must be made again
    bool filterDirty_ = false; // the order holds, the rows must be chosen again
};

} // namespace journal
