/*
 * Turns a class's RecordStore into its list of results, the flags on each record and a list of
 * warnings. build groups each source's res.txt records and results.csv mark lines by the folder
 * they lie in, and pairs them per folder with matchFromTheEnd so that a record takes its line's
 * time and run. It then walks every row once in store order: it checks clocks and score ranges,
 * works marks out again with trainerMarkMilli and facesMarkMilli, and keeps one result per run and
 * program. Exercise lines must come before their run's mark line in the store, since only scores
 * already walked are used for it.
 */
#include "ClassResults.h"

#include "ClassRecord.h"
#include "Columns.h"
#include "FaceGame.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <unordered_map>

namespace journal {

namespace {

// How many warnings are listed; all are counted in the flags.
constexpr std::size_t kListedWarnings = 1000;
// How far back a line or a record is looked for before it is taken as
// missing from the other file.
constexpr std::size_t kMatchWindow = 64;
// A computer whose clock runs this far ahead, or whose lines go back by
// more than this, has its clock wrong.
constexpr std::int64_t kClockSlack = 24 * 60 * 60;

// Inclusive: 0 and 10 are both valid, while -1 or 11 gets FlagScoreOutside in build.
bool inScoreRange(std::int32_t score) {
    return score >= 0 && score <= 10;
}

// build files each of these lines' scores in a run's array at the activity's offset from
// Activity::Left, slots 0 to 3.
bool isExercise(Activity a) {
    return a == Activity::Left || a == Activity::Right || a == Activity::Double ||
           a == Activity::Drag;
}

// Whether the record has no name and nothing scored.
bool cancelled(const RecordStore& store, std::size_t i) {
    // An empty name, or one of only spaces and tabs, makes find_first_not_of return npos and so
    // counts as no name.
    const auto& s = store.names().utf8(store.nameOf(i));
    if (s.find_first_not_of(" \t") != std::string_view::npos)
        return false;
    for (int k = 0; k < kScoreCount; ++k)
        if (store.score(i, k) != 0)
            return false;
    // A total of zero or kNoNumber counts as nothing scored; any other total keeps the record.
    return store.markMilli(i) == 0 || store.markMilli(i) == kNoNumber;
}

// build calls this for consecutive undated records of one file; name, total and every score up to
// kScoreCount must be equal, not just the first four.
bool sameRecord(const RecordStore& store, std::size_t a, std::size_t b) {
    if (store.nameOf(a) != store.nameOf(b) || store.markMilli(a) != store.markMilli(b))
        return false;
    for (int k = 0; k < kScoreCount; ++k)
        if (store.score(a, k) != store.score(b, k))
            return false;
    return true;
}

// Name and total alone decide, so two tries by one pupil with equal totals look alike here; the
// walk from the end pairs them in order.
bool recordMatchesMark(const RecordStore& store, std::uint32_t record, std::uint32_t mark) {
    return store.nameOf(record) == store.nameOf(mark) &&
           store.markMilli(record) == store.markMilli(mark);
}

// A computer's files: its res.txt records and its results.csv lines.
struct Computer {
    // Store indices of this folder's records, in store order.
    std::vector<std::uint32_t> records;
    // Store indices of this folder's Activity::Mark lines, in store order.
    std::vector<std::uint32_t> marks;
};

// Dates each record from the mark line written with it: both files are
// walked from their ends; a record or a line the other file lacks (a write
// that failed) is passed over.
void matchFromTheEnd(RecordStore& store, const Computer& c) {
    // i and j count what is still unpaired; the pair under test is records[i-1] and marks[j-1].
    std::size_t i = c.records.size();
    std::size_t j = c.marks.size();
    while (i > 0 && j > 0) {
        const std::uint32_t record = c.records[i - 1];
        const std::uint32_t mark = c.marks[j - 1];
        // A pair copies the line's time, offset, run and settings onto the record, and FlagMerged
        // keeps build from counting the line as a result of its own.
        if (recordMatchesMark(store, record, mark)) {
            store.date(record, store.utc(mark), store.offsetMinutes(mark), store.run(mark),
                       store.settings(mark));
            store.setFlags(mark, store.flags(mark) | FlagMerged);
            --i;
            --j;
            continue;
        }
        // Which side lacks its partner: the nearer match decides.
        std::size_t skipRecords = 0;
        // Looks up to kMatchWindow records further back; d < i keeps the index at 0 or above.
        for (std::size_t d = 1; d <= kMatchWindow && d < i; ++d)
            if (recordMatchesMark(store, c.records[i - 1 - d], mark)) {
                skipRecords = d;
                break;
            }
        std::size_t skipMarks = 0;
        for (std::size_t d = 1; d <= kMatchWindow && d < j; ++d)
            if (recordMatchesMark(store, record, c.marks[j - 1 - d])) {
                skipMarks = d;
                break;
            }
        // Example: records A, B, X, C and lines A, B, C. C pairs with C, then X meets line B: B is
        // one record back (skipRecords 1) while X has no line (skipMarks 0), so X is passed over
        // undated and B, A pair next. A tie skips records.
        if (skipRecords > 0 && (skipMarks == 0 || skipRecords <= skipMarks)) {
            i -= skipRecords;
        } else if (skipMarks > 0) {
            j -= skipMarks;
        } else {
            --i;
            --j;
        }
    }
}

QString sourceName(const RecordStore& store, int source) {
    return store.source(source).label;
}

} // namespace

// Only scores[0..3] are added, widened first so no int16 sum overflows. Example: 8, 7, 9 and 6 sum
// to 30, and 30 × 125 = 3750, a mark of 3.75, as 125 thousandths is one eighth.
std::int32_t trainerMarkMilli(const std::array<std::int16_t, 6>& scores) {
    const std::int32_t sum = std::int32_t{scores[0]} + scores[1] + scores[2] + scores[3];
    // A sum of eighths: exact in thousandths.
    return sum * 125;
}

// kNoNumber and an empty answer from facetap::markNumber both give kNoMark; otherwise the whole
// mark times 1000.
std::int32_t facesMarkMilli(std::int32_t hits) {
    if (hits == kNoNumber)
        return kNoMark;
    const auto mark = facetap::markNumber(hits);
    return mark ? *mark * 1000 : kNoMark;
}

// Trainer records use their first four scores, faces lines their hits; a Mark line's stored total
// is returned unchanged, and every other activity has no mark.
std::int32_t shownMarkMilli(const RecordStore& store, std::size_t i) {
    switch (store.activity(i)) {
    case Activity::Record: {
        std::array<std::int16_t, 6> scores{};
        for (int k = 0; k < 4; ++k)
            scores[static_cast<std::size_t>(k)] = store.score(i, k);
        return trainerMarkMilli(scores);
    }
    case Activity::Faces:
        return facesMarkMilli(store.lineScore(i));
    case Activity::Mark:
        return store.markMilli(i);
    default:
        return kNoMark;
    }
}

// Each call starts results_, warnings_ and last_ afresh; last_ gets one slot per pupil only after
// updatePupils.
void ClassResults::build(RecordStore& store, std::int64_t startUtc) {
    results_.clear();
    warnings_.clear();
    const std::size_t n = store.size();
    store.names().updatePupils();
    last_.assign(store.names().pupilCount(), kUndated);

    // Start afresh: flags and the dates records took from their lines.
    std::unordered_map<QString, Computer> computers;
    // Each source points at the Computer of its file's folder, so a res.txt and a results.csv in
    // one folder are paired together; the pointers stay valid because unordered_map does not move
    // its elements when more are inserted.
    std::vector<Computer*> bySource(static_cast<std::size_t>(store.sourceCount()), nullptr);
    for (int s = 0; s < store.sourceCount(); ++s)
        bySource[static_cast<std::size_t>(s)] = &computers[QFileInfo(store.source(s).path).path()];
    // Whether a record seen before is shown or hidden otherwise now.
    constexpr std::uint8_t kHiding = FlagMerged | FlagBeforeStart;
    // Only rows the last build saw are compared afterwards, up to the smaller of built_ and n.
    std::vector<std::uint8_t> hidingBefore(std::min(built_, n));
    for (std::size_t i = 0; i < hidingBefore.size(); ++i)
        hidingBefore[i] = store.flags(i) & kHiding;
    for (std::size_t i = 0; i < n; ++i) {
        // Cleared before pairing, because matchFromTheEnd sets FlagMerged and the walk below reads
        // each row's flags back.
        store.setFlags(i, 0);
        Computer& c = *bySource[static_cast<std::size_t>(store.sourceOf(i))];
        if (!store.isLine(i)) {
            // Date, offset and run are reset, so a record that no longer pairs with a line stays
            // undated with run 0.
            store.date(i, kUndated, 0, 0);
            c.records.push_back(static_cast<std::uint32_t>(i));
        } else if (store.activity(i) == Activity::Mark) {
            c.marks.push_back(static_cast<std::uint32_t>(i));
        }
    }
    // A folder with only records, or only lines, has nothing to pair.
    for (const auto& [folder, c] : computers)
        if (!c.records.empty() && !c.marks.empty())
            matchFromTheEnd(store, c);

    // The flags still mark every row past the kListedWarnings cap; the clock warning below is
    // pushed directly, at most once per source.
    auto warn = [this, &store](std::size_t i, const QString& text) {
        if (warnings_.size() < kListedWarnings)
            warnings_.push_back({store.sourceOf(i), store.lineOf(i), text});
    };

    // The last exercise scores of each run, for a mark line whose record is missing.
    std::unordered_map<std::uint32_t, std::array<std::int16_t, 6>> runScores;
    // The result each run has so far, by run and program.
    std::unordered_map<std::uint64_t, std::size_t> runResult;
    // Read once, so every line is checked against the same moment.
    const std::int64_t now = QDateTime::currentSecsSinceEpoch();
    // The latest line time seen per source, to tell a clock going back.
    std::vector<std::int64_t> latest(static_cast<std::size_t>(store.sourceCount()), kUndated);
    std::vector<char> clockWrong(static_cast<std::size_t>(store.sourceCount()), 0);
    // Each file's record before, for repeats: files' rows may interleave
    // once they are followed.
    constexpr std::size_t kNone = ~std::size_t{0};
    std::vector<std::size_t> previous(static_cast<std::size_t>(store.sourceCount()), kNone);

    for (std::size_t i = 0; i < n; ++i) {
        const int source = store.sourceOf(i);
        const Activity activity = store.activity(i);
        const std::int64_t utc = store.utc(i);
        std::uint8_t flags = store.flags(i);
        // With a start date, undated rows count as before it too; without one (kUndated) no row
        // is.
        const bool beforeStart = startUtc != kUndated && (utc == kUndated || utc < startUtc);
        if (beforeStart)
            flags |= FlagBeforeStart;
        const std::uint32_t pupil = store.names().pupilOf(store.nameOf(i));

        if (store.isLine(i)) {
            // The computer's clock: ahead of now, or going back.
            auto& seen = latest[static_cast<std::size_t>(source)];
            // Example: a line stamped two days after now, or more than a day older than the latest
            // line already read from its source, marks the clock wrong; a step back within
            // kClockSlack passes.
            if (!clockWrong[static_cast<std::size_t>(source)] &&
                (utc > now + kClockSlack || (seen != kUndated && utc < seen - kClockSlack))) {
                clockWrong[static_cast<std::size_t>(source)] = 1;
                warnings_.push_back(
                    {source, store.lineOf(i),
                     QStringLiteral("часы компьютера «%1» неверны: время строк %2")
                         .arg(sourceName(store, source), utc > now + kClockSlack
                                                             ? QStringLiteral("в будущем")
                                                             : QStringLiteral("идёт назад"))});
            }
            seen = std::max(seen, utc);
        }
        // Every dated row after the start counts as practice, a cancelled or resultless one as
        // well; a pupil number outside last_ is ignored.
        if (!beforeStart && utc != kUndated && pupil < last_.size())
            last_[pupil] = std::max(last_[pupil], utc);

        Result result;
        result.record = static_cast<std::uint32_t>(i);
        result.pupil = pupil;
        result.utc = utc;
        bool candidate = false;
        if (!store.isLine(i)) {
            // Zero-filled, so slots past kScoreCount stay 0.
            std::array<std::int16_t, 6> scores{};
            for (int k = 0; k < kScoreCount; ++k)
                scores[static_cast<std::size_t>(k)] = store.score(i, k);
            result.program = Program::Trainer;
            result.markMilli = trainerMarkMilli(scores);
            // The result carries the worked-out mark; the stored total only decides the warning.
            if (result.markMilli != store.markMilli(i)) {
                flags |= FlagTotalDiffers;
                warn(i, QStringLiteral("записанный итог не совпадает с баллами"));
            }
            // One range warning per record, however many scores are out.
            for (int k = 0; k < 4; ++k)
                if (!inScoreRange(scores[static_cast<std::size_t>(k)])) {
                    flags |= FlagScoreOutside;
                    warn(i, QStringLiteral("балл вне пределов 0–10"));
                    break;
                }
            std::size_t& before = previous[static_cast<std::size_t>(source)];
            // Only undated records can be repeats, as a dated one took its own line's time; the
            // file's previous record must be undated and equal too.
            const bool repeat = utc == kUndated && before != kNone &&
                                store.utc(before) == kUndated && sameRecord(store, before, i);
            // Set for cancelled records as well, so a cancelled record between two equal ones
            // breaks the repeat.
            before = i;
            // Tested first: a cancelled repeat gets FlagCancelled, not FlagRepeat.
            if (cancelled(store, i))
                flags |= FlagCancelled;
            else if (repeat)
                flags |= FlagRepeat;
            else
                candidate = true;
        } else {
            const std::uint32_t run = store.run(i);
            if (isExercise(activity)) {
                const std::int32_t score = store.lineScore(i);
                if (score != kNoNumber && !inScoreRange(score)) {
                    flags |= FlagScoreOutside;
                    warn(i, QStringLiteral("балл вне пределов 0–10"));
                }
                // Slot 4 is a bitmask of the exercises seen, so 0xF means all four; a later line
                // of the same exercise overwrites its score. Lines without a run or a score are
                // left out.
                if (run != 0 && score != kNoNumber) {
                    auto& s = runScores[run];
                    const auto k = static_cast<std::size_t>(activity) -
                                   static_cast<std::size_t>(Activity::Left);
                    // Clamped so an out-of-range score still fits int16.
                    s[k] = static_cast<std::int16_t>(std::clamp(score, -32768, 32767));
                    s[4] = static_cast<std::int16_t>(s[4] | (1 << k)); // which are known
                }
            } else if (activity == Activity::Mark && (flags & FlagMerged) == 0) {
                // Only an unmerged mark line stands for a result; a merged one's record already
                // counts, with the line's run and time.
                result.program = Program::Trainer;
                result.markMilli = store.markMilli(i);
                const auto known = runScores.find(run);
                // The stored total stands unless all four exercises of the run came earlier in the
                // store; then the mark is worked out from them and a differing total is flagged.
                if (run != 0 && known != runScores.end() && known->second[4] == 0xF) {
                    auto scores = known->second;
                    scores[4] = 0;
                    result.markMilli = trainerMarkMilli(scores);
                    if (result.markMilli != store.markMilli(i)) {
                        flags |= FlagTotalDiffers;
                        warn(i, QStringLiteral("записанная оценка не совпадает с баллами"));
                    }
                }
                if (cancelled(store, i))
                    flags |= FlagCancelled;
                else
                    candidate = true;
            } else if (activity == Activity::Faces) {
                result.program = Program::Faces;
                result.markMilli = facesMarkMilli(store.lineScore(i));
                // A faces line with no stored mark is not compared.
                if (store.markMilli(i) != kNoNumber && store.markMilli(i) != result.markMilli) {
                    flags |= FlagTotalDiffers;
                    warn(i, QStringLiteral("записанная оценка не совпадает с попаданиями"));
                }
                candidate = true;
            } else if (activity == Activity::Path) {
                result.program = Program::Path;
                result.markMilli = kNoMark;
                candidate = true;
            }
        }
        // Rows before the start keep their flags but add no result.
        if (candidate && !beforeStart) {
            // A run counts once: its last result stands for it.
            const std::uint32_t run = store.run(i);
            if (run != 0) {
                // Run in the high bits, program in the low eight, so a trainer and a faces result
                // of one run stay apart.
                const std::uint64_t key =
                    (std::uint64_t{run} << 8) | static_cast<std::uint64_t>(result.program);
                // The first result of a run takes a slot; a later one overwrites it and takes
                // FlagResult from the earlier record, so the last in store order stands. Run 0 is
                // never merged.
                const auto [at, inserted] = runResult.try_emplace(key, results_.size());
                if (!inserted) {
                    const std::uint32_t earlier = results_[at->second].record;
                    store.setFlags(earlier, store.flags(earlier) & ~FlagResult);
                    results_[at->second] = result;
                    flags |= FlagResult;
                    store.setFlags(i, flags);
                    continue;
                }
            }
            flags |= FlagResult;
            results_.push_back(result);
        }
        store.setFlags(i, flags);
    }
    // Only a change in FlagMerged or FlagBeforeStart on a row the last build saw calls touch,
    // once.
    for (std::size_t i = 0; i < hidingBefore.size(); ++i)
        if ((store.flags(i) & kHiding) != hidingBefore[i]) {
            store.touch();
            break;
        }
    // Kept for the next build's comparison.
    built_ = n;
    // Undated first, in file order; then by time, ties in file order.
    std::stable_sort(results_.begin(), results_.end(),
                     [](const Result& a, const Result& b) { return a.utc < b.utc; });
}

} // namespace journal
