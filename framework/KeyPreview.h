#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#endif

class QEvent;
class QKeyEvent;
class QWidget;
class clsForm;

// The key preview of the windows set up by clsForm: one application event filter that hands every key bound for
// such a window (typed, or played by the key player) to the window's clsForm before the control with the focus
// sees it, once per key however far Qt passes it on to the parent widgets. A key the handlers stop goes no
// further. A dialog among these windows never acts on Esc or Enter itself: the handlers decide. A dialog without
// handlers of its own that such a window opens (the common dialogs, message boxes) keeps its keys. A key that
// answers such a box belongs to the box: when its release reaches the window after the box closed, it moves nothing.
class KeyPreview : public QObject {
    Q_OBJECT

public:
    static KeyPreview& instance();

    // The window's keys go to form from now on. A second call changes nothing.
    void add(QWidget* window, clsForm* form);
    void remove(QWidget* window);
    bool has(const QWidget* window) const;
    // The framework object whose handlers the window's keys reach, null for a window without one.
    clsForm* formOfWindow(const QWidget* window) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyPreview() = default;
    // The form of the nearest previewed window around the widget, and that window.
    clsForm* formOf(QWidget* widget, QWidget** window) const;
    bool isDialogsOwnKey(QWidget* receiver, const QKeyEvent* key) const;
    void dropDestroyed(QObject* window);

    QHash<const QWidget*, QPointer<clsForm>> m_forms;
    // Keys on their way after the preview: Qt's passing on to the parents must not preview them again.
    QList<const QEvent*> m_delivering;
    // Counts the windows a modal box blocked: a number that changed while a key was handled tells that a box came
    // up meanwhile and had the keyboard.
    quint64 m_blocked = 0;
};
