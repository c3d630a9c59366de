/*
 * Shows one day of the class. refresh recomputes the ClassDay for the date in the editor, fills
 * one table row per pupil who practised, and sets the summary and absent labels. It runs on
 * construction, whenever the date changes and whenever the journal emits changed. setToday moves
 * the date only when the page was showing the old today.
 */
#include "ClassDayView.h"

#include "Columns.h"

#include <QDateEdit>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableWidget>
#include <QTimeZone>
#include <QVBoxLayout>

namespace journal {

namespace {

QString markText(std::int32_t milli) {
    // No mark gives an empty cell; marks use the user locale's decimal point.
    return milli == kNoMark ? QString() : formatMark(milli, QLocale().decimalPoint().front());
}

QString timeText(std::int64_t utc) {
    if (utc == kUndated)
        return {};
    // Times are shown in the system time zone, the same zone that sets the local day's bounds.
    return QDateTime::fromSecsSinceEpoch(utc, QTimeZone::systemTimeZone())
        .toString(QStringLiteral("HH:mm:ss"));
}

QTableWidgetItem* item(const QString& text, bool number) {
    auto* cell = new QTableWidgetItem(text);
    // Without ItemIsEditable, cells can be selected and copied but not edited.
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (number)
        cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return cell;
}

} // namespace

ClassDayView::ClassDayView(Journal& journal, const QDate& today, QWidget* parent)
    : QWidget(parent), journal_(journal), today_(today), dtpDay_(new QDateEdit),
      lblSummary_(new QLabel), table_(new QTableWidget(0, ColumnCount)), lblAbsent_(new QLabel) {
    dtpDay_->setCalendarPopup(true);
    dtpDay_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    dtpDay_->setDate(today_);
    table_->setHorizontalHeaderLabels(
        {QStringLiteral("Ученик"), QStringLiteral("Результатов"),
         QStringLiteral("Лучшая оценка (тренажёр)"), QStringLiteral("Лучшая оценка («Рожицы»)"),
         QStringLiteral("Первая строка"), QStringLiteral("Последняя строка")});
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The numbers and times as wide as their titles; the names take the rest.
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Set after the general mode, this overrides ResizeToContents for the name column only.
    table_->horizontalHeader()->setSectionResizeMode(ColName, QHeaderView::Stretch);
    lblAbsent_->setWordWrap(true);
    lblAbsent_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("День:")));
    top->addWidget(dtpDay_);
    top->addSpacing(12);
    top->addWidget(lblSummary_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(table_, 1);
    layout->addWidget(lblAbsent_);

    // Because of this connection, setDate in setToday refreshes the page without a direct call.
    connect(dtpDay_, &QDateEdit::dateChanged, this, &ClassDayView::refresh);
    connect(&journal_, &Journal::changed, this, &ClassDayView::refresh);
    // The first refresh fills the page before it is shown.
    refresh();
}

void ClassDayView::setToday(const QDate& today) {
    // The editor is compared with the old today before it is replaced; a day the user picked stays
    // chosen.
    const bool onToday = dtpDay_->date() == today_;
    today_ = today;
    if (onToday)
        dtpDay_->setDate(today_); // refreshes
}

void ClassDayView::refresh() {
    const RecordStore& store = journal_.store();
    // classPupils is worked out again on each refresh, so a changed class list or set of names is
    // picked up.
    day_ = classDay(store, journal_.results(), dtpDay_->date(), classPupils(store));

    // Setting the row count first drops rows beyond the new count; setItem replaces the cells in
    // the rows that remain.
    table_->setRowCount(static_cast<int>(day_.practised.size()));
    int row = 0;
    for (const PupilDay& p : day_.practised) {
        table_->setItem(row, ColName, item(p.name, false));
        table_->setItem(row, ColRuns, item(QString::number(p.runs), true));
        table_->setItem(row, ColTrainer, item(markText(p.bestTrainerMilli), true));
        table_->setItem(row, ColFaces, item(markText(p.bestFacesMilli), true));
        table_->setItem(row, ColFirst, item(timeText(p.firstUtc), true));
        table_->setItem(row, ColLast, item(timeText(p.lastUtc), true));
        ++row;
    }

    if (day_.practised.empty())
        lblSummary_->setText(QStringLiteral("В этот день никто не занимался."));
    else
        lblSummary_->setText(QStringLiteral("Занимались: %1, результатов: %2.")
                                 .arg(day_.practised.size())
                                 .arg(day_.runs));
    // A class has some thirty pupils; a long list is cut, with how many more.
    constexpr std::size_t kNamed = 100;
    QStringList absent;
    // With 130 absent pupils, the first 100 are named and the text ends with "и ещё 30".
    for (std::size_t k = 0; k < day_.absent.size() && k < kNamed; ++k)
        absent << store.names().pupilName(day_.absent[k]);
    QString text;
    // In this case classPupils returned nobody, so there are no absent pupils and the note takes
    // the label instead.
    if (tooManyWithoutList(store))
        text = tooManyWithoutListText(store);
    else if (!absent.isEmpty())
        text = day_.absent.size() > kNamed
                   ? QStringLiteral("Не занимались: %1 и ещё %2.")
                         .arg(absent.join(u", "))
                         .arg(day_.absent.size() - kNamed)
                   : QStringLiteral("Не занимались: %1.").arg(absent.join(u", "));
    lblAbsent_->setText(text);
    // The label is hidden when empty, for example when every pupil of the class practised.
    lblAbsent_->setVisible(!text.isEmpty());
}

} // namespace journal
