#include "PupilView.h"

#include "TablePlace.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>

namespace journal {

PupilView::PupilView(Journal& journal, QWidget* parent)
    : QWidget(parent), journal_(journal), model_(journal), order_(new QLabel(this)),
      table_(new QTableView(this)), chart_(new QChart), chartView_(new QChartView(chart_, this)),
      bars_(new QBarSet(QStringLiteral("Среднее"))) {
    order_->setWordWrap(true);
    order_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    table_->setModel(&model_);
    table_->setSortingEnabled(true);
    table_->sortByColumn(PupilTableModel::PName, Qt::AscendingOrder);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    for (int k = 0; k < kScoreCount; ++k)
        bars_->append(0.0);
    auto* series = new QBarSeries;
    series->append(bars_);
    chart_->addSeries(series);
    auto* categories = new QBarCategoryAxis;
    for (const auto& title : scoreTitles())
        categories->append(title);
    chart_->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    auto* values = new QValueAxis;
    values->setRange(0, 10);
    values->setTickCount(6);
    values->setLabelFormat(QStringLiteral("%d"));
    chart_->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
    chart_->legend()->hide();
    chartView_->setRenderHint(QPainter::Antialiasing);
    chartView_->setMinimumHeight(220);

    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(table_);
    split->addWidget(chartView_);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(order_);
    layout->addWidget(split, 1);

    connect(&model_, &QAbstractItemModel::modelReset, this, &PupilView::refresh);
    // The current row follows its pupil through a sort or a change of the
    // files, and the chart with it.
    connect(&model_, &QAbstractItemModel::layoutChanged, this, &PupilView::refresh);
    keepPlace(table_);
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { showPupil(current.row()); });
    refresh();
}

void PupilView::refresh() {
    const RecordStore& store = journal_.store();
    QStringList files;
    for (int s = 0; s < store.sourceCount(); ++s)
        files << QStringLiteral("%1. %2").arg(s + 1).arg(store.source(s).label);
    order_->setText(
        files.isEmpty()
            ? QStringLiteral("Файлы не открыты.")
            : QStringLiteral("Порядок файлов (последняя оценка — из более позднего): %1")
                  .arg(files.join(QStringLiteral("; "))));
    const QModelIndex current = table_->currentIndex();
    showPupil(current.isValid() ? current.row() : 0);
}

void PupilView::showEvent(QShowEvent* event) {
    // The summary is worked out when the page is first seen after a change.
    model_.setActive(true);
    QWidget::showEvent(event);
}

void PupilView::hideEvent(QHideEvent* event) {
    model_.setActive(false);
    QWidget::hideEvent(event);
}

void PupilView::showPupil(int row) {
    if (row < 0 || row >= model_.rowCount()) {
        for (int k = 0; k < kScoreCount; ++k)
            bars_->replace(k, 0.0);
        chart_->setTitle(QStringLiteral("Средние баллы"));
        return;
    }
    const PupilRow pupil = model_.pupil(row);
    for (int k = 0; k < kScoreCount; ++k)
        bars_->replace(k, pupil.average[static_cast<std::size_t>(k)]);
    chart_->setTitle(QStringLiteral("Средние баллы: %1").arg(pupil.name));
}

} // namespace journal
