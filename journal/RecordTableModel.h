#pragma once
// The records table: answers the view from the store's flat arrays through
// the view's index array; sorting and filtering act on that array. Records
// appended to the files are inserted where they land; a sort, a filter or a
// file read again is a layout change in which every row a view holds on to
// (its selection, its current row) follows its record.

#include "Journal.h"
#include "RecordView.h"

#include <QAbstractTableModel>
#include <QChar>

#include <cstdint>
#include <unordered_map>
#include <vector>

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
    std::uint32_t recordAt(int row) const { return rows()[static_cast<std::size_t>(row)]; }

public slots:
    // Takes in what the files gained or lost.
    void refresh();

private:
    // The rows the views know of: the view's, but while the view's change
    // is told to them (rows inserted one run at a time, a new filter).
    const std::vector<std::uint32_t>& rows() const { return keptAside_ ? shown_ : view_.rows(); }
    // Brings the view up to date, telling the views what moved.
    void update(bool sorting);
    void insertAdded(std::vector<std::uint32_t> before, std::size_t firstNew);
    void relayout(const std::vector<std::uint32_t>& before, bool sorting, bool updated);
    void journal_AboutToFollow();
    // Changes what the view shows (its filter, its period) and tells the views.
    template <typename Change> void changeView(Change&& change);
    QVariant toolTip(std::uint32_t record, int column) const;

    Journal& journal_;
    std::vector<std::uint32_t> shown_;
    bool keptAside_ = false;
    // By row, the record (file, line) of each row a view held on to before a
    // look at the files, which may remove records; and the store's epoch then.
    std::unordered_map<int, std::uint64_t> placesBefore_;
    std::uint64_t epochBefore_ = 0;
    bool havePlaces_ = false;
    std::uint64_t epochShown_ = 0; // the store's epoch when the rows were last made
    RecordView view_;
    QChar decimalPoint_;
};

} // namespace journal
