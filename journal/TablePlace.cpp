#include "TablePlace.h"

#include <QPersistentModelIndex>
#include <QTableView>

#include <memory>

namespace journal {

void keepPlace(QTableView* table) {
    QAbstractItemModel* model = table->model();
    auto top = std::make_shared<QPersistentModelIndex>();
    const auto remember = [table, top] { *top = table->indexAt(QPoint(0, 0)); };
    const auto restore = [table, top] {
        if (!top->isValid())
            return;
        // The scroll range must know of the new rows before scrolling.
        table->doItemsLayout();
        table->scrollTo(*top, QAbstractItemView::PositionAtTop);
    };
    QObject::connect(model, &QAbstractItemModel::rowsAboutToBeInserted, table, remember);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, table, restore);
    QObject::connect(model, &QAbstractItemModel::layoutAboutToBeChanged, table, remember);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, table,
                     [table, restore](const QList<QPersistentModelIndex>&,
                                      QAbstractItemModel::LayoutChangeHint hint) {
                         const QModelIndex current = table->currentIndex();
                         if (hint != QAbstractItemModel::VerticalSortHint || !current.isValid()) {
                             restore();
                             return;
                         }
                         table->doItemsLayout();
                         table->scrollTo(current);
                     });
}

} // namespace journal
