/*
 * Builds the per-pupil page: a sortable, name-filtered table of pupils on top and, for its current
 * row, a heading, the name's spellings, a date chart of marks and exercise scores, and a table of
 * the pupil's store lines. Selection changes, model resets and layout changes all end in
 * showPupil, which rebuilds each series, the ringed marks with their tooltip texts, the date range
 * and the lines model from the journal's store, results and period. showPupil also sets shown_ and
 * shownName_, and writePupilPdf refuses to write until a pupil has been shown. The chart follows
 * the palette's lightness and raises its minimum height so the value axis keeps all its labels.
 */
#include "PupilView.h"

#include "ClassSettings.h"
#include "OutputFile.h"
#include "TablePlace.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCursor>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QPushButton>
#include <QScatterSeries>
#include <QSplitter>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace journal {

namespace {

// The chart's least height with the smallest desktop fonts.
constexpr int kChartMinimumHeight = 220;

// Picks the mark a line shows. A Record row's mark is worked out afresh from its scores by
// trainerMarkMilli, and a Faces row's from its line score by facesMarkMilli. Every other activity
// returns the mark stored with the row. Slots of the scores array the loop does not fill stay
// zero.
std::int32_t lineMarkMilli(const RecordStore& store, std::uint32_t i) {
    switch (store.activity(i)) {
    case Activity::Record: {
        std::array<std::int16_t, 6> scores{};
        for (int k = 0; k < kScoreCount; ++k)
            scores[static_cast<std::size_t>(k)] = store.score(i, k);
        return trainerMarkMilli(scores);
    }
    case Activity::Faces:
        return facesMarkMilli(store.lineScore(i));
    default:
        return store.markMilli(i);
    }
}

// Qt's header leaves room for the sort arrow as wide as the header is tall:
// with titles on two lines, more than a short title's width in every
// column. The arrow needs its own size.
class CompactHeader : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

protected:
    // Takes Qt's own size, then takes back the square the header reserves for the arrow, keeping
    // only the style's mark size. This is done only for a horizontal header that shows a sort
    // indicator. Example: a two-line header 40 pixels tall with a 16-pixel mark gives each section
    // 24 pixels less width.
    QSize sectionSizeFromContents(int logicalIndex) const override {
        QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
        if (isSortIndicatorShown() && orientation() == Qt::Horizontal) {
            QStyleOptionHeader option;
            initStyleOption(&option);
            const int mark = style()->pixelMetric(QStyle::PM_HeaderMarkSize, &option, this);
            size.rwidth() -= size.height() - mark;
        }
        return size;
    }
};

} // namespace

// store_ is a reference, so the store must outlive the model. The decimal point is read once from
// the default locale and passed to formatMark for every mark cell.
PupilLinesModel::PupilLinesModel(const RecordStore& store, QObject* parent)
    : QAbstractTableModel(parent), store_(store), decimalPoint_(QLocale().decimalPoint().front()) {}

// Swaps the row list inside a model reset, so attached views re-read every row. Each entry is an
// index into the store.
void PupilLinesModel::setRecords(std::vector<std::uint32_t> records) {
    beginResetModel();
    records_ = std::move(records);
    endResetModel();
}

// A flat table: only the invisible root has rows.
int PupilLinesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(records_.size());
}

int PupilLinesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kCount;
}

// Looks up the row's store index and formats one column. An index at or past the store's size
// gives an empty cell, and so does any kNoNumber value passed through the number helper.
QString PupilLinesModel::text(int row, int column) const {
    const std::uint32_t i = records_[static_cast<std::size_t>(row)];
    if (i >= store_.size())
        return {};
    // kNoNumber marks a missing value, which shows as an empty cell and not as the sentinel.
    const auto number = [](std::int32_t n) {
        return n == kNoNumber ? QString() : QString::number(n);
    };
    switch (column) {
    case LTime:
        // As the records' table has it: by the clock of the computer that wrote it.
        return store_.utc(i) == kUndated ? QStringLiteral("без даты")
                                         : formatTime(store_.utc(i), store_.offsetMinutes(i));
    case LActivity:
        return activityTitle(store_.activity(i));
    case LScore:
        if (store_.activity(i) == Activity::Record) {
            // The four exercises of a res.txt record.
            QStringList scores;
            // Example: exercise scores 7, 9, 5 and 8 come out as «7, 9, 5, 8».
            for (int k = 0; k < 4; ++k)
                scores << QString::number(store_.score(i, k));
            return scores.join(QStringLiteral(", "));
        }
        return number(store_.lineScore(i));
    case LErrors:
        return number(store_.errors(i));
    // Time is kept in tenths of a second: 125 tenths show as 12.5, with the locale's decimal
    // separator and one decimal place.
    case LSeconds:
        return store_.tenths(i) == kNoNumber ? QString()
                                             : QLocale().toString(store_.tenths(i) / 10.0, 'f', 1);
    case LMark: {
        const std::int32_t milli = lineMarkMilli(store_, i);
        return milli == kNoNumber ? QString() : formatMark(milli, decimalPoint_);
    }
    // The row holds a text id for its settings. The text's UTF-8 bytes are passed to
    // settingsWords.
    case LSettings:
        return settingsWords(QString::fromUtf8(store_.text(store_.settings(i))));
    default:
        return {};
    }
}

// The row is checked against rowCount before text is called, because text indexes records_
// directly. Time, activity and settings are left-aligned and the numeric columns right-aligned.
QVariant PupilLinesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::TextAlignmentRole)
        return index.column() == LTime || index.column() == LActivity || index.column() == LSettings
                   ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // Settings in words are long for a narrow column: whole in the tooltip.
    if (role == Qt::ToolTipRole && index.column() == LSettings)
        return text(index.row(), index.column());
    // Every other role gets an empty QVariant, which leaves the view's defaults in place.
    if (role != Qt::DisplayRole)
        return {};
    return text(index.row(), index.column());
}

// Only horizontal display titles come from here, and the PDF reads the same titles. Vertical
// headers and other roles go to the base class, and a section outside 0..kCount-1 gets an empty
// QVariant.
QVariant PupilLinesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const std::array<QString, kCount> titles{
        QStringLiteral("Дата и время"), QStringLiteral("Занятие"), QStringLiteral("Балл"),
        QStringLiteral("Ошибки"),       QStringLiteral("Секунды"), QStringLiteral("Оценка"),
        QStringLiteral("Настройки")};
    return section >= 0 && section < kCount ? titles[static_cast<std::size_t>(section)]
                                            : QVariant();
}

// Members are built in the header's declaration order, so model_ and lines_ exist before the
// widgets wired to them. The chart, axes and series are made without a Qt parent. The chart view
// takes the chart, and the chart takes each axis and series as it is added.
PupilView::PupilView(Journal& journal, QWidget* parent)
    : QWidget(parent), journal_(journal), model_(journal), lines_(journal.store()),
      filter_(new QLineEdit(this)), table_(new QTableView(this)), heading_(new QLabel(this)),
      spellings_(new QLabel(this)), undated_(new QLabel(this)), chart_(new QChart),
      chartView_(new QChartView(chart_, this)), dates_(new QDateTimeAxis), values_(new QValueAxis),
      marks_(new QValueAxis), helped_(new QScatterSeries), linesTable_(new QTableView(this)),
      pdfButton_(new QPushButton(QStringLiteral("Успехи ученика в PDF…"), this)) {
    filter_->setPlaceholderText(QStringLiteral("Поиск по имени"));
    filter_->setClearButtonEnabled(true);
    // Each edit of the filter goes straight to the pupil model's setFilter.
    connect(filter_, &QLineEdit::textChanged, &model_, &PupilTableModel::setFilter);

    table_->setHorizontalHeader(new CompactHeader(Qt::Horizontal, table_));
    table_->setModel(&model_);
    table_->setSortingEnabled(true);
    // The starting order is by name, ascending. It also turns on the header's sort indicator,
    // which CompactHeader trims room for.
    table_->sortByColumn(PupilTableModel::PName, Qt::AscendingOrder);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    // One line a pupil: a long name is cut short (whole in its tooltip), so
    // that the table keeps ten rows and more above the chart.
    table_->setWordWrap(false);
    // A row is one text line high plus 6 pixels, to match the rows without word wrap.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    // The numbers take what they need, the names the rest: no sideways
    // scrolling on a school laptop's screen.
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // This comes after the all-columns ResizeToContents, so that only the name column stretches.
    table_->horizontalHeader()->setSectionResizeMode(PupilTableModel::PName, QHeaderView::Stretch);
    table_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    heading_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    spellings_->setWordWrap(true);
    spellings_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    undated_->setWordWrap(true);

    // One title per series, in Series order: the mark first, then the four score titles. The same
    // text labels each check box.
    const std::array<QString, kSeriesCount> names{QStringLiteral("Оценка"), scoreTitles()[0],
                                                  scoreTitles()[1], scoreTitles()[2],
                                                  scoreTitles()[3]};
    // Dates show as day, month and two-digit year, with five ticks over whatever range showPupil
    // sets.
    dates_->setFormat(QStringLiteral("dd.MM.yy"));
    dates_->setTickCount(5);
    chart_->addAxis(dates_, Qt::AlignBottom);
    // Scores run 0..10 on the left axis with six ticks, one every 2. Marks run 0..5 on the right
    // axis with six ticks, one per whole mark.
    values_->setRange(0, 10);
    values_->setTickCount(6);
    values_->setLabelFormat(QStringLiteral("%d"));
    values_->setTitleText(QStringLiteral("Балл"));
    chart_->addAxis(values_, Qt::AlignLeft);
    marks_->setRange(0, 5);
    marks_->setTickCount(6);
    marks_->setLabelFormat(QStringLiteral("%d"));
    marks_->setTitleText(QStringLiteral("Оценка"));
    chart_->addAxis(marks_, Qt::AlignRight);
    auto* boxes = new QHBoxLayout;
    // Each line is attached to the date axis, and to the marks axis if it is the mark line or to
    // the score axis otherwise. Its check box starts checked and toggles the line's visibility
    // directly.
    for (int s = 0; s < kSeriesCount; ++s) {
        auto* series = new QLineSeries;
        series->setName(names[static_cast<std::size_t>(s)]);
        series->setPointsVisible(true);
        chart_->addSeries(series);
        series->attachAxis(dates_);
        series->attachAxis(s == SMark ? marks_ : values_);
        series_[static_cast<std::size_t>(s)] = series;
        auto* box = new QCheckBox(names[static_cast<std::size_t>(s)], this);
        box->setChecked(true);
        connect(box, &QCheckBox::toggled, series, &QLineSeries::setVisible);
        boxes_[static_cast<std::size_t>(s)] = box;
        boxes->addWidget(box);
    }
    // Marks made with the pupils' settings (bigger windows, a slower pace...)
    // are ringed, and their settings named when the pointer is on one.
    helped_->setName(QStringLiteral("С настройками"));
    // Hollow rectangles 13 pixels wide sit over the mark points, in the mark line's colour that
    // colourBoxes gives them.
    helped_->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    helped_->setMarkerSize(13);
    chart_->addSeries(helped_);
    helped_->attachAxis(dates_);
    helped_->attachAxis(marks_);
    // The mark's check box also hides the rings, so they go together with their line.
    connect(boxes_[SMark], &QCheckBox::toggled, helped_, &QScatterSeries::setVisible);
    // helpedTexts_ is keyed by the point's x, cast to whole milliseconds the same way showPupil
    // stored it, so a hovered ring finds its settings text. Leaving a ring hides the tooltip.
    connect(helped_, &QScatterSeries::hovered, this, [this](const QPointF& point, bool state) {
        if (!state) {
            QToolTip::hideText();
            return;
        }
        const auto found = helpedTexts_.find(static_cast<qint64>(point.x()));
        if (found != helpedTexts_.end())
            QToolTip::showText(QCursor::pos(),
                               QStringLiteral("С настройками: %1").arg(found->second), chartView_);
    });
    boxes->addStretch(1);
    // The check boxes, coloured as their lines, stand for the legend.
    chart_->legend()->hide();
    chart_->setTitle(QStringLiteral("Оценки по датам"));
    chartView_->setRenderHint(QPainter::Antialiasing);
    chartView_->setMinimumHeight(kChartMinimumHeight);
    // Each change of the plot area, such as a resize or new fonts, reruns the check that the value
    // labels fit.
    connect(chart_, &QChart::plotAreaChanged, this, &PupilView::keepRoomForValueLabels);
    // followPalette returns early without recolouring when the theme already matches. The explicit
    // colourBoxes call is what gives the boxes their swatches at start.
    followPalette();
    colourBoxes();

    linesTable_->setModel(&lines_);
    linesTable_->verticalHeader()->hide();
    linesTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The lines table's columns are sized by the user, and the last one (settings) fills what is
    // left. Time and activity start 120 pixels wide.
    linesTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    linesTable_->horizontalHeader()->setStretchLastSection(true);
    linesTable_->setColumnWidth(PupilLinesModel::LTime, 120);
    linesTable_->setColumnWidth(PupilLinesModel::LActivity, 120);

    auto* chartPanel = new QWidget(this);
    auto* chartLayout = new QVBoxLayout(chartPanel);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chartLayout->addLayout(boxes);
    chartLayout->addWidget(chartView_, 1);
    chartLayout->addWidget(undated_);
    auto* linesPanel = new QWidget(this);
    auto* linesLayout = new QVBoxLayout(linesPanel);
    linesLayout->setContentsMargins(0, 0, 0, 0);
    linesLayout->addWidget(linesTable_, 1);
    linesLayout->addWidget(pdfButton_, 0, Qt::AlignRight);
    auto* below = new QSplitter(Qt::Horizontal, this);
    below->addWidget(chartPanel);
    below->addWidget(linesPanel);
    // When the splitter grows, spare width goes 3 parts to the chart and 2 parts to the lines.
    below->setStretchFactor(0, 3);
    below->setStretchFactor(1, 2);
    auto* details = new QWidget(this);
    auto* detailsLayout = new QVBoxLayout(details);
    detailsLayout->setContentsMargins(0, 0, 0, 0);
    detailsLayout->addWidget(heading_);
    detailsLayout->addWidget(spellings_);
    detailsLayout->addWidget(below, 1);

    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(table_);
    split->addWidget(details);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filter_);
    layout->addWidget(split, 1);

    // The button only raises pupilPdfRequested. Choosing a path and calling writePupilPdf is up to
    // whoever is connected.
    connect(pdfButton_, &QPushButton::clicked, this, &PupilView::pupilPdfRequested);
    connect(&model_, &QAbstractItemModel::modelReset, this, &PupilView::refresh);
    // The current row follows its pupil through a sort or a change of the
    // files, and the chart with it.
    connect(&model_, &QAbstractItemModel::layoutChanged, this, &PupilView::refresh);
    keepPlace(table_);
    // Moving the current row shows that pupil at once. An invalid index gives row -1, which clears
    // the details.
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { showPupil(current.row()); });
    // The first refresh fills the details for the current row, or puts up the "choose a pupil"
    // state.
    refresh();
}

// Shows again whatever row is current after a reset or layout change. With no current index it
// passes -1, which showPupil treats as no pupil.
void PupilView::refresh() {
    const QModelIndex current = table_->currentIndex();
    showPupil(current.isValid() ? current.row() : -1);
}

void PupilView::showEvent(QShowEvent* event) {
    // The summary is worked out when the page is first seen after a change.
    model_.setActive(true);
    QWidget::showEvent(event);
}

void PupilView::hideEvent(QHideEvent* event) {
    // Leaving the page makes the model inactive again, paired with showEvent.
    model_.setActive(false);
    QWidget::hideEvent(event);
}

// A palette change of this widget or of the whole application re-checks the chart theme.
void PupilView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        followPalette();
    QWidget::changeEvent(event);
}

// Qt Charts paints its own background, so under a dark desktop theme the chart
// takes the dark chart theme, or it stays a white block among dark controls.
void PupilView::followPalette() {
    // A window colour lightness below 128 (of 255) counts as a dark desktop. For example,
    // lightness 40 picks the dark chart theme and 240 the light one.
    const QChart::ChartTheme theme = palette().color(QPalette::Window).lightness() < 128
                                         ? QChart::ChartThemeDark
                                         : QChart::ChartThemeLight;
    // Returning here keeps palette events that change nothing from resetting the chart's colours.
    if (chart_->theme() == theme)
        return;
    // A theme resets the series' colours and the axes' fonts and pens; nothing
    // here sets them, and the axes' range, ticks and label format stay.
    chart_->setTheme(theme);
    colourBoxes();
}

// Each check box shows its line's colour, which the theme chooses.
void PupilView::colourBoxes() {
    // A 12×12 swatch filled with the line's current colour becomes the box's icon. This has to
    // follow every theme change, because the theme picks the colours.
    for (int s = 0; s < kSeriesCount; ++s) {
        QPixmap swatch(12, 12);
        swatch.fill(series_[static_cast<std::size_t>(s)]->color());
        boxes_[static_cast<std::size_t>(s)]->setIcon(QIcon(swatch));
    }
    // The rings are hollow: a transparent fill with a border in the mark line's colour.
    helped_->setColor(Qt::transparent);
    helped_->setBorderColor(series_[SMark]->color());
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
    // Skips a hidden view, an empty plot area, and a chart not yet taller than its plot area (as
    // before its first layout).
    if (!chartView_->isVisible() || plotArea.height() <= 0 || chartHeight <= plotArea.height())
        return;
    // Rounding of each label's place to whole pixels takes up to one more.
    const qreal labelHeight = QFontMetricsF(values_->labelsFont()).height() + 3;
    // The six ticks leave five intervals, and each needs a label's height. With a 16-pixel font,
    // that is 5 × (16 + 3) = 95 pixels of plot.
    const qreal needed = (values_->tickCount() - 1) * labelHeight;
    // viewExtra is what the view adds around its chart, so the minimum height set on the view
    // covers it too.
    const int viewExtra = chartView_->height() - qRound(chartHeight);
    // Example: a 220-high chart with a 110 plot area and 190 needed gives ceil(220 − 110 + 190) =
    // 300, plus a viewExtra of 4, so 304. A result below kChartMinimumHeight gives the floor
    // instead.
    const int height =
        std::max(kChartMinimumHeight,
                 static_cast<int>(std::ceil(chartHeight - plotArea.height() + needed)) + viewExtra);
    if (height != chartView_->minimumHeight())
        chartView_->setMinimumHeight(height);
}

// Rebuilds every part of the details for a table row, or clears them for -1, an out-of-range row
// or a summary not yet indexed. The chart takes the pupil's trainer results inside the period. The
// lines table takes the pupil's store records inside the period that are neither merged nor
// flagged before start.
void PupilView::showPupil(int row) {
    const RecordStore& store = journal_.store();
    const Period& period = journal_.period();
    std::array<QList<QPointF>, kSeriesCount> points;
    QList<QPointF> helped;
    // The tooltip texts belong to the points about to be replaced, so they are cleared first.
    helpedTexts_.clear();
    std::vector<std::uint32_t> lines;
    int undated = 0;
    shown_ = row >= 0 && row < model_.rowCount() && model_.summary().indexed();
    if (shown_) {
        const PupilRow pupil = model_.pupil(row);
        shownName_ = pupil.name;
        const auto& all = journal_.results().all();
        // resultsOf gives indices into results().all(), and any index out of range is skipped.
        for (const std::uint32_t k : model_.summary().resultsOf(pupil.pupil)) {
            if (k >= all.size())
                continue;
            const Result& r = all[k];
            // Only trainer results inside the period reach the chart. Those among them with no
            // date are counted for the note under the chart, not plotted.
            if (!period.contains(r.utc) || r.program != Program::Trainer)
                continue;
            if (r.utc == kUndated) {
                ++undated;
                continue;
            }
            // The time in seconds becomes milliseconds, the date axis's unit: utc 86400 gives x 86
            // 400 000.
            const auto x = static_cast<qreal>(r.utc) * 1000.0;
            // Marks are kept in thousandths: markMilli 4500 is plotted as 4.5 on the 0..5 axis.
            if (r.markMilli != kNoMark) {
                points[SMark].append(QPointF(x, r.markMilli / 1000.0));
                // Settings id 0 means none. A mark whose record has other settings also gets a
                // ring, plus a tooltip text keyed by its x. Two such marks in the same millisecond
                // share one key, and the later text is kept.
                if (r.record < store.size() && store.settings(r.record) != 0) {
                    helped.append(QPointF(x, r.markMilli / 1000.0));
                    helpedTexts_[static_cast<qint64>(x)] =
                        settingsWords(QString::fromUtf8(store.text(store.settings(r.record))));
                }
            }
            // scoresOf fills the exercise scores when the result has them. SLeft..SDrag take
            // scores 0..3, one per line.
            if (std::array<std::int16_t, kScoreCount> scores{};
                model_.summary().scoresOf(store, r, scores))
                for (int s = SLeft; s <= SDrag; ++s)
                    points[static_cast<std::size_t>(s)].append(
                        QPointF(x, scores[static_cast<std::size_t>(s - SLeft)]));
        }
        // The lines table lists store records, not results. Records merged into others, flagged as
        // before the start, or outside the period are left out.
        for (const std::uint32_t i : model_.summary().recordsOf(pupil.pupil)) {
            if (i >= store.size() || store.has(i, FlagMerged) || store.has(i, FlagBeforeStart) ||
                !period.contains(store.utc(i)))
                continue;
            lines.push_back(i);
        }
        // stable_sort keeps the store's order among lines with equal utc.
        std::stable_sort(lines.begin(), lines.end(), [&store](std::uint32_t a, std::uint32_t b) {
            return store.utc(a) < store.utc(b);
        });
        heading_->setText(QStringLiteral("%1 — период: %2").arg(pupil.name, period.text()));
        // The spellings line appears only when the pupil's name was written more than one way.
        const QStringList spellings = store.names().spellings(pupil.pupil);
        spellings_->setText(
            spellings.size() > 1
                ? QStringLiteral("Написания: %1").arg(spellings.join(QStringLiteral(", ")))
                : QString());
        spellings_->setVisible(spellings.size() > 1);
        chart_->setTitle(QStringLiteral("Оценки по датам: %1").arg(pupil.name));
    } else {
        shownName_.clear();
        heading_->setText(QStringLiteral("Выберите ученика в таблице."));
        spellings_->clear();
        spellings_->hide();
        chart_->setTitle(QStringLiteral("Оценки по датам"));
    }
    // first and last span every point of all series, and any records whether there was a point at
    // all.
    qreal first = 0;
    qreal last = 0;
    bool any = false;
    for (int s = 0; s < kSeriesCount; ++s) {
        for (const QPointF& p : points[static_cast<std::size_t>(s)]) {
            first = any ? std::min(first, p.x()) : p.x();
            last = any ? std::max(last, p.x()) : p.x();
            any = true;
        }
        series_[static_cast<std::size_t>(s)]->replace(points[static_cast<std::size_t>(s)]);
    }
    helped_->replace(helped);
    // With no points, the axis shows the seven days up to now instead of a zero-width range.
    if (!any) {
        const QDateTime now = QDateTime::currentDateTime();
        first = static_cast<qreal>(now.addDays(-7).toMSecsSinceEpoch());
        last = static_cast<qreal>(now.toMSecsSinceEpoch());
    } else if (last - first < 24.0 * 3600 * 1000) {
        // One day's results: a day on each side.
        first -= 24.0 * 3600 * 1000;
        last += 24.0 * 3600 * 1000;
    }
    dates_->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(first)),
                     QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(last)));
    // The undated count is shown only when some results were left off the chart.
    undated_->setText(undated > 0 ? QStringLiteral("Без даты (нет на графике): %1").arg(undated)
                                  : QString());
    undated_->setVisible(undated > 0);
    // Moving the vector into the lines model resets its table.
    lines_.setRecords(std::move(lines));
    // The PDF button is enabled only while a pupil is shown, in line with writePupilPdf's own
    // check.
    pdfButton_->setEnabled(shown_);
}

// Draws the shown pupil to an A4 PDF through OutputFile: the title, the notes, the chart view
// scaled to page width, then the lines table, with new pages as rows run out. It reads the labels,
// the chart view and the lines model as showPupil last set them. reason must point to a string; on
// failure it gets the cause and false is returned.
bool PupilView::writePupilPdf(const QString& path, QString* reason) {
    if (!shown_) {
        *reason = QStringLiteral("ученик не выбран");
        return false;
    }
    const RecordStore& store = journal_.store();
    QStringList inputs;
    // Every source path in the store is passed to OutputFile::begin.
    for (int s = 0; s < store.sourceCount(); ++s)
        inputs << store.source(s).path;
    OutputFile file(path);
    if (!file.begin(inputs)) {
        *reason = file.reason();
        return false;
    }
    bool drawn = false;
    {
        // The writer lives in its own scope, so it is gone before the file's write error is read
        // and the file committed.
        QPdfWriter writer(&file);
        writer.setTitle(QStringLiteral("Успехи ученика: %1").arg(shownName_));
        writer.setCreator(QStringLiteral("Журнал результатов"));
        // The margins are 15 mm on each side. The painter's viewport is then the printable area,
        // in the writer's device units.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        QPainter painter;
        if (painter.begin(&writer)) {
            const QRectF page = painter.viewport();
            // Text is Liberation Sans at 9 pt and the title 14 pt bold. A row is 1.4 body lines
            // high, measured at the writer's resolution.
            QFont body(QStringLiteral("Liberation Sans"));
            body.setPointSizeF(9);
            QFont title = body;
            title.setPointSizeF(14);
            title.setBold(true);
            const double row = QFontMetricsF(body, &writer).height() * 1.4;
            double y = 0;
            painter.setFont(title);
            const double titleHeight = QFontMetricsF(title, &writer).height() * 1.5;
            painter.drawText(QRectF(0, y, page.width(), titleHeight),
                             Qt::AlignLeft | Qt::AlignVCenter,
                             QStringLiteral("Успехи ученика: %1").arg(shownName_));
            y += titleHeight;
            painter.setFont(body);
            // The notes reuse the label texts showPupil set, so the spellings and the undated
            // count appear only when those labels have text.
            QStringList notes{QStringLiteral("Период: %1").arg(journal_.period().text())};
            if (!spellings_->text().isEmpty())
                notes << spellings_->text();
            if (!undated_->text().isEmpty())
                notes << undated_->text();
            for (const QString& note : notes) {
                painter.drawText(QRectF(0, y, page.width(), row), Qt::AlignLeft | Qt::AlignVCenter,
                                 note);
                y += row;
            }
            // The chart as the teacher sees it, scaled to the page's width.
            const QSize size = chartView_->size().isEmpty() ? QSize(800, 400) : chartView_->size();
            // The chart keeps the view's aspect: an 800×400 view on a page 180 units wide is drawn
            // 90 high. A view that was never laid out counts as 800×400.
            const double height = page.width() * size.height() / size.width();
            chartView_->render(&painter, QRectF(0, y, page.width(), height));
            y += height + row;

            // Each of the seven columns gets an equal share of the page width. Cell text is elided
            // to leave 4 units between columns.
            const double width = page.width() / static_cast<double>(int{PupilLinesModel::kCount});
            // drawRow moves y down one row after drawing, so successive calls stack down the page.
            const auto drawRow = [&](const QStringList& texts) {
                for (int c = 0; c < texts.size(); ++c)
                    painter.drawText(QRectF(c * width, y, width - 4, row),
                                     Qt::AlignLeft | Qt::AlignVCenter,
                                     QFontMetricsF(painter.font(), &writer)
                                         .elidedText(texts[c], Qt::ElideRight, width - 4));
                y += row;
            };
            QStringList head;
            for (int c = 0; c < PupilLinesModel::kCount; ++c)
                head << lines_.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            QFont bold = body;
            bold.setBold(true);
            painter.setFont(bold);
            drawRow(head);
            painter.setFont(body);
            // drawn becomes true once the header row is down. A failed newPage sets it false and
            // stops the loop.
            drawn = true;
            for (int r = 0; r < lines_.rowCount() && drawn; ++r) {
                // A row that would pass the page's bottom starts a new page at the top, and the
                // header is not repeated there.
                if (y + row > page.height()) {
                    drawn = writer.newPage();
                    y = 0;
                }
                QStringList texts;
                for (int c = 0; c < PupilLinesModel::kCount; ++c)
                    texts << lines_.text(r, c);
                drawRow(texts);
            }
            painter.end();
        }
    }
    // A write error is reported ahead of a drawing failure. Either one returns before commit, so
    // nothing is committed.
    if (file.writeError() != 0) {
        *reason = writeFailureReason(path, file.writeError());
        return false;
    }
    // drawn is still false if the painter could not begin or a page could not be added.
    if (!drawn) {
        *reason = QStringLiteral("не удалось нарисовать страницы");
        return false;
    }
    if (!file.commit()) {
        *reason = file.reason();
        return false;
    }
    return true;
}

} // namespace journal
