#include "ClassroomLock.h"

#include "Dialogs.h"
#include "Startup.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

const QString kLeaveText = QStringLiteral("Выйти из программы? (для учителя)");

constexpr Qt::KeyboardModifiers kChordModifiers =
    Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;

bool isChordKey(int key) {
    // With a Russian layout the same key may give Й (a letter's key code is
    // its capital's code point).
    return key == Qt::Key_Q || key == 0x0419;
}

bool isChordModifier(int key) {
    return key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Shift ||
           key == Qt::Key_AltGr || key == Qt::Key_Meta;
}

// Makes `window` a dialog of `parent`: every window manager keeps a dialog
// above its parent, a full-screen one included (Qt tells the window manager
// of the parent only for dialogs).
void makeDialogOf(QWidget* window, QWidget* parent) {
    if (window->windowType() != Qt::Dialog) {
        const bool shown = window->isVisible();
        window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
        if (shown)
            window->show();
    }
    window->winId();
    parent->winId();
    if (QWindow* handle = window->windowHandle())
        handle->setTransientParent(parent->windowHandle());
}

} // namespace

ClassroomLock::ClassroomLock(QWidget* window, const QColor& colour, Dialogs& dialogs,
                             const QString& title)
    : QObject(window), window_(window), dialogs_(dialogs), title_(title) {
    // No close box, no minimise or maximise box: the title bar only. A
    // dialog of the backdrop, so that it stays above it.
    window_->setWindowFlags(
        (window_->windowFlags() &
         ~(Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint | Qt::WindowType_Mask)) |
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    backdrop_ = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint);
    backdrop_->setObjectName(QStringLiteral("classroomBackdrop"));
    backdrop_->setWindowTitle(window_->windowTitle());
    // Its end is not the program's end.
    backdrop_->setAttribute(Qt::WA_QuitOnClose, false);
    ui::setBackground(backdrop_, colour);

    teacherHold_ = new QTimer(this);
    teacherHold_->setObjectName(QStringLiteral("teacherHold"));
    teacherHold_->setSingleShot(true);
    teacherHold_->setInterval(kHoldMs);
    connect(teacherHold_, &QTimer::timeout, this, &ClassroomLock::teacherHold_Timer);

    // Keys go to whichever window has the focus, a side window or the
    // backdrop included, so they are watched for the whole program.
    qApp->installEventFilter(this);
    if (window_->isVisible())
        showBackdrop();
}

ClassroomLock::~ClassroomLock() {
    delete backdrop_.data();
}

QWidget* ClassroomLock::backdrop() const {
    return backdrop_;
}

void ClassroomLock::keepAbove(QWidget* side) const {
    makeDialogOf(side, window_);
}

void ClassroomLock::showBackdrop() {
    if (!backdrop_)
        return;
    if (QScreen* screen = window_->screen())
        backdrop_->setGeometry(screen->geometry());
    backdrop_->showFullScreen();
    makeDialogOf(window_, backdrop_);
}

void ClassroomLock::restore() {
    if (leaving_)
        return;
    if (backdrop_ && backdrop_->isMinimized())
        backdrop_->showFullScreen();
    if (window_->isMinimized()) {
        window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
        window_->show();
        window_->raise();
        window_->activateWindow();
    }
}

void ClassroomLock::teacherHold_Timer() {
    if (leaving_ || !chordKeyDown_)
        return;
    if (dialogs_.message(window_, kLeaveText, title_, MsgButtons::YesNo, MsgIcon::Exclamation) !=
        MsgResult::Yes)
        return;
    leaving_ = true;
    if (window_->close()) {
        if (backdrop_)
            backdrop_->hide();
        // A window with a parent does not end the program by closing.
        QCoreApplication::quit();
        return;
    }
    leaving_ = false;
}

void ClassroomLock::chord(QEvent* event) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->isAutoRepeat())
        return;
    const bool press = event->type() == QEvent::KeyPress;
    if (isChordKey(key->key())) {
        // X reports some of a held key's repeats as a release and a press:
        // letting go of the letter counts only when the time is up.
        chordKeyDown_ = press && (key->modifiers() & kChordModifiers) == kChordModifiers;
        if (chordKeyDown_ && !teacherHold_->isActive())
            teacherHold_->start();
    } else if (!press || !isChordModifier(key->key())) {
        // A modifier let go of, or another key.
        teacherHold_->stop();
    }
}

bool ClassroomLock::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Close:
        if (!leaving_ && (watched == window_ || watched == backdrop_.data())) {
            event->ignore();
            return true;
        }
        break;
    case QEvent::Show:
        if (watched == window_)
            showBackdrop();
        break;
    case QEvent::WindowStateChange:
        if ((watched == window_ || watched == backdrop_.data()) &&
            static_cast<QWidget*>(watched)->isMinimized())
            QMetaObject::invokeMethod(this, &ClassroomLock::restore, Qt::QueuedConnection);
        break;
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        if (!watched->isWidgetType() && !watched->isWindowType())
            break;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Alt+F4 closes nothing, even where no window manager takes it.
        if (key->key() == Qt::Key_F4 && key->modifiers().testFlag(Qt::AltModifier))
            return true;
        if (event->type() != QEvent::ShortcutOverride)
            chord(event);
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
