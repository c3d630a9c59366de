#include "Startup.h"

#include "Fonts.h"

#include <QApplication>
#include <QLayout>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QPushButton>
#include <QTranslator>

namespace startup {

void initApplication(QApplication& app) {
    fonts::insertSubstitutions();

    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace startup

namespace ui {

QFont font(const QString& family, double points, bool bold, bool italic) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

namespace {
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
    window->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void setBackground(QWidget* widget, const QColor& colour, const QColor& text) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, colour);
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::Text, text);
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

} // namespace ui

namespace ui {

void setButtonColours(QPushButton* button, const QColor& face, const QColor& border) {
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: black; "
                                         "border: 2px outset %2; padding: 0; }"
                                         "QPushButton:pressed { border-style: inset; }")
                              .arg(face.name(), border.name()));
}

} // namespace ui
