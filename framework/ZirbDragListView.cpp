/*
 * Drives three QTreeWidget lists A, B and C through filters on their viewports, moving top-level
 * items with their text and a Tag held in ListItemTagRole. Button methods move the selected item,
 * or all items, between A and B, and move an item up or down by swapping its text and Tag with a
 * neighbour. A press on an item records it in m_draggedItem and m_draggedList and starts a drag.
 * OLEStartDrag lets only the right lists take drops, and OLECompleteDrag reopens all three
 * afterwards. Because the recorded item can be deleted meanwhile, each use first checks that it is
 * still a top-level item of its list.
 */
#include "framework/ZirbDragListView.h"

#include "framework/ListDrag.h"
#include "framework/ListHelpers.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTreeWidget>

namespace {
// The source named in the error box of dropOnAOrB.
const QString kZirbDragListViewSource = QStringLiteral("ZirbDragListView");
// Marks the item the control last saw pressed, so that a stale pointer is never taken for a new item.
constexpr int kDraggedRole = ListItemTagRole + 0x71;

// The first entry of selectedItems, or null when nothing is selected.
QTreeWidgetItem* selectedItem(QTreeWidget* list) {
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

// Only column 0's text and Tag are carried; the new item belongs to the caller until it is
// inserted.
QTreeWidgetItem* copyOf(const QString& text, const QVariant& tag) {
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, ListItemTagRole, tag);
    return item;
}

QTreeWidgetItem* copyOf(const QTreeWidgetItem* item) {
    return copyOf(item->text(0), item->data(0, ListItemTagRole));
}

// An item not at top level gives index -1, takeTopLevelItem returns null for it, and deleting null
// does nothing.
void remove(QTreeWidget* list, QTreeWidgetItem* item) {
    delete list->takeTopLevelItem(list->indexOfTopLevelItem(item));
}

} // namespace

ZirbDragListView::ZirbDragListView(QWidget* parent) : ListControlPicture(parent) {
    setObjectName(QStringLiteral("ZirbDragListView"));
}

ZirbDragListView::~ZirbDragListView() {
    for (QTreeWidget* list : {m_lvA.data(), m_lvB.data(), m_lvC.data()})
        if (list)
            list->viewport()->removeEventFilter(this);
}

QString ZirbDragListView::mimeType() {
    return QStringLiteral("application/x-quorvel-draglistview");
}

// The old list is kept so that ListDrag::rewatch can move the watching from it to the new one,
// given all three slots.
void ZirbDragListView::bind(WholePointer<QTreeWidget>& slot, QTreeWidget* list) {
    QTreeWidget* old = slot;
    slot = list;
    ListDrag::rewatch(this, old, list, {m_lvA, m_lvB, m_lvC});
}

void ZirbDragListView::setLvA(QTreeWidget* list) {
    bind(m_lvA, list);
}

void ZirbDragListView::setLvB(QTreeWidget* list) {
    bind(m_lvB, list);
}

void ZirbDragListView::setLvC(QTreeWidget* list) {
    bind(m_lvC, list);
}

// Each list gets a single untitled column 60 twips narrower than the list itself; a list 60 twips
// wide or less keeps its column width.
void ZirbDragListView::SetListViews(QTreeWidget* r_LvA, QTreeWidget* r_LvB, QTreeWidget* r_LvC) {
    setLvA(r_LvA);
    setLvB(r_LvB);
    setLvC(r_LvC);
    for (QTreeWidget* list : {r_LvA, r_LvB, r_LvC}) {
        if (!list)
            continue;
        list->setColumnCount(1);
        list->setHeaderLabels({QString()});
        const int width = pixelsToTwipsX(list->width()) - 60;
        if (width > 0)
            list->setColumnWidth(0, twipsToPixelsX(width));
    }
}

// Events arrive for the viewports, so the target is mapped back to its list; null for any other
// object.
QTreeWidget* ZirbDragListView::listOf(QObject* viewport) const {
    for (QTreeWidget* list : {m_lvA.data(), m_lvB.data(), m_lvC.data()})
        if (list && list->viewport() == viewport)
            return list;
    return nullptr;
}

// --- methods -------------------------------------------------------------------------------------------------

void ZirbDragListView::moveSelected(QTreeWidget* from, QTreeWidget* to) {
    // Both lists must be bound; a copy is appended to the target and the original deleted.
    QTreeWidgetItem* item = from && to ? selectedItem(from) : nullptr;
    if (!item)
        return;
    to->addTopLevelItem(copyOf(item));
    remove(from, item);
}

// Copies are inserted at rows 0, 1, … so they keep their order ahead of the target's own items: A
// = x,y and B = z give B = x,y,z. Deleting from the end avoids shifting the rows still to be
// deleted.
void ZirbDragListView::moveAll(QTreeWidget* from, QTreeWidget* to) {
    if (!from || !to)
        return;
    const int count = from->topLevelItemCount();
    for (int i = 0; i < count; ++i)
        to->insertTopLevelItem(i, copyOf(from->topLevelItem(i)));
    for (int i = count - 1; i >= 0; --i)
        delete from->takeTopLevelItem(i);
}

// Text and Tag change places; the items themselves stay.
void ZirbDragListView::moveBy(QTreeWidget* list, int step) {
    QTreeWidgetItem* item = list ? selectedItem(list) : nullptr;
    if (!item)
        return;
    // Past either end topLevelItem gives null: row 0 with step -1 asks for row -1, and nothing
    // moves.
    QTreeWidgetItem* other = list->topLevelItem(list->indexOfTopLevelItem(item) + step);
    if (!other)
        return;
    const QString text = item->text(0);
    const QVariant tag = item->data(0, ListItemTagRole);
    item->setText(0, other->text(0));
    item->setData(0, ListItemTagRole, other->data(0, ListItemTagRole));
    other->setText(0, text);
    other->setData(0, ListItemTagRole, tag);
    // The selection follows the moved text to its new row.
    list->setCurrentItem(other);
}

// Only A and B take part in the buttons; C is never touched by them.
void ZirbDragListView::cmdAdd_Click() {
    moveSelected(m_lvA, m_lvB);
}

void ZirbDragListView::cmdDel_Click() {
    moveSelected(m_lvB, m_lvA);
}

void ZirbDragListView::cmdAddAll_Click() {
    moveAll(m_lvA, m_lvB);
}

void ZirbDragListView::cmdClear_Click() {
    moveAll(m_lvB, m_lvA);
}

void ZirbDragListView::LvAUP_Click() {
    moveBy(m_lvA, -1);
}

void ZirbDragListView::LvBUP_Click() {
    moveBy(m_lvB, -1);
}

void ZirbDragListView::LvADown_Click() {
    moveBy(m_lvA, 1);
}

void ZirbDragListView::LvBDown_Click() {
    moveBy(m_lvB, 1);
}

// --- dragging ------------------------------------------------------------------------------------------------

bool ZirbDragListView::eventFilter(QObject* watched, QEvent* event) {
    QTreeWidget* list = listOf(watched);
    if (!list)
        return ListControlPicture::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A press away from every item goes to the list unchanged, so no drag starts from empty
        // space.
        if (m_forwarding || !list->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint()))
            return false;
        mouseDown(list, static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::DragEnter:
    case QEvent::DragMove:
        return dragOver(list, static_cast<QDragMoveEvent*>(event));
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // Ignored first, so a list that refuses drops swallows the drop without accepting it.
        drop->ignore();
        if (!list->acceptDrops())
            return true;
        if (list == m_lvC)
            LvC_OLEDragDrop(drop);
        else
            dropOnAOrB(list, drop);
        return true;
    }
    default:
        return ListControlPicture::eventFilter(watched, event);
    }
}

// The list takes the press first (its selection, a double-click that follows); then the pressed item is dragged.
void ZirbDragListView::mouseDown(QTreeWidget* list, QMouseEvent* event) {
    m_forwarding = true;
    QCoreApplication::sendEvent(list->viewport(), event);
    m_forwarding = false;
    QTreeWidgetItem* item = list->itemAt(event->position().toPoint());
    if (!item)
        return;
    // The counter is shared by all instances, so each press stamps its item with a number never
    // used before.
    static int serial = 0;
    item->setData(0, kDraggedRole, ++serial);
    // These two are read again after the drag, when the item may have gone, hence the later checks
    // against the list.
    m_draggedItem = item;
    m_draggedList = list;
    list->setCurrentItem(item);
    drag(list);
}

void ZirbDragListView::drag(QTreeWidget* source) {
    auto* data = new QMimeData;
    OLEStartDrag(source, data);
    const QPointer<ZirbDragListView> alive(this);
    // Both copy and move are offered; isOwnDrop accepts only drops that offer exactly this pair.
    ListDrag::exec(source->viewport(), data, Qt::CopyAction | Qt::MoveAction);
    if (alive)
        OLECompleteDrag();
}

// Items pass only between A and B, and C only reorders itself.
void ZirbDragListView::OLEStartDrag(QTreeWidget* source, QMimeData* data) {
    // A recorded item no longer in the source sends the empty text.
    const bool valid = m_draggedList == source && source->indexOfTopLevelItem(m_draggedItem) >= 0;
    data->setText(valid ? m_draggedItem->text(0) : QString());
    data->setData(mimeType(), QByteArray());
    // Dragging from A lets only B take the drop, from B only A, and from C only C.
    ListDrag::setAcceptsDrops(m_lvA, source == m_lvB);
    ListDrag::setAcceptsDrops(m_lvB, source == m_lvA);
    ListDrag::setAcceptsDrops(m_lvC, source == m_lvC);
}

void ZirbDragListView::OLECompleteDrag() {
    for (QTreeWidget* list : {m_lvA.data(), m_lvB.data(), m_lvC.data()})
        ListDrag::setAcceptsDrops(list, true);
}

// The selection follows the pointer, marking where a drop goes.
bool ZirbDragListView::dragOver(QTreeWidget* list, QDragMoveEvent* event) {
    // Ignored first so that each refusal returns early, while true keeps every drag event from the
    // list.
    event->ignore();
    if (!list->acceptDrops() || !event->mimeData()->hasFormat(mimeType()))
        return true;
    if (QTreeWidgetItem* item = list->itemAt(event->position().toPoint())) {
        list->setCurrentItem(item);
        // In C the item under the pointer becomes the recorded item whenever the recorded one is
        // not a live item of C.
        const bool draggedInC = m_draggedList == list && list->indexOfTopLevelItem(m_draggedItem) >= 0;
        if (list == m_lvC && !draggedInC) {
            m_draggedItem = item;
            m_draggedList = list;
        }
    }
    event->acceptProposedAction();
    return true;
}

bool ZirbDragListView::isOwnDrop(const QDropEvent* event) const {
    const QMimeData* data = event->mimeData();
    return event->possibleActions() == (Qt::CopyAction | Qt::MoveAction) && data->hasText() &&
           data->hasFormat(mimeType());
}

// A drop on B inserts the text before B's selected item (at the top without one) with the Tag of the dragged
// item, which leaves A; a drop on A the same the other way.
void ZirbDragListView::dropOnAOrB(QTreeWidget* target, QDropEvent* event) {
    if (!isOwnDrop(event))
        return;
    QTreeWidgetItem* before = selectedItem(target);
    QTreeWidgetItem* item = copyOf(event->mimeData()->text(), QVariant());
    // dragOver moved the selection under the pointer, so the item lands where the pointer was: a
    // drop over row 2 inserts at row 2 and pushes the old one down.
    target->insertTopLevelItem(before ? target->indexOfTopLevelItem(before) : 0, item);
    event->setDropAction(Qt::MoveAction);
    event->accept();
    // The dragged item is taken to be the selected one of the other list of the pair.
    QTreeWidget* from = target == m_lvA ? m_lvB : m_lvA;
    if (!from)
        return;
    QTreeWidgetItem* dragged = selectedItem(from);
    // Error 91 leaves the inserted item in place without a Tag.
    if (!dragged) {
        ShowErrorBox(91, QStringLiteral("Object variable or With block variable not set"), kZirbDragListViewSource,
                     target == m_lvA ? QStringLiteral("LvA_OLEDragDrop") : QStringLiteral("LvB_OLEDragDrop"));
        return;
    }
    item->setData(0, ListItemTagRole, dragged->data(0, ListItemTagRole));
    // The record is cleared before the deletion so that it never points at a freed item.
    if (dragged == m_draggedItem)
        m_draggedItem = nullptr;
    remove(from, dragged);
}

// The dragged item and the one it is dropped on change places; the moved item is selected where the other stood.
void ZirbDragListView::LvC_OLEDragDrop(QDropEvent* event) {
    QTreeWidget* c = m_lvC;
    // A drop over empty space in C does nothing but repaint.
    QTreeWidgetItem* target = c->itemAt(event->position().toPoint());
    if (!target)
        return;
    QTreeWidgetItem* dragged =
        m_draggedList == c && c->indexOfTopLevelItem(m_draggedItem) >= 0 ? m_draggedItem : nullptr;
    if (isOwnDrop(event) && dragged) {
        // Swapping by copies: with a,D,b,T,c and T at row 3, the copy of D goes in at row 3, the
        // copy of T in at D's row 1, and both originals go, giving a,T',b,D',c.
        const int t = c->indexOfTopLevelItem(target);
        if (target != dragged) {
            c->insertTopLevelItem(t, copyOf(dragged));
            c->insertTopLevelItem(c->indexOfTopLevelItem(dragged), copyOf(target));
            remove(c, dragged);
            remove(c, target);
        }
        // The item at the target's old row, the moved one, is selected; a drop on itself only
        // selects it.
        c->setCurrentItem(c->topLevelItem(t));
        m_draggedItem = nullptr;
        event->setDropAction(Qt::MoveAction);
        event->accept();
    }
    // Repainted whether or not the drop was taken.
    c->viewport()->update();
}

#include "moc_ZirbDragListView.cpp"
