#include "TablePlace.h"

#include <QPersistentModelIndex>
#include <QTableView>

#include <memory>

namespace journal {

void keepPlace(QTableView* table) {
    QAbstractItemModel* model = table->model();
    auto top = std::make_shared<QPersistentModelIndex>();
    const auto remember = [table, top] {
        QModelIndex first = table->indexAt(QPoint(0, 0));
        // Scrolled to the end, the row above the first one shown may still
        // show a few pixels: the first row shown is the first of which most is.
        const QRect rect = table->visualRect(first);
        const QModelIndex next = first.siblingAtRow(first.row() + 1);
        if (first.isValid() && next.isValid() && rect.bottom() + 1 < rect.height() / 2)
            first = next;
        *top = first;
    };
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
