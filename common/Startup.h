#pragma once

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>

class QApplication;
class QWidget;
class QMainWindow;
class QPushButton;

namespace startup {

// Russian captions for Qt's standard dialogs and font stand-ins with
// Cyrillic glyphs for the faces the windows were designed with.
void initApplication(QApplication& app);

} // namespace startup

namespace ui {

// A font of the design's family, size in points (fractions as designed).
QFont font(const QString& family, double points, bool bold = false, bool italic = false);

enum class Frame {
    Fixed,            // fixed frame, close box only
    FixedWithMinimise // fixed frame, close and minimise boxes
};

// Fixed-size top-level window whose client area is `client` logical pixels.
void setFixedWindow(QWidget* window, const QString& caption, QSize client,
                    Frame frame = Frame::Fixed);

// The same for a main window with a menu bar: the central widget gets the
// client size and the menu bar sits above it.
void setFixedMainWindow(QMainWindow* window, const QString& caption, QSize client,
                        Frame frame = Frame::Fixed);

// Sets the window's background colour, and the colour of text drawn on it
// with the palette (black unless given), so that a dark desktop theme does
// not turn that text near-white on a light background.
void setBackground(QWidget* widget, const QColor& colour, const QColor& text = Qt::black);

// A push button drawn in `face` with a raised border of `border` and black
// text, whatever the desktop's theme.
void setButtonColours(QPushButton* button, const QColor& face, const QColor& border);

} // namespace ui
