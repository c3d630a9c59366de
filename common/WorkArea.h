#pragma once
// The desktop's work area: the screen rectangle not covered by the taskbar
// and docked bars, in logical pixels. An interface, so tests can give any
// rectangle.

#include <QtCore/QRect>

class WorkArea {
public:
    virtual ~WorkArea() = default;
    virtual QRect pixels() const = 0;
};

class ScreenWorkArea final : public WorkArea {
public:
    QRect pixels() const override; // of the primary screen
};
