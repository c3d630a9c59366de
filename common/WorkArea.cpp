/*
 * Gives the primary screen's available geometry and the native window's frame margins, with a
 * fallback when either is missing.
 */
#include "WorkArea.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

QRect ScreenWorkArea::pixels() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without any screen an 800 × 600 area is assumed.
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

QMargins ScreenWorkArea::frameMargins(const QWidget& window) const {
    const QWindow* handle = window.windowHandle();
    return handle != nullptr ? handle->frameMargins() : QMargins();
}
