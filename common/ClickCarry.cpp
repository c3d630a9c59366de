#include "ClickCarry.h"

#include "CaptionLabel.h"
#include "Picture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWindow>

#include <algorithm>
#include <cstdlib>

namespace {

// One picture at a time, whichever window holds it: a carrier that sees
// another one carrying leaves the input to it.
ClickCarry* carrying = nullptr;

// The last press a carrier used, in whichever window: the second press of a
// double click belongs to it, so that a pupil who double-clicks picks a
// picture up, or drops it, once.
struct UsedPress {
    bool made = false;
    quint64 time = 0;
    QPoint place;
};
UsedPress usedPress;

bool secondOfDoubleClick(const QMouseEvent* event) {
    if (!usedPress.made || event->timestamp() < usedPress.time)
        return false;
    const QStyleHints* hints = QGuiApplication::styleHints();
    const QPoint moved = event->globalPosition().toPoint() - usedPress.place;
    return event->timestamp() - usedPress.time <=
               static_cast<quint64>(hints->mouseDoubleClickInterval()) &&
           std::max(std::abs(moved.x()), std::abs(moved.y())) <= hints->mouseDoubleClickDistance();
}

QWidget* widgetOf(QWindow* window) {
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget* top : tops)
        if (top->windowHandle() == window)
            return top;
    return nullptr;
}

// Where a held drag would land at `global`: the widget under the pointer or
// the nearest of its parents that takes drops, as Qt's drag looks for it.
QWidget* dropTargetAt(QWidget* top, QPoint global) {
    QWidget* widget = top->childAt(top->mapFromGlobal(global));
    if (widget == nullptr)
        widget = top;
    while (!widget->isWindow() && !widget->acceptDrops())
        widget = widget->parentWidget();
    return widget->acceptDrops() ? widget : nullptr;
}

QPoint globalOf(const QEvent* event) {
    return static_cast<const QMouseEvent*>(event)->globalPosition().toPoint();
}

} // namespace

ClickCarry::ClickCarry(QWidget* window) : QObject(window), window_(window) {}

ClickCarry::~ClickCarry() {
    setOn(false);
}

void ClickCarry::add(Picture* picture) {
    pictures_.append(picture);
}

void ClickCarry::setOn(bool on) {
    if (on == on_)
        return;
    on_ = on;
    // Watching the whole program's input: the dropping click may come in
    // another window, and a key goes to whichever widget has the focus.
    if (on) {
        qApp->installEventFilter(this);
    } else {
        putBack();
        swallowing_ = false;
        qApp->removeEventFilter(this);
    }
}

Picture* ClickCarry::carried() const {
    return carried_;
}

QLabel* ClickCarry::copy() const {
    return copy_;
}

void ClickCarry::putBack() {
    if (carrying == this)
        end();
}

bool ClickCarry::eventFilter(QObject* watched, QEvent* event) {
    if (carrying != nullptr && carrying != this)
        return false;
    // Mouse input is taken as it reaches a window, before the window hands it
    // to the widget under the pointer.
    const bool atWindow = watched->isWindowType();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        if (!atWindow)
            return false;
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        if (!secondOfDoubleClick(mouse) && !press(static_cast<QWindow*>(watched), globalOf(event)))
            return false;
        usedPress = {true, mouse->timestamp(), globalOf(event)};
        swallowing_ = true;
        return true;
    }
    case QEvent::MouseButtonDblClick:
        // The second press of a double click has already been used or let go.
        return atWindow && swallowing_;
    case QEvent::MouseButtonRelease:
        if (!atWindow || !swallowing_)
            return false;
        if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton)
            swallowing_ = false;
        return true;
    case QEvent::MouseMove:
        if (copy_ && atWindow)
            copy_->move(globalOf(event));
        return false;
    case QEvent::KeyPress:
        if (carrying != this || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
            return false;
        putBack();
        return true;
    case QEvent::Hide:
        if (watched == window_ || (carried_ && watched == carried_))
            putBack();
        return false;
    case QEvent::Show:
        // A box that wants an answer gets its clicks, not a carried picture.
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isModal())
            putBack();
        return false;
    default:
        return false;
    }
}

bool ClickCarry::press(QWindow* window, QPoint global) {
    if (carrying == this) {
        // Some window systems give the copy input after all: a press on it
        // is one on whatever lies under it.
        if (copy_ && window == copy_->windowHandle()) {
            copy_->hide();
            window = QGuiApplication::topLevelAt(global);
        }
        dropAt(window, global);
        return true;
    }
    if (window != window_->windowHandle())
        return false;
    auto* picture = qobject_cast<Picture*>(window_->childAt(window_->mapFromGlobal(global)));
    if (picture == nullptr || !picture->isEnabled() || !pictures_.contains(picture))
        return false;
    pickUp(picture, global);
    return true;
}

void ClickCarry::pickUp(Picture* picture, QPoint global) {
    carrying = this;
    carried_ = picture;
    // The picture stays in its place, as in a held drag, until a drop's
    // handler moves it. The copy is the picture as shown, its outline and
    // background included, so that a white flag does not vanish over a white
    // area; in a window of its own, as a held drag's picture is, so that it
    // follows the pointer into the program's other windows too.
    auto* copy =
        new QLabel(window_, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                                Qt::WindowDoesNotAcceptFocus);
    copy->setObjectName(QStringLiteral("carriedCopy"));
    copy->setAttribute(Qt::WA_TransparentForMouseEvents);
    copy->setAttribute(Qt::WA_ShowWithoutActivating);
    copy->setPixmap(picture->grab());
    copy->resize(picture->size());
    copy->move(global);
    copy->show();
    copy_ = copy;
    QGuiApplication::setOverrideCursor(Qt::ClosedHandCursor);
}

void ClickCarry::dropAt(QWindow* window, QPoint global) {
    const QPointer<Picture> source = carried_;
    end();
    QWidget* top = window != nullptr ? widgetOf(window) : nullptr;
    if (!source || top == nullptr)
        return;
    auto* target = qobject_cast<CaptionLabel*>(dropTargetAt(top, global));
    if (target == nullptr)
        return;
    const std::unique_ptr<QMimeData> mime = source->dragData();
    target->drop(source, mime.get(), target->mapFromGlobal(global));
}

void ClickCarry::end() {
    delete copy_.data();
    carried_ = nullptr;
    if (carrying == this) {
        carrying = nullptr;
        QGuiApplication::restoreOverrideCursor();
    }
}
