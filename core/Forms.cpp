/*
 * Keeps a registry of window factories by name and a list of the windows they have made, so that
 * each name has at most one loaded window. load returns that window, or creates it through its
 * factory and records it under its name. The list holds QPointers, so a destroyed window drops out
 * of it.
 */
#include "core/Forms.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace {
QHash<QString, Forms::Factory>& factories() {
    static QHash<QString, Forms::Factory> f;
    return f;
}

QList<QPointer<QWidget>>& loadedWindows() {
    static QList<QPointer<QWidget>> l;
    // Every access first drops the entries of destroyed windows, so callers never receive a
    // dangling pointer.
    l.removeAll(nullptr);
    return l;
}
} // namespace

namespace Forms {

void registerForm(const QString& name, Factory factory) {
    factories().insert(name, std::move(factory));
}

bool isRegistered(const QString& name) {
    return factories().contains(name);
}

QWidget* find(const QString& name) {
    for (const QPointer<QWidget>& w : loadedWindows())
        if (w->objectName() == name)
            return w;
    return nullptr;
}

QWidget* load(const QString& name) {
    if (QWidget* existing = find(name))
        return existing;
    const auto it = factories().constFind(name);
    if (it == factories().constEnd())
        return nullptr;
    QWidget* w = (*it)();
    if (!w)
        return nullptr;
    w->setObjectName(name);
    loadedWindows().append(w);
    return w;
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
    if (!window->close())
        return false;
    // The guard tells whether closing already destroyed the window. Only a window that survived is
    // taken off the list and deleted here.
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
    // This walks a copy from its end, newest first, so unloading never disturbs the walk; a
    // refused close is passed over.
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        if ((*it)->objectName() != except)
            unload(*it);
}

} // namespace Forms
