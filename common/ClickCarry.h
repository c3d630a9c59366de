#pragma once
// Dragging without holding the button («щелчок — взять, щелчок — положить»),
// for pupils who cannot keep a button down while moving the mouse. A click on
// one of a window's pictures picks it up: a copy of it follows the pointer,
// its top-left corner at the pointer as in a held drag, and takes no clicks.
// The next click drops it through the same path as Qt's drag, the drop target
// under the pointer deciding (`CaptionLabel::drop`); a click on anything that
// is not such a target, Esc, a modal box, the window hidden, or `putBack` ends
// the carry without a drop. A double click counts as one click. The clicks it
// uses reach no widget, so a dropping click is never also a click on the
// window underneath.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QVector>

class Picture;
class QLabel;
class QWidget;
class QWindow;

class ClickCarry : public QObject {
    Q_OBJECT
public:
    // `window`, the top-level widget holding the pictures, owns the carrier.
    explicit ClickCarry(QWidget* window);
    ~ClickCarry() override;

    // A picture that a click may pick up; it keeps its own held drag for
    // when the carrier is off.
    void add(Picture* picture);

    // Off, as designed: pictures are dragged by holding the button. Turning
    // it off puts a carried picture back.
    void setOn(bool on);
    bool isOn() const { return on_; }

    // The picture being carried, and the copy that follows the pointer.
    Picture* carried() const;
    QLabel* copy() const;

    // Ends a carry with nothing dropped; nothing happens when none goes on.
    void putBack();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A press or a double click's press in `window`; true when it was used.
    bool press(QWindow* window, QPoint global);
    void pickUp(Picture* picture, QPoint global);
    void dropAt(QWindow* window, QPoint global);
    void end();

    QWidget* window_;
    QVector<QPointer<Picture>> pictures_;
    bool on_ = false;
    QPointer<Picture> carried_;
    QPointer<QLabel> copy_;
    // The buttons of a press used here are released here too.
    bool swallowing_ = false;
};
