#pragma once
// Positions and sizes are written in twips, as the window designs give them.
// These helpers turn them into Qt's logical pixels, 15 twips to a pixel.

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <cmath>
#include <cstdint>

namespace units {

inline constexpr int kTwipsPerPixel = 15;

namespace detail {
// The size the pupil's settings ask for, per cent of the design; set once at
// start, before any window is made.
inline int scalePercent = 100;
} // namespace detail

inline void setScalePercent(int percent) {
    detail::scalePercent = percent;
}

inline int scalePercent() {
    return detail::scalePercent;
}

// Twips to logical pixels at the pupil's size, rounded to nearest (half away
// from zero): twips × size / 15.
inline int px(double twips) {
    return static_cast<int>(std::lround(twips * detail::scalePercent / 100.0 / kTwipsPerPixel));
}

// Logical pixels back to design twips (an outer size read from the screen).
inline double twips(int pixels) {
    return static_cast<double>(pixels) * kTwipsPerPixel * 100.0 / detail::scalePercent;
}

// A length the design gives in pixels (a pen, a margin, a target's least
// size) at the pupil's size, rounded as `px` rounds.
inline int pixels(int designPixels) {
    return px(static_cast<double>(designPixels) * kTwipsPerPixel);
}

// A font's designed point size at the pupil's size. Every font of the three
// programs goes through here, so text grows with the controls around it.
inline double points(double designPoints) {
    return designPoints * detail::scalePercent / 100.0;
}

// A place in a window's client area, in twips.
struct TwipsPoint {
    int x = 0;
    int y = 0;

    bool operator==(const TwipsPoint&) const = default;
};

// A control's place and size, in twips, as the designs give them.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

inline QRect rect(double left, double top, double width, double height) {
    return QRect(px(left), px(top), px(width), px(height));
}

inline QRect rect(const TwipsRect& r) {
    return rect(r.left, r.top, r.width, r.height);
}

inline QPoint point(double x, double y) {
    return QPoint(px(x), px(y));
}

inline QPoint point(const TwipsPoint& p) {
    return point(p.x, p.y);
}

inline QSize size(double width, double height) {
    return QSize(px(width), px(height));
}

} // namespace units
