#pragma once
// One local day of a class: who practised (any dated line that day, a result
// or not), how many results each had, their best marks by program and the
// times of their first and last line; and which of the class's pupils did not
// practise at all. Results are sorted by time, so the day's results are found
// by binary search; lines that are no result (exercise lines, games without a
// mark) lie anywhere in the store and are found in one pass over its times.

#include "ClassResults.h"
#include "RecordStore.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

namespace journal {

struct PupilDay {
    std::uint32_t pupil = 0;
    QString name;
    int runs = 0; // results that day
    std::int32_t bestTrainerMilli = kNoMark;
    std::int32_t bestFacesMilli = kNoMark;
    std::int64_t firstUtc = kUndated; // the first and last line that day
    std::int64_t lastUtc = kUndated;
};

struct ClassDay {
    QDate day;
    std::vector<PupilDay> practised;   // by name
    std::vector<std::uint32_t> absent; // the class's pupils without a line that day, by name
    int runs = 0;                      // the class's results that day
};

// Without a class list, more names than this are the files of a whole
// school (or not of pupils at all), not a class: nobody is listed as absent
// or in need of attention, and the pages say why.
inline constexpr std::uint32_t kMostPupilsWithoutList = 2000;

// The class's pupils: the class list's when there is one, else every pupil
// the records name (a blank name is nobody), unless there are more than
// kMostPupilsWithoutList of them.
std::vector<std::uint32_t> classPupils(const RecordStore& store);
// Whether classPupils left everyone out for that reason; the note to show then.
bool tooManyWithoutList(const RecordStore& store);
QString tooManyWithoutListText(const RecordStore& store);

// `pupils`: the class (see classPupils); those of them without a line that
// day are the absent ones. Lines older than the start date do not count.
ClassDay classDay(const RecordStore& store, const ClassResults& results, const QDate& day,
                  const std::vector<std::uint32_t>& pupils);

// Pupils in the order their names are shown in: the locale's, case not counting.
void sortByName(const RecordStore& store, std::vector<std::uint32_t>& pupils);

} // namespace journal
