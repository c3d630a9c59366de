#pragma once
// A label as the window designs use it: text drawn from the top edge, an
// optional opaque background and single-line border, and mouse events that
// stay with the label (a press on a visible label never reaches the window
// underneath). It can also serve as a drop target for the program's own drags.

#include <QLabel>
#include <QPointer>
#include <functional>

class QMimeData;

class CaptionLabel : public QLabel {
    Q_OBJECT
public:
    explicit CaptionLabel(QWidget* parent = nullptr, const QString& name = QString());

    // The text as the program set it, line breaks as CR LF.
    QString caption() const { return caption_; }
    void setCaption(const QString& text);

    // An opaque background; the text turns black with it unless a text colour
    // has been set.
    void setBackground(const QColor& colour);
    void setTransparent(); // no background of its own
    void setTextColour(const QColor& colour);
    void setBorder(bool singleLine);
    void setGeometryTwips(double left, double top, double width, double height);
    void moveTwips(double left, double top);

    // Accept drops of this program's controls for which `accepts` says yes.
    void setDropFilter(std::function<bool(QWidget* source)> accepts);
    // Whether a drag of `source` carrying `mime` may be dropped here.
    bool acceptsDrop(QObject* source, const QMimeData* mime) const;
    // A drop at `pos` (this label's coordinates): when accepted, `dropped` is
    // emitted from the event loop once the drag has ended, so that its
    // handler may open modal boxes. Returns whether the drop was accepted.
    bool drop(QObject* source, const QMimeData* mime, const QPoint& pos);

signals:
    void pressed(Qt::MouseButton button, Qt::MouseButtons buttons);
    void clicked(Qt::MouseButton button);
    void doubleClicked(Qt::MouseButton button);
    void dropped(QWidget* source, QPoint pos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QString caption_;
    std::function<bool(QWidget*)> dropFilter_;
    Qt::MouseButton pressButton_ = Qt::NoButton;
    bool inDoubleClick_ = false;
    QColor textColour_ = Qt::black; // of the text on a background of its own
};

// MIME type of a drag of one of the suite's own controls; the data is the
// control's object name.
inline constexpr char kControlMimeType[] = "application/x-mouse-suite-control";
