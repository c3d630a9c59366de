#pragma once
// The per-pupil page: the order of the files (which decides the last mark),
// the table of pupils, and a bar chart of the chosen pupil's six averages.

#include "PupilTableModel.h"

#include <QWidget>

class QBarSet;
class QChart;
class QChartView;
class QLabel;
class QTableView;
class QValueAxis;

namespace journal {

class PupilView : public QWidget {
    Q_OBJECT
public:
    explicit PupilView(Journal& journal, QWidget* parent = nullptr);

    // The table's model, brought up to date first.
    PupilTableModel& model() {
        model_.ensureCurrent();
        return model_;
    }
    QTableView* table() const { return table_; }
    QBarSet* bars() const { return bars_; }
    QChart* chart() const { return chart_; }
    QLabel* fileOrder() const { return order_; }
    QValueAxis* valueAxis() const { return values_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void showPupil(int row);
    void followPalette();
    void keepRoomForValueLabels(const QRectF& plotArea);

    Journal& journal_;
    PupilTableModel model_;
    QLabel* order_;
    QTableView* table_;
    QChart* chart_;
    QChartView* chartView_;
    QBarSet* bars_;
    QValueAxis* values_;
};

} // namespace journal
