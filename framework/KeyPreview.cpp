#include "framework/KeyPreview.h"

#include "framework/clsForm.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>

KeyPreview& KeyPreview::instance() {
    static KeyPreview* preview = [] {
        auto* p = new KeyPreview;
        if (QCoreApplication* app = QCoreApplication::instance()) {
            p->setParent(app);
            app->installEventFilter(p);
        }
        return p;
    }();
    return *preview;
}

void KeyPreview::add(QWidget* window, clsForm* form) {
    if (!window || !form)
        return;
    m_forms.insert(window, form);
    // A window's entry goes with it, so that a new widget at the same address is not taken for it.
    connect(window, &QObject::destroyed, this, &KeyPreview::dropDestroyed, Qt::UniqueConnection);
}

void KeyPreview::remove(QWidget* window) {
    m_forms.remove(window);
}

clsForm* KeyPreview::formOfWindow(const QWidget* window) const {
    return m_forms.value(window);
}

bool KeyPreview::has(const QWidget* window) const {
    return m_forms.contains(window);
}

void KeyPreview::dropDestroyed(QObject* window) {
    m_forms.remove(static_cast<QWidget*>(window));
}

clsForm* KeyPreview::formOf(QWidget* widget, QWidget** window) const {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        const auto it = m_forms.constFind(w);
        if (it != m_forms.constEnd() && *it) {
            *window = w;
            return *it;
        }
        // A dialog of its own over the window (a font, colour, file or print dialog, a message box) takes its keys
        // itself: Esc there cancels the dialog, it does not close the window the dialog runs from.
        if (w->isWindow() && qobject_cast<QDialog*>(w))
            return nullptr;
    }
    return nullptr;
}

bool KeyPreview::isDialogsOwnKey(QWidget* receiver, const QKeyEvent* key) const {
    if (key->type() != QEvent::KeyPress || !qobject_cast<QDialog*>(receiver) || !m_forms.value(receiver))
        return false;
    switch (key->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowBlocked)
        ++m_blocked;
    // The receiver is asked first: an event to another object may be a queued signal that a worker thread made,
    // handed to this thread inside Qt, and only Qt reads it.
    if (!watched->isWidgetType() || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return false;
    auto* receiver = static_cast<QWidget*>(watched);
    auto* key = static_cast<QKeyEvent*>(event);
    if (m_delivering.contains(event))
        return isDialogsOwnKey(receiver, key);
    // A key typed in a pop-up (a combo box's open list, a menu) is the pop-up's: Esc closes it, not the window.
    if (receiver->window()->windowType() == Qt::Popup)
        return false;

    QWidget* window = nullptr;
    QPointer<clsForm> form = formOf(receiver, &window);
    if (!form)
        return false;
    const bool wasVisible = window->isVisible();
    QPointer<QWidget> windowGuard(window);
    QPointer<QWidget> receiverGuard(receiver);
    const QPointer<QWidget> focusBefore = QApplication::focusWidget();
    const quint64 blockedBefore = m_blocked;
    const bool passOn = form->previewKey(key);
    // A key whose window the handlers unloaded goes nowhere.
    const bool unloaded = !form || !windowGuard || (wasVisible && !windowGuard->isVisible());
    if (passOn && !unloaded && receiverGuard) {
        // Delivered here, with Qt's passing on to the parents, so that those steps are known as this key's.
        m_delivering.append(event);
        QApplication::instance()->notify(receiver, event);
        m_delivering.removeOne(event);
    }
    if (form && !unloaded && windowGuard && windowGuard->isVisible() && key->type() == QEvent::KeyPress)
        form->keyHandled(key, focusBefore, m_blocked != blockedBefore);
    // Handled: Qt passes it on no further.
    event->accept();
    return true;
}

#include "moc_KeyPreview.cpp"
