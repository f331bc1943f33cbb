/*
 * Keeps a registry of window factories by name and the list of windows loaded from them, so load
 * yields one live window per name. load creates and names a window, and unload closes and deletes
 * it. show places a window as modeless, aside (shown without taking the activation) or modal,
 * making it transient for its owner's window. A modal window that is not a dialog waits in a local
 * event loop until it is hidden or destroyed. ShowSeam records each show instead, and while it
 * records, modal shows return at once.
 */
#include "framework/Forms.h"

#include "platform/ui/CloseReason.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QHash>
#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>
#include <QWindow>

Q_LOGGING_CATEGORY(lcForms, "quorvel.forms")

namespace {
QHash<QString, Forms::Factory>& factories() {
    static QHash<QString, Forms::Factory> f;
    return f;
}

QList<QPointer<QWidget>>& loadedWindows() {
    static QList<QPointer<QWidget>> l;
    // Pruning on every access drops windows deleted meanwhile, so callers can dereference each
    // entry.
    l.removeAll(nullptr);
    return l;
}

struct ShowSeamState {
    bool recording = false;
    QList<ShowSeam::Shown> shown;
};

ShowSeamState& showSeam() {
    static ShowSeamState s;
    return s;
}

void setOwner(QWidget* window, QWidget* owner) {
    QWidget* ownerWindow = owner ? owner->window() : nullptr;
    if (!ownerWindow || ownerWindow == window)
        return;
    // winId creates the native windows; without them windowHandle is null and no transient parent
    // can be set.
    ownerWindow->winId();
    window->winId();
    if (window->windowHandle() && ownerWindow->windowHandle())
        window->windowHandle()->setTransientParent(ownerWindow->windowHandle());
}

// Ends a modal wait when its window is hidden, closed or destroyed.
class ModalWait : public QObject {
public:
    explicit ModalWait(QWidget* window) : m_window(window) {
        window->installEventFilter(this);
        // Destruction also quits the loop, besides the Hide event seen by the filter.
        connect(window, &QObject::destroyed, &m_loop, &QEventLoop::quit);
    }
    void exec() {
        // A window already hidden would never send Hide, so the loop starts only while it is
        // visible.
        if (m_window && m_window->isVisible())
            m_loop.exec(QEventLoop::DialogExec);
        if (m_window)
            m_window->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::Hide)
            m_loop.quit();
        // Returning false lets the window still handle every event it is sent.
        return false;
    }

private:
    QPointer<QWidget> m_window;
    QEventLoop m_loop;
};

// Shows the window beside the one in use, which keeps the activation and so the keys typed next.
void showAside(QWidget* window) {
    const QPointer<QWidget> inUse = QApplication::activeWindow();
    if (!inUse) {
        window->show();
        window->raise();
        window->activateWindow();
        return;
    }
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->show();
    window->raise();
    // A window system that activates a new window all the same hands the activation back before the next key.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (inUse && inUse->isVisible() && QApplication::activeWindow() == window) {
        inUse->activateWindow();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}
} // namespace

namespace Forms {

void registerForm(const QString& name, Factory factory) {
    factories().insert(name, std::move(factory));
}

bool isRegistered(const QString& name) {
    return factories().contains(name);
}

namespace {
QWidget* loadedNamed(const QString& name) {
    for (const QPointer<QWidget>& w : loadedWindows())
        if (w->objectName() == name)
            return w;
    return nullptr;
}
} // namespace

QWidget* find(const QString& name) {
    QWidget* window = loadedNamed(name);
    if (!window && !isRegistered(name))
        qCWarning(lcForms).noquote() << "No window is registered as" << name;
    return window;
}

QWidget* load(const QString& name) {
    // A window already loaded under the name is returned, not created again.
    if (QWidget* existing = loadedNamed(name))
        return existing;
    const auto it = factories().constFind(name);
    if (it == factories().constEnd()) {
        qCWarning(lcForms).noquote() << "No window is registered as" << name;
        return nullptr;
    }
    QWidget* w = (*it)();
    if (!w)
        return nullptr;
    // The name becomes the object name, which loadedNamed and unloadAll's exception compare
    // against.
    w->setObjectName(name);
    loadedWindows().append(w);
    return w;
}

void reportMissingHandover(const QWidget* window, const char* interfaceName) {
    qCWarning(lcForms).noquote() << window->objectName() << "does not implement" << interfaceName;
}

QList<QWidget*> loaded() {
    QList<QWidget*> out;
    for (const QPointer<QWidget>& w : loadedWindows())
        out.append(w);
    return out;
}

bool unload(QWidget* window) {
    if (!window)
        return true;
    QPointer<QWidget> guard(window);
    // A close refused by the window keeps it loaded and reports false.
    if (!closeWindow(window, UnloadMode::Code))
        return false;
    if (guard) {
        loadedWindows().removeAll(guard);
        // Later, as the window may be unloading itself from one of its own handlers.
        window->deleteLater();
    }
    return true;
}

bool unload(const QString& name) {
    return unload(find(name));
}

void unloadAll(const QString& except) {
    const QList<QWidget*> windows = loaded();
    // Goes from the last loaded window to the first; a window that refuses to close stays loaded
    // and the rest go on.
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        if ((*it)->objectName() != except)
            unload(*it);
}

void show(QWidget* window, Modality modality, QWidget* owner) {
    if (!window)
        return;
    ShowSeamState& seam = showSeam();
    if (seam.recording) {
        QWidget* ownerWindow = owner ? owner->window() : nullptr;
        seam.shown.append(
            {window->objectName(), modality == Modality::Modal, ownerWindow ? ownerWindow->objectName() : QString()});
        // While recording, a modal show stops here so that nothing waits; the other modalities are
        // still shown.
        if (modality == Modality::Modal)
            return;
    }
    setOwner(window, owner);
    if (modality == Modality::Modeless) {
        window->show();
        return;
    }
    if (modality == Modality::Aside) {
        showAside(window);
        return;
    }
    // Open already (shown aside): its modal wait would wait on a window that is not modal.
    if (window->isVisible()) {
        window->raise();
        window->activateWindow();
        return;
    }
    QPointer<QWidget> guard(window);
    window->setWindowModality(Qt::ApplicationModal);
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->exec();
    } else {
        window->show();
        ModalWait(window).exec();
    }
    // Modality is reset only once the window is hidden, so a later modeless or aside show of the
    // same window does not block the others.
    if (guard && guard->isHidden())
        guard->setWindowModality(Qt::NonModal);
}

} // namespace Forms

namespace ShowSeam {
void setRecording(bool on) {
    showSeam().recording = on;
}
// Returns a copy of the recorded shows; clear empties them, and setRecording does not.
QList<Shown> shown() {
    return showSeam().shown;
}
void clear() {
    showSeam().shown.clear();
}
} // namespace ShowSeam
