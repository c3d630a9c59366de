#pragma once
// The page «Требуют внимания»: the class's pupils who have not practised for
// a while, left an exercise unfinished or scored nothing, each with its
// reasons.

#include "Attention.h"
#include "Journal.h"

#include <QWidget>

#include <vector>

class QLabel;
class QSpinBox;
class QTableWidget;

namespace journal {

class AttentionView : public QWidget {
    Q_OBJECT
public:
    enum Column { ColName, ColReasons, ColumnCount };

    AttentionView(Journal& journal, const QDate& today, QWidget* parent = nullptr);

    QSpinBox* daysBox() const { return spnDays_; }
    QTableWidget* table() const { return table_; }
    QLabel* summaryLabel() const { return lblSummary_; }
    const std::vector<AttentionRow>& rows() const { return rows_; }

    void setToday(const QDate& today);
    void refresh();

private:
    void spnDays_Changed(int days);

    Journal& journal_;
    QDate today_;
    std::vector<AttentionRow> rows_;
    QSpinBox* spnDays_;
    QLabel* lblSummary_;
    QTableWidget* table_;
};

} // namespace journal
