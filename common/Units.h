#pragma once
// Positions and sizes are written in twips, as the window designs give them;
// colours as 0x00BBGGRR values. These helpers turn both into Qt's terms.

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <cmath>
#include <cstdint>

namespace units {

inline constexpr int kTwipsPerPixel = 15;

// Twips to logical pixels, rounded to nearest (half away from zero).
inline int px(double twips) {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

inline double twips(int pixels) {
    return static_cast<double>(pixels) * kTwipsPerPixel;
}

inline QRect rect(double left, double top, double width, double height) {
    return QRect(px(left), px(top), px(width), px(height));
}

inline QPoint point(double x, double y) {
    return QPoint(px(x), px(y));
}

inline QSize size(double width, double height) {
    return QSize(px(width), px(height));
}

} // namespace units
