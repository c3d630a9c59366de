#pragma once
// What the records of a class amount to: its pupils' results, each once.
//
// A res.txt record and the results.csv "mark" line the trainer wrote with it
// are one result: on each computer the two files are matched from their ends,
// by name and total, and the record takes the line's time; older records stay
// undated. Results are counted by run: several results of one run count as
// one, the last. An undated record is one result, but a record just like the
// one before it in its file counts once; no name and nothing scored (a
// cancelled prompt) is no result. Marks are worked out here from the scores,
// never taken from the file: the trainer's from its four exercises, the
// faces game's from its hits; a stored total that disagrees is a warning, as
// is a score outside 0..10.

#include "RecordStore.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <limits>
#include <vector>

namespace journal {

inline constexpr std::int32_t kNoMark = kNoNumber;

struct Result {
    std::uint32_t record = 0; // the store's record that stands for it
    std::uint32_t pupil = 0;  // NameTable pupil
    std::int64_t utc = kUndated;
    Program program = Program::Trainer;
    std::int32_t markMilli = kNoMark; // worked out from the scores; kNoMark: none
};

// Something the journal noticed about a file that is not a reason to drop
// its lines: listed in the panel beside the unreadable lines.
struct Warning {
    int source = 0;
    std::int64_t line = 0; // 0: the file as a whole
    QString text;
};

// The trainer's mark from its four exercise scores, in thousandths.
std::int32_t trainerMarkMilli(const std::array<std::int16_t, 6>& scores);
// facetap's mark from its hits, in thousandths; kNoMark below its lowest mark.
std::int32_t facesMarkMilli(std::int32_t hits);

// The mark a record is shown with: worked out from its scores where it can
// be (the trainer's records, the faces game's lines), else as stored (a mark
// line without its record); kNoMark for lines without one.
std::int32_t shownMarkMilli(const RecordStore& store, std::size_t i);

class ClassResults {
public:
    // Works everything out again from the store, setting the records' flags
    // and dating records from their lines. `startUtc`: records older than it
    // (and undated ones) are flagged FlagBeforeStart and count for nothing;
    // kUndated for no start date.
    void build(RecordStore& store, std::int64_t startUtc = kUndated);

    // Every result, undated ones first in file order, then by time.
    const std::vector<Result>& all() const { return results_; }
    // The time of the pupil's last line of any kind, kUndated when none is dated.
    std::int64_t lastPractice(std::uint32_t pupil) const {
        return pupil < last_.size() ? last_[pupil] : kUndated;
    }
    const std::vector<Warning>& warnings() const { return warnings_; }

private:
    std::vector<Result> results_;
    std::vector<std::int64_t> last_;
    std::vector<Warning> warnings_;
    std::size_t built_ = 0; // records the last build saw
};

} // namespace journal
