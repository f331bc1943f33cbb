#pragma once

#include <QList>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QStringList>
#include <QVariant>

// A control's published members with their fixed dispatch identifiers, so that the program can reach them by
// number as it does by name. Public variables and properties are Q_PROPERTYs, methods Q_INVOKABLEs and events
// signals, each under the member's published name.
enum class DispatchKind { Variable, Property, Method, Event };

struct DispatchMember {
    qint32 id;        // 0x4003nnnn variable, 0x6803nnnn property, 0x6003nnnn method, -512 font, 1.. event
    const char* name; // the member's name in the meta-object
    DispatchKind kind;
};

// The standard font property's identifier.
constexpr qint32 DispidFont = -512;

class DispatchTable {
public:
    DispatchTable(std::initializer_list<DispatchMember> members) : m_members(members) {}

    const QList<DispatchMember>& members() const { return m_members; }
    // The variable, property or method with this identifier (events have their own numbers); null when the
    // control has none.
    const DispatchMember* member(qint32 id) const;
    const DispatchMember* event(qint32 id) const;

    // Reads or writes a variable or property of `object` by identifier. A read of an unknown identifier gives
    // an invalid QVariant; a write of one gives false.
    QVariant get(const QObject* object, qint32 id) const;
    bool put(QObject* object, qint32 id, const QVariant& value) const;
    // Calls a method by identifier with its arguments (converted to the parameter types); `ok` is false when
    // the identifier names no method or the arguments do not fit.
    QVariant call(QObject* object, qint32 id, const QVariantList& args = {}, bool* ok = nullptr) const;

    // What does not agree between the table and a control's meta-object, one line each (none when they agree):
    // an entry without its member, an identifier outside its kind's range or used twice within a kind, and a
    // property, method or signal that the class itself declares but neither publishes nor names in `extras`.
    QStringList mismatches(const QMetaObject* meta, const QStringList& extras = {}) const;

    // The meta-object members behind an entry (invalid when the meta-object has none of that kind and name).
    static QMetaProperty metaProperty(const QMetaObject* meta, const char* name);
    static QMetaMethod metaMethod(const QMetaObject* meta, const char* name, QMetaMethod::MethodType type);

private:
    QList<DispatchMember> m_members;
};
