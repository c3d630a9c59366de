/*
 * Builds the results window and fills it: the constructor makes eight header captions and, under
 * each, ten `ResultCell`s, placing them in twips from `kColumns` and the row constants. `showRow`
 * then writes one row's eight texts through `columns()`. A `ResultCell` paints its text on one
 * line, cut with "…" to the cell's width, and offers the whole text as a tooltip only when it was
 * cut.
 */
#include "FRes.h"

#include "Colour.h"
#include "Startup.h"
#include "Units.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace mouse {

namespace {

// A column's header object name and caption, its left edge and width in twips, and how its cells
// align their text.
struct Column {
    const char* name;
    const char* caption;
    int left;
    int width;
    Qt::Alignment cellAlignment;
};

// Listed in screen order: index c here must match `headers[c]` and `columns()[c]` in the
// constructor, or captions and cells land in the wrong column.
const Column kColumns[8] = {
    {"lblFIO", "Имя", 120, 1932, Qt::AlignHCenter},
    {"lblLeft", "Левая", 2280, 612, Qt::AlignHCenter},
    {"lblRight", "Правая", 3000, 612, Qt::AlignHCenter},
    {"lblDouble", "Двойной", 3720, 612, Qt::AlignLeft},
    {"lblMove", "Движ", 4440, 612, Qt::AlignLeft},
    {"lblGame1", "Игра 1", 5160, 612, Qt::AlignLeft},
    {"lblGame2", "Игра 2", 5880, 612, Qt::AlignLeft},
    {"lblTotal", "Итог", 6840, 612, Qt::AlignLeft},
};

constexpr int kHeaderTop = 120;
constexpr int kRowHeight = 252;
constexpr int kFirstRowTop = 480;
// Row i's top is kFirstRowTop + kRowPitch * i; row 9, for example, starts at 480 + 3240 = 3720
// twips. The pitch exceeds the height of 252, which leaves a 108-twip gap between rows.
constexpr int kRowPitch = 360;

} // namespace

// Newlines become spaces because the cell is painted as a single line, so the elided text and the
// painted text are the same string.
QString ResultCell::shownText() const {
    QString line = text();
    line.replace(u'\n', u' ');
    return fontMetrics().elidedText(line, Qt::ElideRight, contentsRect().width());
}

bool ResultCell::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // The tooltip appears only when the shown text differs from the full text, that is, when
        // it was elided. Returning true consumes the event, so the base class never handles the
        // tooltip itself.
        if (shownText() != text())
            QToolTip::showText(help->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return CaptionLabel::event(event);
}

void ResultCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    // `TextSingleLine` matches the flattening in `shownText`, so what is painted is exactly the
    // elided string.
    painter.drawText(contentsRect(), static_cast<int>(alignment()) | Qt::TextSingleLine,
                     shownText());
}

FRes::FRes(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FRes"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The designed desktop's default dialog font, which fits the low cells.
    setFont(ui::font(QStringLiteral("MS Sans Serif"), 8.0));
    ui::setFixedWindow(this, QStringLiteral("Результаты"), units::size(7668, 4176));
    ui::setBackground(this, colour::bgr(0x0080FF80));

    const QFont headerFont = ui::font(QStringLiteral("MS Sans Serif"), 6.6, true);
    std::array<CaptionLabel**, 8> headers{&lblFIO,  &lblLeft,  &lblRight, &lblDouble,
                                          &lblMove, &lblGame1, &lblGame2, &lblTotal};
    const auto cols = columns();
    // For each column, the header comes first and then its ten cells. The cells are named
    // `Label<c+1>(i)`; the first cell of the third column, for example, is `Label3(0)`.
    for (std::size_t c = 0; c < 8; ++c) {
        const Column& col = kColumns[c];
        auto* header = new CaptionLabel(this, QString::fromLatin1(col.name));
        header->setGeometryTwips(col.left, kHeaderTop, col.width, kRowHeight);
        header->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
        header->setFont(headerFont);
        header->setBackground(colour::bgr(0x00004080));
        header->setTextColour(colour::highlightedText());
        header->setCaption(QString::fromUtf8(col.caption));
        *headers[c] = header;

        const QString arrayName = QStringLiteral("Label%1").arg(c + 1);
        for (int i = 0; i < 10; ++i) {
            auto* cell = new ResultCell(this, QStringLiteral("%1(%2)").arg(arrayName).arg(i));
            cell->setGeometryTwips(col.left, kFirstRowTop + kRowPitch * i, col.width, kRowHeight);
            cell->setAlignment(Qt::AlignTop | col.cellAlignment);
            cell->setBackground(colour::bgr(0x0000FFFF));
            (*cols[c])[static_cast<std::size_t>(i)] = cell;
        }
    }
}

std::array<std::array<CaptionLabel*, 10>*, 8> FRes::columns() {
    return {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7, &Label8};
}

// `at()` checks the row, so a row outside 0–9 throws `std::out_of_range` instead of writing past
// the column. The texts are taken in `kColumns` order.
void FRes::showRow(int row, const std::array<QString, 8>& cells) {
    const auto cols = columns();
    for (std::size_t c = 0; c < cols.size(); ++c)
        (*cols[c]).at(static_cast<std::size_t>(row))->setCaption(cells[c]);
}

} // namespace mouse
