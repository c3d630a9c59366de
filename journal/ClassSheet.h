#pragma once
// The class sheet for the printer or a PDF: a title, the date, one row per
// pupil with the summary, page numbers. Drawn page by page with QPainter, so
// that a long list costs no layout of a whole document.

#include "PupilSummary.h"

#include <QDate>
#include <QFont>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class QPagedPaintDevice;
class QPaintDevice;

namespace journal {

struct SheetHeading {
    QString title;
    QStringList sources; // the files, in the order the last marks follow
    QDate date;
};

// The table's fonts and its columns' widths (in the device's units), from
// the measured widths of the headers and the widest values: nothing but a
// name is ever shortened, and a name only when longer than its share. The
// size comes down a little when the names would have too small a share.
struct SheetLayout {
    QFont body;
    QFont bold;
    double gap = 0;                  // the room between two columns' texts
    std::array<double, 11> widths{}; // №, name, runs, last, best, six averages
};
SheetLayout layoutClassSheet(QPaintDevice& device, const std::vector<PupilRow>& pupils,
                             double width);

inline const QString kSheetTitle = QStringLiteral("Журнал результатов");

// Sets A4 on the device and draws the sheet. Returns the number of pages, or
// 0 when the device could not be painted on.
int paintClassSheet(QPagedPaintDevice& device, const std::vector<PupilRow>& pupils,
                    const SheetHeading& heading);

} // namespace journal
