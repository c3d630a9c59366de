/*
 * An event filter places the window each time it is shown. It places it again through a queued
 * call when a move event shows that the frame changed, or that a pinned window was moved away.
 * apply gets the outer rectangle from the Place function, sizes the client for Size::Fit, moves
 * the frame's corner there and reports the client size. keepTitleBarOnScreen and centre build the
 * two usual Place functions.
 */
#include "WindowPlacer.h"

#include "Placement.h"
#include "WorkArea.h"

#include <QEvent>
#include <QWidget>

namespace ui {

// The placer is the window's child, so it is destroyed with the window.
WindowPlacer::WindowPlacer(QWidget* window, const WorkArea& desktop, Place place, Size size,
                           Moves moves)
    : QObject(window), window_(window), desktop_(desktop), place_(std::move(place)), size_(size),
      moves_(moves) {
    window_->installEventFilter(this);
}

void WindowPlacer::apply() {
    // Cleared first, so a move caused by this placement can queue another.
    queued_ = false;
    frame_ = desktop_.frameMargins(*window_);
    outer_ = place_(frame_, desktop_.pixels());
    if (size_ == Size::Fit)
        window_->setFixedSize(placement::clientSize(outer_, frame_));
    // A window's position is that of its frame. One left where it is keeps
    // the place the desktop chose for it.
    if (window_->pos() != outer_.topLeft())
        window_->move(outer_.topLeft());
    if (placed_)
        placed_(window_->size());
}

void WindowPlacer::applyLater() {
    if (queued_)
        return;
    queued_ = true;
    // Queued so the placement runs after the move event has been handled; queued_ lets many move
    // events queue only one placement.
    QMetaObject::invokeMethod(this, &WindowPlacer::apply, Qt::QueuedConnection);
}

bool WindowPlacer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_)
        return false;
    if (event->type() == QEvent::Show) {
        retries_ = 0;
        apply();
    } else if (event->type() == QEvent::Move && window_->isVisible()) {
        if (desktop_.frameMargins(*window_) != frame_) {
            applyLater();
        } else if (moves_ == Moves::Pinned && window_->pos() != outer_.topLeft()) {
            // A window manager that insists would make this go on for ever.
            if (retries_++ < 10)
                applyLater();
        } else {
            // A move with an unchanged frame, by a Movable window or onto the pinned place, resets
            // the retry count.
            retries_ = 0;
        }
    }
    // Every event still reaches the window.
    return false;
}

WindowPlacer* keepTitleBarOnScreen(QWidget* window, const WorkArea& desktop) {
    const auto place = [window](const QMargins& frame, const QRect& workArea) {
        const QRect outer(window->pos(), window->size().grownBy(frame));
        return QRect(placement::keepTitleBarOnScreen(outer, workArea), outer.size());
    };
    return new WindowPlacer(window, desktop, place, WindowPlacer::Size::Keep,
                            WindowPlacer::Moves::Movable);
}

WindowPlacer* centre(QWidget* window, const WorkArea& desktop, WindowPlacer::Moves moves) {
    // The client size is taken once, when the placer is made; later resizes are not followed.
    const QSize client = window->size();
    const auto place = [client](const QMargins& frame, const QRect& workArea) {
        return placement::centred(placement::outerSize(client, frame), workArea);
    };
    return new WindowPlacer(window, desktop, place, WindowPlacer::Size::Keep, moves);
}

} // namespace ui
