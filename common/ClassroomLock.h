#pragma once
// The classroom mode of a pupil program's main window: the window stands
// centred on a full-screen backdrop of its own colour, has no close box and
// refuses every close request and Alt+F4, whatever the window manager does.
// Only the teacher leaves it: Ctrl+Alt+Shift+Q held for two seconds, then a
// confirmation.

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

class Dialogs;
class QTimer;
class QWidget;

class ClassroomLock final : public QObject {
    Q_OBJECT
public:
    // How long the teacher holds the keys.
    static constexpr int kHoldMs = 2000;

    // Locks `window` (a top-level window whose flags are already set) from
    // now on; `title` heads the confirmation.
    ClassroomLock(QWidget* window, const QColor& colour, Dialogs& dialogs, const QString& title);
    ~ClassroomLock() override;
    ClassroomLock(const ClassroomLock&) = delete;
    ClassroomLock& operator=(const ClassroomLock&) = delete;

    // The full-screen window behind the main window.
    QWidget* backdrop() const;
    // Runs while the teacher holds the keys.
    QTimer* teacherHold() const { return teacherHold_; }

    // A side window of the main window (results, help, about, a game): kept
    // above the main window, and so above the backdrop, with its close box.
    void keepAbove(QWidget* side) const;

public slots:
    // The time is up: if the keys are still held, asks, and on "Yes" closes
    // the window and ends the program.
    void teacherHold_Timer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showBackdrop();
    // Brings the window and the backdrop back from the taskbar: some window
    // managers offer to minimise whatever the window asks.
    void restore();
    void chord(QEvent* event);

    QWidget* window_;
    Dialogs& dialogs_;
    QString title_;
    QPointer<QWidget> backdrop_; // deleted with the lock
    QTimer* teacherHold_ = nullptr;
    bool chordKeyDown_ = false; // Q, with all three modifiers
    bool leaving_ = false;
};
