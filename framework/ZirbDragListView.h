#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "framework/ListControlPicture.h"

#include "platform/ui/WholePointer.h"
#include <QTreeWidget>
#endif

class QDropEvent;
class QDragMoveEvent;
class QMimeData;
class QMouseEvent;
class QTreeWidgetItem;

// Makes two list views of its window a list A of offered items and a list B of chosen ones: it moves items
// between them through its methods (the window wires its own buttons and double-clicks to them) and by dragging,
// moves the selected item of A or B up or down, and reorders a third list C by dragging one item onto another.
// An item travels as its text and its Tag (under ListItemTagRole, as LoadListViewField fills the lists); the
// control never changes a Tag. It owns no lists.
//
// Drops are taken only from the control's own drags, which carry a data type of their own beside the text: a
// text dropped from elsewhere never removes an item nor takes its Tag.
class ZirbDragListView : public ListControlPicture {
    Q_OBJECT

public:
    explicit ZirbDragListView(QWidget* parent = nullptr);
    ~ZirbDragListView() override;

    // The data type that marks the control's own drags.
    static QString mimeType();

    // Assigning a list binds its events and sets up no column.
    QTreeWidget* LvA() const { return m_lvA; }
    void setLvA(QTreeWidget* list);
    void setLvB(QTreeWidget* list);
    void setLvC(QTreeWidget* list);
    // Takes the lists and gives each one column with an empty title, as wide as the list less 60 twips.
    void SetListViews(QTreeWidget* r_LvA, QTreeWidget* r_LvB, QTreeWidget* r_LvC = nullptr);

    // The selected item of A to the end of B, and all items of A to the top of B, in A's order.
    void cmdAdd_Click();
    void cmdAddAll_Click();
    // All items of B to the top of A, and the selected item of B to the end of A.
    void cmdClear_Click();
    void cmdDel_Click();
    // The selected item of A or B one place up or down. The selection follows it.
    void LvAUP_Click();
    void LvBUP_Click();
    void LvADown_Click();
    void LvBDown_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bind(WholePointer<QTreeWidget>& slot, QTreeWidget* list);
    QTreeWidget* listOf(QObject* viewport) const;
    static void moveAll(QTreeWidget* from, QTreeWidget* to);
    static void moveSelected(QTreeWidget* from, QTreeWidget* to);
    static void moveBy(QTreeWidget* list, int step);

    void mouseDown(QTreeWidget* list, QMouseEvent* event);
    // The whole drag from a list: its start, the platform's drag, its end.
    void drag(QTreeWidget* source);
    void OLEStartDrag(QTreeWidget* source, QMimeData* data);
    void OLECompleteDrag();
    bool dragOver(QTreeWidget* list, QDragMoveEvent* event);
    void dropOnAOrB(QTreeWidget* target, QDropEvent* event);
    void LvC_OLEDragDrop(QDropEvent* event);
    bool isOwnDrop(const QDropEvent* event) const;

    WholePointer<QTreeWidget> m_lvA;
    WholePointer<QTreeWidget> m_lvB;
    WholePointer<QTreeWidget> m_lvC;
    // The item last pressed in any of the lists, and its list; cleared by a drop in C.
    QTreeWidgetItem* m_draggedItem = nullptr;
    WholePointer<QTreeWidget> m_draggedList;
    bool m_forwarding = false;
};
