#pragma once
// Colours come as 0x00BBGGRR: red in the low byte, blue in the third.

#include <QtGui/QColor>
#include <QtGui/QRgb>
#include <cstdint>

namespace colour {

// The same colour as an opaque QRgb (0xAARRGGBB).
constexpr QRgb rgb(std::uint32_t bgr) {
    return 0xFF000000u | ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}

inline QColor bgr(std::uint32_t value) {
    return QColor::fromRgb(rgb(value));
}

// The desktop's title-bar text colour and highlighted-text colour; both are
// white on a standard desktop, and the windows are designed around that.
inline QColor titleBarText() {
    return QColor(255, 255, 255);
}
inline QColor highlightedText() {
    return QColor(255, 255, 255);
}

} // namespace colour
