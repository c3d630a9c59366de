#include "PupilView.h"

#include "TablePlace.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace journal {

namespace {

// The chart's least height with the smallest desktop fonts.
constexpr int kChartMinimumHeight = 220;

} // namespace

PupilView::PupilView(Journal& journal, QWidget* parent)
    : QWidget(parent), journal_(journal), model_(journal), order_(new QLabel(this)),
      table_(new QTableView(this)), chart_(new QChart), chartView_(new QChartView(chart_, this)),
      bars_(new QBarSet(QStringLiteral("Среднее"))), values_(new QValueAxis) {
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
    values_->setRange(0, 10);
    values_->setTickCount(6);
    values_->setLabelFormat(QStringLiteral("%d"));
    chart_->addAxis(values_, Qt::AlignLeft);
    series->attachAxis(values_);
    chart_->legend()->hide();
    chartView_->setRenderHint(QPainter::Antialiasing);
    chartView_->setMinimumHeight(kChartMinimumHeight);
    connect(chart_, &QChart::plotAreaChanged, this, &PupilView::keepRoomForValueLabels);
    followPalette();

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

void PupilView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        followPalette();
    QWidget::changeEvent(event);
}

// Qt Charts paints its own background, so under a dark desktop theme the chart
// takes the dark chart theme, or it stays a white block among dark controls.
void PupilView::followPalette() {
    const QChart::ChartTheme theme = palette().color(QPalette::Window).lightness() < 128
                                         ? QChart::ChartThemeDark
                                         : QChart::ChartThemeLight;
    if (chart_->theme() == theme)
        return;
    // A theme resets the series' colours and the axes' fonts and pens; nothing
    // here sets them, and the axes' range, ticks and label format stay.
    chart_->setTheme(theme);
}

// Qt Charts hides a value label that would overlap the one below it. With a
// desktop font of 12 points the chart at its least height left the six labels
// 0..10 less room than their height, and "8" went. The tick count stays (the
// labels are the scale the teacher reads the marks on); the chart grows instead
// until every interval is taller than a label. What surrounds the plot area
// (title, category labels, margins) is measured, not guessed: it is what the
// chart's height leaves beside its plot area.
void PupilView::keepRoomForValueLabels(const QRectF& plotArea) {
    // Before the view is shown the chart has not taken the view's size yet.
    const qreal chartHeight = chart_->size().height();
    if (!chartView_->isVisible() || plotArea.height() <= 0 || chartHeight <= plotArea.height())
        return;
    // Rounding of each label's place to whole pixels takes up to one more.
    const qreal labelHeight = QFontMetricsF(values_->labelsFont()).height() + 3;
    const qreal needed = (values_->tickCount() - 1) * labelHeight;
    const int viewExtra = chartView_->height() - qRound(chartHeight);
    const int height =
        std::max(kChartMinimumHeight,
                 static_cast<int>(std::ceil(chartHeight - plotArea.height() + needed)) + viewExtra);
    if (height != chartView_->minimumHeight())
        chartView_->setMinimumHeight(height);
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
