#pragma once
// An image or picture box: draws a picture (SVG or bitmap from the resources)
// over an optional background, and keeps its mouse events like a label.
// With automatic dragging on, a press starts a drag of the control itself.

#include "CaptionLabel.h"

#include <QPixmap>
#include <memory>

class Picture : public CaptionLabel {
    Q_OBJECT
public:
    enum class Fit {
        Stretch,     // fill the control, as a stretched image
        KeepAspect,  // as large as fits, centred
        TopLeftClip, // natural size from the top-left corner, clipped
    };

    explicit Picture(QWidget* parent = nullptr, const QString& name = QString());

    void setPicture(const QString& resourcePath, Fit fit = Fit::Stretch);
    QString picturePath() const { return path_; }

    // Renders the picture at the given size (logical pixels), with `ratio`
    // device pixels to a logical one.
    QPixmap render(const QSize& size, qreal ratio = 1.0) const;

    // A line one pixel wide along the control's edges, over the picture.
    void setOutline(const QColor& colour);

    void setAutoDrag(bool on) { autoDrag_ = on; }
    bool autoDrag() const { return autoDrag_; }
    // What a drag of this picture carries: the program's own type, naming it.
    std::unique_ptr<QMimeData> dragData() const;

signals:
    // Emitted when an automatic drag starts, before it runs.
    void dragStarted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString path_;
    Fit fit_ = Fit::Stretch;
    bool autoDrag_ = false;
    QColor outline_;
    // The picture as last painted, and the size and resolution it was made for.
    QPixmap shown_;
    QSize shownSize_;
    qreal shownRatio_ = 0.0;
};
