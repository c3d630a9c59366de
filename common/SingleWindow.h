#pragma once
// Side windows that exist once: made at their first showing, destroyed by
// their close box, made anew at the next showing; showing one that is open
// brings it to the front.

#include <QPointer>
#include <QWidget>

#include <utility>

namespace ui {

// Makes the window with `make` unless it is open. Returns whether it was made.
template <class Window, class Make> bool ensureWindow(QPointer<Window>& slot, Make&& make) {
    if (!slot.isNull())
        return false;
    slot = std::forward<Make>(make)();
    slot->setAttribute(Qt::WA_DeleteOnClose);
    return true;
}

// Shows the window and brings it to the front.
inline void present(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace ui
