#pragma once
// Where a test clicks the trainer's own surface: a point that no control
// covers, as a pupil's click beside everything lands.

#include "Form1.h"

#include <QPoint>
#include <QWidget>
#include <QtGlobal>

// A point of the main window's free surface, in the window's coordinates.
inline QPoint freeSurfacePoint(const mouse::Form1& form) {
    QWidget* surface = form.surface();
    for (int y = surface->height() - 5; y > 0; y -= 7)
        for (int x = 5; x < surface->width(); x += 7)
            if (surface->childAt(x, y) == nullptr)
                return surface->mapTo(&form, QPoint(x, y));
    qFatal("no free point on the window");
}
