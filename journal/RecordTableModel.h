#pragma once
// The records table: answers the view from the store's flat arrays through
// the view's index array; sorting and filtering act on that array.

#include "Journal.h"
#include "RecordView.h"

#include <QAbstractTableModel>
#include <QChar>

namespace journal {

class RecordTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordTableModel(Journal& journal, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

    void setFilter(const QString& text);
    const RecordView& view() const { return view_; }
    // The store's record shown in `row`.
    std::uint32_t recordAt(int row) const { return view_.rows()[static_cast<std::size_t>(row)]; }

public slots:
    // Takes in what the files gained or lost.
    void refresh();

private:
    Journal& journal_;
    RecordView view_;
    QChar decimalPoint_;
};

} // namespace journal
