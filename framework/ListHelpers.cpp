/*
 * Fills field-list tree views from a query or from columns already read, lets the user reorder a
 * list box by drag and drop, and places a progress bar over a status-bar panel. The drag helpers
 * keep their state on the list itself. StartDrag appends an empty drop item. DragOver draws an
 * insertion line in the viewport. DragDrop switches off the owner's painting and inserts a copy.
 * CompleteDrag hides the line, removes the last item and switches painting on again, so it must
 * follow every started drag. Errors go to the program's error box under this module's source name.
 */
#include "framework/ListHelpers.h"

#include "core/clsConnection.h"
#include "framework/FormTranslation.h"
#include "framework/MainListWindow.h"
#include "platform/db/AdoError.h"
#include "platform/db/ForwardCursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include <QCursor>
#include <QFrame>
#include <QHeaderView>
#include <QListWidget>
#include <QMimeData>
#include <QProgressBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QTreeWidget>

namespace {

const QString kListHelpersSource = QStringLiteral("mdlFunctions");
// Object name by which drawInsert finds the one insertion line it made earlier, so repeated calls
// move that frame instead of making new ones.
const char* const kInsertMark = "ListInsertMark";

// The insertion mark: a line over the top edge of the item a dropped item will go before; -1 removes it.
void drawInsert(QListWidget* list, int index) {
    auto* mark = list->viewport()->findChild<QFrame*>(QLatin1String(kInsertMark));
    // Any index outside the items, -1 included, hides the line if one exists; no frame is created
    // just to be hidden.
    if (index < 0 || index >= list->count()) {
        if (mark)
            mark->hide();
        return;
    }
    if (!mark) {
        mark = new QFrame(list->viewport());
        mark->setObjectName(QLatin1String(kInsertMark));
        mark->setFrameShape(QFrame::HLine);
        mark->setLineWidth(2);
    }
    const QRect item = list->visualItemRect(list->item(index));
    // Three pixels tall, starting one pixel above the item's top and clamped at 0 so the first
    // item's line stays inside the viewport; an item at top 40 gives a line over pixels 39 to 41.
    mark->setGeometry(0, qMax(0, item.top() - 1), list->viewport()->width(), 3);
    mark->show();
    // Raised so the items do not cover it.
    mark->raise();
}

// Painting is switched off on the parent, so the whole group around the list stops redrawing
// during a drop; a list without a parent uses itself.
QWidget* drawingOwner(QListWidget* list) {
    return list->parentWidget() ? list->parentWidget() : list;
}

} // namespace

void LoadListViewField(const QString& sql, const QList<Variant>& params, QTreeWidget* listView) {
    Connection* connection = ProgramConnection();
    // Without an open program connection nothing is read, and the tree view keeps its previous
    // items.
    if (!connection || !connection->isOpen()) {
        ShowErrorBox(3704, QStringLiteral("Operation is not allowed when the object is closed."), kListHelpersSource,
                     QStringLiteral("LoadListViewField"));
        return;
    }
    ForwardCursor cursor(*connection);
    // A failed open shows the cursor's error and leaves the view untouched.
    if (!cursor.open(sql, params)) {
        ShowErrorBox(AdoError::kCommandFailed, cursor.lastError(), kListHelpersSource,
                     QStringLiteral("LoadListViewField"));
        return;
    }
    // The fields are taken while the cursor is still open; only then is it closed.
    LoadListViewField(cursor.fields(), listView);
    cursor.close();
}

void LoadListViewField(const QList<Field>& fields, QTreeWidget* listView) {
    // Sorting is off while filling so that no insert re-sorts; it is switched on and applied once
    // at the end.
    listView->setSortingEnabled(false);
    listView->clear();
    listView->setColumnCount(1);
    // value(0) gives a default-constructed Field when no field was read, so an empty result gives
    // that default's Tag and header.
    listView->setProperty("Tag", fields.value(0).baseTable);
    listView->setHeaderLabels({fields.value(0).name});
    // 400 twips narrower than the view, converted through twips; a view narrower than 400 twips
    // gets width 0.
    listView->setColumnWidth(0, qMax(0, twipsToPixelsX(pixelsToTwipsX(listView->width()) - 400)));
    for (const Field& field : fields) {
        if (field.type != AdoType::VarWChar && field.type != AdoType::Double)
            continue;
        // The test ignores case and matches anywhere in the name, so "Markering_X" is skipped too.
        if (field.name.toLower().contains(QLatin1String("markering_")))
            continue;
        auto* item = new QTreeWidgetItem(listView, {TranslateWord(field.name)});
        // A column Naam of table Adres with defined size 50 gives "Adres.Naam", a tab and "50".
        item->setData(0, ListItemTagRole,
                      field.baseTable + QLatin1Char('.') + field.baseColumn + QLatin1Char('\t') +
                          QString::number(field.definedSize));
        item->setData(0, ListItemTypeRole, field.type);
        item->setSelected(false);
    }
    listView->setSortingEnabled(true);
    listView->sortByColumn(0, Qt::AscendingOrder);
}

QString ListDragFormat(int formatNumber) {
    return QStringLiteral("application/x-quorvel-list-") + QString::number(formatNumber);
}

void ListItemOLEStartDrag(QListWidget* list, QMimeData* data, bool clearData, int formatNumber, int& allowedEffects) {
    // The empty item lets a drop land after the last real item; ListItemOLECompleteDrag removes
    // the last item again.
    list->addItem(QString()); // a drop place after the last item
    if (clearData)
        data->clear();
    data->setData(ListDragFormat(formatNumber), QByteArray());
    allowedEffects = 3;
}

void ListItemOLEDragOver(QListWidget* list, const QMimeData* data, int& effect, int keyState, int formatNumber) {
    // For data without this format number's format the effect stays 0 and the line is hidden, so
    // other drags are refused.
    int d = 0;
    if (data && data->hasFormat(ListDragFormat(formatNumber))) {
        const int i = zItemFromPoint(list, true);
        const int selected = list->currentRow();
        // Over no item the drop is refused. Dropping before the dragged item or before the one
        // after it leaves the order as it is, so only a Ctrl copy is offered there: with item 2
        // dragged, the pointer over item 3 and no key gives 0.
        if (i < 0)
            d = 0;
        else if (i == selected || i == selected + 1)
            d = keyState == 2 ? 1 : 0; // dropping there moves nothing
        else
            d = keyState == 0 ? 2 : keyState == 2 ? 1 : 0;
        // Masked with the effects the source allows: a move (2) when the source allows only a copy
        // (1) becomes 0, and no line is drawn.
        d &= effect;
        drawInsert(list, d != 0 ? i : -1);
    } else {
        drawInsert(list, -1);
    }
    effect = d;
}

void ListItemOLEDragDrop(QListWidget* list, const QMimeData*, int keyState) {
    drawingOwner(list)->setUpdatesEnabled(false);
    const int selected = list->currentRow();
    // The row under the pointer, read without scrolling; the empty drop place counts as a row, so
    // a drop on it inserts just before it.
    const int target = zItemFromPoint(list, false);
    // Painting stays off on this early return as well; ListItemOLECompleteDrag switches it on
    // again.
    if (selected < 0 || target < 0)
        return;
    const QListWidgetItem* source = list->item(selected);
    auto* copy = new QListWidgetItem(source->text());
    // Only the text and the Tag role go with the copy; the source item's other roles are not
    // copied.
    copy->setData(ListItemTagRole, source->data(ListItemTagRole));
    list->insertItem(target, copy);
    // Without keys the drag is a move, and the original is removed. An insert at or before the
    // original pushes it down one row: with selected 2, target 0 removes row 3, while target 5
    // removes row 2 and the copy ends at row 4.
    if (keyState == 0)
        delete list->takeItem(target <= selected ? selected + 1 : selected);
    // The moved or copied item becomes current, so the next drag starts from it.
    list->setCurrentItem(copy);
}

void ListItemOLECompleteDrag(QListWidget* list) {
    drawInsert(list, -1);
    // Removes the drop place that StartDrag appended; it is still last, since a drop inserts
    // before it.
    if (list->count() > 0)
        delete list->takeItem(list->count() - 1);
    drawingOwner(list)->setUpdatesEnabled(true);
}

int zItemFromPoint(QListWidget* list, bool autoScroll) {
    // The pointer's global position mapped into the viewport, so callers need not pass a position.
    const QPoint p = list->viewport()->mapFromGlobal(QCursor::pos());
    // Scrolls one single step per call while the pointer is above or below the viewport, so a drag
    // held there keeps scrolling as DragOver repeats.
    if (autoScroll && list->count() > 0) {
        QScrollBar* bar = list->verticalScrollBar();
        if (p.y() < 0)
            bar->setValue(bar->value() - bar->singleStep());
        else if (p.y() >= list->viewport()->height())
            bar->setValue(bar->value() + bar->singleStep());
    }
    // Outside the viewport, after any scroll, the result is -1; empty space below the items also
    // gives -1.
    if (!list->viewport()->rect().contains(p))
        return -1;
    const QModelIndex index = list->indexAt(p);
    return index.isValid() ? index.row() : -1;
}

void SetProgressBarToStatusBar(QProgressBar* progressBar, QStatusBar* statusBar, int panel) {
    QList<QWidget*> panels;
    // The panels are the status bar's widget children in child order, leaving out the bar being
    // placed, top-level windows and the size grip, so a repeated call on the same bar counts the
    // same panels.
    for (QObject* child : statusBar->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && w != progressBar && !w->isWindow() && !w->inherits("QSizeGrip"))
            panels.append(w);
    }
    // Panel numbers start at 1: with three panels, 2 takes the second, while 0 or 4 shows the
    // error and leaves the progress bar where it was.
    if (panel < 1 || panel > panels.size()) {
        ShowErrorBox(5, QStringLiteral("Invalid procedure call or argument"), kListHelpersSource,
                     QStringLiteral("SetProgressBarToStatusBar"));
        return;
    }
    progressBar->setParent(statusBar);
    // The panel's geometry is taken once; nothing here makes the bar follow later resizes of the
    // status bar.
    progressBar->setGeometry(panels.at(panel - 1)->geometry());
    progressBar->show();
    progressBar->raise();
}

std::unique_ptr<JobProgress> MainJobProgress() {
    MainListWindow* main = MainListWindow::loaded();
    // Null when no main window is loaded.
    return main ? main->jobProgress() : nullptr;
}
