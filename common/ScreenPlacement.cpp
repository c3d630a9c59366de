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
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    const QSize outer = window->size().grownBy(frame);
    const QPoint client = window->geometry().topLeft();
    const QPoint placed =
        placement::keepTitleBarOnScreen(screen->availableGeometry(), frame, outer, client);
    if (placed != client)
        window->move(window->pos() + (placed - client));
}

} // namespace ui
