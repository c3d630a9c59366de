#pragma once
// The class sheet for the printer or a PDF: a title, the date, one row per
// pupil with the summary, page numbers. Drawn page by page with QPainter, so
// that a long list costs no layout of a whole document.

#include "PupilSummary.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

class QPagedPaintDevice;

namespace journal {

struct SheetHeading {
    QString title;
    QStringList sources; // the files, in the order the last marks follow
    QDate date;
};

inline const QString kSheetTitle = QStringLiteral("Журнал результатов");

// Sets A4 on the device and draws the sheet. Returns the number of pages, or
// 0 when the device could not be painted on.
int paintClassSheet(QPagedPaintDevice& device, const std::vector<PupilRow>& pupils,
                    const SheetHeading& heading);

} // namespace journal
