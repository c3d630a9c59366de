#pragma once
// The current pupil's run through the lessons: the step on the screen, the
// four exercise scores with their flags, the two game scores, the name and
// the mark, and which exercises are still open. No widgets: each operation
// takes one input and says what the main window must show next.

#include "ResultsFormat.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace mouse {

// The steps, in the order a pupil meets them. `None` is a cleared screen.
enum class Step { None, Intro, L, L2, R, R2, Dbl, Dbl2, Mov };

// The step's code as the window designs name it: "0", "D", "L", "L2" ...
QString stepCode(Step step);

enum class Exercise { Left, Right, Double, Move };
enum class Button { Left, Right, Middle };
enum class Message { None, Success, Error };
// The running target a hit concerns: the button of the two button exercises,
// the square of the double-click exercise.
enum class Target { None, Button, Square };

// What the window shows after an input, in this order (after a drop the box
// took, the picture is first placed at the drop point): the message, the target hidden
// or jumped with its new score, the task text asking for a click, the screen
// cleared, the step set up. The menu items mirror `PupilRun::isOpen` after
// every input.
struct Outcome {
    bool dropTaken = false; // the box took the drop
    Message message = Message::None;
    Target target = Target::None;
    bool hideTarget = false;
    bool jump = false;
    std::int16_t score = 0; // shown on the target after a jump
    bool askForClick = false;
    bool clearScreen = false;
    std::optional<Step> show;

    bool operator==(const Outcome&) const = default;
};

class PupilRun {
public:
    // "Начать" and the program's start: a new pupil with every exercise open
    // and every score and flag at zero; the introduction page follows.
    Outcome newPupil(const QString& name);
    // The menu's way into a step: the screen is cleared and `step` set up.
    Outcome setStep(Step step);
    // ">" on the introduction page.
    Outcome nextPage();
    // A press on the free surface of the window (task 1 of the button
    // exercises).
    Outcome pressSurface(Button button);
    // A press on the running button (task 2 of the button exercises).
    Outcome pressTarget(Button button);
    // A double click on the free surface (task 1 of the double-click exercise).
    Outcome doubleClickSurface();
    // A double click on the running square (its task 2).
    Outcome doubleClickTarget();
    // The mouse picture dropped into the box.
    Outcome dropOnBox();
    // A click on the free surface: after a drop, the next turn of the drag
    // exercise.
    Outcome clickSurface();

    // The games' scores, written by their windows.
    void writeG1(std::int16_t score) { G1_ = score; }
    void writeG2(std::int16_t mark) { G2_ = mark; }

    // Works out the mark into `Resul` and returns the pupil's record as the
    // results file keeps it.
    results::PupilRecord pupilRecord();

    QString Tasks() const { return stepCode(step_); }
    Step step() const { return step_; }
    bool isOpen(Exercise exercise) const;
    std::int16_t L() const { return L_; }
    bool LDown() const { return LDown_; }
    std::int16_t R() const { return R_; }
    bool RDown() const { return RDown_; }
    std::int16_t Dbl() const { return Dbl_; }
    bool DblDown() const { return DblDown_; }
    std::int16_t M() const { return M_; }
    bool MDown() const { return MDown_; }
    std::int16_t G1() const { return G1_; }
    std::int16_t G2() const { return G2_; }
    QString Nam() const { return Nam_; }
    double Resul() const { return Resul_; }

private:
    struct ButtonExercise;
    static const ButtonExercise& leftExercise();
    static const ButtonExercise& rightExercise();
    Outcome buttonTask1(const ButtonExercise& e, Button button);
    Outcome buttonTask2(const ButtonExercise& e, Button button);
    void clear();
    Outcome enter(Step step, bool clearFirst);

    Step step_ = Step::None;
    std::int16_t L_ = 0;
    bool LDown_ = false;
    std::int16_t R_ = 0;
    bool RDown_ = false;
    std::int16_t Dbl_ = 0;
    bool DblDown_ = false;
    std::int16_t M_ = 0;
    bool MDown_ = false;
    QString Nam_;
    double Resul_ = 0.0;
    std::int16_t G1_ = 0;
    std::int16_t G2_ = 0;
    bool open_[4] = {true, true, true, true};
};

} // namespace mouse
