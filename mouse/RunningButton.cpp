#include "RunningButton.h"

#include <QMouseEvent>

namespace mouse {

void RunningButton::mousePressEvent(QMouseEvent* event) {
    // The handler may jump or hide the button and open a message box, so the
    // button keeps no pressed state of its own.
    event->accept();
    emit mouseDown(event->button());
}

void RunningButton::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

} // namespace mouse
