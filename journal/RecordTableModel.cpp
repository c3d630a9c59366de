#include "RecordTableModel.h"

#include "ClassResults.h"
#include "ClassSettings.h"

#include <QLocale>

namespace journal {

namespace {

// A record's file and line: the same record still has them after its file is
// read again, when its index in the store has changed.
std::uint64_t placeOf(const RecordStore& store, std::uint32_t i) {
    return (std::uint64_t(static_cast<std::uint16_t>(store.sourceOf(i))) << 48) |
           (static_cast<std::uint64_t>(store.lineOf(i)) & 0xFFFF'FFFF'FFFFu);
}

// Records added in more places than this at once (a second file opened into
// a table sorted by name) are not worth inserting one run at a time.
constexpr std::size_t kInsertedRuns = 64;

} // namespace

RecordTableModel::RecordTableModel(Journal& journal, QObject* parent)
    : QAbstractTableModel(parent), journal_(journal),
      decimalPoint_(QLocale().decimalPoint().front()) {
    view_.update(journal_.store());
    epochShown_ = journal_.store().epoch();
    connect(&journal_, &Journal::changed, this, &RecordTableModel::refresh);
    connect(&journal_, &Journal::aboutToFollow, this, &RecordTableModel::journal_AboutToFollow);
    connect(&journal_, &Journal::periodChanged, this,
            [this] { changeView([this] { view_.setPeriod(journal_.period()); }); });
}

int RecordTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(view_.rows().size());
}

int RecordTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RecordTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const RecordStore& store = journal_.store();
    const std::uint32_t i = recordAt(index.row());
    // Between a file read again and the rows made anew, a row may name a
    // record that is gone.
    if (i >= store.size())
        return {};
    const int column = index.column();
    if (role == Qt::TextAlignmentRole)
        return column == ColSource || column == ColName || column == ColActivity ||
                       column == ColSettings
                   ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::ToolTipRole)
        return toolTip(i, column);
    if (role != Qt::DisplayRole)
        return {};
    const auto number = [](std::int32_t value) {
        return value == kNoNumber ? QVariant(QString()) : QVariant(value);
    };
    switch (column) {
    case ColTime:
        if (store.utc(i) == kUndated)
            return QStringLiteral("без даты");
        return formatTime(store.utc(i), store.offsetMinutes(i));
    case ColSource: {
        const SourceInfo& source = store.source(store.sourceOf(i));
        if (!source.missing)
            return source.label;
        return source.missingReason.isEmpty()
                   ? QStringLiteral("%1 (пропал)").arg(source.label)
                   : QStringLiteral("%1 (не читается)").arg(source.label);
    }
    case ColLine:
        return QVariant::fromValue(store.lineOf(i));
    case ColName:
        return store.names().text(store.nameOf(i));
    case ColActivity:
        return activityTitle(store.activity(i));
    case ColScore:
        return number(store.lineScore(i));
    case ColErrors:
        return number(store.errors(i));
    case ColSeconds: {
        if (store.tenths(i) == kNoNumber)
            return QString();
        QByteArray bytes;
        appendTenths(bytes, store.tenths(i), '.');
        QString text = QString::fromLatin1(bytes);
        return text.replace(u'.', decimalPoint_);
    }
    case ColMark: {
        const std::int32_t mark = shownMarkMilli(store, i);
        return mark == kNoMark ? QString() : formatMark(mark, decimalPoint_);
    }
    case ColSettings:
        return settingsWords(QString::fromUtf8(store.text(store.settings(i))));
    default:
        if (store.isLine(i))
            return QString();
        return int{store.score(i, column - ColLeft)};
    }
}

QVariant RecordTableModel::toolTip(std::uint32_t i, int column) const {
    const RecordStore& store = journal_.store();
    switch (column) {
    case ColSource: {
        const SourceInfo& source = store.source(store.sourceOf(i));
        if (!source.missing)
            return source.path;
        if (source.missingReason.isEmpty())
            return QStringLiteral("%1 (файл пропал)").arg(source.path);
        return QStringLiteral("%1 (файл не читается: %2)").arg(source.path, source.missingReason);
    }
    case ColTime:
        if (store.utc(i) == kUndated)
            return QStringLiteral("Запись res.txt, к которой не нашлась строка results.csv: "
                                  "она старше, или строка не записалась");
        if (!store.isLine(i))
            return QStringLiteral("Время взято из строки results.csv, записанной вместе с этой "
                                  "записью");
        return {};
    case ColSettings:
        return settingsWords(QString::fromUtf8(store.text(store.settings(i))));
    case ColMark: {
        if (store.activity(i) == Activity::Mark || store.markMilli(i) == kNoNumber)
            return {};
        const std::int32_t shown = shownMarkMilli(store, i);
        if (shown == store.markMilli(i))
            return {};
        return QStringLiteral("В файле записано: %1")
            .arg(formatMark(store.markMilli(i), decimalPoint_));
    }
    default:
        return {};
    }
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::ToolTipRole)
        return columnToolTip(section);
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    return columnTitle(section);
}

void RecordTableModel::sort(int column, Qt::SortOrder order) {
    view_.setSort(column, order);
    update(true);
}

void RecordTableModel::setFilter(const QString& text) {
    changeView([this, &text] { view_.setFilter(text); });
}

template <typename Change> void RecordTableModel::changeView(Change&& change) {
    // The rows shown so far are kept aside for the views until the change
    // is told to them.
    shown_ = view_.rows();
    keptAside_ = true;
    change();
    if (view_.onlyGrows(journal_.store())) {
        keptAside_ = false;
        shown_ = {};
        update(true);
        return;
    }
    relayout(shown_, true, false);
    shown_ = {};
}

void RecordTableModel::refresh() {
    update(false);
    havePlaces_ = false;
}

void RecordTableModel::journal_AboutToFollow() {
    // Rows the views hold on to (the selection, the current row, the first
    // one shown) must be found again if the look removes records.
    const RecordStore& store = journal_.store();
    const auto& rows = view_.rows();
    placesBefore_.clear();
    for (const QModelIndex& index : persistentIndexList()) {
        const auto row = static_cast<std::size_t>(index.row());
        if (row < rows.size() && rows[row] < store.size())
            placesBefore_.emplace(index.row(), placeOf(store, rows[row]));
    }
    epochBefore_ = store.epoch();
    havePlaces_ = true;
}

void RecordTableModel::update(bool sorting) {
    RecordStore& store = journal_.store();
    if (view_.onlyGrows(store)) {
        const std::size_t firstNew = view_.built();
        if (firstNew == store.size()) {
            // No record came, but a file may have gone or come back.
            if (rowCount() > 0)
                emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
            return;
        }
        std::vector<std::uint32_t> before = view_.rows();
        view_.update(store);
        epochShown_ = store.epoch();
        insertAdded(std::move(before), firstNew);
        return;
    }
    relayout(view_.rows(), sorting, false);
}

// The records from `firstNew` on were merged into the rows: each run of them
// is inserted where it landed, so nothing else moves.
void RecordTableModel::insertAdded(std::vector<std::uint32_t> before, std::size_t firstNew) {
    const auto& after = view_.rows();
    if (before.empty()) {
        // Nothing shown yet: the rows come at once. Inserting a million rows
        // would also have the header keep an entry for each.
        beginResetModel();
        endResetModel();
        return;
    }
    std::vector<std::pair<std::size_t, std::size_t>> runs; // first row, rows
    for (std::size_t r = 0; r < after.size();) {
        if (after[r] < firstNew) {
            ++r;
            continue;
        }
        std::size_t end = r;
        while (end < after.size() && after[end] >= firstNew)
            ++end;
        runs.emplace_back(r, end - r);
        r = end;
    }
    if (runs.empty())
        return;
    if (runs.size() > kInsertedRuns) {
        // The old rows are still in `before`: a layout change keeps the
        // views' rows on their records.
        std::swap(shown_, before);
        keptAside_ = true;
        relayout(shown_, false, true);
        shown_ = {};
        return;
    }
    shown_ = std::move(before);
    keptAside_ = true;
    for (const auto& [first, count] : runs) {
        const auto at = static_cast<std::ptrdiff_t>(first);
        beginInsertRows({}, static_cast<int>(first), static_cast<int>(first + count) - 1);
        shown_.insert(shown_.begin() + at, after.begin() + at,
                      after.begin() + at + static_cast<std::ptrdiff_t>(count));
        endInsertRows();
    }
    keptAside_ = false;
    shown_ = {};
}

// The rows are made anew; each row a view holds on to follows its record.
// `before` are the rows the views know now (the view's own rows, unless they
// are kept aside while the view changes); `updated` says the view is
// already brought up to date.
void RecordTableModel::relayout(const std::vector<std::uint32_t>& before, bool sorting,
                                bool updated) {
    RecordStore& store = journal_.store();
    const auto hint =
        sorting ? QAbstractItemModel::VerticalSortHint : QAbstractItemModel::NoLayoutChangeHint;
    emit layoutAboutToBeChanged({}, hint);
    // Taken after the signal: the selection keeps its rows as persistent
    // indexes while the layout changes.
    const QModelIndexList from = persistentIndexList();
    const bool sameRecords = store.epoch() == epochShown_;
    const bool havePlaces = havePlaces_ && epochBefore_ == epochShown_;
    constexpr std::uint64_t kNone = ~std::uint64_t{0};
    std::vector<std::uint64_t> places(static_cast<std::size_t>(from.size()), kNone);
    std::unordered_map<std::uint64_t, int> wanted;
    for (qsizetype k = 0; k < from.size(); ++k) {
        const int row = from[k].row();
        std::uint64_t place = kNone;
        if (sameRecords) {
            if (static_cast<std::size_t>(row) < before.size())
                place = placeOf(store, before[static_cast<std::size_t>(row)]);
        } else if (havePlaces) {
            const auto found = placesBefore_.find(row);
            if (found != placesBefore_.end())
                place = found->second;
        }
        places[static_cast<std::size_t>(k)] = place;
        if (place != kNone)
            wanted.emplace(place, -1);
    }

    if (!updated)
        view_.update(store);
    keptAside_ = false;
    epochShown_ = store.epoch();

    const auto& rows = view_.rows();
    if (!wanted.empty()) {
        std::size_t left = wanted.size();
        for (std::size_t r = 0; r < rows.size() && left > 0; ++r) {
            const auto found = wanted.find(placeOf(store, rows[r]));
            if (found != wanted.end() && found->second < 0) {
                found->second = static_cast<int>(r);
                --left;
            }
        }
    }
    QModelIndexList to;
    to.reserve(from.size());
    for (qsizetype k = 0; k < from.size(); ++k) {
        const std::uint64_t place = places[static_cast<std::size_t>(k)];
        const int row = place == kNone ? -1 : wanted[place];
        to << (row < 0 ? QModelIndex() : index(row, from[k].column()));
    }
    changePersistentIndexList(from, to);
    emit layoutChanged({}, hint);
}

} // namespace journal
