#pragma once
namespace mouse {

// Where a running target (the button of the button exercises, the square of
// the double-click exercise) goes after a hit.

struct TargetPlace {
    float left;
    float top;
};

// r1 and r2 are uniform in [0, 1); outer sizes are the main window's with its
// frame, title and menu bars, all in twips. Each hit moves the target up and
// to the left by 500 to 1000 twips; a coordinate that leaves the window comes
// back at half the window's size in that direction.
TargetPlace jumpTarget(TargetPlace from, double r1, double r2, float outerWidth, float outerHeight);

} // namespace mouse
