#pragma once
// Keeps a shown window's title bar on its screen's work area.

class QWidget;

namespace ui {

// Moves the shown top-level `window` so that its title bar and top-left
// corner lie on the work area of its screen; a window that fits stays put.
void keepTitleBarOnScreen(QWidget* window);

} // namespace ui
