/*
 * Keeps a control's properties in a map keyed by the upper-cased name, while each entry also keeps
 * its name as written. The default given to read and write decides both the type a value reads as
 * and whether it is stored at all.
 */
#include "platform/ui/PropertyBag.h"

QVariant PropertyBag::read(const QString& name, const QVariant& defaultValue) const {
    const auto it = m_entries.constFind(name.toUpper());
    if (it == m_entries.constEnd())
        return defaultValue;
    QVariant value = it->value;
    // The stored value takes the default's type, as a typed property-bag read does.
    if (defaultValue.isValid() && value.metaType() != defaultValue.metaType())
        value.convert(defaultValue.metaType());
    return value;
}

void PropertyBag::write(const QString& name, const QVariant& value, const QVariant& defaultValue) {
    const QString key = name.toUpper();
    QVariant typed = value;
    if (defaultValue.isValid() && typed.metaType() != defaultValue.metaType())
        typed.convert(defaultValue.metaType());
    // The comparison uses the value converted to the default's type: writing the string "0"
    // against an int default of 0 removes the entry.
    if (typed == defaultValue || (!value.isValid() && !defaultValue.isValid())) {
        m_entries.remove(key);
        return;
    }
    // The value is stored as it was passed, not converted, and the name as it was written this
    // time.
    m_entries.insert(key, {name, value});
}

bool PropertyBag::contains(const QString& name) const {
    return m_entries.contains(name.toUpper());
}

QStringList PropertyBag::names() const {
    QStringList out;
    for (const Entry& e : m_entries)
        out.append(e.name);
    return out;
}

QVariantMap PropertyBag::toMap() const {
    QVariantMap map;
    for (const Entry& e : m_entries)
        map.insert(e.name, e.value);
    return map;
}

PropertyBag PropertyBag::fromMap(const QVariantMap& map) {
    PropertyBag bag;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        bag.m_entries.insert(it.key().toUpper(), {it.key(), it.value()});
    return bag;
}
