/*
 * Computes random positions for the drag exercise's box and picture from four numbers in [0, 1).
 */
#include "DragPlacement.h"

#include <cmath>

namespace mouse {

DragPlacement placeBoxAndPicture(const DragSizes& s, const std::array<double, 4>& r) {
    const float W = s.windowWidth, H = s.windowHeight;
    const float bw = s.boxWidth, bh = s.boxHeight, pw = s.picWidth, ph = s.picHeight;
    auto scaled = [](double random, float range) {
        return std::floor(static_cast<float>(random) * range);
    };

    DragPlacement p{};
    // For a 10000-wide window, 1000-wide box and 2000-wide picture, r[0] = 0.5 gives floor(0.5 *
    // 5700) + 1000 = 3850; r[2] = 0.5 then puts the picture at 3850 + 1000 + 2075 = 6925.
    p.boxLeft = scaled(r[0], W - 2 * bw - pw - 300) + bw;
    p.boxTop = scaled(r[1], H - 2 * bh - ph - 300) + bh;
    p.picLeft = p.boxLeft + bw + scaled(r[2], W - p.boxLeft - 2 * bw);
    p.picTop = p.boxTop + bh + scaled(r[3], H - p.boxTop - 2 * bh);

    // Keep the picture out of the box's columns and rows, each on its own.
    if (p.picLeft + pw > p.boxLeft && p.picLeft < p.boxLeft + bw)
        p.picLeft = p.picLeft - bw - pw;
    if (p.picTop + ph > p.boxTop && p.picTop < p.boxTop + bh)
        p.picTop = p.picTop - bh - ph;
    return p;
}

} // namespace mouse
