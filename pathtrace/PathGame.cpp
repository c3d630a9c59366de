/*
 * The path game's rules and its record keeping. PathGame keeps whether a game is on, the current
 * step and the view; start, move, tick and resetGame change these and each returns an Outcome
 * holding the event and a copy of the view, made by shown(). PathTally is fed each outcome
 * together with the step after it. It keeps the first start time, the best step and the touches of
 * the blue, and gives a PathLine at a win or at close, starting afresh after each line.
 */
#include "PathGame.h"

#include <algorithm>

namespace pathtrace {

QString captionText(Caption caption) {
    switch (caption) {
    case Caption::Start:
        return QStringLiteral("   Старт игры");
    case Caption::Instruction:
        return QStringLiteral("Иди к красному кружку, не выходя на синее поле");
    case Caption::Empty:
        break;
    }
    return QString();
}

QString helpCaption() {
    return QStringLiteral("Помощь");
}

Outcome PathGame::start() {
    if (playing_ != 0)
        return shown();
    playing_ = 1;
    step_ = 0;
    view_.labelBackground = palette::kPath;
    view_.caption = Caption::Instruction;
    view_.captionPoints = 12;
    view_.lines[0] = true;
    view_.dots[0] = true;
    view_.labelEnabled = false;
    view_.helpShown = false;
    return shown(Event::Started);
}

Outcome PathGame::move(QRgb under) {
    if (playing_ == 0)
        return shown();
    // The blinking at step 5 may have left the instruction blank.
    if (step_ > 5 && step_ < kGoalStep)
        view_.caption = Caption::Instruction;

    switch (classify(under)) {
    case Seen::Goal:
        return shown(Event::Won);
    case Seen::Dot:
        // Red only shows while a dot below the goal is current.
        if (step_ >= kGoalStep)
            return shown();
        ++step_;
        view_.lines[static_cast<std::size_t>(step_)] = true;
        view_.dots[static_cast<std::size_t>(step_)] = true;
        view_.dots[static_cast<std::size_t>(step_ - 1)] = false;
        return shown(Event::Advanced);
    case Seen::Background:
        // Any touch of the blue ends the game, however far it got.
        return resetGame();
    case Seen::Neutral:
        break;
    }
    return shown();
}

Outcome PathGame::resetGame() {
    playing_ = 0;
    step_ = 0;
    view_ = View{}; // the idle look
    return shown(Event::Reset);
}

// Runs only while a game is on. At step 5 the caption turns blank and back on alternate ticks; at
// the goal the caption stays blank and the goal blinks.
Outcome PathGame::tick() {
    if (playing_ != 1)
        return shown();
    if (step_ == 5)
        view_.caption = view_.caption == Caption::Empty ? Caption::Instruction : Caption::Empty;
    if (step_ == kGoalStep) {
        view_.caption = Caption::Empty;
        view_.dots[kGoalStep] = !view_.dots[kGoalStep];
    }
    return shown();
}

std::optional<PathLine> PathTally::note(const Outcome& outcome, std::int16_t step,
                                        std::int64_t nowMs) {
    switch (outcome.event) {
    case Event::Started:
        // Restarts after a reset keep the first start's time, so the time covers every game since
        // the last line.
        if (!started_) {
            started_ = true;
            startMs_ = nowMs;
        }
        break;
    case Event::Advanced:
        // The step after advancing is the number of dots reached: reaching dot 0 makes it 1.
        best_ = std::max(best_, static_cast<int>(step));
        break;
    case Event::Reset:
        if (started_)
            ++touches_;
        break;
    case Event::Won:
        // A win scores kStepCount, one more than the goal's step.
        if (started_)
            return take(kStepCount, nowMs);
        break;
    case Event::None:
        break;
    }
    return std::nullopt;
}

std::optional<PathLine> PathTally::closed(std::int64_t nowMs) {
    if (!started_)
        return std::nullopt;
    return take(best_, nowMs);
}

PathLine PathTally::take(int score, std::int64_t nowMs) {
    // If the clock has not moved past the start, the time is 0. Resetting the tally makes the next
    // line count only games started after this one.
    const PathLine line{score, touches_, nowMs > startMs_ ? nowMs - startMs_ : 0};
    *this = PathTally();
    return line;
}

} // namespace pathtrace
