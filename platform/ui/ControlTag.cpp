/*
 * Reads a control's Tag property as text and picks sections out of it between separators.
 */
#include "platform/ui/ControlTag.h"

#include <QObject>
#include <QStringList>
#include <QVariant>

ControlTag ControlTag::of(const QObject* control) {
    return ControlTag(control ? control->property("Tag").toString() : QString());
}

std::optional<QString> ControlTag::part1(QChar separator) const {
    // Needs at least three pieces, so at least two separators. For example, "a|Voornaam|b" gives
    // "Voornaam" and "||" gives an empty string.
    const QStringList parts = m_text.split(separator);
    if (parts.size() < 3)
        return std::nullopt;
    return parts.at(1);
}

std::optional<QString> ControlTag::binding() const {
    return part1(QLatin1Char('|'));
}

bool ControlTag::has(const QString& marker) const {
    return m_text.contains(marker, Qt::CaseInsensitive);
}

std::optional<QString> ControlTag::listQuery() const {
    return part1(QLatin1Char('#'));
}
