/*
 * Implements the splitter frame declared in the header. The mouse handlers convert Qt events into
 * VB-style button, shift and twip coordinates, then re-emit them as signals. The `Visible`
 * property only switches painting off, so the widget stays shown and keeps receiving the mouse.
 */
#include "mainwindow/PaneSplitter.h"

#include "platform/ui/Twips.h"
#include "platform/ui/VirtualKey.h"

#include <QMouseEvent>
#include <QPainter>

PaneSplitter::PaneSplitter(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::NoFrame);
    setCursor(Qt::SizeHorCursor);
    // Auto-fill is on from the start, matching the not-concealed state.
    setAutoFillBackground(true);
}

void PaneSplitter::setShownAsVisible(bool on) {
    // The widget stays shown; only its background fill and frame painting stop, so a drag that
    // hides it still gets its moves and release.
    m_concealed = !on;
    setAutoFillBackground(on);
    update();
}

void PaneSplitter::mousePressEvent(QMouseEvent* event) {
    // A press reports the one button that caused it, through `button()`. The position is converted
    // from pixels relative to this widget into twips.
    emit MouseDown(VirtualKey::mouseButtons(event->button()), VirtualKey::shiftState(event->modifiers()),
                   float(pixelsToTwipsX(event->position().x())), float(pixelsToTwipsY(event->position().y())));
}

void PaneSplitter::mouseMoveEvent(QMouseEvent* event) {
    // A move uses `buttons()`, the set held down, because a move event has no single causing
    // button.
    emit MouseMove(VirtualKey::mouseButtons(event->buttons()), VirtualKey::shiftState(event->modifiers()),
                   float(pixelsToTwipsX(event->position().x())), float(pixelsToTwipsY(event->position().y())));
}

void PaneSplitter::mouseReleaseEvent(QMouseEvent* event) {
    // A release again reports the single button that was let go.
    emit MouseUp(VirtualKey::mouseButtons(event->button()), VirtualKey::shiftState(event->modifiers()),
                 float(pixelsToTwipsX(event->position().x())), float(pixelsToTwipsY(event->position().y())));
}

void PaneSplitter::paintEvent(QPaintEvent* event) {
    // When concealed, nothing is painted at all, not even the frame.
    if (!m_concealed)
        QFrame::paintEvent(event);
}

#include "moc_PaneSplitter.cpp"
