/*
 * Steps the current pupil through the lessons as a state machine over step_. Each input method
 * first checks that step_ is the step it serves and otherwise returns an empty Outcome. On success
 * it updates scores, flags and step_, and describes the next screen. Both button exercises share
 * one pair of task methods driven by a ButtonExercise table, and every step change goes through
 * enter.
 */
#include "PupilRun.h"

namespace mouse {

namespace {
// The score at which the next hit on a running target completes its exercise.
constexpr std::int16_t kDone = 10;

std::int16_t plusOne(std::int16_t value) {
    return static_cast<std::int16_t>(value + 1);
}

std::size_t index(Exercise exercise) {
    return static_cast<std::size_t>(exercise);
}
} // namespace

// Step::None, and any value the switch does not name, falls through to "0".
QString stepCode(Step step) {
    switch (step) {
    case Step::None:
        break;
    case Step::Intro:
        return QStringLiteral("D");
    case Step::L:
        return QStringLiteral("L");
    case Step::L2:
        return QStringLiteral("L2");
    case Step::R:
        return QStringLiteral("R");
    case Step::R2:
        return QStringLiteral("R2");
    case Step::Dbl:
        return QStringLiteral("Dbl");
    case Step::Dbl2:
        return QStringLiteral("Dbl2");
    case Step::Mov:
        return QStringLiteral("Mov");
    }
    return QStringLiteral("0");
}

// The two button exercises differ only in these.
struct PupilRun::ButtonExercise {
    Exercise exercise;
    Button button;
    Step task1;
    Step task2;
    Step next; // what completion starts
    // Member pointers let the shared task code read and write the chosen exercise's score and
    // pressed flag.
    std::int16_t PupilRun::*score;
    bool PupilRun::*down;
};

bool PupilRun::isOpen(Exercise exercise) const {
    return open_[index(exercise)];
}

// Scores, the other flags and the open exercises are kept; only the step and the drag flag are
// reset.
void PupilRun::clear() {
    step_ = Step::None;
    MDown_ = false;
}

Outcome PupilRun::enter(Step step, bool clearFirst) {
    // The double-click and drag set-ups clear the screen themselves.
    if (clearFirst || step == Step::Dbl || step == Step::Mov)
        clear();
    // clearScreen follows clearFirst alone, so entering Dbl or Mov after a completed exercise
    // resets the state but does not ask the window to clear its screen.
    step_ = step;
    Outcome out;
    out.clearScreen = clearFirst;
    out.show = step;
    return out;
}

Outcome PupilRun::newPupil(const QString& name) {
    Nam_ = name;
    // The game scores reset too, so nothing of the previous pupil reaches the next record.
    for (bool& open : open_)
        open = true;
    LDown_ = RDown_ = DblDown_ = MDown_ = false;
    L_ = R_ = M_ = Dbl_ = G1_ = G2_ = 0;
    return enter(Step::Intro, true);
}

Outcome PupilRun::setStep(Step step) {
    return enter(step, true);
}

Outcome PupilRun::nextPage() {
    if (step_ != Step::Intro)
        return {};
    return enter(Step::L, true);
}

const PupilRun::ButtonExercise& PupilRun::leftExercise() {
    // Completing left starts the right exercise, and completing right starts the double click, in
    // both cases without clearing the screen.
    static const ButtonExercise e{Exercise::Left, Button::Left,  Step::L,          Step::L2,
                                  Step::R,        &PupilRun::L_, &PupilRun::LDown_};
    return e;
}

const PupilRun::ButtonExercise& PupilRun::rightExercise() {
    static const ButtonExercise e{Exercise::Right, Button::Right, Step::R,          Step::R2,
                                  Step::Dbl,       &PupilRun::R_, &PupilRun::RDown_};
    return e;
}

Outcome PupilRun::buttonTask1(const ButtonExercise& e, Button button) {
    if (!isOpen(e.exercise) || step_ != e.task1)
        return {};
    Outcome out;
    if (button != e.button) {
        out.message = Message::Error;
        return out;
    }
    // Only the first success counts; the flag is reset only by newPupil, so repeating task 1
    // through the menu adds nothing.
    if (!(this->*e.down))
        this->*e.score = plusOne(this->*e.score);
    this->*e.down = true;
    out.message = Message::Success;
    out.show = e.task2;
    step_ = e.task2;
    return out;
}

Outcome PupilRun::buttonTask2(const ButtonExercise& e, Button button) {
    if (step_ != e.task2)
        return {};
    Outcome out;
    out.target = Target::Button;
    std::int16_t& score = this->*e.score;
    // The score is looked at before the button: at 10 any press completes.
    if (score >= kDone) {
        out.message = Message::Success;
        out.hideTarget = true;
        open_[index(e.exercise)] = false;
        Outcome next = enter(e.next, false);
        out.show = next.show;
    } else if (button == e.button) {
        // Task 1 left the score at 1, so nine correct hits reach 10 and the next press completes.
        score = plusOne(score);
        out.jump = true;
        out.score = score;
    } else {
        out.message = Message::Error;
    }
    return out;
}

Outcome PupilRun::pressSurface(Button button) {
    // Task 1 reacts only while its exercise is open; success moves on to
    // task 2, so one press never serves both exercises.
    if (step_ == Step::L)
        return buttonTask1(leftExercise(), button);
    if (step_ == Step::R)
        return buttonTask1(rightExercise(), button);
    return {};
}

Outcome PupilRun::pressTarget(Button button) {
    if (step_ == Step::L2)
        return buttonTask2(leftExercise(), button);
    if (step_ == Step::R2)
        return buttonTask2(rightExercise(), button);
    return {};
}

Outcome PupilRun::doubleClickSurface() {
    if (!isOpen(Exercise::Double) || step_ != Step::Dbl)
        return {};
    if (!DblDown_)
        Dbl_ = plusOne(Dbl_);
    DblDown_ = true;
    step_ = Step::Dbl2;
    Outcome out;
    out.message = Message::Success;
    out.show = Step::Dbl2;
    return out;
}

Outcome PupilRun::doubleClickTarget() {
    if (step_ != Step::Dbl2)
        return {};
    Outcome out;
    out.target = Target::Square;
    // There is no wrong input here: after the surface hit, nine clicks on the square reach 10 and
    // the tenth completes.
    if (Dbl_ >= kDone) {
        out.message = Message::Success;
        out.hideTarget = true;
        open_[index(Exercise::Double)] = false;
        out.show = enter(Step::Mov, false).show;
    } else {
        Dbl_ = plusOne(Dbl_);
        out.jump = true;
        out.score = Dbl_;
    }
    return out;
}

Outcome PupilRun::dropOnBox() {
    // The box takes drops only in the drag exercise; any drop there counts.
    if (step_ != Step::Mov)
        return {};
    Outcome out;
    out.dropTaken = true;
    // Counting comes first, so the tenth drop itself completes; drops one to nine each ask for a
    // click.
    M_ = plusOne(M_);
    if (M_ >= kDone) {
        out.message = Message::Success;
        open_[index(Exercise::Move)] = false;
        const Outcome intro = enter(Step::Intro, true);
        out.clearScreen = intro.clearScreen;
        out.show = intro.show;
    } else {
        out.askForClick = true;
        // The next click on the surface sets the drag step up again.
        MDown_ = true;
    }
    return out;
}

Outcome PupilRun::clickSurface() {
    if (!MDown_)
        return {};
    // enter already clears MDown_ for Mov; the screen stays, and only the step is set up anew.
    Outcome out = enter(Step::Mov, false);
    MDown_ = false;
    return out;
}

results::PupilRecord PupilRun::pupilRecord() {
    // Refreshed on each call: scores 10, 10, 10 and 5 give 35 / 8 = 4.375.
    Resul_ = results::totalMark(L_, R_, Dbl_, M_);
    return {Nam_, L_, R_, Dbl_, M_, G1_, G2_, Resul_};
}

} // namespace mouse
