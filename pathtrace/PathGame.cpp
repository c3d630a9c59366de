#include "PathGame.h"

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

void PathGame::setCaption(Caption caption) {
    if (caption_ == caption)
        return;
    caption_ = caption;
    ++revision_;
}

bool PathGame::start() {
    if (playing_ != 0)
        return false;
    playing_ = 1;
    step_ = 0;
    labelBackground_ = palette::kPath;
    caption_ = Caption::Instruction;
    captionPoints_ = 12;
    lines_[0] = true;
    dots_[0] = true;
    labelEnabled_ = false;
    helpShown_ = false;
    ++revision_;
    return true;
}

MoveResult PathGame::move(QRgb under) {
    if (playing_ == 0)
        return MoveResult::Nothing;
    // The blinking at step 5 may have left the instruction blank.
    if (step_ > 5 && step_ < kGoalStep)
        setCaption(Caption::Instruction);

    switch (classify(under)) {
    case Seen::Goal:
        return MoveResult::Won;
    case Seen::Dot:
        // Red only shows while a dot below the goal is current.
        if (step_ >= kGoalStep)
            return MoveResult::Nothing;
        ++step_;
        lines_[static_cast<std::size_t>(step_)] = true;
        dots_[static_cast<std::size_t>(step_)] = true;
        dots_[static_cast<std::size_t>(step_ - 1)] = false;
        ++revision_;
        return MoveResult::Advanced;
    case Seen::Background:
        resetGame();
        return MoveResult::Reset;
    case Seen::Neutral:
        break;
    }
    return MoveResult::Nothing;
}

void PathGame::resetGame() {
    lines_.fill(false);
    dots_.fill(false);
    playing_ = 0;
    step_ = 0;
    labelBackground_ = palette::kPink;
    caption_ = Caption::Start;
    captionPoints_ = 18;
    labelEnabled_ = true;
    helpShown_ = true;
    ++revision_;
}

void PathGame::tick() {
    if (playing_ != 1)
        return;
    if (step_ == 5)
        setCaption(caption_ == Caption::Empty ? Caption::Instruction : Caption::Empty);
    if (step_ == kGoalStep) {
        setCaption(Caption::Empty);
        dots_[kGoalStep] = !dots_[kGoalStep];
        ++revision_;
    }
}

} // namespace pathtrace
