#include "Scene.h"

#include <QtGui/QPainter>
#include <QtGui/QPen>
#include <cmath>

namespace pathtrace {

namespace {
using units::px;
// 96 dots per inch, the resolution the twips of the design assume.
constexpr int kDotsPerMetre = 3780;

QFont sharpFont(const QString& family, int points) {
    QFont f(family);
    f.setPointSize(points);
    f.setBold(true);
    f.setItalic(true);
    // Antialiased glyph edges would blend into colours the game might read.
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

constexpr int kTextFlags = Qt::AlignTop | Qt::AlignHCenter | Qt::TextWordWrap;

QColor colourOf(std::uint32_t bgr) {
    return QColor::fromRgb(::colour::rgb(bgr));
}
} // namespace

Scene::Scene() : image_(px(kClientArea.width), px(kClientArea.height), QImage::Format_RGB32) {
    image_.setDotsPerMeterX(kDotsPerMetre);
    image_.setDotsPerMeterY(kDotsPerMetre);
    image_.fill(colourOf(palette::kBlue));
}

QRect Scene::pixels(const TwipsRect& place) {
    return units::rect(place);
}

QPoint Scene::lineStart(int k) {
    const Segment& s = kLevel[static_cast<std::size_t>(k)].line;
    return QPoint(px(s.x1), px(s.y1));
}

QPoint Scene::lineEnd(int k) {
    const Segment& s = kLevel[static_cast<std::size_t>(k)].line;
    return QPoint(px(s.x2), px(s.y2));
}

QColor Scene::labelText(bool enabled) {
    return enabled ? QColor(0, 0, 0) : QColor(128, 128, 128);
}

QColor Scene::labelTextShadow() {
    return QColor(255, 255, 255);
}

QFont Scene::startLabelFont(int points) {
    return sharpFont(QStringLiteral("Times New Roman"), points);
}

QFont Scene::helpLabelFont() {
    return sharpFont(QStringLiteral("Times New Roman"), 12);
}

void Scene::draw(const PathGame& game, const HelpLook& help) {
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.fillRect(image_.rect(), colourOf(palette::kBlue));

    const QRect start = pixels(kStartLabelPlace);
    p.fillRect(start, colourOf(game.labelBackground()));
    const QString text = captionText(game.caption());
    if (!text.isEmpty()) {
        p.save();
        p.setClipRect(start);
        p.setFont(startLabelFont(game.captionPoints()));
        if (!game.labelEnabled()) {
            // Disabled text is embossed: a light copy one pixel down and right.
            p.setPen(labelTextShadow());
            p.drawText(start.translated(1, 1), kTextFlags, text);
        }
        p.setPen(labelText(game.labelEnabled()));
        p.drawText(start, kTextFlags, text);
        p.restore();
    }

    if (game.helpShown()) {
        const QRect helpRect = pixels(kHelpLabelPlace);
        p.fillRect(helpRect, help.background);
        p.save();
        p.setClipRect(helpRect);
        p.setFont(helpLabelFont());
        p.setPen(help.text);
        p.drawText(helpRect, kTextFlags, helpCaption());
        p.restore();
    }

    QPen pen(colourOf(palette::kPath), kLineWidthPx, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    for (int k = 0; k < kStepCount; ++k) {
        if (game.lineShown(k))
            p.drawLine(lineStart(k), lineEnd(k));
    }

    p.setPen(Qt::NoPen);
    for (int k = 0; k < kStepCount; ++k) {
        if (!game.dotShown(k))
            continue;
        const TwipsRect& d = kLevel[static_cast<std::size_t>(k)].dot;
        p.setBrush(colourOf(k == kGoalStep ? palette::kGreen : palette::kRed));
        p.drawEllipse(QRectF(pixels(d)));
    }
}

} // namespace pathtrace
