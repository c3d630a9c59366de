// The results table as data: where stored records and the pupil go, and what
// a second call finds in rows kept from the first.

#include "ResultsTable.h"

#include <QtTest>

using namespace Qt::StringLiterals;

using namespace results;

namespace {

// Fills only the last kShownRecords of count stored records, oldest first. Every fourth record has
// an empty name, and every mark is 4500.
StoredTail storedOf(int count) {
    StoredTail tail;
    tail.readable = true;
    tail.count = count;
    for (int i = std::max(1, count - kShownRecords + 1); i <= count; ++i) {
        Record r;
        r.nameBytes = i % 4 == 0 ? std::string() : "P" + std::to_string(i);
        r.scores = {1, 2, 3, 4, 5, 6};
        r.markMilli = 4500;
        tail.records.push_back(r);
    }
    return tail;
}

// Column 0 of every row, top to bottom.
QStringList names(const ResultsTable& table) {
    QStringList out;
    for (int i = 0; i < ResultsTable::kRows; ++i)
        out << table.row(i)[0];
    return out;
}

const PupilRecord kPupil{QStringLiteral("Ann"), 10, 10, 10, 5, 10, 6, 4.375};

} // namespace

class TestResultsTable : public QObject {
    Q_OBJECT
private slots:
    // With 11 stored records, the newest goes on row 0 and P8's empty name leaves row 3 as the
    // first free row. The Russian locale writes the mark with a decimal comma.
    void storedRowsAndThePupil() {
        ResultsTable table;
        table.putStored(storedOf(11));
        // The newest record on top; rows with no name are free, the topmost first.
        QCOMPARE(names(table), (QStringList{u"P11"_s, u"P10"_s, u"P9"_s, u""_s, u"P7"_s, u"P6"_s,
                                            u"P5"_s, u""_s, u"P3"_s, u""_s}));
        QCOMPARE(table.row(0)[7], QStringLiteral("4")); // 4.5 to the even neighbour
        QCOMPARE(table.FindFreeRow(), 3);
        QCOMPARE(table.putPupil(kPupil, QLocale(QLocale::Russian)), 3);
        QCOMPARE(table.row(3), (ResultsTable::Row{u"Ann"_s, u"10"_s, u"10"_s, u"10"_s, u"5"_s,
                                                  u"10"_s, u"6"_s, u"4,375"_s}));
    }

    // Eight stored records do not overwrite the pupil already on row 0, so the next free row is 1.
    // An unreadable tail fills nothing either.
    void fewerThanNineChangeNoRow() {
        ResultsTable table;
        QCOMPARE(table.putPupil(kPupil, QLocale::c()), 0);
        table.putStored(storedOf(8));
        QCOMPARE(names(table), (QStringList{u"Ann"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s,
                                            u""_s, u""_s, u""_s}));
        QCOMPARE(table.putPupil(kPupil, QLocale::c()), 1);
        // Not readable: no row either.
        StoredTail unreadable = storedOf(12);
        unreadable.readable = false;
        table.putStored(unreadable);
        QCOMPARE(table.row(2)[0], QString());
    }

    // With every stored name filled, the pupil takes row 9. The second putStored keeps that row,
    // so every row is taken and FindFreeRow falls back to 0, while row 9 still holds Ann.
    void aFullNameColumnGivesTheTopRow() {
        ResultsTable table;
        StoredTail tail = storedOf(9);
        for (Record& r : tail.records)
            r.nameBytes = "X";
        table.putStored(tail);
        QCOMPARE(table.putPupil(kPupil, QLocale::c()), 9);
        table.putStored(tail);
        QCOMPARE(table.FindFreeRow(), 0);
        QCOMPARE(table.putPupil(kPupil, QLocale::c()), 0);
        QCOMPARE(table.row(9)[0], QStringLiteral("Ann"));
    }
};

QTEST_GUILESS_MAIN(TestResultsTable)
#include "tst_results_table.moc"
