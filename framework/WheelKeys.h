#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#endif

class QWheelEvent;
class QWidget;

// The application event filter behind mdlMouse: the hooked windows and the turn of the wheel so far.
class WheelKeys : public QObject {
    Q_OBJECT

public:
    static WheelKeys& instance();

    bool hook(QWidget* window);
    bool unhook(QWidget* window);
    bool isHooked(const QWidget* window) const;

    // The arrow key a wheel event presses (0 for none), counting small steps towards a whole notch.
    int keyFor(const QWheelEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WheelKeys() = default;
    bool isRepeat(const QWheelEvent& event) const;
    void remember(const QWheelEvent& event);

    QList<QPointer<QWidget>> m_windows;
    int m_partialTurn = 0;
    // The last event handled: Qt delivers one turn again to each parent and to a view's scroll bar.
    struct Seen {
        const QWheelEvent* event = nullptr;
        quint64 timestamp = 0;
        QPointF globalPosition;
        QPoint angleDelta;
    } m_last;
};
