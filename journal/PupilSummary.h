#pragma once
// One row per pupil over a period: how many results, the last practice and
// how long ago it was, the trainer's marks (last, best, the exact average)
// and the average of each of its scores, and the games apart: the faces
// game's best mark and the path game's best score are never averaged with
// the trainer's.
//
// Two steps, so that a change of the period costs one pass over the results
// of the period: index() groups the results by pupil once per change of the
// records; summarise() adds up the period.

#include "ClassResults.h"
#include "Columns.h"
#include "Period.h"
#include "RecordStore.h"

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace journal {

// The school mark 2..5 of an average of marks given as their sum in
// thousandths over `count` marks, taken as it is shown (to the thousandth): a
// half rounds up (4,5 gives 5), below 2 is 2. 0 when there is no mark.
int schoolMark(std::int64_t sumMilli, std::int64_t count);
// An average mark exactly, with up to three fraction digits: 4,125; 4,5; 4.
QString formatAverageMark(std::int64_t sumMilli, std::int64_t count, QChar decimalPoint);

struct PupilStats {
    // Counts in 32 bits and the sums in 64: a million pupils' rows take
    // 104 bytes each rather than 152.
    std::uint32_t pupil = 0;   // NameTable pupil
    bool listed = false;       // on the class list
    std::int32_t runs = 0;     // results in the period, of every program
    std::int32_t daysAgo = -1; // local days from the last practice to today; -1 when none
    // The trainer's marks.
    std::int32_t lastMarkMilli = kNoMark;
    std::int32_t bestMarkMilli = kNoMark;
    std::int32_t marks = 0;
    // The trainer's results whose scores are known: a res.txt record's, or
    // those of the exercise lines of a mark line's run when all four are
    // there (a game without its line counts 0, as in res.txt).
    std::int32_t scored = 0;
    // The games of their own.
    std::int32_t bestFacesMilli = kNoMark;
    std::int32_t bestPathScore = kNoNumber;
    std::int64_t lastUtc = kUndated; // the last practice, kUndated when none is dated
    std::int64_t markSumMilli = 0;
    std::array<std::int64_t, kScoreCount> scoreSums{}; // over the scored results

    bool hasAverage() const { return scored > 0; }
    // The average of one of the six scores; only when hasAverage().
    double average(int score) const {
        return static_cast<double>(scoreSums[static_cast<std::size_t>(score)]) /
               static_cast<double>(scored);
    }
    double averageMark() const {
        return static_cast<double>(markSumMilli) / 1000.0 / static_cast<double>(marks);
    }
};

// A pupil's row as the exports and the pupil view take it: with the name
// shown. The summary keeps its rows without names, made when asked: a
// million names as texts took a hundred MB.
struct PupilRow : PupilStats {
    QString name;
};

class PupilSummary {
public:
    // Groups the results by pupil and takes each pupil's name: once per
    // change of the records.
    void index(RecordStore& store, const ClassResults& results);
    // The rows over `period`: every pupil with a result in it and every
    // pupil of the class list, in name order. `today` gives "days ago".
    void summarise(const RecordStore& store, const ClassResults& results, const Period& period,
                   const QDate& today);

    std::size_t size() const { return rows_.size(); }
    const PupilStats& row(std::size_t entry) const { return rows_[entry]; }
    // The entry's name as the pupils' table shows it.
    QString name(std::size_t entry) const;
    // The entry with its name.
    PupilRow named(std::size_t entry) const;
    // The entry's place in name order.
    std::uint32_t nameRank(std::size_t entry) const { return rank_[rows_[entry].pupil]; }
    // The pupil's name folded for the filter.
    // The entry's name as the filter compares it; foldNames() first.
    const QString& foldedName(std::size_t entry) const { return folded_[rows_[entry].pupil]; }
    // Works out the names the filter compares, once after index(): only a
    // filter needs them, and for a million names they cost a hundred MB.
    void foldNames();
    // The pupil's results (indices into results.all()), in time order.
    std::span<const std::uint32_t> resultsOf(std::uint32_t pupil) const;
    // The pupil's records of every kind (indices into the store), in the store's order.
    std::span<const std::uint32_t> recordsOf(std::uint32_t pupil) const;
    bool indexed() const { return !resultStarts_.empty(); }
    // A trainer result's six scores, when they are known.
    bool scoresOf(const RecordStore& store, const Result& result,
                  std::array<std::int16_t, kScoreCount>& scores) const;

private:
    std::vector<std::uint32_t> resultStarts_; // by pupil, into byPupil_
    std::vector<std::uint32_t> byPupil_;
    std::vector<std::uint32_t> recordStarts_; // by pupil, into records_
    std::vector<std::uint32_t> records_;
    const NameTable* names_ = nullptr;
    std::vector<char> named_;         // by pupil: shown, so with a name
    std::vector<QString> folded_;     // by pupil
    std::vector<std::uint32_t> rank_; // by pupil: place in name order
    std::vector<std::int64_t> last_;  // by pupil: the last practice
    std::vector<bool> listed_;
    std::vector<PupilStats> rows_;
    struct RunScores {
        std::array<std::int16_t, kScoreCount> scores{};
        std::uint8_t known = 0; // a bit for each score
    };
    std::unordered_map<std::uint32_t, RunScores> runScores_; // by run id
};

// The rows in name order, at once.
std::vector<PupilRow> summarisePupils(RecordStore& store, const ClassResults& results,
                                      const Period& period, const QDate& today);

} // namespace journal
