#include "WorkArea.h"

#include <QGuiApplication>
#include <QScreen>

QRect ScreenWorkArea::pixels() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}
