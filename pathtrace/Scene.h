#pragma once
// The picture of the game window: drawn without antialiasing at logical
// pixels, so that every pixel has exactly one of the colours the game
// draws. The window shows this picture as it is and the movement test reads
// its pixels, so the test sees exactly what the pupil sees.

#include "PathGame.h"

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QImage>

namespace pathtrace {

// The colours the help label is drawn with, the desktop's label colours.
struct HelpLook {
    QColor background;
    QColor text;
};

class Scene {
public:
    Scene();

    // Draws everything the view shows, in the window's drawing order: the
    // labels, then the visible lines, then the visible dots and the goal.
    void draw(const View& view, const HelpLook& help);

    const QImage& image() const { return image_; }

    // The colour shown at a point of the client area; a point outside it
    // gives 0, which means nothing to the game. Allocates nothing.
    QRgb colourAt(QPoint p) const {
        if (static_cast<unsigned>(p.x()) >= static_cast<unsigned>(image_.width()) ||
            static_cast<unsigned>(p.y()) >= static_cast<unsigned>(image_.height()))
            return 0;
        return reinterpret_cast<const QRgb*>(image_.constScanLine(p.y()))[p.x()];
    }

    // The rows of a filled circle whose bounding box is exactly `square`.
    static QList<QRect> discSpans(const QRect& square);
    static QPoint lineStart(int k);
    static QPoint lineEnd(int k);
    // The start label's text, greyed while the label is disabled; none of
    // these is a colour the game reacts to.
    static QColor labelText(bool enabled);
    static QColor labelTextShadow();

    static QFont startLabelFont(int points);
    static QFont helpLabelFont();

private:
    QImage image_;
};

} // namespace pathtrace
