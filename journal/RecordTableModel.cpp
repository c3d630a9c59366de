#include "RecordTableModel.h"

#include <QLocale>

namespace journal {

RecordTableModel::RecordTableModel(Journal& journal, QObject* parent)
    : QAbstractTableModel(parent), journal_(journal),
      decimalPoint_(QLocale().decimalPoint().front()) {
    view_.update(journal_.store());
    connect(&journal_, &Journal::changed, this, &RecordTableModel::refresh);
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
    const int column = index.column();
    if (role == Qt::TextAlignmentRole)
        return column == ColSource || column == ColName
                   ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::ToolTipRole && column == ColSource) {
        const SourceInfo& source = store.source(store.sourceOf(i));
        if (!source.missing)
            return source.path;
        if (source.missingReason.isEmpty())
            return QStringLiteral("%1 (файл пропал)").arg(source.path);
        return QStringLiteral("%1 (файл не читается: %2)").arg(source.path, source.missingReason);
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (column) {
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
    case ColMark:
        return formatMark(store.markMilli(i), decimalPoint_);
    default:
        return int{store.score(i, column - ColLeft)};
    }
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    return columnTitle(section);
}

void RecordTableModel::sort(int column, Qt::SortOrder order) {
    beginResetModel();
    view_.setSort(column, order);
    view_.update(journal_.store());
    endResetModel();
}

void RecordTableModel::setFilter(const QString& text) {
    beginResetModel();
    view_.setFilter(text);
    view_.update(journal_.store());
    endResetModel();
}

void RecordTableModel::refresh() {
    beginResetModel();
    view_.update(journal_.store());
    endResetModel();
}

} // namespace journal
