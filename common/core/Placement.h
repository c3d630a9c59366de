#pragma once
// Where a window goes when it does not fit the desktop's work area: its
// title bar and its top-left corner stay on the screen, so that it can still
// be moved and closed; its size is left alone.

#include <QtCore/QMargins>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>

#include <algorithm>

namespace placement {

// `client` is the top-left corner of the window's client area as the desktop
// placed it, `frame` the margins of its frame (the title bar in the top one),
// `outer` its size with the frame. Returns the client area's top-left corner:
// unchanged where the whole window lies on the work area, else moved just
// far enough, and where the window is wider or taller than the work area,
// with the frame's left or top edge on the work area's.
inline QPoint keepTitleBarOnScreen(const QRect& workArea, const QMargins& frame, const QSize& outer,
                                   const QPoint& client) {
    const auto fit = [](int at, int first, int length, int room) {
        const int last = first + room - length; // the furthest the window may go
        return last < first ? first : std::clamp(at, first, last);
    };
    const QPoint corner = client - QPoint(frame.left(), frame.top());
    const QPoint placed(fit(corner.x(), workArea.left(), outer.width(), workArea.width()),
                        fit(corner.y(), workArea.top(), outer.height(), workArea.height()));
    return placed + QPoint(frame.left(), frame.top());
}

} // namespace placement
