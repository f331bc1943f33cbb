#pragma once

#include "framework/JobProgress.h"
#include "platform/db/Field.h"
#include "platform/vb/Variant.h"

#include <QList>
#include <QString>
#include <memory>

class QListWidget;
class QMimeData;
class QProgressBar;
class QStatusBar;
class QTreeWidget;

// The helpers with which the program's windows fill their field lists, let the user reorder a list by dragging,
// and show a progress bar in the status bar.

// The role under which a list item keeps its Tag (list views) or its ItemData (list boxes).
constexpr int ListItemTagRole = 0x0100; // Qt::UserRole
// The role under which an item of a field list keeps its column's ADO type.
constexpr int ListItemTypeRole = 0x0101;

// Lists the columns of the query, its "?" bound to params in their order, that can be chosen: texts of variable length
// and floating-point numbers, but no workstation's mark column. Each item shows the translated column name and keeps as
// Tag "<base table>.<base column>", a tab and the column's defined size, and its column's type; the list view's own
// "Tag" property becomes the base table of the first column, and its one header the first column's name. The items are
// sorted by their text.
void LoadListViewField(const QString& sql, const QList<Variant>& params, QTreeWidget* listView);
// The same for columns read already (a table's columns from its store).
void LoadListViewField(const QList<Field>& fields, QTreeWidget* listView);

// Reordering the items of one list box by dragging, called from its drag events with the same format number.
// Key states: 0 for none, 2 with Ctrl held (a copy). Effects: 0 none, 1 copy, 2 move, 3 either.
QString ListDragFormat(int formatNumber);
void ListItemOLEStartDrag(QListWidget* list, QMimeData* data, bool clearData, int formatNumber, int& allowedEffects);
void ListItemOLEDragOver(QListWidget* list, const QMimeData* data, int& effect, int keyState, int formatNumber);
void ListItemOLEDragDrop(QListWidget* list, const QMimeData* data, int keyState);
void ListItemOLECompleteDrag(QListWidget* list);
// The index of the item under the mouse pointer, or -1; with autoScroll a pointer above or below the list
// scrolls it by one item.
int zItemFromPoint(QListWidget* list, bool autoScroll);

// Puts the progress bar over a panel of the status bar: panel n (from 1) is the n-th widget added to it.
void SetProgressBarToStatusBar(QProgressBar* progressBar, QStatusBar* statusBar, int panel);
// The progress of a long job on the main window's progress bar, over panel 2 of its status bar and shown; null
// without a main window.
std::unique_ptr<JobProgress> MainJobProgress();
