#include "CatchGame.h"

namespace mouse {

CatchPos catchStep(CatchPos pic, const CatchSizes& s) {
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

} // namespace mouse
