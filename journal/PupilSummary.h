#pragma once
// One row per pupil (the names NameTable makes one pupil): how many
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
    QString name; // NameTable::pupilName
    std::int64_t runs = 0;
    std::int64_t lastMarkMilli = 0;
    int lastSource = 0;
    std::int64_t lastLine = 0;
    std::int64_t bestMarkMilli = 0;
    std::array<double, kScoreCount> average{};
};

// The pupils of the store's records, in name order, kept small: each pupil's
// records listed once, its latest record and best mark; a whole row is made
// only when asked for.
class PupilSummary {
public:
    void build(RecordStore& store);

    std::size_t size() const { return pupils_.size(); }
    std::int64_t runs(std::size_t entry) const {
        const std::uint32_t p = pupils_[entry];
        return std::int64_t{starts_[p + 1]} - starts_[p];
    }
    // The entry's pupil in the name table: the same pupil keeps it however
    // the records change.
    std::uint32_t pupil(std::size_t entry) const { return pupils_[entry]; }
    std::uint32_t lastRecord(std::size_t entry) const { return last_[pupils_[entry]]; }
    std::int32_t bestMarkMilli(std::size_t entry) const { return best_[pupils_[entry]]; }
    double average(const RecordStore& store, std::size_t entry, int score) const;
    // The average of one score for every entry.
    std::vector<double> averages(const RecordStore& store, int score) const;
    PupilRow row(const RecordStore& store, std::size_t entry) const;

private:
    std::vector<std::uint32_t> pupils_; // the entries: pupils with records, in name order
    std::vector<std::uint32_t>
        starts_; // by pupil: its records are records_[starts_[p], starts_[p + 1])
    std::vector<std::uint32_t> records_; // record indices grouped by pupil
    std::vector<std::uint32_t> last_;    // by pupil: its latest record
    std::vector<std::int32_t> best_;     // by pupil
    // By pupil, the sum of each score while it cannot overflow (fewer than
    // kSummedRuns runs); beyond that it is added up when asked for.
    std::vector<std::array<std::int32_t, kScoreCount>> totals_;
    static constexpr std::int64_t kSummedRuns = 65536;
};

// Pupils in name order.
std::vector<PupilRow> summarisePupils(RecordStore& store);

} // namespace journal
