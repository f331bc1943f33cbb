#pragma once

#include <QString>
#include <optional>

class QObject;

// The Tag text of a control and what the program reads from it: a field binding between the first two "|",
// markers such as "*Verplicht*" found anywhere without regard to case (the asterisks belong to the marker),
// and a drop-down's list query between the first two "#". A control without a Tag property has an empty tag.
class ControlTag {
public:
    // Markers as the program searches for them.
    static inline const QString Verplicht = QStringLiteral("*verplicht*");
    static inline const QString Locked = QStringLiteral("*locked*");
    static inline const QString Tijd = QStringLiteral("*tijd*");
    static inline const QString Prijs = QStringLiteral("*prijs*");
    static inline const QString System = QStringLiteral("*system*");

    explicit ControlTag(QString text) : m_text(std::move(text)) {}
    static ControlTag of(const QObject* control);

    const QString& text() const { return m_text; }
    // The bound field name; none unless a second "|" follows it ("|Voornaam|" binds, "|Voornaam" does not).
    std::optional<QString> binding() const;
    bool has(const QString& marker) const;
    // The text between the first and the second "#", in its written case; none without a second "#".
    std::optional<QString> listQuery() const;

private:
    std::optional<QString> part1(QChar separator) const;

    QString m_text;
};
