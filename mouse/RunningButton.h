#pragma once
// A push button that reports a press of any mouse button, as the button
// exercises need: Qt's own button answers the left button only and would let
// a right press fall through to the window.

#include <QPushButton>

namespace mouse {

class RunningButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

signals:
    void mouseDown(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace mouse
