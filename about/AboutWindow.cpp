/*
 * Builds the about window from an AboutVariant: it converts the twips rectangles to pixels,
 * creates the picture and caption labels, makes some of them links, and then moves the link labels
 * to follow the text as this desktop's font actually wraps it. lineRects repeats the label's
 * wrapping with QTextLayout to find where given characters land. placeOverWords and placeAfterText
 * place a link from those rectangles, or at the design rectangle when the match is not on exactly
 * one line. keepBelow then pushes the Label4/Label6 row down if Label7 ended up over it. Clicks
 * open links through links::OpenLink with the browser held in the program's AboutState, and
 * showOnce and unload manage the single window held in a QPointer.
 */
#include "AboutWindow.h"

#include "CaptionLabel.h"
#include "Colour.h"
#include "Credits.h"
#include "Picture.h"
#include "SingleWindow.h"
#include "Startup.h"
#include "Units.h"
#include "WindowPlacer.h"
#include "WorkArea.h"

#include <QIcon>
#include <QTextLayout>

namespace {

// The lines a word-wrapped label draws its text in, laid out as QLabel does.
QList<QRectF> lineRects(const CaptionLabel* label, const QString& text, int from, int length,
                        bool* oneLine) {
    // The layout uses the label's font and contents width with word wrap, and adds the font's
    // leading before each line, so the line positions match the label's own drawing. Each line
    // clips the range [from, from + length) to its own text. A zero length at a line's end still
    // counts and gives a zero-width rectangle at the caret. For example, with a 100-character
    // text, from = 100 and length 0 match only the last line.
    QTextLayout layout(text, label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const qreal width = label->contentsRect().width();
    // Leading can be negative; clamping it to zero keeps lines from overlapping.
    const qreal leading = qMax(0, label->fontMetrics().leading());
    qreal y = 0;
    QList<QRectF> found;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        y += leading;
        line.setPosition(QPointF(0, y));
        y += line.height();
        const int lineStart = line.textStart();
        const int lineEnd = lineStart + line.textLength();
        const int a = qMax(from, lineStart);
        const int b = qMin(from + length, lineEnd);
        if (a < b || (length == 0 && from == lineEnd)) {
            const qreal x1 = line.cursorToX(a);
            const qreal x2 = line.cursorToX(b);
            found.append(QRectF(x1, line.y(), x2 - x1, line.height()));
        }
    }
    layout.endLayout();
    *oneLine = found.size() == 1;
    return found;
}

} // namespace

QColor AboutWindow::background() {
    return QColor(240, 240, 240);
}
QColor AboutWindow::textColour() {
    return QColor(0, 0, 0);
}
QColor AboutWindow::linkColour() {
    return colour::bgr(0x00FF0000);
}

AboutWindow::AboutWindow(const AboutVariant& variant, AboutServices services)
    : services_(services) {
    setObjectName(QStringLiteral("about"));
    setFont(ui::font(QStringLiteral("MS Sans Serif"), 8));
    ui::setFixedWindow(this, QString::fromUtf8(credits::kAuthor),
                       units::size(variant.clientWidth, variant.clientHeight));
    ui::setBackground(this, background());
    QPalette text = palette();
    text.setColor(QPalette::WindowText, textColour());
    setPalette(text);
    // A dialog frame that stays out of the taskbar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(variant.iconPath));

    Picture2 = new Picture(this, QStringLiteral("Picture2"));
    Picture2->setGeometry(units::rect(variant.picture2));
    Picture2->setPicture(QString::fromUtf8(credits::kPortrait), Picture::Fit::KeepAspect);
    const credits::Addresses& addresses = services_.state.addresses;
    makeLink(Picture2, addresses.messenger, QString::fromUtf8(credits::kMessengerToolTip));

    // The paragraphs are made before the links placed on or after them, because placeOverWords and
    // placeAfterText read the paragraphs' text and geometry; keepBelow runs last, once both rows
    // are placed.
    Label1 = makeLabel(QStringLiteral("Label1"), variant.label1, variant.label1Caption);
    Label2 = makeLabel(QStringLiteral("Label2"), variant.label2, variant.label2Caption);
    Label5 = makeLabel(QStringLiteral("Label5"), variant.label5, abouttext::kFeedback);
    Label4 = makeLabel(QStringLiteral("Label4"), variant.label4, variant.label4Caption);

    if (variant.label3) {
        Label3 = makeLabel(QStringLiteral("Label3"), *variant.label3, abouttext::kEarlierLabel);
        makeLink(Label3, addresses.earlierProgram, abouttext::kEarlierTip);
        // Opaque, so it hides the same words of the paragraph beneath it.
        Label3->setBackground(background());
        Label3->setWordWrap(false);
        placeOverWords(Label3, Label1, abouttext::kEarlierLabel, *variant.label3);
    }

    Label7 = makeLabel(QStringLiteral("Label7"), variant.label7, addresses.email);
    makeLink(Label7, addresses.mailAddress(), abouttext::kEmailTip);
    placeAfterText(Label7, Label5, variant.label7);

    Label6 = makeLabel(QStringLiteral("Label6"), variant.label6, addresses.siteCaption());
    makeLink(Label6, addresses.site, abouttext::kSiteTip);
    placeAfterText(Label6, Label4, variant.label6);
    // When Label6 shares Label4's row, Label4 is cut off where Label6 begins so the two boxes do
    // not overlap. Label4 only ever shrinks here. In facetap's design, Label4 ends at 2670 + 1065
    // = 3735 twips, past Label6's 3690.
    if (Label6->y() == Label4->y())
        Label4->resize(qMin(Label4->width(), Label6->x() - Label4->x()), Label4->height());
    keepBelow(Label7, {Label4, Label6});
}

CaptionLabel* AboutWindow::makeLabel(const QString& name, const TwipsRect& place,
                                     const QString& caption) {
    auto* label = new CaptionLabel(this, name);
    label->setGeometry(units::rect(place));
    label->setCaption(caption);
    label->setTransparent();
    return label;
}

// An address the build was not given makes no link: the label stays where it
// is, in the card's text colour, with no hand cursor, no tip and no click.
void AboutWindow::makeLink(CaptionLabel* label, const QString& address, const QString& toolTip) {
    // Word wrap is turned off so that a link never breaks over two lines.
    label->setWordWrap(false);
    if (address.isEmpty()) {
        label->setTextColour(textColour());
        return;
    }
    label->setTextColour(linkColour());
    label->setCursor(Qt::PointingHandCursor);
    label->setToolTip(toolTip);
    // The address is captured by value, so the handler does not depend on the caller's string.
    // Only left clicks open it, and the browser lives in services_.state, so it survives this
    // window.
    connect(label, &CaptionLabel::clicked, this, [this, address](Qt::MouseButton button) {
        if (button == Qt::LeftButton)
            links::OpenLink(address, services_.state.Browser, services_.browsers);
    });
}

// The design lays the link over the paragraph's own words; the words fall
// where this desktop's font wraps them, so the link follows them there.
void AboutWindow::placeOverWords(CaptionLabel* link, const CaptionLabel* paragraph,
                                 const QString& words, const TwipsRect& fallback) {
    const QString text = paragraph->text();
    // Only the first occurrence of the words is used. If they are absent (at < 0), rects stays
    // empty, oneLine stays false, and the fallback is used; the same happens when the words wrap
    // across lines.
    const int at = static_cast<int>(text.indexOf(words));
    bool oneLine = false;
    const QList<QRectF> rects =
        at >= 0 ? lineRects(paragraph, text, at, static_cast<int>(words.size()), &oneLine)
                : QList<QRectF>();
    if (!oneLine) {
        link->setGeometry(units::rect(fallback));
        return;
    }
    // The layout works in the paragraph's contents coordinates, so the rectangle is shifted by the
    // paragraph's position plus its contents margin into window coordinates. The width comes from
    // the link's own font, plus one pixel, rather than from the paragraph's glyphs.
    const QRect r = rects.first().toAlignedRect().translated(paragraph->geometry().topLeft() +
                                                             paragraph->contentsRect().topLeft());
    link->setGeometry(r.left(), r.top(), link->fontMetrics().horizontalAdvance(words) + 1,
                      r.height());
}

// The address completes the sentence before it: it goes on after the
// paragraph's last word when there is room on that line, else it starts the
// next line.
void AboutWindow::placeAfterText(CaptionLabel* link, const CaptionLabel* paragraph,
                                 const TwipsRect& fallback) {
    const QString text = paragraph->text();
    bool oneLine = false;
    const QList<QRectF> rects =
        lineRects(paragraph, text, static_cast<int>(text.size()), 0, &oneLine);
    const QRect design = units::rect(fallback);
    // The link is never narrower than its design box nor than its own text plus two pixels, and
    // never shorter than one font line.
    const int width = qMax(design.width(), link->fontMetrics().horizontalAdvance(link->text()) + 2);
    const int height = qMax(design.height(), link->fontMetrics().height());
    if (!oneLine) {
        link->setGeometry(design.left(), design.top(), qMin(width, this->width() - design.left()),
                          height);
        return;
    }
    const QPoint origin = paragraph->geometry().topLeft() + paragraph->contentsRect().topLeft();
    // No extra gap is added when the paragraph already ends with a space.
    const int space = text.endsWith(QLatin1Char(' '))
                          ? 0
                          : link->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    const QRectF last = rects.first();
    const int left = origin.x() + qCeil(last.right()) + space;
    // Example: with a 500 px window, origin x 136, last line ending at 300, a 3 px space and a
    // width of 110, left is 439, and 439 + 110 = 549 > 498, so the link starts the next line at x
    // 136.
    if (left + width <= this->width() - 2)
        link->setGeometry(left, origin.y() + qRound(last.top()), width, height);
    else
        link->setGeometry(origin.x(), origin.y() + qCeil(last.bottom()),
                          qMin(width, this->width() - origin.x()), height);
}

// Moves the line of Label4 and Label6 below the e-mail address when the
// address had to take a line of its own.
void AboutWindow::keepBelow(const CaptionLabel* above, std::initializer_list<CaptionLabel*> row) {
    int shift = 0;
    // QRect::bottom is inclusive, hence the + 1. For example, if Label7's bottom is 180 and
    // Label4's top is 170, the shift is 11 and Label4's new top is 181; the largest shift over the
    // row wins.
    for (const CaptionLabel* label : row)
        if (above->geometry().intersects(label->geometry()))
            shift = qMax(shift, above->geometry().bottom() + 1 - label->y());
    if (shift == 0)
        return;
    // Every label in the row moves by the same shift so they stay aligned, and each height is cut
    // to end at the window's bottom.
    for (CaptionLabel* label : row) {
        const int top = label->y() + shift;
        label->setGeometry(label->x(), top, label->width(), qMin(label->height(), height() - top));
    }
}

AboutWindow* AboutWindow::showOnce(QPointer<AboutWindow>& window, const AboutVariant& variant,
                                   AboutServices services) {
    if (ui::ensureWindow(window, [&] { return new AboutWindow(variant, services); })) {
        // Centred when loaded, and again once the frame is known; the user may
        // move it afterwards.
        ui::centre(window, services.workArea, ui::WindowPlacer::Moves::Movable);
    }
    ui::present(window);
    return window;
}

void AboutWindow::unload(QPointer<AboutWindow>& window) {
    // A null QPointer makes this a no-op when no window exists or it has been destroyed.
    if (window)
        window->close();
}
