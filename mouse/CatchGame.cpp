/*
 * Applies the catch game's rules to the state kept in CatchGame, each input returning a fresh
 * CatchOutcome built by view.
 */
#include "CatchGame.h"

namespace mouse {

CatchPos catchStep(CatchPos pic, const CatchSizes& s) {
    // With a 10000-wide window and a 1000-wide picture the target steps right until its left
    // reaches 8900, then starts the next row.
    if (s.windowWidth - s.picWidth - 100.0f > pic.left)
        return {pic.left + 100.0f, pic.top};
    if (s.marksTop - s.picHeight - 300.0f > pic.top)
        return {0.0f, pic.top + 50.0f + s.picHeight};
    return {0.0f, 0.0f};
}

ColourStep colourStep(std::int16_t col) {
    // A value outside the cycle can only come from outside the game; it
    // starts the cycle again rather than index past the table.
    const int step = (col >= 0 && col < 8) ? col + 1 : 1;
    const VictoryColours& colours = kVictoryColours[static_cast<std::size_t>(step - 1)];
    return {colours, static_cast<std::int16_t>(step == 8 ? 0 : step)};
}

CatchOutcome CatchGame::view() const {
    CatchOutcome out;
    out.score = state_.Total;
    out.victory = state_.Sum >= kCatchHitsToWin;
    // The victory display takes the progress marks away.
    out.marks = out.victory ? std::int16_t(0) : state_.Sum;
    out.place = place_;
    out.window = window_;
    return out;
}

CatchOutcome CatchGame::newGame() {
    // col is left as it is, so the colour cycle carries on into the next game.
    state_.Total = 0;
    state_.Sum = 0;
    place_ = {0, 0};
    window_ = kCatchYellow;
    return view();
}

CatchOutcome CatchGame::moveTick(const CatchSizes& sizes) {
    place_ = catchStep(place_, sizes);
    return view();
}

CatchOutcome CatchGame::colourTick() {
    const ColourStep step = colourStep(state_.col);
    state_.col = step.col;
    window_ = step.colours.window;
    CatchOutcome out = view();
    out.flash = step.colours;
    return out;
}

CatchOutcome CatchGame::hit(CatchButton button) {
    // After the win the hit is ignored, so Total is set only on the fifth hit.
    if (button == CatchButton::Other || state_.Sum >= kCatchHitsToWin)
        return view();
    state_.Sum = static_cast<std::int16_t>(state_.Sum + 1);
    const bool won = state_.Sum == kCatchHitsToWin;
    if (won)
        state_.Total = kCatchScore;
    CatchOutcome out = view();
    out.won = won;
    return out;
}

} // namespace mouse
