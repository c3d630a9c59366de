#pragma once
// The per-pupil table: one row per pupil from the summary, made again when
// the files change.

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

    const std::vector<PupilRow>& pupils() const { return pupils_; }

public slots:
    void refresh();

private:
    Journal& journal_;
    std::vector<PupilRow> pupils_;
    QLocale locale_;
    int sortColumn_ = PName;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

} // namespace journal
