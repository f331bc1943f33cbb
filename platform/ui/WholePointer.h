#pragma once

#include <QObject>
#include <QPointer>

// A guarded pointer for an object that another one watches without owning it. QPointer turns null only once the
// object is gone; while its destructors run, it and its children still send events (focus, hiding) that reach the
// watcher, and QPointer would hand out an object that is no T any more. This one reads null from the moment T's
// own destructor has finished: it asks the object what it is now.
template <class T> class WholePointer {
public:
    WholePointer() = default;
    WholePointer(T* object) : m_object(object) {}
    WholePointer& operator=(T* object) {
        m_object = object;
        return *this;
    }

    T* data() const { return qobject_cast<T*>(m_object.data()); }
    operator T*() const { return data(); }
    T* operator->() const { return data(); }

private:
    QPointer<QObject> m_object;
};
