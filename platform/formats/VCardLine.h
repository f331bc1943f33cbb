#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// One unfolded content line of a vCard: "[group.]NAME;PARAM=VALUE;…:value". Versions 3.0 and 4.0 escape their
// texts with backslashes and write in UTF-8; version 2.1 may encode a value as quoted-printable in a character set
// of its own, names its types bare ("TEL;WORK;FAX:") and escapes only the ";" of structured values.
class VCardLine {
public:
    // False when the text is no content line: no name, or no ":" after it. A line of a text that was read as
    // Unicode (UTF-16) is UTF-8 already: its CHARSET names the set of a quoted-printable value only.
    bool parse(const QByteArray& line, bool version21, bool readAsUnicode = false);

    // Upper case, without a group.
    const QString& name() const { return m_name; }
    // A TYPE value (or a bare 2.1 type), compared without regard to case.
    bool hasType(const char* type) const;
    // No type but the preference: the line says nothing of what kind it is.
    bool isUntyped() const;
    // Every type it has is one of these (upper case); also when it has none.
    bool typedOnlyAs(const QStringList& types) const;
    // The PREF parameter or a "pref" type: lower is preferred; 100 when the line has none.
    int preference() const;

    // The value as text, decoded and unescaped.
    QString text() const;
    // The value split at every ";" that is not escaped, each part decoded and unescaped.
    QStringList components() const;
    // The value split at every "," that is not escaped (a list such as CATEGORIES).
    QStringList list() const;

    // True when the name part asks for quoted-printable, whose lines continue after a closing "=".
    static bool isQuotedPrintable(const QByteArray& line);

private:
    QString decoded() const;
    QStringList split(QChar separator) const;

    QString m_name;
    QStringList m_types; // upper case
    QHash<QString, QString> m_params;
    QByteArray m_value;
    bool m_version21 = false;
    bool m_quotedPrintable = false;
    bool m_readAsUnicode = false;
};
