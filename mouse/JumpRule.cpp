/*
 * Picks a running target's next place, pulling any coordinate that leaves the window back to its
 * middle.
 */
#include "JumpRule.h"

namespace mouse {

TargetPlace jumpTarget(TargetPlace from, double r1, double r2, float outerWidth,
                       float outerHeight) {
    TargetPlace to = from;
    // Example: r1 = 0.5 from left 3000 gives 2250.
    to.left = from.left + 500.0f * static_cast<float>(r1) - 1000.0f;
    to.top = from.top + 500.0f * static_cast<float>(r2) - 1000.0f;
    if (to.left < 0.0f || to.left > outerWidth)
        to.left = outerWidth / 2.0f;
    if (to.top < 0.0f || to.top > outerHeight)
        to.top = outerHeight / 2.0f;
    return to;
}

} // namespace mouse
