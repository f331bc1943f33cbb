/*
 * Finds a dispatch table's members by id or name and reaches a QObject's matching property, method
 * or signal by that member's name through Qt's meta-object system. Each lookup scans the members
 * in order, so the first match wins. Methods are invoked with up to four arguments, each converted
 * to its parameter's type.
 */
#include "controls/DispatchTable.h"

// Events are skipped here, so a property or method may share its id with an event, which only
// event finds.
const DispatchMember* DispatchTable::member(qint32 id) const {
    for (const DispatchMember& m : m_members)
        if (m.id == id && m.kind != DispatchKind::Event)
            return &m;
    return nullptr;
}

const DispatchMember* DispatchTable::event(qint32 id) const {
    for (const DispatchMember& m : m_members)
        if (m.id == id && m.kind == DispatchKind::Event)
            return &m;
    return nullptr;
}

const DispatchMember* DispatchTable::byName(const QByteArray& name) const {
    for (const DispatchMember& m : m_members)
        if (name == m.name)
            return &m;
    return nullptr;
}

QMetaProperty DispatchTable::metaProperty(const QMetaObject* meta, const char* name) {
    const int index = meta->indexOfProperty(name);
    return index < 0 ? QMetaProperty() : meta->property(index);
}

// The first method of this name and type is taken, so an overload after it is never reached.
QMetaMethod DispatchTable::metaMethod(const QMetaObject* meta, const char* name, QMetaMethod::MethodType type) {
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        if (m.methodType() == type && m.name() == name)
            return m;
    }
    return QMetaMethod();
}

QVariant DispatchTable::get(const QObject* object, qint32 id) const {
    const DispatchMember* m = member(id);
    if (!m || m->kind == DispatchKind::Method)
        return QVariant();
    return metaProperty(object->metaObject(), m->name).read(object);
}

bool DispatchTable::put(QObject* object, qint32 id, const QVariant& value) const {
    const DispatchMember* m = member(id);
    if (!m || m->kind == DispatchKind::Method)
        return false;
    QMetaProperty p = metaProperty(object->metaObject(), m->name);
    // False for an unknown id, a method, a read-only property or a write the property refuses.
    return p.isWritable() && p.write(object, value);
}

QVariant DispatchTable::call(QObject* object, qint32 id, const QVariantList& args, bool* ok) const {
    if (ok)
        *ok = false;
    const DispatchMember* m = member(id);
    if (!m || m->kind != DispatchKind::Method)
        return QVariant();
    // A method that raises an event of the same name is that event's signal.
    QMetaMethod method = metaMethod(object->metaObject(), m->name, QMetaMethod::Method);
    if (!method.isValid())
        method = metaMethod(object->metaObject(), m->name, QMetaMethod::Signal);
    // The argument count must equal the parameter count, and the four slots below bound the call.
    if (!method.isValid() || method.parameterCount() != args.size() || args.size() > 4)
        return QVariant();
    QVariant values[4];
    QGenericArgument a[4];
    for (int i = 0; i < args.size(); ++i) {
        const QMetaType target = method.parameterMetaType(i);
        values[i] = args.at(i);
        // A QVariant parameter gets the argument as it is, unconverted.
        if (target == QMetaType::fromType<QVariant>()) {
            a[i] = QGenericArgument("QVariant", &values[i]);
            continue;
        }
        // Text "12" becomes 12 for an int parameter; text that cannot convert ends the call with
        // ok false.
        if (!values[i].convert(target))
            return QVariant();
        a[i] = QGenericArgument(target.name(), values[i].data());
    }
    // A non-void method gets a default value of its return type for invoke to fill; a void one
    // returns an invalid QVariant.
    QVariant result = method.returnMetaType().id() == QMetaType::Void ? QVariant() : QVariant(method.returnMetaType());
    const QGenericReturnArgument ret =
        result.isValid() ? QGenericReturnArgument(method.typeName(), result.data()) : QGenericReturnArgument();
    const bool done = method.invoke(object, Qt::DirectConnection, ret, a[0], a[1], a[2], a[3]);
    if (ok)
        *ok = done;
    return result;
}
