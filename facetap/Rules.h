#pragma once
// The face-click game's rules: fitting the window to the work area, placing
// the face, the mark and the result text. Positions are twips held in 32 bits,
// so that no screen in use can overflow them.

#include "Units.h"

#include <QtCore/QRect>
#include <QtCore/QString>
#include <cstdint>

namespace facetap {

inline constexpr int kPlacements = 30;   // faces offered in one game
inline constexpr int kEdgeMargin = 2000; // twips kept free at the right and bottom
using units::kTwipsPerPixel;

// The window covers the work area: its outer rectangle is the area itself,
// and faces are placed within the area's width and height.
struct WindowFit {
    QRect outer;            // pixels
    std::int32_t areaW = 0; // twips
    std::int32_t areaH = 0;
};
WindowFit fitToWorkArea(const QRect& workArea);

struct FacePlace {
    std::int32_t x = 0; // twips, in the window's client area
    std::int32_t y = 0;
};
// r1 and r2 in [0, 1); the face's top-left corner stays kEdgeMargin twips
// away from the area's right and bottom edges.
FacePlace placeFace(double r1, double r2, std::int32_t areaW, std::int32_t areaH);

// The hits the result speaks of: the opening face of the first game can be
// hit too, but the result counts at most the placements offered.
int countedHits(int hits);

// The mark line of the result for a number of hits.
QString markFor(int hits);

// The whole result message, lines broken with CR LF.
QString verdictFor(int hits, const QString& mark);

} // namespace facetap
