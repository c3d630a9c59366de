/*
 * Sets up translations and fonts and picks the pupils' size. The first applySize records a
 * ceiling, the largest listed size at which the main window's design fits the work area, and later
 * calls stay within it. setSize rescales the units and the application's font from the desktop's
 * original font. The ui helpers give windows fixed frames, palettes and button style sheets.
 */
#include "Startup.h"

#include "Fonts.h"
#include "PupilSettings.h"
#include "Units.h"
#include "WorkArea.h"

#include <QApplication>
#include <QLayout>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QPushButton>
#include <QTranslator>

#include <cmath>
#include <cstdio>
#include <optional>

namespace startup {

void initApplication(QApplication& app) {
    fonts::insertSubstitutions();

    auto* translator = new QTranslator(&app);
    // The Russian qtbase catalogue is looked up in Qt's translations folder; when it is missing,
    // the translator is deleted and dialogs keep Qt's own texts.
    if (translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        delete translator;
}

QSize designOuter(QSize clientTwips, bool menuBar) {
    return pupilsettings::designOuter(clientTwips, menuBar);
}

namespace {
// What fitted the work area at start; a pupil's own size stays within it.
int sizeCeiling = pupilsettings::kSizes.back();
// The desktop's font before any size changed it: each size scales this one,
// so going back to 100 % gives it back exactly.
std::optional<QFont> desktopFont;

void setSize(int percent) {
    units::setScalePercent(percent);
    // At the design's size the desktop's fonts stay untouched, class fonts of
    // its theme included, unless a size changed them before.
    if (!desktopFont && percent == 100)
        return;
    if (!desktopFont)
        desktopFont = QApplication::font();
    QFont f = *desktopFont;
    // A font set in pixels reports no point size, so its pixel size is scaled instead.
    if (f.pointSizeF() > 0)
        f.setPointSizeF(units::points(f.pointSizeF()));
    else
        f.setPixelSize(units::pixels(f.pixelSize()));
    QApplication::setFont(f);
}
} // namespace

int applySize(int wanted, QSize designOuterTwips, const WorkArea& area) {
    // The design's twips become pixels rounded to nearest: 9000 × 6750 twips is 600 × 450 pixels.
    const QSize designPixels(
        static_cast<int>(std::lround(designOuterTwips.width() / double(units::kTwipsPerPixel))),
        static_cast<int>(std::lround(designOuterTwips.height() / double(units::kTwipsPerPixel))));
    // Each call of this form replaces the ceiling that later calls of applySize(int) keep to.
    sizeCeiling = pupilsettings::fittingSize(pupilsettings::kSizes.back(), designPixels,
                                             area.pixels().size());
    return applySize(wanted);
}

int applySize(int wanted) {
    // Keeps the last listed size that is at most both the wanted size and the ceiling, else the
    // first listed one. With listed sizes 100, 125 and 150, a wanted 140 and a ceiling of 125 give
    // 125.
    int size = pupilsettings::kSizes.front();
    for (const int listed : pupilsettings::kSizes) {
        if (listed <= wanted && listed <= sizeCeiling)
            size = listed;
    }
    // Told once, not again at each pupil who asks for the same.
    if (size != wanted && size != units::scalePercent())
        std::fprintf(stderr, "size=%d: the window does not fit the screen, %d is used\n", wanted,
                     size);
    setSize(size);
    return size;
}

} // namespace startup

namespace ui {

QFont font(const QString& family, double points, bool bold, bool italic) {
    QFont f(family);
    f.setPointSizeF(units::points(points));
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

namespace {
// CustomizeWindowHint leaves only the hints named here: a title and a close box, no maximise box,
// and a minimise box only for FixedWithMinimise.
Qt::WindowFlags frameFlags(Frame frame) {
    Qt::WindowFlags flags =
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (frame == Frame::FixedWithMinimise)
        flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}
} // namespace

void setFixedWindow(QWidget* window, const QString& caption, QSize client, Frame frame) {
    window->setWindowFlags(frameFlags(frame));
    window->setWindowTitle(caption);
    window->setFixedSize(client);
}

void setFixedMainWindow(QMainWindow* window, const QString& caption, QSize client, Frame frame) {
    window->setWindowFlags(frameFlags(frame));
    window->setWindowTitle(caption);
    if (QWidget* central = window->centralWidget())
        central->setFixedSize(client);
    // With SetFixedSize the main window takes its layout's size, which is the central widget's
    // fixed size plus the menu bar, and cannot be resized.
    window->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void setBackground(QWidget* widget, const QColor& colour, const QColor& text) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, colour);
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::Text, text);
    widget->setPalette(pal);
    // Without auto-fill the palette's Window colour would not be painted behind the widget.
    widget->setAutoFillBackground(true);
}

} // namespace ui

namespace ui {

void setButtonColours(QPushButton* button, const QColor& face, const QColor& border) {
    // The second arg fills %3 with the border width after the colour names take %1 and %2.
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: black; "
                                         "border: %3px outset %2; padding: 0; }"
                                         "QPushButton:pressed { border-style: inset; }")
                              .arg(face.name(), border.name())
                              .arg(units::pixels(2)));
}

} // namespace ui
