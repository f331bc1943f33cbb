/*
 * Reaches a control's members by dispatch identifier through Qt's meta-object system. member and
 * event search the table in order, and metaProperty and metaMethod find the meta-object member of
 * an entry's name. get, put and call combine the two to read, write or invoke on a live object.
 * Variables, properties and methods share one identifier space and events have their own, which is
 * why member skips events and event takes only them. mismatches checks a table against a class's
 * meta-object.
 */
#include "platform/ui/DispatchTable.h"

// The first match wins, so with a duplicate identifier the earlier entry is returned; mismatches
// relies on this to find duplicates.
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

QMetaProperty DispatchTable::metaProperty(const QMetaObject* meta, const char* name) {
    // indexOfProperty also searches base classes. A missing name gives an invalid QMetaProperty,
    // whose read gives an invalid QVariant and whose isWritable is false.
    const int index = meta->indexOfProperty(name);
    return index < 0 ? QMetaProperty() : meta->property(index);
}

// Matches by name only, not by signature. With overloads, the one of lowest index is taken, and
// base-class methods come first.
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
    // Methods have no value to read; variables and properties alike are read through the
    // Q_PROPERTY of their name.
    if (!m || m->kind == DispatchKind::Method)
        return QVariant();
    return metaProperty(object->metaObject(), m->name).read(object);
}

bool DispatchTable::put(QObject* object, qint32 id, const QVariant& value) const {
    const DispatchMember* m = member(id);
    if (!m || m->kind == DispatchKind::Method)
        return false;
    QMetaProperty p = metaProperty(object->metaObject(), m->name);
    // False also when the property is read-only or the value cannot be written to it.
    return p.isWritable() && p.write(object, value);
}

QVariant DispatchTable::call(QObject* object, qint32 id, const QVariantList& args, bool* ok) const {
    // Cleared first, so every early return below reports failure.
    if (ok)
        *ok = false;
    const DispatchMember* m = member(id);
    if (!m || m->kind != DispatchKind::Method)
        return QVariant();
    // A method that raises an event of the same name is that event's signal.
    QMetaMethod method = metaMethod(object->metaObject(), m->name, QMetaMethod::Method);
    if (!method.isValid())
        method = metaMethod(object->metaObject(), m->name, QMetaMethod::Signal);
    // The argument count must equal the parameter count, and invoke is handed four argument slots
    // at most: a two-parameter method called with three values fails.
    if (!method.isValid() || method.parameterCount() != args.size() || args.size() > 4)
        return QVariant();
    // values keeps the converted copies alive until invoke, since each QGenericArgument only
    // points at its value's data.
    QVariant values[4];
    QGenericArgument a[4];
    for (int i = 0; i < args.size(); ++i) {
        const QMetaType target = method.parameterMetaType(i);
        values[i] = args.at(i);
        // A QVariant parameter receives the argument as it came, unconverted.
        if (target == QMetaType::fromType<QVariant>()) {
            a[i] = QGenericArgument("QVariant", &values[i]);
            continue;
        }
        // Converted in place to the parameter type, so the text "5" reaches an int parameter as 5;
        // a failed conversion ends the call with ok false.
        if (!values[i].convert(target))
            return QVariant();
        a[i] = QGenericArgument(target.name(), values[i].data());
    }
    // A default-constructed value of the return type gives invoke storage to write the result
    // into. A void method leaves result invalid and passes an empty return argument.
    QVariant result = method.returnMetaType().id() == QMetaType::Void ? QVariant() : QVariant(method.returnMetaType());
    const QGenericReturnArgument ret =
        result.isValid() ? QGenericReturnArgument(method.typeName(), result.data()) : QGenericReturnArgument();
    const bool done = method.invoke(object, Qt::DirectConnection, ret, a[0], a[1], a[2], a[3]);
    if (ok)
        *ok = done;
    return result;
}

QStringList DispatchTable::mismatches(const QMetaObject* meta, const QStringList& extras) const {
    QStringList problems;
    QStringList published;
    for (const DispatchMember& m : m_members) {
        const QString name = QString::fromLatin1(m.name);
        published << name;
        bool found = false;
        if (m.kind == DispatchKind::Variable || m.kind == DispatchKind::Property)
            found = metaProperty(meta, m.name).isValid();
        else if (m.kind == DispatchKind::Event)
            found = metaMethod(meta, m.name, QMetaMethod::Signal).isValid();
        else // a method that raises the event of its own name is that event's signal
            found = metaMethod(meta, m.name, QMetaMethod::Method).isValid() ||
                    metaMethod(meta, m.name, QMetaMethod::Signal).isValid();
        if (!found)
            problems << name + QStringLiteral(": no such member");
        // The upper 16 bits pick the kind's range: 0x68030002 masks to 0x68030000, a property. The
        // font identifier -512 passes only as a property, and events take 1 to 99.
        const quint32 range = quint32(m.id) & 0xFFFF0000u;
        bool inRange = false;
        switch (m.kind) {
        case DispatchKind::Variable:
            inRange = range == 0x40030000u;
            break;
        case DispatchKind::Property:
            inRange = range == 0x68030000u || m.id == DispidFont;
            break;
        case DispatchKind::Method:
            inRange = range == 0x60030000u;
            break;
        case DispatchKind::Event:
            inRange = m.id >= 1 && m.id < 100;
            break;
        }
        if (!inRange)
            problems << name + QStringLiteral(": identifier outside its kind's range");
        // Looking the identifier up again yields the first entry holding it in the same space
        // (events, or all the others); any other entry means an earlier one has it.
        const DispatchMember* same = m.kind == DispatchKind::Event ? event(m.id) : member(m.id);
        if (same != &m)
            problems << name + QStringLiteral(": identifier used twice");
    }
    // propertyOffset and methodOffset skip what base classes declare, so only the class's own
    // properties, methods, slots and signals must be published or named in extras.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QString name = QString::fromLatin1(meta->property(i).name());
        if (!published.contains(name) && !extras.contains(name))
            problems << name + QStringLiteral(": not published");
    }
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QString name = QString::fromLatin1(meta->method(i).name());
        if (!published.contains(name) && !extras.contains(name))
            problems << name + QStringLiteral(": not published");
    }
    return problems;
}
