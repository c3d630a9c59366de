#include "PupilTableModel.h"

#include "PupilNames.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace journal {

PupilTableModel::PupilTableModel(Journal& journal, QObject* parent)
    : QAbstractTableModel(parent), journal_(journal),
      decimalPoint_(locale_.decimalPoint().front()) {
    connect(&journal_, &Journal::changed, this, &PupilTableModel::journal_Changed);
}

int PupilTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(order_.size());
}

int PupilTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

std::uint32_t PupilTableModel::pupilId(int row) const {
    return summary_.pupil(order_[static_cast<std::size_t>(row)]);
}

PupilRow PupilTableModel::pupil(int row) const {
    return summary_.row(journal_.store(), order_[static_cast<std::size_t>(row)]);
}

QVariant PupilTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const RecordStore& store = journal_.store();
    const std::size_t entry = order_[static_cast<std::size_t>(index.row())];
    const std::uint32_t last = summary_.lastRecord(entry);
    // Between a file read again and the summary made anew, an entry may name
    // a record that is gone.
    if (last >= store.size())
        return {};
    const int column = index.column();
    if (role == Qt::TextAlignmentRole)
        return column == PName || column == PLastFile ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                                      : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::ToolTipRole && column == PName)
        return pupilNameToolTip(store.names(), summary_.pupil(entry));
    if (role == Qt::ToolTipRole && column == PLastFile)
        return QStringLiteral("%1, строка %2")
            .arg(store.source(store.sourceOf(last)).path)
            .arg(store.lineOf(last));
    if (role != Qt::DisplayRole)
        return {};
    switch (column) {
    case PName:
        return pupilNameText(store.names(), summary_.pupil(entry));
    case PRuns:
        return QVariant::fromValue(summary_.runs(entry));
    case PLast:
        return formatMark(store.markMilli(last), decimalPoint_);
    case PLastFile:
        return QStringLiteral("%1. %2")
            .arg(store.sourceOf(last) + 1)
            .arg(store.source(store.sourceOf(last)).label);
    case PBest:
        return formatMark(summary_.bestMarkMilli(entry), decimalPoint_);
    default:
        return locale_.toString(summary_.average(store, entry, column - PFirstAverage), 'f', 1);
    }
}

QVariant PupilTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case PName:
        return QStringLiteral("Имя");
    case PRuns:
        return QStringLiteral("Запусков");
    case PLast:
        return QStringLiteral("Последняя оценка");
    case PLastFile:
        return QStringLiteral("Файл последней");
    case PBest:
        return QStringLiteral("Лучшая оценка");
    default:
        if (section >= PFirstAverage && section < kColumnCount)
            return QStringLiteral("%1, среднее")
                .arg(scoreTitles()[static_cast<std::size_t>(section - PFirstAverage)]);
        return {};
    }
}

// Puts the entries in the order of the sort column; ties keep name order.
void PupilTableModel::arrange() {
    const RecordStore& store = journal_.store();
    order_.resize(summary_.size());
    std::iota(order_.begin(), order_.end(), 0u);
    const int column = sortColumn_;
    const bool descending = sortOrder_ == Qt::DescendingOrder;
    if (column == PName || column < 0 || column >= kColumnCount) {
        if (column == PName && descending)
            std::reverse(order_.begin(), order_.end());
        return;
    }
    std::vector<double> keys(order_.size());
    if (column >= PFirstAverage) {
        keys = summary_.averages(store, column - PFirstAverage);
    } else {
        for (std::size_t e = 0; e < keys.size(); ++e) {
            const std::uint32_t last = summary_.lastRecord(e);
            switch (column) {
            case PRuns:
                keys[e] = static_cast<double>(summary_.runs(e));
                break;
            case PLast:
                keys[e] = store.markMilli(last);
                break;
            case PLastFile:
                keys[e] = store.sourceOf(last);
                break;
            default:
                keys[e] = summary_.bestMarkMilli(e);
                break;
            }
        }
    }
    std::stable_sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
        return descending ? keys[b] < keys[a] : keys[a] < keys[b];
    });
}

void PupilTableModel::sort(int column, Qt::SortOrder order) {
    sortColumn_ = column;
    sortOrder_ = order;
    if (stale_ && !active_)
        return; // sorted when the summary is worked out
    rearrange(true);
}

void PupilTableModel::rearrange(bool sorting) {
    RecordStore& store = journal_.store();
    if (order_.empty()) {
        // No row to keep.
        beginResetModel();
        if (stale_)
            summary_.build(store);
        stale_ = false;
        arrange();
        endResetModel();
        return;
    }
    const auto hint =
        sorting ? QAbstractItemModel::VerticalSortHint : QAbstractItemModel::NoLayoutChangeHint;
    emit layoutAboutToBeChanged({}, hint);
    const QModelIndexList from = persistentIndexList();
    constexpr std::uint32_t kNone = ~std::uint32_t{0};
    std::vector<std::uint32_t> pupils(static_cast<std::size_t>(from.size()), kNone);
    std::unordered_map<std::uint32_t, int> rows;
    for (qsizetype k = 0; k < from.size(); ++k) {
        const auto row = static_cast<std::size_t>(from[k].row());
        if (row < order_.size()) {
            pupils[static_cast<std::size_t>(k)] = summary_.pupil(order_[row]);
            rows.emplace(pupils[static_cast<std::size_t>(k)], -1);
        }
    }
    if (stale_)
        summary_.build(store);
    stale_ = false;
    arrange();
    for (std::size_t r = 0; r < order_.size(); ++r) {
        const auto found = rows.find(summary_.pupil(order_[r]));
        if (found != rows.end())
            found->second = static_cast<int>(r);
    }
    QModelIndexList to;
    to.reserve(from.size());
    for (qsizetype k = 0; k < from.size(); ++k) {
        const std::uint32_t pupil = pupils[static_cast<std::size_t>(k)];
        const int row = pupil == kNone ? -1 : rows[pupil];
        to << (row < 0 ? QModelIndex() : index(row, from[k].column()));
    }
    changePersistentIndexList(from, to);
    emit layoutChanged({}, hint);
}

void PupilTableModel::refresh() {
    stale_ = true;
    ensureCurrent();
}

void PupilTableModel::journal_Changed() {
    // A pupil the teacher chose stays chosen, though the page is not shown.
    if (active_ || !persistentIndexList().isEmpty()) {
        refresh();
        return;
    }
    // The rows would point at records that may be gone: none until asked for.
    beginResetModel();
    stale_ = true;
    order_.clear();
    summary_ = {};
    endResetModel();
}

void PupilTableModel::setActive(bool active) {
    active_ = active;
    if (active_)
        ensureCurrent();
}

// What was missed is a change of the files, not a sort: the views keep
// their place rather than show the current row.
void PupilTableModel::ensureCurrent() {
    if (stale_)
        rearrange(false);
}

} // namespace journal
