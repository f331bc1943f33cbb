/*
 * Lays panes out along the area's edges. addPane makes the area their parent and watches their
 * events. arrange runs when the area is resized and when a pane is resized, shown or hidden. It
 * gives each visible pane in turn a strip cut from the rectangle still free.
 */
#include "platform/ui/AlignedArea.h"

#include <QEvent>

AlignedArea::AlignedArea(QWidget* parent) : QWidget(parent) {}

void AlignedArea::addPane(QWidget* pane, Edge edge) {
    pane->setParent(this);
    pane->installEventFilter(this);
    m_panes.append({pane, edge});
    arrange();
}

void AlignedArea::arrange() {
    // Setting a pane's geometry can send it a resize, which the filter would turn into a nested
    // arrange.
    if (m_arranging)
        return;
    m_arranging = true;
    QRect left = rect();
    for (const Pane& pane : std::as_const(m_panes)) {
        QWidget* w = pane.widget;
        // A deleted pane leaves a null pointer and is skipped, as a hidden one is.
        if (!w || w->isHidden())
            continue;
        QRect strip;
        switch (pane.edge) {
        case Edge::Top:
            // For example, in an area 600 high, a top pane 100 high gets rows 0 to 99, and the
            // rest begins at row 100.
            strip = QRect(left.left(), left.top(), left.width(), w->height());
            left.setTop(strip.bottom() + 1);
            break;
        case Edge::Bottom:
            strip = QRect(left.left(), left.bottom() + 1 - w->height(), left.width(), w->height());
            left.setBottom(strip.top() - 1);
            break;
        case Edge::Left:
            strip = QRect(left.left(), left.top(), w->width(), left.height());
            left.setLeft(strip.right() + 1);
            break;
        case Edge::Right:
            strip = QRect(left.right() + 1 - w->width(), left.top(), w->width(), left.height());
            left.setRight(strip.left() - 1);
            break;
        }
        // A window too small for its panes leaves the last ones without room, never with a negative size.
        w->setGeometry(strip.x(), strip.y(), qMax(0, strip.width()), qMax(0, strip.height()));
    }
    m_arranging = false;
}

bool AlignedArea::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        // Only panes still parented to the area cause a new layout.
        if (watched->parent() == this)
            arrange();
        break;
    default:
        break;
    }
    // The pane still gets every event itself.
    return false;
}

void AlignedArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

#include "moc_AlignedArea.cpp"
