/*
 * Turns the trainer's steps into visits of one exercise each. after is given the step before an
 * input with its outcome, counts errors and activity for the open visit, and closes or opens
 * visits as the run's step changes; close produces the VisitLine for a visit that had any
 * activity.
 */
#include "ExerciseVisits.h"

namespace mouse {

QString activityName(Exercise exercise) {
    switch (exercise) {
    case Exercise::Left:
        return QStringLiteral("left");
    case Exercise::Right:
        return QStringLiteral("right");
    case Exercise::Double:
        return QStringLiteral("double");
    case Exercise::Move:
        break;
    }
    // Move and any value outside the enum are named "drag".
    return QStringLiteral("drag");
}

std::optional<Exercise> exerciseOf(Step step) {
    switch (step) {
    case Step::L:
    case Step::L2:
        return Exercise::Left;
    case Step::R:
    case Step::R2:
        return Exercise::Right;
    case Step::Dbl:
    case Step::Dbl2:
        return Exercise::Double;
    case Step::Mov:
        return Exercise::Move;
    case Step::None:
    case Step::Intro:
        break;
    }
    return std::nullopt;
}

namespace {
std::int16_t scoreOf(const PupilRun& run, Exercise exercise) {
    switch (exercise) {
    case Exercise::Left:
        return run.L();
    case Exercise::Right:
        return run.R();
    case Exercise::Double:
        return run.Dbl();
    case Exercise::Move:
        break;
    }
    return run.M();
}
} // namespace

std::optional<VisitLine> ExerciseVisits::after(Step before, const Outcome& outcome,
                                               const PupilRun& run, std::int64_t nowMs) {
    // The input is charged to the visit before the step change is looked at, so an input that
    // leaves an exercise still counts for it.
    if (visit_ && exerciseOf(before) == visit_->exercise) {
        if (outcome.message == Message::Error)
            ++visit_->errors;
        if (outcome.message != Message::None || outcome.jump || outcome.dropTaken)
            visit_->active = true;
    }
    std::optional<VisitLine> line;
    const std::optional<Exercise> now = exerciseOf(run.step());
    if (visit_ && now != visit_->exercise)
        line = close(run, nowMs);
    // Moving straight from one exercise to another closes the old visit and opens the new one at
    // the same nowMs.
    if (now && !visit_)
        visit_ = Visit{*now, nowMs};
    return line;
}

std::optional<VisitLine> ExerciseVisits::leave(const PupilRun& run, std::int64_t nowMs) {
    return close(run, nowMs);
}

std::optional<VisitLine> ExerciseVisits::close(const PupilRun& run, std::int64_t nowMs) {
    if (!visit_)
        return std::nullopt;
    const Visit visit = *visit_;
    visit_.reset();
    // A visit entered and left without any input gives no line.
    if (!visit.active)
        return std::nullopt;
    VisitLine line;
    line.exercise = visit.exercise;
    line.score = scoreOf(run, visit.exercise);
    if (visit.exercise == Exercise::Left || visit.exercise == Exercise::Right)
        line.errors = visit.errors;
    // A clock that went back or did not advance gives 0 milliseconds.
    line.milliseconds = nowMs > visit.startMs ? nowMs - visit.startMs : 0;
    return line;
}

} // namespace mouse
