#pragma once
// The per-pupil table: one row per pupil of the summary over the journal's
// period, filtered by name. The summary is worked out only while the table
// is in use (its page shown, or its rows asked for, or a pupil chosen):
// until then a change of the files or of the period only marks it out of
// date. A sort, a new summary or another filter is a layout change in which
// each row a view holds on to follows its pupil.

#include "Journal.h"
#include "PupilSummary.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QLocale>

#include <vector>

namespace journal {

class PupilTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum PupilColumn : int {
        PName,
        PRuns,
        PLastDate,
        PDaysAgo,
        PLastMark,
        PBestMark,
        PAverageMark,
        PLeft,
        PRight,
        PDouble,
        PDrag,
        PCatch,
        PContinents,
        PFaces,
        PPath,
        kColumnCount
    };
    // A column's title in one line, as the guide and the exports name it.
    static QString columnTitle(int column);
    static QString columnToolTip(int column);

    explicit PupilTableModel(Journal& journal, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

    // The pupil shown in `row`.
    // The row with its name.
    PupilRow pupil(int row) const;
    const PupilStats& stats(int row) const;
    // The rows shown, in the order shown, and how many pupils the period has.
    std::vector<PupilRow> shownRows() const;
    std::size_t totalRows() const { return summary_.size(); }
    const PupilSummary& summary() const { return summary_; }
    // Leaves the pupils whose name holds `text` (case, blanks and ё aside).
    void setFilter(const QString& text);
    QString filter() const { return filter_; }
    // The day "days ago" counts to; invalid: the computer's date.
    void setToday(const QDate& today);
    QDate today() const;

    // Its pupil in the name table.
    std::uint32_t pupilId(int row) const { return pupil(row).pupil; }
    // While active, a change of the files is taken in at once; becoming
    // active takes in what was missed.
    void setActive(bool active);
    bool isCurrent() const { return !stale_ && !indexStale_; }
    void ensureCurrent();

public slots:
    void refresh();

private:
    void journal_Changed();
    void journal_PeriodChanged();
    void refreshPeriod();
    // Works out what is out of date of the summary.
    void bringUpToDate();
    void arrange();
    // Orders the rows again (and works the summary out again first when it
    // is out of date); each row a view holds on to follows its pupil.
    void rearrange(bool sorting);

    Journal& journal_;
    PupilSummary summary_;
    std::vector<std::uint32_t> order_; // summary entries, in the order shown
    bool stale_ = true;                // the period's rows
    bool indexStale_ = true;           // the results by pupil
    bool active_ = false;
    QString filter_;
    QString foldedFilter_;
    QDate today_;
    QLocale locale_;
    QChar decimalPoint_; // asked of the locale once, not for every cell
    int sortColumn_ = PName;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

} // namespace journal
