#pragma once
// Places the box and the mouse picture of the drag exercise apart from each
// other, at random, inside the main window.

#include <array>

namespace mouse {

struct DragPlacement {
    float boxLeft;
    float boxTop;
    float picLeft;
    float picTop;
};

struct DragSizes {
    float windowWidth; // outer size of the main window, twips
    float windowHeight;
    float boxWidth;
    float boxHeight;
    float picWidth;
    float picHeight;
};

// `r` holds four numbers uniform in [0, 1), used in this order: box left, box
// top, picture left, picture top.
DragPlacement placeBoxAndPicture(const DragSizes& s, const std::array<double, 4>& r);

} // namespace mouse
