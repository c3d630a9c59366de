#pragma once
// The per-pupil page: the table of pupils over the period with a name
// filter, and for the chosen pupil «Оценки по датам» (a line chart of the
// marks and the four exercises' scores by date, each line shown or hidden
// by its check box), the spellings of the name merged into the pupil, and
// the table of the pupil's lines. The chosen pupil's progress goes to a PDF.

#include "PupilTableModel.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <array>
#include <map>
#include <vector>

class QCheckBox;
class QChart;
class QChartView;
class QDateTimeAxis;
class QLabel;
class QLineEdit;
class QLineSeries;
class QPushButton;
class QScatterSeries;
class QTableView;
class QValueAxis;

namespace journal {

// The chosen pupil's lines in the period, in time order (undated first).
class PupilLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum LineColumn : int { LTime, LActivity, LScore, LErrors, LSeconds, LMark, LSettings, kCount };
    PupilLinesModel(const RecordStore& store, QObject* parent = nullptr);
    void setRecords(std::vector<std::uint32_t> records);
    const std::vector<std::uint32_t>& records() const { return records_; }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // A cell's text, as the table and the PDF show it.
    QString text(int row, int column) const;

private:
    const RecordStore& store_;
    std::vector<std::uint32_t> records_;
    QChar decimalPoint_;
};

class PupilView : public QWidget {
    Q_OBJECT
public:
    // The chart's lines: the mark, then the four exercises.
    enum Series : int { SMark, SLeft, SRight, SDouble, SDrag, kSeriesCount };

    explicit PupilView(Journal& journal, QWidget* parent = nullptr);

    // The table's model, brought up to date first.
    PupilTableModel& model() {
        model_.ensureCurrent();
        return model_;
    }
    QTableView* table() const { return table_; }
    QLineEdit* filterEdit() const { return filter_; }
    QChart* chart() const { return chart_; }
    QChartView* chartView() const { return chartView_; }
    QLineSeries* series(int which) const { return series_[static_cast<std::size_t>(which)]; }
    QCheckBox* seriesBox(int which) const { return boxes_[static_cast<std::size_t>(which)]; }
    QValueAxis* valueAxis() const { return values_; }
    QValueAxis* markAxis() const { return marks_; }
    QDateTimeAxis* dateAxis() const { return dates_; }
    // The marks made with settings, ringed on the mark's line.
    QScatterSeries* helpedSeries() const { return helped_; }
    QLabel* heading() const { return heading_; }
    QLabel* spellings() const { return spellings_; }
    QLabel* undatedNote() const { return undated_; }
    QTableView* linesTable() const { return linesTable_; }
    PupilLinesModel& lines() { return lines_; }
    QPushButton* pdfButton() const { return pdfButton_; }
    // The pupil shown below the table, or none.
    bool hasPupil() const { return shown_; }
    QString pupilName() const { return shownName_; }

    // The chosen pupil's progress (heading, chart, lines) as a PDF file;
    // false with the reason (in Russian, without the file's name).
    bool writePupilPdf(const QString& path, QString* reason);

signals:
    void pupilPdfRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void showPupil(int row);
    void followPalette();
    void colourBoxes();
    void keepRoomForValueLabels(const QRectF& plotArea);

    Journal& journal_;
    PupilTableModel model_;
    PupilLinesModel lines_;
    QLineEdit* filter_;
    QTableView* table_;
    QLabel* heading_;
    QLabel* spellings_;
    QLabel* undated_;
    QChart* chart_;
    QChartView* chartView_;
    std::array<QLineSeries*, kSeriesCount> series_{};
    std::array<QCheckBox*, kSeriesCount> boxes_{};
    QDateTimeAxis* dates_;
    QValueAxis* values_;
    QValueAxis* marks_;
    QScatterSeries* helped_;
    std::map<qint64, QString> helpedTexts_; // by the point's time
    QTableView* linesTable_;
    QPushButton* pdfButton_;
    bool shown_ = false;
    QString shownName_;
};

} // namespace journal
