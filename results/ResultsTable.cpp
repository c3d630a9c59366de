/*
 * Fills the table's rows from stored records and from the pupil just tested. putStored writes rows
 * 0 to 8, newest first, and putPupil overwrites whole the row FindFreeRow picks.
 */
#include "ResultsTable.h"

namespace results {

void ResultsTable::putStored(const StoredTail& stored) {
    if (!stored.showsStoredRows() || stored.records.size() != std::size_t(kShownRecords))
        return;
    for (int j = 0; j < kShownRecords; ++j) {
        // Records are oldest first, so with nine of them row 0 takes records[8], the newest, and
        // row 8 takes records[0].
        const Record& record = stored.records[static_cast<std::size_t>(kShownRecords - 1 - j)];
        Row& row = rows_[static_cast<std::size_t>(j)];
        row[0] = record.name();
        for (std::size_t c = 0; c < record.scores.size(); ++c)
            row[c + 1] = QString::number(record.scores[c]);
        row[7] = QString::number(record.total());
    }
}

int ResultsTable::FindFreeRow() const {
    for (int i = 0; i < kRows; ++i) {
        if (rows_[static_cast<std::size_t>(i)][0].isEmpty())
            return i;
    }
    // With every name cell filled, the pupil overwrites the top row.
    return 0;
}

int ResultsTable::putPupil(const PupilRecord& pupil, const QLocale& locale) {
    const int r = FindFreeRow();
    QLocale plain = locale;
    // Without group separators, a total of 1234.5 under a Russian locale reads "1234,5" rather
    // than carrying a space inside it.
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    rows_[static_cast<std::size_t>(r)] = {
        pupil.name,
        QString::number(pupil.left),
        QString::number(pupil.right),
        QString::number(pupil.dbl),
        QString::number(pupil.move),
        QString::number(pupil.game1),
        QString::number(pupil.game2),
        plain.toString(pupil.total, 'f', QLocale::FloatingPointShortest),
    };
    return r;
}

} // namespace results
