#pragma once

#include <QMap>
#include <QVariant>
#include <QWidget>

// A window's controls as a user meets them: found by their object names, not through the window's members. The
// controls of an array share one name and carry their place in it as "Index" (the address card's "TextInput",
// the rows of its extra fields). A control that is not there ends the test with its name.
namespace CardParts {

template <class T = QWidget> T* part(const QWidget* window, const char* name) {
    T* found = window ? window->findChild<T*>(QLatin1String(name)) : nullptr;
    if (!found)
        qFatal("The window has no control named %s", name);
    return found;
}

template <class T = QWidget> T* part(const QWidget* window, const char* name, int index) {
    if (window)
        for (T* control : window->findChildren<T*>(QLatin1String(name)))
            if (control->property("Index").toInt() == index)
                return control;
    qFatal("The window has no control named %s(%d)", name, index);
    return nullptr;
}

// Every control of an array, by its index.
template <class T = QWidget> QMap<int, T*> parts(const QWidget* window, const char* name) {
    QMap<int, T*> found;
    for (T* control : window->findChildren<T*>(QLatin1String(name)))
        found.insert(control->property("Index").toInt(), control);
    return found;
}

} // namespace CardParts
