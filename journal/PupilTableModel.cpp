/*
 * Maps the pupils' summary onto a Qt table model: the journal's signals only mark the summary out
 * of date, and the summary is worked out again once the table is in use. `order_` maps each view
 * row to a summary entry. A filter, a sort or a new summary passes through `rearrange()`, which
 * calls `bringUpToDate()` and then `arrange()`. Inside a layout change, each persistent index is
 * carried to its pupil's new row. `data()` and `headerData()` format each entry with the locale's
 * decimal point, and each empty value shows as a blank.
 */
#include "PupilTableModel.h"

#include "PupilNames.h"

#include <QDateTime>

#include <algorithm>
#include <limits>
#include <numeric>
#include <unordered_map>

namespace journal {

QString PupilTableModel::columnTitle(int column) {
    switch (column) {
    case PName:
        return QStringLiteral("Имя");
    case PRuns:
        return QStringLiteral("Занятий");
    case PLastDate:
        return QStringLiteral("Последнее занятие");
    case PDaysAgo:
        return QStringLiteral("Дней назад");
    case PLastMark:
        return QStringLiteral("Последняя оценка");
    case PBestMark:
        return QStringLiteral("Лучшая оценка");
    case PAverageMark:
        return QStringLiteral("Средняя оценка");
    case PLeft:
    case PRight:
    case PDouble:
    case PDrag:
        // `PLeft` to `PDrag` are consecutive, so `column - PLeft` gives 0 to 3 into
        // `scoreTitles()`, and the exercise's own title is reused as the column's.
        return scoreTitles()[static_cast<std::size_t>(column - PLeft)];
    case PCatch:
        return QStringLiteral("Поймай");
    case PContinents:
        return QStringLiteral("Материки");
    case PFaces:
        return QStringLiteral("Рожицы");
    case PPath:
        return QStringLiteral("Дорожка");
    default:
        return {};
    }
}

QString PupilTableModel::columnToolTip(int column) {
    switch (column) {
    case PName:
        return QStringLiteral("Имя ученика; записи с разным написанием имени собраны вместе");
    case PRuns:
        return QStringLiteral("Сколько результатов за выбранный период во всех программах "
                              "(один запуск — один результат)");
    case PLastDate:
        return QStringLiteral("День последнего занятия за период");
    case PDaysAgo:
        return QStringLiteral("Сколько дней прошло с последнего занятия");
    case PLastMark:
        return QStringLiteral("Оценка «Мышки» за последнее занятие периода");
    case PBestMark:
        return QStringLiteral("Самая высокая оценка «Мышки» за период");
    case PAverageMark:
        return QStringLiteral("Среднее оценок «Мышки» за период, точно; игры в неё не входят");
    case PLeft:
    case PRight:
    case PDouble:
    case PDrag:
        return QStringLiteral("Средний балл упражнения «%1» (0–10) за период")
            .arg(scoreTitles()[static_cast<std::size_t>(column - PLeft)]);
    case PCatch:
        return QStringLiteral("Средний балл игры «Поймай» в «Мышке» за период; в оценку не входит");
    case PContinents:
        return QStringLiteral(
            "Средний балл игры «Материки» в «Мышке» за период; в оценку не входит");
    case PFaces:
        return QStringLiteral("Лучшая оценка в игре «Щёлкоша» (рожицы) за период");
    case PPath:
        return QStringLiteral("Лучший результат в игре «Вилюшка» (дорожка) за период");
    default:
        return {};
    }
}

PupilTableModel::PupilTableModel(Journal& journal, QObject* parent)
    : QAbstractTableModel(parent), journal_(journal),
      decimalPoint_(locale_.decimalPoint().front()) {
    connect(&journal_, &Journal::changed, this, &PupilTableModel::journal_Changed);
    connect(&journal_, &Journal::periodChanged, this, &PupilTableModel::journal_PeriodChanged);
}

int PupilTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table, so a valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(order_.size());
}

int PupilTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

PupilRow PupilTableModel::pupil(int row) const {
    // `row` is a view row and is not range-checked; `order_` turns it into a summary entry, which
    // is named on each call.
    return summary_.named(order_[static_cast<std::size_t>(row)]);
}

const PupilStats& PupilTableModel::stats(int row) const {
    return summary_.row(order_[static_cast<std::size_t>(row)]);
}

std::vector<PupilRow> PupilTableModel::shownRows() const {
    std::vector<PupilRow> rows;
    rows.reserve(order_.size());
    for (const std::uint32_t entry : order_)
        rows.push_back(summary_.named(entry));
    return rows;
}

QDate PupilTableModel::today() const {
    // An invalid date means the computer's date, asked on each call, so a table left open across
    // midnight counts "days ago" from the new day.
    return today_.isValid() ? today_ : QDate::currentDate();
}

void PupilTableModel::setToday(const QDate& today) {
    today_ = today;
    // Changes "days ago" only, so it marks just the period's rows out of date, not the index by
    // pupil.
    refreshPeriod();
}

QVariant PupilTableModel::data(const QModelIndex& index, int role) const {
    // Guards against views asking for rows that a reset or a new filter has already removed.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int column = index.column();
    if (role == Qt::TextAlignmentRole)
        return column == PName ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                               : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::ToolTipRole && column == PName)
        return pupilNameToolTip(journal_.store().names(), stats(index.row()).pupil);
    if (role != Qt::DisplayRole)
        return {};
    const PupilStats& row = stats(index.row());
    const auto mark = [this](std::int32_t milli) {
        return milli == kNoMark ? QString() : formatMark(milli, decimalPoint_);
    };
    switch (column) {
    case PName:
        return summary_.name(order_[static_cast<std::size_t>(index.row())]);
    case PRuns:
        return QVariant::fromValue(row.runs);
    case PLastDate:
        return row.lastUtc == kUndated ? QStringLiteral("—")
                                       : QDateTime::fromSecsSinceEpoch(row.lastUtc)
                                             .toString(QStringLiteral("dd.MM.yyyy"));
    case PDaysAgo:
        // `daysAgo` is -1 when there is no practice, and that shows as a blank cell.
        return row.daysAgo < 0 ? QVariant(QString()) : QVariant::fromValue(row.daysAgo);
    case PLastMark:
        return mark(row.lastMarkMilli);
    case PBestMark:
        return mark(row.bestMarkMilli);
    case PAverageMark:
        return formatAverageMark(row.markSumMilli, row.marks, decimalPoint_);
    case PLeft:
    case PRight:
    case PDouble:
    case PDrag:
    case PCatch:
    case PContinents:
        // The six score columns run from `PLeft` to `PContinents` in the order of the summary's
        // score sums, so `PCatch - PLeft` is 4 and `PContinents - PLeft` is 5. Averages are shown
        // with one fraction digit in the locale's format.
        return row.hasAverage() ? locale_.toString(row.average(column - PLeft), 'f', 1) : QString();
    case PFaces:
        return mark(row.bestFacesMilli);
    case PPath:
        return row.bestPathScore == kNoNumber ? QVariant(QString())
                                              : QVariant::fromValue(row.bestPathScore);
    default:
        return {};
    }
}

QVariant PupilTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::ToolTipRole)
        return columnToolTip(section);
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Two words on two lines: the table fits a school laptop's screen.
    QString title = columnTitle(section);
    // Only the first blank is changed, so "Последняя оценка" becomes two lines. A title with no
    // blank, or one that starts with a blank (`blank` 0), stays on one line.
    const qsizetype blank = title.indexOf(u' ');
    if (blank > 0)
        title[blank] = u'\n';
    return title;
}

// Puts the entries that pass the filter in the order of the sort column;
// ties keep name order, pupils without a value go last.
void PupilTableModel::arrange() {
    // Filters first, in entry order, which is the summary's name order. That order is what the
    // stable sort keeps for ties.
    order_.clear();
    order_.reserve(summary_.size());
    if (!foldedFilter_.isEmpty())
        summary_.foldNames();
    for (std::size_t e = 0; e < summary_.size(); ++e)
        if (foldedFilter_.isEmpty() || summary_.foldedName(e).contains(foldedFilter_))
            order_.push_back(static_cast<std::uint32_t>(e));
    const int column = sortColumn_;
    const bool descending = sortOrder_ == Qt::DescendingOrder;
    if (column == PName || column < 0 || column >= kColumnCount) {
        if (column == PName && descending)
            std::reverse(order_.begin(), order_.end());
        return;
    }
    constexpr double kNone = -std::numeric_limits<double>::infinity();
    // Indexed by summary entry rather than by position in `order_`, so the comparator can look a
    // key up directly. Entries the filter dropped keep `kNone` and are never read.
    std::vector<double> keys(summary_.size(), kNone);
    const auto markKey = [](std::int32_t milli) {
        return milli == kNoMark ? kNone : static_cast<double>(milli);
    };
    for (const std::uint32_t e : order_) {
        const PupilStats& row = summary_.row(e);
        double& key = keys[e];
        switch (column) {
        case PRuns:
            key = static_cast<double>(row.runs);
            break;
        case PLastDate:
            key = row.lastUtc == kUndated ? kNone : static_cast<double>(row.lastUtc);
            break;
        case PDaysAgo:
            key = row.daysAgo < 0 ? kNone : static_cast<double>(row.daysAgo);
            break;
        case PLastMark:
            key = markKey(row.lastMarkMilli);
            break;
        case PBestMark:
            key = markKey(row.bestMarkMilli);
            break;
        case PAverageMark:
            // The key is the average in thousandths, which sorts the same as the mark. For
            // example, marks 4500 and 4000 give 8500 / 2 = 4250.
            key = row.marks > 0
                      ? static_cast<double>(row.markSumMilli) / static_cast<double>(row.marks)
                      : kNone;
            break;
        case PFaces:
            key = markKey(row.bestFacesMilli);
            break;
        case PPath:
            key = row.bestPathScore == kNoNumber ? kNone : static_cast<double>(row.bestPathScore);
            break;
        default:
            // Every column not named above is one of the six score averages, so `column - PLeft`
            // is 0 to 5 here.
            key = row.hasAverage() ? row.average(column - PLeft) : kNone;
            break;
        }
    }
    std::stable_sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
        const double x = keys[a];
        const double y = keys[b];
        // No value goes last either way.
        if (x == kNone || y == kNone)
            return x != kNone && y == kNone;
        return descending ? y < x : x < y;
    });
}

void PupilTableModel::setFilter(const QString& text) {
    if (text == filter_)
        return;
    filter_ = text;
    foldedFilter_ = NameTable::fold(text.trimmed());
    // Nothing watches the rows while the summary is stale, the table is not in use and no view
    // holds an index. So the filter is only stored, and the next `rearrange()` applies it.
    if ((stale_ || indexStale_) && !active_ && persistentIndexList().isEmpty())
        return; // filtered when the summary is worked out
    rearrange(false);
}

void PupilTableModel::sort(int column, Qt::SortOrder order) {
    sortColumn_ = column;
    sortOrder_ = order;
    if (!isCurrent() && !active_ && persistentIndexList().isEmpty())
        return; // sorted when the summary is worked out
    rearrange(true);
}

void PupilTableModel::bringUpToDate() {
    if (indexStale_) {
        // A new index means every period row must be added up again, hence `stale_` is set before
        // the check below.
        summary_.index(journal_.store(), journal_.results());
        stale_ = true;
    }
    if (stale_)
        summary_.summarise(journal_.store(), journal_.results(), journal_.period(), today());
    indexStale_ = false;
    stale_ = false;
}

void PupilTableModel::rearrange(bool sorting) {
    if (order_.empty()) {
        // No row to keep.
        beginResetModel();
        bringUpToDate();
        arrange();
        endResetModel();
        return;
    }
    const auto hint =
        sorting ? QAbstractItemModel::VerticalSortHint : QAbstractItemModel::NoLayoutChangeHint;
    // The signal comes before `persistentIndexList()` is read, so views have already stored the
    // indices they want kept.
    emit layoutAboutToBeChanged({}, hint);
    const QModelIndexList from = persistentIndexList();
    constexpr std::uint32_t kNone = ~std::uint32_t{0};
    std::vector<std::uint32_t> pupils(static_cast<std::size_t>(from.size()), kNone);
    std::unordered_map<std::uint32_t, int> rows;
    for (qsizetype k = 0; k < from.size(); ++k) {
        const auto row = static_cast<std::size_t>(from[k].row());
        if (row < order_.size()) {
            // Each held index is tied to its pupil id, not to its entry, so it still finds the
            // pupil after `summarise()` rebuilds the entries. Indices past the old rows keep
            // `kNone`.
            pupils[static_cast<std::size_t>(k)] = summary_.row(order_[row]).pupil;
            rows.emplace(pupils[static_cast<std::size_t>(k)], -1);
        }
    }
    bringUpToDate();
    arrange();
    for (std::size_t r = 0; r < order_.size(); ++r) {
        const auto found = rows.find(summary_.row(order_[r]).pupil);
        if (found != rows.end())
            found->second = static_cast<int>(r);
    }
    QModelIndexList to;
    to.reserve(from.size());
    for (qsizetype k = 0; k < from.size(); ++k) {
        const std::uint32_t pupil = pupils[static_cast<std::size_t>(k)];
        // A pupil the new filter or period drops stays at -1, and its persistent index becomes
        // invalid.
        const int row = pupil == kNone ? -1 : rows[pupil];
        to << (row < 0 ? QModelIndex() : index(row, from[k].column()));
    }
    changePersistentIndexList(from, to);
    emit layoutChanged({}, hint);
}

void PupilTableModel::refresh() {
    indexStale_ = true;
    // Unlike a period change, this recomputes even when the table is not in use, because it is
    // also the public slot.
    ensureCurrent();
}

void PupilTableModel::refreshPeriod() {
    stale_ = true;
    // When the table is not in use, only the mark is left, and `setActive()` or a held index later
    // brings it up to date.
    if (active_ || !persistentIndexList().isEmpty())
        ensureCurrent();
}

void PupilTableModel::journal_PeriodChanged() {
    refreshPeriod();
}

void PupilTableModel::journal_Changed() {
    // A pupil the teacher chose stays chosen, though the page is not shown.
    if (active_ || !persistentIndexList().isEmpty()) {
        refresh();
        return;
    }
    // The rows would point at records that may be gone: none until asked for.
    beginResetModel();
    // Both flags are set so the first use indexes and adds up the records again. `summary_ = {}`
    // also drops its index into records that may no longer exist.
    stale_ = true;
    indexStale_ = true;
    order_.clear();
    summary_ = {};
    endResetModel();
}

void PupilTableModel::setActive(bool active) {
    active_ = active;
    // Becoming inactive changes nothing, and the rows shown stay as they were.
    if (active_)
        ensureCurrent();
}

// What was missed is a change of the files, not a sort: the views keep
// their place rather than show the current row.
void PupilTableModel::ensureCurrent() {
    if (!isCurrent())
        rearrange(false);
}

} // namespace journal
