#pragma once
// The desktop as the windows see it: the work area (the screen rectangle not
// covered by the taskbar and docked bars) and the frame the window manager
// draws around a window, both in logical pixels. An interface, so tests can
// give any rectangle and any frame.

#include <QtCore/QMargins>
#include <QtCore/QRect>

class QWidget;

class WorkArea {
public:
    virtual ~WorkArea() = default;
    virtual QRect pixels() const = 0;
    // The frame around `window` as far as it is known; nothing until the
    // window manager has framed the shown window.
    virtual QMargins frameMargins(const QWidget& window) const = 0;
};

class ScreenWorkArea final : public WorkArea {
public:
    QRect pixels() const override; // of the primary screen
    QMargins frameMargins(const QWidget& window) const override;
};
