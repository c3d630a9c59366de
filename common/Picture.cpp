#include "Picture.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

Picture::Picture(QWidget* parent, const QString& name) : CaptionLabel(parent, name) {}

void Picture::setPicture(const QString& resourcePath, Fit fit) {
    path_ = resourcePath;
    fit_ = fit;
    shownSize_ = QSize();
    update();
}

QPixmap Picture::render(const QSize& size, qreal ratio) const {
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    if (path_.isEmpty() || size.isEmpty())
        return pixmap;
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QRectF target(QPointF(0, 0), QSizeF(size));
    if (path_.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer svg(path_);
        if (fit_ == Fit::KeepAspect) {
            QSizeF natural = svg.defaultSize();
            natural.scale(target.size(), Qt::KeepAspectRatio);
            target = QRectF(QPointF((size.width() - natural.width()) / 2.0,
                                    (size.height() - natural.height()) / 2.0),
                            natural);
        } else if (fit_ == Fit::TopLeftClip) {
            target = QRectF(QPointF(0, 0), QSizeF(svg.defaultSize()));
        }
        svg.render(&painter, target);
    } else {
        QPixmap image(path_);
        if (fit_ == Fit::TopLeftClip)
            painter.drawPixmap(0, 0, image);
        else if (fit_ == Fit::KeepAspect) {
            QPixmap scaled = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            painter.drawPixmap((size.width() - scaled.width()) / 2,
                               (size.height() - scaled.height()) / 2, scaled);
        } else
            painter.drawPixmap(target.toRect(), image);
    }
    return pixmap;
}

void Picture::setOutline(const QColor& colour) {
    outline_ = colour;
    update();
}

void Picture::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event); // background and frame
    // At the screen's own resolution, so pictures stay sharp on high-DPI
    // screens; rendered again only when the picture, the size or the
    // resolution changes, as a window flashing on a timer repaints it often.
    const qreal ratio = devicePixelRatioF();
    if (shownSize_ != size() || shownRatio_ != ratio) {
        shown_ = render(size(), ratio);
        shownSize_ = size();
        shownRatio_ = ratio;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, shown_);
    if (outline_.isValid()) {
        const int w = width(), h = height();
        for (const QRect& edge :
             {QRect(0, 0, w, 1), QRect(0, h - 1, w, 1), QRect(0, 0, 1, h), QRect(w - 1, 0, 1, h)})
            painter.fillRect(edge, outline_);
    }
}

std::unique_ptr<QMimeData> Picture::dragData() const {
    auto mime = std::make_unique<QMimeData>();
    mime->setData(QLatin1String(kControlMimeType), objectName().toUtf8());
    return mime;
}

void Picture::mousePressEvent(QMouseEvent* event) {
    if (!autoDrag_) {
        CaptionLabel::mousePressEvent(event);
        return;
    }
    event->accept();
    emit dragStarted();
    // On the heap: Qt deletes a drag itself once exec() is over.
    auto* drag = new QDrag(this);
    drag->setMimeData(dragData().release());
    drag->setPixmap(render(size()));
    // The picture travels with its top-left corner at the pointer, which is
    // where a drop puts it.
    drag->setHotSpot(QPoint(0, 0));
    drag->exec(Qt::MoveAction, Qt::MoveAction);
}
