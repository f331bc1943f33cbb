#include "framework/ListFollow.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <memory>

void followHighlightedRow(QAbstractItemView* list, std::function<void(const QModelIndex&)> show) {
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    QItemSelectionModel* rows = list->selectionModel();
    const auto highlight = [rows](const QModelIndex& current) {
        if (current.isValid() && !rows->isRowSelected(current.row(), current.parent()))
            rows->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    // The row shown last: highlighted again after a Ctrl+click, it is not read again over what the user typed.
    auto shown = std::make_shared<QPersistentModelIndex>();
    QObject::connect(rows, &QItemSelectionModel::currentChanged, list, [rows, highlight](const QModelIndex& current) {
        // A typed letter looks in the current column: a click on a row's other column keeps it on the first.
        if (current.isValid() && current.column() != 0) {
            rows->setCurrentIndex(current.siblingAtColumn(0), QItemSelectionModel::NoUpdate);
            return;
        }
        // Ctrl with an arrow key moves the current row alone: the highlight comes along.
        highlight(current);
    });
    QObject::connect(rows, &QItemSelectionModel::selectionChanged, list,
                     [rows, highlight, shown, show = std::move(show)](const QItemSelection& selected) {
                         const QModelIndexList chosen = selected.indexes();
                         if (chosen.isEmpty()) {
                             // A row taken out of the selection (Ctrl+click) while it is current is highlighted
                             // again.
                             if (!rows->hasSelection() && rows->currentIndex().siblingAtColumn(0) == *shown)
                                 highlight(rows->currentIndex());
                             return;
                         }
                         const QModelIndex row = chosen.first().siblingAtColumn(0);
                         if (row == *shown)
                             return;
                         *shown = row;
                         show(row);
                     });
}
