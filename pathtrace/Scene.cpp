#include "Scene.h"

#include <QtGui/QPainter>
#include <QtGui/QPen>
#include <algorithm>
#include <cmath>

namespace pathtrace {

namespace {
using units::px;
// 96 dots per inch, the resolution the twips of the design assume.
constexpr int kDotsPerMetre = 3780;

QFont sharpFont(const QString& family, int points) {
    QFont f(family);
    f.setPointSizeF(units::points(points));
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

QPoint Scene::lineStart(int k) {
    const Segment& s = kLevel[static_cast<std::size_t>(k)].line;
    return QPoint(px(s.x1), px(s.y1));
}

QPoint Scene::lineEnd(int k) {
    const Segment& s = kLevel[static_cast<std::size_t>(k)].line;
    return QPoint(px(s.x2), px(s.y2));
}

QColor Scene::labelText(bool enabled) {
    // The greyed text stays dark enough to read on the light-yellow label.
    return enabled ? QColor(0, 0, 0) : QColor(96, 96, 96);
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

void Scene::draw(const View& view, const HelpLook& help) {
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.fillRect(image_.rect(), colourOf(palette::kBlue));

    const QRect start = units::rect(kStartLabelPlace);
    p.fillRect(start, colourOf(view.labelBackground));
    const QString text = captionText(view.caption);
    if (!text.isEmpty()) {
        p.save();
        p.setClipRect(start);
        p.setFont(startLabelFont(view.captionPoints));
        if (!view.labelEnabled) {
            // Disabled text is embossed: a light copy one pixel down and right.
            p.setPen(labelTextShadow());
            p.drawText(start.translated(units::pixels(1), units::pixels(1)), kTextFlags, text);
        }
        p.setPen(labelText(view.labelEnabled));
        p.drawText(start, kTextFlags, text);
        p.restore();
    }

    if (view.helpShown) {
        const QRect helpRect = units::rect(kHelpLabelPlace);
        p.fillRect(helpRect, help.background);
        p.save();
        p.setClipRect(helpRect);
        p.setFont(helpLabelFont());
        p.setPen(help.text);
        p.drawText(helpRect, kTextFlags, helpCaption());
        p.restore();
    }

    QPen pen(colourOf(palette::kPath), units::pixels(kLineWidthPx), Qt::SolidLine, Qt::RoundCap,
             Qt::RoundJoin);
    p.setPen(pen);
    for (int k = 0; k < kStepCount; ++k) {
        if (view.lines[static_cast<std::size_t>(k)])
            p.drawLine(lineStart(k), lineEnd(k));
    }

    for (int k = 0; k < kStepCount; ++k) {
        if (!view.dots[static_cast<std::size_t>(k)])
            continue;
        const QRect square = units::rect(kLevel[static_cast<std::size_t>(k)].dot);
        const QColor fill = colourOf(k == kGoalStep ? palette::kGreen : palette::kRed);
        for (const QRect& span : discSpans(square))
            p.fillRect(span, fill);
    }
}

QList<QRect> Scene::discSpans(const QRect& square) {
    // Every pixel whose centre lies in the circle inscribed in the square:
    // the disc touches all four sides and never leaves the square.
    QList<QRect> spans;
    const double cx = square.width() / 2.0;
    const double cy = square.height() / 2.0;
    const double rx = cx;
    const double ry = cy;
    for (int row = 0; row < square.height(); ++row) {
        const double dy = (row + 0.5 - cy) / ry;
        const double half = rx * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        // Columns whose centre x + 0.5 lies within [cx - half, cx + half].
        const int first = static_cast<int>(std::ceil(cx - half - 0.5));
        const int last = static_cast<int>(std::floor(cx + half - 0.5));
        if (last >= first)
            spans.append(QRect(square.left() + first, square.top() + row, last - first + 1, 1));
    }
    return spans;
}

} // namespace pathtrace
