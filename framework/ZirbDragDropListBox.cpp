/*
 * Drives two QListWidget boxes bound through setListBox1 and setListBox2, filtering the events of
 * their viewports rather than subclassing them. Button methods and double-clicks move entries by
 * text between the lists or up and down within one, each first checking through present that both
 * lists are bound. A press records its button in m_iButton, and that field then decides how
 * dragOver and drop treat every later drag event. A left press starts an exchange drag at once,
 * carrying the text and a marker type. A right press, with MoveUpDownEnabled, lets a pointer move
 * start a reorder drag through the ListItemOLE helpers.
 */
#include "framework/ZirbDragDropListBox.h"

#include "framework/ListDrag.h"
#include "framework/ListHelpers.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertyBag.h"
#include "platform/ui/VirtualKey.h"

#include <QApplication>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>

namespace {
// The source named in the error boxes that present shows.
const QString kZirbDragDropListBoxSource = QStringLiteral("DragDropListBox");
// One key serves both the saved property bag and the name sent with propertyChanged.
const QString kMoveUpDownEnabled = QStringLiteral("MoveUpDownEnabled");

// The selected entry (ListIndex): the list's current row, -1 for none.
int listIndex(const QListWidget* list) {
    return list->currentRow();
}

// Any negative index means no selection: the selection is cleared as well as the current row.
void setListIndex(QListWidget* list, int index) {
    if (index < 0) {
        list->clearSelection();
        list->setCurrentRow(-1);
    } else {
        list->setCurrentRow(index);
    }
}

// With no current item this is the empty text, which the callers compare against or add as it is.
QString currentText(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    return item ? item->text() : QString();
}

// takeItem hands the item to the caller, so it is deleted here; an index out of range gives null,
// and deleting null does nothing.
void removeEntry(QListWidget* list, int index) {
    delete list->takeItem(index);
}

} // namespace

ZirbDragDropListBox::ZirbDragDropListBox(QWidget* parent) : ListControlPicture(parent) {
    setObjectName(QStringLiteral("ZirbDragDropListBox"));
}

// Only the lists still bound carry this filter, so only they are unhooked.
ZirbDragDropListBox::~ZirbDragDropListBox() {
    for (QListWidget* list : {m_ctlListBox1.data(), m_ctlListBox2.data()})
        if (list)
            list->viewport()->removeEventFilter(this);
}

QString ZirbDragDropListBox::mimeType() {
    return QStringLiteral("application/x-quorvel-dragdroplistbox");
}

// The signal is sent even when the value does not change.
void ZirbDragDropListBox::setMoveUpDownEnabled(bool bMoveUpDownEnabled) {
    m_moveUpDownEnabled = bMoveUpDownEnabled;
    emit propertyChanged(kMoveUpDownEnabled);
}

// A bag without the key gives true, the same default that writeProperties passes; the two must
// change together.
void ZirbDragDropListBox::readProperties(const PropertyBag& bag) {
    m_moveUpDownEnabled = bag.read(kMoveUpDownEnabled, true).toBool();
}

void ZirbDragDropListBox::writeProperties(PropertyBag& bag) const {
    bag.write(kMoveUpDownEnabled, m_moveUpDownEnabled, true);
}

// The old list is kept so that ListDrag::rewatch can move the watching from it to the new one; it
// receives both slots after the assignment.
void ZirbDragDropListBox::bind(WholePointer<QListWidget>& slot, QListWidget* list) {
    QListWidget* old = slot;
    slot = list;
    ListDrag::rewatch(this, old, list, {m_ctlListBox1, m_ctlListBox2});
}

void ZirbDragDropListBox::setListBox1(QListWidget* ctlListBox1) {
    bind(m_ctlListBox1, ctlListBox1);
}

void ZirbDragDropListBox::setListBox2(QListWidget* ctlListBox2) {
    bind(m_ctlListBox2, ctlListBox2);
}

// The filter sits on the viewports, so an event's target is mapped back to its list here; null for
// anything else.
QListWidget* ZirbDragDropListBox::listOf(QObject* viewport) const {
    for (QListWidget* list : {m_ctlListBox1.data(), m_ctlListBox2.data()})
        if (list && list->viewport() == viewport)
            return list;
    return nullptr;
}

// Anything other than list 1, null included, maps to list 1: otherOf(list2) is list 1 and
// otherOf(list1) is list 2.
QListWidget* ZirbDragDropListBox::otherOf(QListWidget* list) const {
    return list == m_ctlListBox1 ? m_ctlListBox2 : m_ctlListBox1;
}

// Both pointers must be set; otherwise error 91 is shown with this control as its source and the
// caller's procedure name.
bool ZirbDragDropListBox::present(const char* procedure) const {
    if (m_ctlListBox1 && m_ctlListBox2)
        return true;
    ShowErrorBox(91, QStringLiteral("Object variable or With block variable not set"), kZirbDragDropListBoxSource,
                 QString::fromLatin1(procedure));
    return false;
}

// --- methods -------------------------------------------------------------------------------------------------

void ZirbDragDropListBox::cmdAdd_Click() {
    // A text already in list 2 stops the move entirely. After removing row 3 of 5, row 2 becomes
    // selected; after removing row 0, the new row 0 does.
    if (!present("cmdAdd_Click"))
        return;
    QListWidget* from = m_ctlListBox1;
    QListWidget* to = m_ctlListBox2;
    const int index = listIndex(from);
    if (from->count() == 0 || index < 0)
        return;
    const QString text = currentText(from);
    for (int i = 0; i < to->count(); ++i)
        if (to->item(i)->text() == text)
            return;
    to->addItem(text);
    removeEntry(from, index);
    if (from->count() > 0)
        setListIndex(from, index == 0 ? 0 : index - 1);
}

// Unlike cmdAdd_Click, no duplicate test is made. The selection steps up only from row 2 or lower:
// removing row 3 selects row 2, while removing row 1 or row 0 leaves no selection.
void ZirbDragDropListBox::cmdDel_Click() {
    if (!present("cmdDel_Click"))
        return;
    QListWidget* from = m_ctlListBox2;
    const int index = listIndex(from);
    if (index < 0)
        return;
    m_ctlListBox1->addItem(currentText(from));
    removeEntry(from, index);
    setListIndex(from, index >= 2 ? index - 1 : -1);
}

// Texts are appended in their order without a duplicate test; only the text travels, and list 1 is
// emptied afterwards.
void ZirbDragDropListBox::cmdAddAll_Click() {
    if (!present("cmdAddAll_Click"))
        return;
    for (int i = 0; i < m_ctlListBox1->count(); ++i)
        m_ctlListBox2->addItem(m_ctlListBox1->item(i)->text());
    m_ctlListBox1->clear();
}

// The mirror of cmdAddAll_Click: every text of list 2 goes to the end of list 1, then list 2 is
// emptied.
void ZirbDragDropListBox::cmdClear_Click() {
    if (!present("cmdClear_Click"))
        return;
    for (int i = 0; i < m_ctlListBox2->count(); ++i)
        m_ctlListBox1->addItem(m_ctlListBox2->item(i)->text());
    m_ctlListBox2->clear();
}

// The texts change places; item data stays with its entry.
void ZirbDragDropListBox::moveUp(QListWidget* list, const char* procedure) {
    // With no selection, or with row 0 selected, row 0 simply becomes selected.
    if (!present(procedure) || list->count() == 0)
        return;
    const int index = listIndex(list);
    if (index <= 0) {
        setListIndex(list, 0);
        return;
    }
    const QString text = list->item(index)->text();
    list->item(index)->setText(list->item(index - 1)->text());
    list->item(index - 1)->setText(text);
    setListIndex(list, index - 1);
}

// Without a selected entry the first becomes selected, as moving up does.
void ZirbDragDropListBox::moveDown(QListWidget* list, const char* procedure) {
    // The last row stays where it is; when no row is selected, row 0 becomes selected instead of
    // anything being moved.
    if (!present(procedure) || list->count() == 0)
        return;
    const int index = listIndex(list);
    if (index == list->count() - 1)
        return;
    if (index < 0) {
        setListIndex(list, 0);
        return;
    }
    const QString text = list->item(index)->text();
    list->item(index)->setText(list->item(index + 1)->text());
    list->item(index + 1)->setText(text);
    setListIndex(list, index + 1);
}

void ZirbDragDropListBox::ListBox1UP_Click() {
    moveUp(m_ctlListBox1, "ListBox1UP_Click");
}

void ZirbDragDropListBox::ListBox1Down_Click() {
    moveDown(m_ctlListBox1, "ListBox1Down_Click");
}

void ZirbDragDropListBox::ListBox2UP_Click() {
    moveUp(m_ctlListBox2, "ListBox2UP_Click");
}

void ZirbDragDropListBox::ListBox2Down_Click() {
    moveDown(m_ctlListBox2, "ListBox2Down_Click");
}

// --- mouse and dragging --------------------------------------------------------------------------------------

bool ZirbDragDropListBox::eventFilter(QObject* watched, QEvent* event) {
    // Returning true keeps an event from the list. A press is swallowed here because mouseDown
    // hands it on itself; while m_forwarding is set that handed-on press passes through. Moves
    // always reach the list too.
    QListWidget* list = listOf(watched);
    if (!list)
        return ListControlPicture::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (m_forwarding)
            return false;
        mouseDown(list, static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseMove:
        mouseMove(list, static_cast<QMouseEvent*>(event));
        return false;
    case QEvent::MouseButtonDblClick:
        // A double-click in list 1 adds its entry to list 2; one in list 2 (or anywhere else)
        // deletes it back.
        if (list == m_ctlListBox1)
            cmdAdd_Click();
        else
            cmdDel_Click();
        return true;
    case QEvent::DragEnter:
    case QEvent::DragMove:
        return dragOver(list, static_cast<QDragMoveEvent*>(event));
    // The drop is swallowed whether or not drop accepts it.
    case QEvent::Drop:
        drop(list, static_cast<QDropEvent*>(event));
        return true;
    default:
        return ListControlPicture::eventFilter(watched, event);
    }
}

void ZirbDragDropListBox::setDragging(bool automatic) {
    m_automaticDrag = automatic;
}

// The list takes the press first, so that the pressed entry is the selected one; a left press drags it at once.
void ZirbDragDropListBox::mouseDown(QListWidget* list, QMouseEvent* event) {
    // The flag lets the re-sent press reach the list through the filter instead of coming back
    // into mouseDown.
    m_forwarding = true;
    QCoreApplication::sendEvent(list->viewport(), event);
    m_forwarding = false;
    // The button, list and point are kept for mouseMove and for dragOver and drop, which read
    // m_iButton later.
    m_iButton = event->button();
    m_pressList = list;
    m_pressPoint = event->position().toPoint();
    // Each press makes both lists take drops again.
    for (QListWidget* l : {m_ctlListBox1.data(), m_ctlListBox2.data()})
        if (l)
            ListDrag::setAcceptsDrops(l, true);
    // Automatic dragging is armed only for a non-left press while MoveUpDownEnabled is true; a
    // left press drags at once below.
    setDragging(m_iButton != Qt::LeftButton && m_moveUpDownEnabled);
    if (m_iButton == Qt::LeftButton)
        exchangeDrag(list);
}

// In automatic dragging the list starts the drag once the pointer moves with the button held. Only a right press
// reorders: what another button would drag is left alone.
void ZirbDragDropListBox::mouseMove(QListWidget* list, QMouseEvent* event) {
    // For example, with a start distance of 10, a move from (10,10) to (14,13) is 7 away, so no
    // drag starts yet.
    if (!m_automaticDrag || m_iButton != Qt::RightButton || list != m_pressList ||
        !(event->buttons() & Qt::RightButton))
        return;
    if ((event->position().toPoint() - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
        return;
    reorderDrag(list);
}

// The empty marker entry of mimeType lets dragOver and drop tell this drag from any plain text;
// only a move is offered.
void ZirbDragDropListBox::exchangeDrag(QListWidget* source) {
    auto* data = new QMimeData;
    data->setText(currentText(source));
    data->setData(mimeType(), QByteArray());
    // The control may be gone once ListDrag::exec returns, so it is touched only when the guard
    // still holds it.
    const QPointer<ZirbDragDropListBox> alive(this);
    ListDrag::exec(source->viewport(), data, Qt::MoveAction);
    if (alive)
        setDragging(false);
}

// ListItemOLEStartDrag fills the data and the allowed effects in ReorderFormat; the list is
// guarded too, since either may be destroyed during the drag.
void ZirbDragDropListBox::reorderDrag(QListWidget* source) {
    auto* data = new QMimeData;
    int effects = 0;
    ListItemOLEStartDrag(source, data, false, ReorderFormat, effects);
    const WholePointer<QListWidget> list(source);
    const QPointer<ZirbDragDropListBox> alive(this);
    ListDrag::exec(source->viewport(), data, ListDrag::actionsOf(effects));
    if (!alive || !list || m_iButton != Qt::RightButton)
        return;
    ListItemOLECompleteDrag(list);
    // When the drag leaves the list with no selection, the last row becomes selected.
    if (listIndex(list) < 0 && list->count() > 0)
        setListIndex(list, list->count() - 1);
}

bool ZirbDragDropListBox::dragOver(QListWidget* list, QDragMoveEvent* event) {
    // Ignoring first makes each early return a refusal, while the true result still keeps the
    // event from the list.
    event->ignore();
    if (!list->acceptDrops())
        return true;
    const QMimeData* data = event->mimeData();
    if (m_iButton == Qt::RightButton) {
        if (!data->hasFormat(ListDragFormat(ReorderFormat)))
            return true;
        int effect = ListDrag::effectOf(event->possibleActions());
        ListItemOLEDragOver(list, data, effect, 0, ReorderFormat);
        // A list that refuses the entering drag hears nothing more of it.
        if (effect != 0 || event->type() == QEvent::DragEnter) {
            event->setDropAction(effect != 0 ? ListDrag::actionOf(effect) : Qt::MoveAction);
            event->accept();
        }
    } else if (m_iButton == Qt::LeftButton && data->hasText() && data->hasFormat(mimeType())) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    }
    return true;
}

void ZirbDragDropListBox::drop(QListWidget* list, QDropEvent* event) {
    event->ignore();
    if (!list->acceptDrops())
        return;
    const QMimeData* data = event->mimeData();
    if (m_iButton == Qt::RightButton) {
        if (!data->hasFormat(ListDragFormat(ReorderFormat)))
            return;
        // No shift key gives 0 and a move; any shift state gives a copy.
        const int shift = VirtualKey::shiftState(event->modifiers());
        ListItemOLEDragDrop(list, data, shift);
        event->setDropAction(shift == 0 ? Qt::MoveAction : Qt::CopyAction);
        event->accept();
        return;
    }
    if (m_iButton != Qt::LeftButton || !data->hasText() || !data->hasFormat(mimeType()))
        return;
    // The entry removed is the selected row of the other list, not a row named by the drag data.
    QListWidget* other = otherOf(list);
    const int otherIndex = other ? listIndex(other) : -1;
    // A drop back on the list whose selected text matches the drag, as when dropped on its own
    // source, changes nothing; unlike cmdAdd_Click, no duplicate test is made.
    if (data->text() != currentText(list) && otherIndex >= 0) {
        list->addItem(data->text());
        removeEntry(other, otherIndex);
        setListIndex(other, -1);
        event->setDropAction(Qt::MoveAction);
        event->accept();
    }
    // Automatic dragging ends after every drop that gets this far, whether it was accepted or not.
    setDragging(false);
}

#include "moc_ZirbDragDropListBox.cpp"
