#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include <QObject>
#include <QPointer>
#endif

class QEvent;
class QWidget;

// Watches one window: every event sent to the window passes EventReceived before the window handles it, and a
// handler that sets process_event to false swallows it. A window has one watcher at a time; watching a window
// that another subclasser holds takes it over. The watch ends with UnSubclass, with the subclasser, or when the
// window is destroyed.
class clsSubclasser : public QObject {
    Q_OBJECT

public:
    explicit clsSubclasser(QObject* parent = nullptr);
    ~clsSubclasser() override;

    void Subclass(QWidget* hwnd);
    void UnSubclass();
    // The watched window; null while idle.
    QWidget* hwnd() const { return m_hwnd; }

signals:
    // Directly connected handlers only: process_event is read back when they return.
    void EventReceived(QEvent* event, bool& process_event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void windowDestroyed();

    QWidget* m_hwnd = nullptr;
    QMetaObject::Connection m_destroyed;
};
