#include "framework/WheelKeys.h"

#include "controls/cSendKeys.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/VirtualKey.h"
#include "platform/vb/VbError.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

namespace {
constexpr int Notch = 120;
} // namespace

WheelKeys& WheelKeys::instance() {
    static WheelKeys* keys = new WheelKeys; // lives as long as the application's filter list may name it
    return *keys;
}

bool WheelKeys::isHooked(const QWidget* window) const {
    for (const QPointer<QWidget>& w : m_windows)
        if (w == window)
            return true;
    return false;
}

bool WheelKeys::hook(QWidget* window) {
    m_windows.removeAll(nullptr);
    if (isHooked(window))
        return false;
    if (m_windows.isEmpty())
        qApp->installEventFilter(this);
    m_windows.append(window);
    return true;
}

bool WheelKeys::unhook(QWidget* window) {
    if (!isHooked(window))
        return false;
    m_windows.removeAll(window);
    m_windows.removeAll(nullptr);
    if (m_windows.isEmpty())
        qApp->removeEventFilter(this);
    return true;
}

int WheelKeys::keyFor(const QWheelEvent& event) {
    const QPoint delta = event.angleDelta();
    const Qt::ScrollPhase phase = event.phase();
    if (phase == Qt::ScrollBegin || phase == Qt::ScrollEnd)
        return 0;
    if (delta.y() == 0) {
        // A plain wheel event without a turn counts as one towards the user, as the program always took it.
        return delta.x() == 0 && phase == Qt::NoScrollPhase ? VirtualKey::Down : 0;
    }
    if (qAbs(delta.y()) >= Notch) {
        m_partialTurn = 0;
        return delta.y() > 0 ? VirtualKey::Up : VirtualKey::Down;
    }
    if ((m_partialTurn > 0) != (delta.y() > 0))
        m_partialTurn = 0; // the wheel turned back: start counting again
    m_partialTurn += delta.y();
    if (qAbs(m_partialTurn) < Notch)
        return 0;
    const int key = m_partialTurn > 0 ? VirtualKey::Up : VirtualKey::Down;
    m_partialTurn -= m_partialTurn > 0 ? Notch : -Notch;
    return key;
}

bool WheelKeys::isRepeat(const QWheelEvent& event) const {
    // Only the first delivery of a turn is spontaneous; its copies for the parents are one object.
    return !event.spontaneous() && &event == m_last.event && event.timestamp() == m_last.timestamp &&
           event.globalPosition() == m_last.globalPosition && event.angleDelta() == m_last.angleDelta;
}

void WheelKeys::remember(const QWheelEvent& event) {
    m_last = {&event, event.timestamp(), event.globalPosition(), event.angleDelta()};
}

bool WheelKeys::eventFilter(QObject* watched, QEvent* event) {
    // The receiver is asked first: an event to another object may be a queued signal that a worker thread made.
    if (!watched->isWidgetType() || event->type() != QEvent::Wheel)
        return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (!isHooked(static_cast<QWidget*>(watched)->window()) || isRepeat(*wheel))
        return false;
    remember(*wheel);
    QWidget* focus = QApplication::focusWidget();
    const bool focusIsList = qobject_cast<QAbstractItemView*>(focus) != nullptr;
    if (const int key = keyFor(*wheel)) {
        try {
            cSendKeys keys;
            keys.KeyDown(key);
            keys.KeyUp(key);
        } catch (const VbError& e) {
            ShowErrorBox(e.number(), e.description(), QStringLiteral("mdlMouse"), QStringLiteral("WindowProc"));
        }
    }
    return focusIsList;
}

#include "moc_WheelKeys.cpp"
