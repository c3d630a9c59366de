#pragma once
// Colours come as 0x00BBGGRR: red in the low byte, blue in the third.

#include <QtGui/QColor>
#include <cstdint>

namespace colors {

inline QColor bgr(std::uint32_t value) {
    return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                  static_cast<int>((value >> 16) & 0xFFu));
}

// The desktop's title-bar text colour and highlighted-text colour; both are
// white on a standard desktop, and the windows are designed around that.
inline QColor titleBarText() {
    return QColor(255, 255, 255);
}
inline QColor highlightedText() {
    return QColor(255, 255, 255);
}

} // namespace colors
