#pragma once
// Where a top-level window goes on the desktop, as pure arithmetic on
// rectangles in logical pixels. An "outer" rectangle is the window with the
// frame the window manager draws around it.

#include <QtCore/QMargins>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>

namespace placement {

// The outer top-left corner for a window whose outer rectangle is `outer`.
// A window that fits the work area is kept inside it; along an axis where it
// does not fit, it starts at the area's edge, so that its title bar and its
// top-left corner stay on the screen whatever its size.
inline QPoint keepTitleBarOnScreen(const QRect& outer, const QRect& workArea) {
    const auto axis = [](int pos, int length, int areaStart, int areaLength) {
        if (length > areaLength)
            return areaStart;
        if (pos < areaStart)
            return areaStart;
        if (pos + length > areaStart + areaLength)
            return areaStart + areaLength - length;
        return pos;
    };
    return {axis(outer.left(), outer.width(), workArea.left(), workArea.width()),
            axis(outer.top(), outer.height(), workArea.top(), workArea.height())};
}

// The outer rectangle of a window of outer size `size` centred on the work
// area, its title bar kept on the screen.
inline QRect centred(const QSize& size, const QRect& workArea) {
    QRect outer(QPoint(0, 0), size);
    outer.moveCenter(workArea.center());
    outer.moveTopLeft(keepTitleBarOnScreen(outer, workArea));
    return outer;
}

// The outer size of a window whose client area is `client`.
inline QSize outerSize(const QSize& client, const QMargins& frame) {
    return client.grownBy(frame);
}

// The client size that makes the outer rectangle exactly `outer`.
inline QSize clientSize(const QRect& outer, const QMargins& frame) {
    return outer.size().shrunkBy(frame).expandedTo(QSize(1, 1));
}

} // namespace placement
