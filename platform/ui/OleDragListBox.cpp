#include "platform/ui/OleDragListBox.h"

#include "platform/ui/VirtualKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

OleDragListBox::OleDragListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
}

OleDragListBox::~OleDragListBox() {
    if (m_data)
        qApp->removeEventFilter(this);
}

void OleDragListBox::mousePressEvent(QMouseEvent* event) {
    QListWidget::mousePressEvent(event);
    m_pressed = event->button() == Qt::LeftButton && itemAt(event->position().toPoint()) != nullptr;
    m_pressPos = event->position().toPoint();
}

void OleDragListBox::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressed) {
        QListWidget::mouseMoveEvent(event);
        return;
    }
    // Held on an item, the pointer drags that item: it does not select the items it passes.
    if (!isDragging()) {
        if ((event->position().toPoint() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
            return;
        startDrag(event->modifiers());
        if (!isDragging())
            return;
    }
    dragOver(event->modifiers());
}

void OleDragListBox::mouseReleaseEvent(QMouseEvent* event) {
    m_pressed = false;
    if (isDragging()) {
        endDrag(true, event->modifiers());
        return;
    }
    QListWidget::mouseReleaseEvent(event);
}

// While a drag runs, Esc belongs to it: it ends the drag before the window's own key handling sees the key.
bool OleDragListBox::eventFilter(QObject* watched, QEvent* event) {
    if (isDragging() && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        m_pressed = false;
        endDrag(false, Qt::NoModifier);
        return true;
    }
    return QListWidget::eventFilter(watched, event);
}

void OleDragListBox::startDrag(Qt::KeyboardModifiers) {
    auto data = std::make_unique<QMimeData>();
    int allowed = 0;
    emit OLEStartDrag(data.get(), allowed);
    if (allowed == 0) {
        m_pressed = false;
        return;
    }
    m_allowedEffects = allowed;
    m_data = std::move(data);
    qApp->installEventFilter(this);
}

void OleDragListBox::dragOver(Qt::KeyboardModifiers modifiers) {
    int effect = m_allowedEffects;
    emit OLEDragOver(m_data.get(), effect, VirtualKey::shiftState(modifiers));
    m_effect = effect;
    viewport()->setCursor(effect & 2 ? Qt::DragMoveCursor : effect & 1 ? Qt::DragCopyCursor : Qt::ForbiddenCursor);
}

void OleDragListBox::endDrag(bool drop, Qt::KeyboardModifiers modifiers) {
    qApp->removeEventFilter(this);
    // The keys held when the button is let go decide, as they may have changed since the last move.
    if (drop)
        dragOver(modifiers);
    else
        m_effect = 0;
    if (m_effect != 0)
        emit OLEDragDrop(m_data.get(), VirtualKey::shiftState(modifiers));
    const int effect = m_effect;
    m_data.reset();
    m_effect = 0;
    viewport()->unsetCursor();
    emit OLECompleteDrag(effect);
}

#include "moc_OleDragListBox.cpp"
