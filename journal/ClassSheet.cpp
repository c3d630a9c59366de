#include "ClassSheet.h"

#include "Columns.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <array>

namespace journal {

namespace {

constexpr int kColumns = 5 + kScoreCount;

QStringList headers() {
    QStringList list{QStringLiteral("№"), QStringLiteral("Имя"), QStringLiteral("Раз"),
                     QStringLiteral("Последняя"), QStringLiteral("Лучшая")};
    for (const auto& title : scoreTitles())
        list << title;
    return list;
}

// Share of the line's width for each column.
constexpr std::array<double, kColumns> kWidths{0.05,  0.27,  0.05,  0.10,  0.08, 0.075,
                                               0.075, 0.075, 0.075, 0.075, 0.075};

QStringList cells(const PupilRow& row, int number, const QLocale& locale) {
    const QChar point = locale.decimalPoint().front();
    QStringList list{QString::number(number), row.name, QString::number(row.runs),
                     formatMark(row.lastMarkMilli, point), formatMark(row.bestMarkMilli, point)};
    for (const double average : row.average)
        list << locale.toString(average, 'f', 1);
    return list;
}

void drawRow(QPainter& painter, const QStringList& texts, double top, double width, double height) {
    double left = 0;
    for (int c = 0; c < kColumns; ++c) {
        const double w = kWidths[static_cast<std::size_t>(c)] * width;
        // The name stands well clear of the number before it.
        const double pad = c == 1 ? 12 : 4;
        const QRectF cell(left + pad, top, w - pad - 4, height);
        const int align = (c == 1 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
        const QString text = painter.fontMetrics().elidedText(texts.value(c), Qt::ElideRight,
                                                              static_cast<int>(cell.width()));
        painter.drawText(cell, align, text);
        left += w;
    }
}

} // namespace

int paintClassSheet(QPagedPaintDevice& device, const std::vector<PupilRow>& pupils,
                    const SheetHeading& heading) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    const QLocale locale;
    const QRectF page = painter.viewport();
    const double width = page.width();

    QFont body(QStringLiteral("Liberation Sans"));
    body.setPointSizeF(10);
    QFont bold = body;
    bold.setBold(true);
    QFont title = body;
    title.setPointSizeF(16);
    title.setBold(true);
    painter.setFont(body);
    const double rowHeight = QFontMetricsF(body, &device).height() * 1.5;
    const double footer = rowHeight * 1.5;

    const QString date = heading.date.toString(QStringLiteral("dd.MM.yyyy"));
    const QStringList head = headers();
    const int total = static_cast<int>(pupils.size());
    // The first page carries the title and the list of files above the table.
    const double titleHeight = QFontMetricsF(title, &device).height() * 1.6 + rowHeight;
    const auto rowsOn = [&](bool first) {
        const double room = page.height() - footer - rowHeight - (first ? titleHeight : 0);
        return std::max(1, static_cast<int>(room / rowHeight));
    };
    int pages = 1;
    for (int left = total - rowsOn(true); left > 0; left -= rowsOn(false))
        ++pages;

    int next = 0;
    for (int pageNo = 1; pageNo <= pages; ++pageNo) {
        if (pageNo > 1 && !device.newPage())
            break;
        double y = 0;
        if (pageNo == 1) {
            painter.setFont(title);
            painter.drawText(QRectF(0, 0, width, titleHeight - rowHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, heading.title);
            painter.setFont(body);
            painter.drawText(QRectF(0, 0, width, titleHeight - rowHeight),
                             Qt::AlignRight | Qt::AlignVCenter, date);
            const QString files =
                QStringLiteral("Файлы: %1").arg(heading.sources.join(QStringLiteral(", ")));
            painter.drawText(
                QRectF(0, titleHeight - rowHeight, width, rowHeight),
                Qt::AlignLeft | Qt::AlignVCenter,
                painter.fontMetrics().elidedText(files, Qt::ElideRight, static_cast<int>(width)));
            y = titleHeight;
        }
        painter.setFont(bold);
        drawRow(painter, head, y, width, rowHeight);
        y += rowHeight;
        painter.drawLine(QPointF(0, y), QPointF(width, y));
        painter.setFont(body);
        const int count = std::min(total - next, rowsOn(pageNo == 1));
        for (int r = 0; r < count; ++r, ++next) {
            if (next % 2 == 1)
                painter.fillRect(QRectF(0, y, width, rowHeight), QColor(0xEE, 0xEE, 0xEE));
            drawRow(painter, cells(pupils[static_cast<std::size_t>(next)], next + 1, locale), y,
                    width, rowHeight);
            y += rowHeight;
        }
        painter.drawText(QRectF(0, page.height() - footer, width, footer),
                         Qt::AlignHCenter | Qt::AlignBottom,
                         QStringLiteral("Страница %1 из %2").arg(pageNo).arg(pages));
    }
    painter.end();
    return pages;
}

} // namespace journal
