/*
 * Implements CaptionLabel: a plain-text, top-left aligned, word-wrapped QLabel that keeps its
 * caption as given and shows it through lines::forDisplay, with colour helpers that write into its
 * palette. The mouse handlers turn a press and release of one button inside the label into
 * clicked, and swallow the release that ends a double click. The drag handlers all check through
 * acceptsDrop, and drop defers the dropped signal to the event loop.
 */
#include "CaptionLabel.h"

#include "LineBreaks.h"
#include "Startup.h"
#include "Units.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

CaptionLabel::CaptionLabel(QWidget* parent, const QString& name) : QLabel(parent) {
    setObjectName(name);
    setAlignment(Qt::AlignTop | Qt::AlignLeft);
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    // Drawn exactly as set: no elision or interaction of its own.
    setTextInteractionFlags(Qt::NoTextInteraction);
}

void CaptionLabel::setCaption(const QString& text) {
    caption_ = text;
    // caption_ keeps the text as given while QLabel holds the display form, so caption() and
    // text() can differ; AboutWindow measures text().
    setText(lines::forDisplay(text));
}

void CaptionLabel::setBackground(const QColor& colour) {
    // A fixed background takes a fixed text colour with it, black unless one
    // is given: a dark desktop theme must not put near-white text on it.
    ui::setBackground(this, colour, textColour_);
}

void CaptionLabel::setTransparent() {
    setAutoFillBackground(false);
}

void CaptionLabel::setTextColour(const QColor& colour) {
    textColour_ = colour;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, colour);
    pal.setColor(QPalette::Text, colour);
    setPalette(pal);
}

void CaptionLabel::setBorder(bool singleLine) {
    if (singleLine) {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(units::pixels(1));
    } else {
        setFrameStyle(QFrame::NoFrame);
    }
}

void CaptionLabel::setGeometryTwips(double left, double top, double width, double height) {
    setGeometry(units::rect(left, top, width, height));
}

void CaptionLabel::moveTwips(double left, double top) {
    move(units::point(left, top));
}

void CaptionLabel::setDropFilter(std::function<bool(QWidget*)> accepts) {
    dropFilter_ = std::move(accepts);
    // An empty filter also switches drops off.
    setAcceptDrops(static_cast<bool>(dropFilter_));
}

void CaptionLabel::mousePressEvent(QMouseEvent* event) {
    // The button is remembered so that only the release of that same button can make a click; a
    // press of another button replaces it.
    pressButton_ = event->button();
    event->accept();
    emit pressed(event->button(), event->buttons());
}

void CaptionLabel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    const bool second = inDoubleClick_;
    // The flag is cleared on every release, so the release that ends a double click is swallowed
    // and the next ordinary press and release click again.
    inDoubleClick_ = false;
    if (second || event->button() != pressButton_)
        return;
    pressButton_ = Qt::NoButton;
    // A release outside the label, for example at (-3, 5) after a press at (5, 5), emits nothing.
    if (rect().contains(event->position().toPoint()))
        emit clicked(event->button());
}

void CaptionLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is a double click only, as on the
    // desktop the lessons were designed for: no second press, no click.
    event->accept();
    inDoubleClick_ = true;
    pressButton_ = Qt::NoButton;
    emit doubleClicked(event->button());
}

bool CaptionLabel::acceptsDrop(QObject* source, const QMimeData* mime) const {
    // A drop needs a filter, mime data of kControlMimeType, and a QWidget source that the filter
    // accepts; a drag with no source object is refused.
    if (!dropFilter_ || mime == nullptr || !mime->hasFormat(QLatin1String(kControlMimeType)))
        return false;
    auto* widget = qobject_cast<QWidget*>(source);
    return widget != nullptr && dropFilter_(widget);
}

bool CaptionLabel::drop(QObject* source, const QMimeData* mime, const QPoint& pos) {
    if (!acceptsDrop(source, mime))
        return false;
    // The QPointer means that, if the source widget is destroyed before the queued call runs,
    // dropped is not emitted; pos is copied into the call.
    QPointer<QWidget> widget = qobject_cast<QWidget*>(source);
    QMetaObject::invokeMethod(
        this,
        [this, widget, pos] {
            if (widget)
                emit dropped(widget, pos);
        },
        Qt::QueuedConnection);
    return true;
}

void CaptionLabel::dragEnterEvent(QDragEnterEvent* event) {
    if (acceptsDrop(event->source(), event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CaptionLabel::dragMoveEvent(QDragMoveEvent* event) {
    if (acceptsDrop(event->source(), event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CaptionLabel::dropEvent(QDropEvent* event) {
    if (drop(event->source(), event->mimeData(), event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}
