#pragma once

#include <QString>
#include <QVariant>

class QObject;

// Members of windows of later folders, reached by name through Qt's meta-object. A name that is not there is
// never silent: it writes one line to the program's log and the caller goes on without it.
namespace ByName {
// The child object of that name; null when there is none (or no parent).
QObject* child(QObject* parent, const QString& name);
// Calls the invokable method of that name, which takes no arguments. False when the target has none.
bool call(QObject* target, const char* method);
// Sets a property the target's class declares; never adds one. False when it has no such property.
bool set(QObject* target, const char* property, const QVariant& value);
// The property's value; an invalid value when the target has no such property.
QVariant get(const QObject* target, const char* property);
} // namespace ByName
