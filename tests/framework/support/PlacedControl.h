#pragma once

#include <QRect>
#include <QString>
#include <QVariant>
#include <QWidget>

// A control of a test window, made on its parent with its name and place, and its tag when one is given: the
// way the program's window layouts set theirs up.
template <typename T> T* place(QWidget* parent, const char* name, const QRect& where, const QString& tag = {}) {
    auto* w = new T(parent);
    w->setObjectName(QLatin1String(name));
    w->setGeometry(where);
    if (!tag.isEmpty())
        w->setProperty("Tag", tag);
    return w;
}
