#pragma once
// The per-pupil table: one row per pupil from the summary. The summary is
// worked out only while the table is in use (its page shown, or its rows
// asked for, or a pupil chosen): until then a change of the files only marks
// it out of date. A sort or a new summary is a layout change in which each
// row a view holds on to follows its pupil.

#include "Journal.h"
#include "PupilSummary.h"

#include <QAbstractTableModel>
#include <QLocale>

#include <vector>

namespace journal {

class PupilTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum PupilColumn : int { PName, PRuns, PLast, PLastFile, PBest, PFirstAverage };
    static constexpr int kColumnCount = PFirstAverage + kScoreCount;

    explicit PupilTableModel(Journal& journal, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

    // The pupil shown in `row`.
    PupilRow pupil(int row) const;
    // Its pupil in the name table.
    std::uint32_t pupilId(int row) const;
    // While active, a change of the files is taken in at once; becoming
    // active takes in what was missed.
    void setActive(bool active);
    bool isCurrent() const { return !stale_; }
    void ensureCurrent();

public slots:
    void refresh();

private:
    void journal_Changed();
    void arrange();
    // Orders the rows again (and works the summary out again first when it
    // is out of date); each row a view holds on to follows its pupil.
    void rearrange(bool sorting);

    Journal& journal_;
    PupilSummary summary_;
    std::vector<std::uint32_t> order_; // summary entries, in the order shown
    bool stale_ = true;
    bool active_ = false;
    QLocale locale_;
    QChar decimalPoint_; // asked of the locale once, not for every cell
    int sortColumn_ = PName;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

} // namespace journal
