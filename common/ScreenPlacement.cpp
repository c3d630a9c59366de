/*
 * Places a shown window by its outer rectangle, frame included, then shifts the widget by whatever
 * offset that placement asks for.
 */
#include "ScreenPlacement.h"

#include "Placement.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace ui {

void keepTitleBarOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (screen == nullptr)
        return;
    const QWindow* handle = window->windowHandle();
    // Without a native window the frame counts as zero, so only the client rectangle is placed.
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    const QRect outer = window->geometry().marginsAdded(frame);
    const QPoint placed = placement::keepTitleBarOnScreen(outer, screen->availableGeometry());
    if (placed != outer.topLeft())
        window->move(window->pos() + (placed - outer.topLeft()));
}

} // namespace ui
