#pragma once
// The results table as data: ten rows of eight cell texts, index 0 the top
// row. It keeps its rows from one "Результаты" to the next while its window is
// open; each call writes only the rows it fills.

#include "ResultsFormat.h"
#include "ResultsStore.h"

#include <QLocale>
#include <QString>

#include <array>

namespace results {

class ResultsTable {
public:
    static constexpr int kRows = 10;
    static constexpr int kColumns = 8; // name, left, right, double, drag, game 1, game 2, total
    using Row = std::array<QString, kColumns>;

    // Rows 0 to 8 take the last nine stored records, the newest in row 0;
    // with fewer than nine readable records no row changes.
    void putStored(const StoredTail& stored);
    // The first row whose name cell is empty; 0 when there is none. Only the
    // name counts: a row with numbers but no name is free.
    int FindFreeRow() const;
    // The pupil goes into the free row, the total with the locale's decimal
    // separator. Returns the row.
    int putPupil(const PupilRecord& pupil, const QLocale& locale);

    const Row& row(int i) const { return rows_.at(static_cast<std::size_t>(i)); }

private:
    std::array<Row, kRows> rows_{};
};

} // namespace results
