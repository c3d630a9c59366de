#pragma once
// The exercise visits of a run, for the class record: a visit is the time a
// pupil spends in one exercise, from entering its first step to completing
// it or leaving it (another step, a new pupil, the program's end). A visit
// in which the pupil hit, dropped or pressed a wrong button makes one line.

#include "PupilRun.h"

#include <QtCore/QString>
#include <cstdint>
#include <optional>

namespace mouse {

// One visit as the class record keeps it.
struct VisitLine {
    Exercise exercise = Exercise::Left;
    std::int16_t score = 0;    // the exercise's score in the run, as res.txt keeps it
    std::optional<int> errors; // wrong-button presses; none for the double click and the drag
    std::int64_t milliseconds = 0;

    bool operator==(const VisitLine&) const = default;
};

// The activity's name in the class record: left, right, double, drag.
QString activityName(Exercise exercise);

// The exercise a step belongs to, if any.
std::optional<Exercise> exerciseOf(Step step);

class ExerciseVisits {
public:
    // After an input: `before` is the step the input came in, `outcome` the
    // run's answer and `run` the run after it; `nowMs` a steady clock.
    // Returns the line of a visit that ended with this input.
    std::optional<VisitLine> after(Step before, const Outcome& outcome, const PupilRun& run,
                                   std::int64_t nowMs);
    // The pupil leaves the step some other way: the menu, "Начать", the end.
    std::optional<VisitLine> leave(const PupilRun& run, std::int64_t nowMs);

private:
    struct Visit {
        Exercise exercise;
        std::int64_t startMs;
        int errors = 0;
        bool active = false;
    };
    std::optional<VisitLine> close(const PupilRun& run, std::int64_t nowMs);

    std::optional<Visit> visit_;
};

} // namespace mouse
