#pragma once
// The class sheet for the printer or a PDF: a title with the class and the
// period, the date, one row per pupil with the summary, page numbers. Drawn page by page with
// QPainter, so that a long list costs no layout of a whole document.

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
    QString className;   // empty when not known
    QString period;      // Period::text()
    QStringList sources; // the files the results come from
    QDate date;
};

inline constexpr int kSheetColumns = 12;

// The table's fonts and its columns' widths (in the device's units), from
// the measured widths of the headers and the widest values: nothing but a
// name is ever shortened, and a name only when longer than its share. The
// size comes down a little when the names would have too small a share.
struct SheetLayout {
    QFont body;
    QFont bold;
    double gap = 0; // the room between two columns' texts
    // №, name, results, last practice, average mark, school mark, the four
    // exercises' averages, the faces game's best mark, the path game's best score
    std::array<double, kSheetColumns> widths{};
};
SheetLayout layoutClassSheet(QPaintDevice& device, const std::vector<PupilRow>& pupils,
                             double width);

inline const QString kSheetTitle = QStringLiteral("Журнал результатов");

// Sets A4 on the device and draws the sheet. Returns the number of pages, or
// 0 when the device could not be painted on.
int paintClassSheet(QPagedPaintDevice& device, const std::vector<PupilRow>& pupils,
                    const SheetHeading& heading);

} // namespace journal
