/*
 * Builds one day of a class. classPupils decides who counts as the class. classDay gathers each
 * pupil's lines and results within one local day into a map keyed by pupil. sortByName orders both
 * the practised and the absent lists with one shared collator. The pupil list comes from the
 * caller, so the absent pupils are that list minus those seen that day.
 */
#include "ClassDay.h"

#include "Period.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <unordered_map>

namespace journal {

bool tooManyWithoutList(const RecordStore& store) {
    const NameTable& names = store.names();
    // classPupils and the pages' note both use this test, so an empty pupil list and the shown
    // explanation always agree.
    return !names.hasClassList() && names.pupilCount() > kMostPupilsWithoutList;
}

QString tooManyWithoutListText(const RecordStore& store) {
    return QStringLiteral("Списка класса нет, а имён в файлах %1 — слишком много, чтобы "
                          "перечислять отсутствующих; откройте папку класса со списком "
                          "class.txt.")
        .arg(store.names().pupilCount());
}

// With a class list, its pupils are returned however many there are; the limit applies only when
// there is no list.
std::vector<std::uint32_t> classPupils(const RecordStore& store) {
    const NameTable& names = store.names();
    if (names.hasClassList())
        return names.listedPupils();
    if (tooManyWithoutList(store))
        return {};
    std::vector<std::uint32_t> pupils;
    for (std::uint32_t p = 0; p < names.pupilCount(); ++p)
        if (!names.isNameless(p))
            pupils.push_back(p);
    return pupils;
}

void sortByName(const RecordStore& store, std::vector<std::uint32_t>& pupils) {
    // As the name table ranks names: a C locale sorts Cyrillic by code point.
    // Made once: opening a collator costs more than sorting a class.
    static const QCollator collator = [] {
        const QLocale system;
        // A C locale is replaced by Russian. Numeric mode compares runs of digits as numbers, so a
        // name ending in 2 sorts before the same name ending in 10.
        QCollator made(system.language() == QLocale::C ? QLocale(QLocale::Russian) : system);
        made.setCaseSensitivity(Qt::CaseInsensitive);
        made.setNumericMode(true);
        return made;
    }();
    struct Keyed {
        QCollatorSortKey key;
        std::uint32_t pupil;
    };
    // Each name's sort key is built once rather than on every comparison. The stable sort keeps
    // the input order of names the collator ranks equal.
    std::vector<Keyed> keyed;
    keyed.reserve(pupils.size());
    for (const std::uint32_t p : pupils)
        keyed.push_back({collator.sortKey(store.names().pupilName(p)), p});
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return a.key.compare(b.key) < 0; });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        pupils[i] = keyed[i].pupil;
}

ClassDay classDay(const RecordStore& store, const ClassResults& results, const QDate& day,
                  const std::vector<std::uint32_t>& pupils) {
    ClassDay out;
    out.day = day;
    // An invalid date gives an empty day: nobody practised, nobody absent, no runs.
    if (!day.isValid())
        return out;
    const Period bounds = makePeriod(PeriodKind::Today, day);
    const NameTable& names = store.names();

    std::unordered_map<std::uint32_t, PupilDay> seen;
    // Every line of the day, whatever it is: a pass over the times alone.
    const std::size_t n = store.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t utc = store.utc(i);
        // The day is the half-open range [fromUtc, toUtc). Undated lines are excluded explicitly,
        // whatever their value compares as.
        if (utc < bounds.fromUtc || utc >= bounds.toUtc || utc == kUndated)
            continue;
        if (store.has(i, FlagBeforeStart) || store.has(i, FlagCancelled))
            continue;
        const std::uint32_t pupil = names.pupilOf(store.nameOf(i));
        if (names.isNameless(pupil))
            continue;
        // The first line of a pupil creates a default entry; firstUtc starts as kUndated, so that
        // line sets it.
        PupilDay& p = seen[pupil];
        if (p.firstUtc == kUndated || utc < p.firstUtc)
            p.firstUtc = utc;
        p.lastUtc = std::max(p.lastUtc, utc);
    }

    // The day's results: undated ones sort first, so the search passes them.
    const auto& all = results.all();
    // The binary search needs all() to be sorted by utc. A result adds an entry for its pupil even
    // when the first pass saw no line for them.
    auto from = std::lower_bound(all.begin(), all.end(), bounds.fromUtc,
                                 [](const Result& r, std::int64_t t) { return r.utc < t; });
    for (auto it = from; it != all.end() && it->utc < bounds.toUtc; ++it) {
        PupilDay& p = seen[it->pupil];
        ++p.runs;
        ++out.runs;
        // Only Trainer and Faces keep a best mark; results of any other program still count toward
        // runs.
        if (it->program == Program::Trainer)
            p.bestTrainerMilli = std::max(p.bestTrainerMilli, it->markMilli);
        else if (it->program == Program::Faces)
            p.bestFacesMilli = std::max(p.bestFacesMilli, it->markMilli);
    }

    // The unordered map has no useful order, so its pupils are collected and sorted by name before
    // the entries are copied out.
    std::vector<std::uint32_t> practised;
    practised.reserve(seen.size());
    for (const auto& entry : seen)
        practised.push_back(entry.first);
    sortByName(store, practised);
    out.practised.reserve(practised.size());
    for (const std::uint32_t pupil : practised) {
        PupilDay p = seen[pupil];
        p.pupil = pupil;
        p.name = names.pupilName(pupil);
        out.practised.push_back(std::move(p));
    }

    // A pupil with only a result that day also has an entry in seen, and so is not absent.
    for (const std::uint32_t pupil : pupils)
        if (seen.find(pupil) == seen.end())
            out.absent.push_back(pupil);
    sortByName(store, out.absent);
    return out;
}

} // namespace journal
