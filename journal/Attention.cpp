#include "Attention.h"

#include "ClassDay.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <unordered_map>

namespace journal {

namespace {

constexpr int kExercises = 4; // Left, Right, Double, Drag, in this order
constexpr std::uint8_t kAllReached = (1 << kExercises) - 1;

struct PupilState {
    bool anyResult = false;
    std::int64_t lastUtc = kUndated; // of a dated result
    int inPeriod = 0;
    int scoredInPeriod = 0; // results in the period that scored anything
    int trainerInPeriod = 0;
    std::uint8_t reached = 0; // exercises that reached 10, by bit
};

bool isExercise(Activity a) {
    return a >= Activity::Left && a <= Activity::Drag;
}

int exerciseIndex(Activity a) {
    return static_cast<int>(a) - static_cast<int>(Activity::Left);
}

// Whether a result scored nothing: the trainer's four exercises all 0 (its
// mark is worked out from them), the games' hits or points 0.
bool scoredNothing(const RecordStore& store, const Result& r) {
    if (r.program == Program::Trainer)
        return r.markMilli == 0;
    return store.lineScore(r.record) == 0;
}

QString unfinishedText(std::uint8_t reached) {
    QStringList titles;
    for (int k = 0; k < kExercises; ++k)
        if ((reached & (1 << k)) == 0)
            titles << activityTitle(static_cast<Activity>(static_cast<int>(Activity::Left) + k));
    if (titles.size() == 1)
        return QStringLiteral("не закончено упражнение: %1").arg(titles.front());
    return QStringLiteral("не закончены упражнения: %1").arg(titles.join(QStringLiteral(", ")));
}

} // namespace

std::vector<AttentionRow> attention(const RecordStore& store, const ClassResults& results,
                                    const Period& period, const std::vector<std::uint32_t>& pupils,
                                    const QDate& today, int days) {
    days = std::max(days, 1);
    if (pupils.empty())
        return {};
    // A state for each pupil asked about only: files of a million names
    // would otherwise cost tens of MB here.
    std::uint32_t count = store.names().pupilCount();
    for (const std::uint32_t p : pupils)
        count = std::max(count, p + 1);
    constexpr std::uint32_t kNotAsked = ~std::uint32_t{0};
    std::vector<std::uint32_t> slot(count, kNotAsked);
    std::vector<PupilState> state;
    state.reserve(pupils.size());
    for (const std::uint32_t p : pupils)
        if (slot[p] == kNotAsked) {
            slot[p] = static_cast<std::uint32_t>(state.size());
            state.emplace_back();
        }

    // A mark line whose res.txt record is missing stands for its run: the
    // run's exercise lines give the scores (an exercise without a line in the
    // run scored nothing in it). A res.txt record has its own scores.
    std::unordered_map<std::uint32_t, std::uint8_t> runReached;
    for (const Result& r : results.all()) {
        if (r.pupil >= count || slot[r.pupil] == kNotAsked)
            continue;
        PupilState& s = state[slot[r.pupil]];
        s.anyResult = true;
        if (r.utc != kUndated)
            s.lastUtc = std::max(s.lastUtc, r.utc);
        if (!period.contains(r.utc))
            continue;
        ++s.inPeriod;
        if (!scoredNothing(store, r))
            ++s.scoredInPeriod;
        if (r.program != Program::Trainer)
            continue;
        ++s.trainerInPeriod;
        if (!store.isLine(r.record)) {
            for (int k = 0; k < kExercises; ++k)
                if (store.score(r.record, k) >= 10)
                    s.reached = static_cast<std::uint8_t>(s.reached | (1 << k));
        } else if (store.run(r.record) != 0) {
            runReached.try_emplace(store.run(r.record), 0);
        }
    }
    if (!runReached.empty()) {
        for (std::size_t i = 0; i < store.size(); ++i) {
            if (!isExercise(store.activity(i)) || store.lineScore(i) == kNoNumber ||
                store.lineScore(i) < 10)
                continue;
            const auto it = runReached.find(store.run(i));
            if (it != runReached.end())
                it->second =
                    static_cast<std::uint8_t>(it->second | (1 << exerciseIndex(store.activity(i))));
        }
        for (const Result& r : results.all())
            if (r.program == Program::Trainer && r.pupil < count && slot[r.pupil] != kNotAsked &&
                store.isLine(r.record) && period.contains(r.utc) && store.run(r.record) != 0) {
                PupilState& s = state[slot[r.pupil]];
                s.reached = static_cast<std::uint8_t>(s.reached | runReached[store.run(r.record)]);
            }
    }

    std::vector<std::uint32_t> sorted = pupils;
    sortByName(store, sorted);
    std::vector<AttentionRow> rows;
    const QTimeZone zone = QTimeZone::systemTimeZone();
    for (const std::uint32_t pupil : sorted) {
        const PupilState& s = state[slot[pupil]];
        QStringList reasons;
        if (!s.anyResult) {
            reasons << QStringLiteral("ни разу не занимался");
        } else {
            // Only undated results: none is known to lie in the last N days.
            const qint64 since =
                s.lastUtc == kUndated
                    ? days
                    : QDateTime::fromSecsSinceEpoch(s.lastUtc, zone).date().daysTo(today);
            if (since >= days)
                reasons << QStringLiteral("не занимался %1 дн.").arg(since);
        }
        const bool onlyZeros = s.inPeriod > 0 && s.scoredInPeriod == 0;
        if (onlyZeros)
            reasons << QStringLiteral("только нулевые результаты");
        else if (s.trainerInPeriod > 0 && s.reached != kAllReached)
            reasons << unfinishedText(s.reached);
        if (!reasons.isEmpty())
            rows.push_back({pupil, store.names().pupilName(pupil), reasons});
    }
    return rows;
}

} // namespace journal
