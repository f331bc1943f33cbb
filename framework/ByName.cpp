/*
 * Reaches children, argument-less methods and properties of QObjects by name through Qt's
 * meta-object. Every miss writes a warning under its own logging category, named after the
 * object's objectName, or its class name when that is empty. Each function returns false, null or
 * an invalid value on a miss.
 */
#include "framework/ByName.h"

#include <QLoggingCategory>
#include <QMetaMethod>
#include <QObject>

Q_LOGGING_CATEGORY(lcByName, "quorvel.byname")

namespace {
QString nameOf(const QObject* target) {
    if (!target)
        return QStringLiteral("(nothing)");
    return target->objectName().isEmpty() ? QString::fromLatin1(target->metaObject()->className())
                                          : target->objectName();
}

int propertyIndex(const QObject* target, const char* property) {
    return target ? target->metaObject()->indexOfProperty(property) : -1;
}
} // namespace

namespace ByName {
QObject* child(QObject* parent, const QString& name) {
    // findChild searches recursively by default, so a grandchild is found too; the first match is
    // returned.
    QObject* found = parent ? parent->findChild<QObject*>(name) : nullptr;
    if (!found)
        qCWarning(lcByName).noquote() << nameOf(parent) << "has no" << name;
    return found;
}

bool call(QObject* target, const char* method) {
    // The signature is built as method plus "()" and normalized, so only argument-less methods
    // match: "refresh" looks up "refresh()". The direct connection runs the method at once, in the
    // caller's thread.
    if (target && target->metaObject()->indexOfMethod(
                      QMetaObject::normalizedSignature((QByteArray(method) + "()").constData())) >= 0)
        return QMetaObject::invokeMethod(target, method, Qt::DirectConnection);
    qCWarning(lcByName).noquote() << nameOf(target) << "has no" << method;
    return false;
}

bool set(QObject* target, const char* property, const QVariant& value) {
    const int index = propertyIndex(target, property);
    // A property that exists but refuses the write, such as a read-only one or one given an
    // unconvertible value, is logged as missing too.
    if (index < 0 || !target->metaObject()->property(index).write(target, value)) {
        qCWarning(lcByName).noquote() << nameOf(target) << "has no property" << property;
        return false;
    }
    return true;
}

QVariant get(const QObject* target, const char* property) {
    const int index = propertyIndex(target, property);
    // A null target also ends here, because propertyIndex gives -1 for it.
    if (index < 0) {
        qCWarning(lcByName).noquote() << nameOf(target) << "has no property" << property;
        return QVariant();
    }
    return target->metaObject()->property(index).read(target);
}
} // namespace ByName
