/*
 * Lays out and prints the class sheet: one row per pupil with number, name, runs, last date,
 * average and school mark, the four exercise averages and the best faces and path results.
 * layoutClassSheet measures every cell once per font size, from 10 points down to 7, until the
 * name column gets enough room. paintClassSheet puts that layout on A4 pages, counts the pages
 * first so each footer can give the total, and puts title, period and files on the first page
 * only. headers and cells give each column's text in one order, and drawRow draws one line of them
 * at the layout's widths.
 */
#include "ClassSheet.h"

#include "Columns.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace journal {

namespace {

constexpr int kColumns = kSheetColumns;

// Six fixed columns, the four score titles, then faces and path; cells must give its values in
// this order.
QStringList headers() {
    QStringList list{QStringLiteral("№"),       QStringLiteral("Имя"),
                     QStringLiteral("Раз"),     QStringLiteral("Последнее"),
                     QStringLiteral("Средняя"), QStringLiteral("Оценка")};
    for (int k = 0; k < 4; ++k)
        list << scoreTitles()[static_cast<std::size_t>(k)];
    list << QStringLiteral("Рожицы") << QStringLiteral("Дорожка");
    return list;
}

// An empty string leaves a cell blank for a value the pupil lacks; only the last date shows a dash
// instead.
QStringList cells(const PupilRow& row, int number, const QLocale& locale) {
    // Marks take the locale's decimal point, like the averages formatted by locale.toString below.
    const QChar point = locale.decimalPoint().front();
    QStringList list{
        QString::number(number),
        row.name,
        QString::number(row.runs),
        row.lastUtc == kUndated
            ? QStringLiteral("—")
            : QDateTime::fromSecsSinceEpoch(row.lastUtc).toString(QStringLiteral("dd.MM.yyyy")),
        formatAverageMark(row.markSumMilli, row.marks, point),
        row.marks > 0 ? QString::number(schoolMark(row.markSumMilli, row.marks)) : QString()};
    // One decimal: an average of 7.333 shows as 7.3, with the locale's point.
    for (int k = 0; k < 4; ++k)
        list << (row.hasAverage() ? locale.toString(row.average(k), 'f', 1) : QString());
    list << (row.bestFacesMilli == kNoMark ? QString() : formatMark(row.bestFacesMilli, point));
    list << (row.bestPathScore == kNoNumber ? QString() : QString::number(row.bestPathScore));
    return list;
}

// The room between two columns, in points.
constexpr double kGap = 8;

void drawRow(QPainter& painter, const SheetLayout& layout, const QStringList& texts, double top,
             double height) {
    // Each cell is inset by half a gap on both sides, so neighbours keep one full gap between
    // them.
    double left = 0;
    for (int c = 0; c < kColumns; ++c) {
        const double w = layout.widths[static_cast<std::size_t>(c)];
        const double gap = layout.gap;
        const QRectF cell(left + gap / 2, top, w - gap, height);
        // Column 1 is the name, left-aligned and cut to fit; number columns are right-aligned so
        // their digits line up.
        const int align = (c == 1 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
        // Only a name can be longer than its column: it ends in "…".
        const QString text = c == 1 ? painter.fontMetrics().elidedText(
                                          texts.value(c), Qt::ElideRight, int(cell.width()))
                                    : texts.value(c);
        painter.drawText(cell, align, text);
        left += w;
    }
}

} // namespace

SheetLayout layoutClassSheet(QPaintDevice& device, const std::vector<PupilRow>& pupils,
                             double width) {
    const QLocale locale;
    const QStringList head = headers();
    static_assert(std::tuple_size_v<decltype(SheetLayout::widths)> == kColumns);
    // Every value but the names, measured once per size tried.
    std::vector<QStringList> rows;
    rows.reserve(pupils.size());
    // Numbered from 1 in list order.
    for (std::size_t i = 0; i < pupils.size(); ++i)
        rows.push_back(cells(pupils[i], static_cast<int>(i) + 1, locale));

    SheetLayout layout;
    // From 10 points down to 7 until the names keep a fair share of the line.
    for (double size = 10; size >= 7; size -= 0.5) {
        // Fonts and gap are built afresh for each size, so the layout returned holds the last size
        // tried.
        layout.body = QFont(QStringLiteral("Liberation Sans"));
        layout.body.setPointSizeF(size);
        layout.bold = layout.body;
        layout.bold.setBold(true);
        const QFontMetricsF body(layout.body, &device);
        const QFontMetricsF bold(layout.bold, &device);
        // Eight points in device units: at 600 dpi the gap is 8 × 600 / 72 ≈ 66.7.
        layout.gap = kGap * device.logicalDpiX() / 72.0;
        double others = 0;
        for (int c = 0; c < kColumns; ++c) {
            // A column is as wide as its bold header or its widest value; the name column takes
            // only its header here, its values being measured apart below.
            double need = bold.horizontalAdvance(head[c]);
            if (c != 1)
                for (const auto& row : rows)
                    need = std::max(need, body.horizontalAdvance(row[c]));
            // Rounded up: text is laid out in whole device units.
            layout.widths[static_cast<std::size_t>(c)] = std::ceil(need) + 1 + layout.gap;
            if (c != 1)
                others += layout.widths[static_cast<std::size_t>(c)];
        }
        // The width every name would need in full.
        double names = layout.widths[1];
        for (const auto& row : rows)
            names = std::max(names, std::ceil(body.horizontalAdvance(row[1])) + 1 + layout.gap);
        // The name column takes whatever the others leave, never less than its header.
        layout.widths[1] = std::max(width - others, layout.widths[1]);
        // Stops once the names get their full width or a quarter of the line. Example: width 1000
        // with others 800 leaves 200; names needing 300 ask for min(300, 250) = 250, so a smaller
        // size is tried. Failing at 7 points, the 7-point layout is returned.
        if (width - others >= std::min(names, width / 4))
            break;
    }
    return layout;
}

int paintClassSheet(QPagedPaintDevice& device, const std::vector<PupilRow>& pupils,
                    const SheetHeading& heading) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    QPainter painter;
    // A device that cannot be painted on gives 0 pages.
    if (!painter.begin(&device))
        return 0;
    const QLocale locale;
    // Every width and height below is taken from this viewport.
    const QRectF page = painter.viewport();
    const double width = page.width();

    const SheetLayout layout = layoutClassSheet(device, pupils, width);
    const QFont& body = layout.body;
    const QFont& bold = layout.bold;
    QFont title = body;
    title.setPointSizeF(16);
    title.setBold(true);
    painter.setFont(body);
    // Rows are one and a half lines high, and the footer takes one and a half rows at the foot of
    // the page.
    const double rowHeight = QFontMetricsF(body, &device).height() * 1.5;
    const double footer = rowHeight * 1.5;

    const QString date = heading.date.toString(QStringLiteral("dd.MM.yyyy"));
    const QStringList head = headers();
    const int total = static_cast<int>(pupils.size());
    // The first page carries the title and the list of files above the table.
    const double titleHeight = QFontMetricsF(title, &device).height() * 1.6 + 2 * rowHeight;
    // Rows that fit below the column header and above the footer; at least one, so even a tiny
    // page takes a row and the count ends.
    const auto rowsOn = [&](bool first) {
        const double room = page.height() - footer - rowHeight - (first ? titleHeight : 0);
        return std::max(1, static_cast<int>(room / rowHeight));
    };
    int pages = 1;
    // Example: 60 pupils with 40 on the first page and 50 on later ones leave 20, giving 2 pages.
    // No pupils still gives one page with the header row.
    for (int left = total - rowsOn(true); left > 0; left -= rowsOn(false))
        ++pages;

    int next = 0;
    for (int pageNo = 1; pageNo <= pages; ++pageNo) {
        // A failed new page stops drawing, yet the page count worked out above is still returned.
        if (pageNo > 1 && !device.newPage())
            break;
        double y = 0;
        if (pageNo == 1) {
            // The title band is what titleHeight leaves above the period and files rows.
            const double top = titleHeight - 2 * rowHeight;
            painter.setFont(title);
            const QString titleText =
                heading.className.isEmpty()
                    ? heading.title
                    : QStringLiteral("%1 — %2").arg(heading.title, heading.className);
            // The title is cut to leave twice the date's width, measured in the title font, clear
            // on the right.
            const double dateWidth = painter.fontMetrics().horizontalAdvance(date) + layout.gap;
            painter.drawText(QRectF(0, 0, width, top), Qt::AlignLeft | Qt::AlignVCenter,
                             QFontMetricsF(title, &device)
                                 .elidedText(titleText, Qt::ElideRight, width - 2 * dateWidth));
            painter.setFont(body);
            // The date shares the title's band, right-aligned in the body font.
            painter.drawText(QRectF(0, 0, width, top), Qt::AlignRight | Qt::AlignVCenter, date);
            painter.drawText(QRectF(0, top, width, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                             QStringLiteral("Период: %1").arg(heading.period));
            const QString files =
                QStringLiteral("Файлы: %1").arg(heading.sources.join(QStringLiteral(", ")));
            painter.drawText(
                QRectF(0, titleHeight - rowHeight, width, rowHeight),
                Qt::AlignLeft | Qt::AlignVCenter,
                painter.fontMetrics().elidedText(files, Qt::ElideRight, static_cast<int>(width)));
            y = titleHeight;
        }
        painter.setFont(bold);
        // Every page repeats the bold column header with a rule beneath it.
        drawRow(painter, layout, head, y, rowHeight);
        y += rowHeight;
        painter.drawLine(QPointF(0, y), QPointF(width, y));
        painter.setFont(body);
        // next keeps counting across pages, so row numbers and the shading of every second row run
        // on unbroken.
        const int count = std::min(total - next, rowsOn(pageNo == 1));
        for (int r = 0; r < count; ++r, ++next) {
            if (next % 2 == 1)
                painter.fillRect(QRectF(0, y, width, rowHeight), QColor(0xEE, 0xEE, 0xEE));
            drawRow(painter, layout,
                    cells(pupils[static_cast<std::size_t>(next)], next + 1, locale), y, rowHeight);
            y += rowHeight;
        }
        // The page number sits at the bottom of the footer band.
        painter.drawText(QRectF(0, page.height() - footer, width, footer),
                         Qt::AlignHCenter | Qt::AlignBottom,
                         QStringLiteral("Страница %1 из %2").arg(pageNo).arg(pages));
    }
    painter.end();
    return pages;
}

} // namespace journal
