#include "PupilTableModel.h"

#include <algorithm>

namespace journal {

PupilTableModel::PupilTableModel(Journal& journal, QObject* parent)
    : QAbstractTableModel(parent), journal_(journal) {
    pupils_ = summarisePupils(journal_.store());
    connect(&journal_, &Journal::changed, this, &PupilTableModel::refresh);
}

int PupilTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(pupils_.size());
}

int PupilTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant PupilTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const PupilRow& row = pupils_[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    if (role == Qt::TextAlignmentRole)
        return column == PName || column == PLastFile ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                                      : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::ToolTipRole && column == PLastFile)
        return QStringLiteral("%1, строка %2")
            .arg(journal_.store().source(row.lastSource).path)
            .arg(row.lastLine);
    if (role != Qt::DisplayRole)
        return {};
    const QChar point = locale_.decimalPoint().front();
    switch (column) {
    case PName:
        return row.name;
    case PRuns:
        return QVariant::fromValue(row.runs);
    case PLast:
        return formatMark(row.lastMarkMilli, point);
    case PLastFile:
        return QStringLiteral("%1. %2")
            .arg(row.lastSource + 1)
            .arg(journal_.store().source(row.lastSource).label);
    case PBest:
        return formatMark(row.bestMarkMilli, point);
    default:
        return locale_.toString(row.average[static_cast<std::size_t>(column - PFirstAverage)], 'f',
                                1);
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

void PupilTableModel::sort(int column, Qt::SortOrder order) {
    beginResetModel();
    sortColumn_ = column;
    sortOrder_ = order;
    pupils_ = summarisePupils(journal_.store());
    const auto key = [column](const PupilRow& a, const PupilRow& b) {
        switch (column) {
        case PRuns:
            return a.runs < b.runs;
        case PLast:
            return a.lastMarkMilli < b.lastMarkMilli;
        case PLastFile:
            return a.lastSource < b.lastSource;
        case PBest:
            return a.bestMarkMilli < b.bestMarkMilli;
        default:
            if (column >= PFirstAverage && column < kColumnCount) {
                const auto k = static_cast<std::size_t>(column - PFirstAverage);
                return a.average[k] < b.average[k];
            }
            return false; // by name: the summary's own order
        }
    };
    if (order == Qt::AscendingOrder)
        std::stable_sort(pupils_.begin(), pupils_.end(), key);
    else
        std::stable_sort(pupils_.begin(), pupils_.end(),
                         [&key](const PupilRow& a, const PupilRow& b) { return key(b, a); });
    if (column == PName && order == Qt::DescendingOrder)
        std::reverse(pupils_.begin(), pupils_.end());
    endResetModel();
}

void PupilTableModel::refresh() {
    sort(sortColumn_, sortOrder_);
}

} // namespace journal
