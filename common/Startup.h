#pragma once

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>

class QApplication;
class QWidget;
class QMainWindow;
class QPushButton;
class WorkArea;

namespace startup {

// Russian captions for Qt's standard dialogs and font stand-ins with
// Cyrillic glyphs for the faces the windows were designed with.
void initApplication(QApplication& app);

// The outer size, in twips, of a designed window whose client area is
// `clientTwips`: the design's borders and title bar around it, and a menu bar
// above it for a window that has one.
QSize designOuter(QSize clientTwips, bool menuBar);

// The pupils' size (per cent) for every window made from now on: `wanted`,
// or the largest listed size under it at which the program's main window,
// `designOuterTwips` at 100 %, fits the work area. The application's font,
// which message boxes and menus use, grows with it. Returns the size used.
// Called by each program's main before its first window.
int applySize(int wanted, QSize designOuterTwips, const WorkArea& area);
// The same once the pupil is known, within what fitted the work area at the
// last call above (any listed size when there was none).
int applySize(int wanted);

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
