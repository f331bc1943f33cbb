#pragma once

#include <QString>
#include <QStringList>

class Connection;

// The schema version an address book keeps in tblSystem: numbers separated by "," or "." ("3,15", "3.12",
// "4,0,1"), compared part by part. The second number is the decimal fraction of the first, as the program has
// always written it ("3,2" is 3.20, "3,03" is below "3,15"); numbers after it are whole numbers. A text without
// any figure (Null, empty) is the oldest version; a text with figures that is not such a version ("3,20 beta")
// cannot be compared and belongs to a program this one does not know.
class SchemaVersion {
public:
    static SchemaVersion fromText(const QString& text);
    // The version this program brings an address book to.
    static SchemaVersion current();
    // The same as text: with a point ("3.15") as log lines and g_sDbVersie write it, and with a decimal comma
    // ("3,15") as the VERSION item keeps it.
    static QString currentText();
    static QString currentStoredText();

    enum class Item { Present, Missing, NoTable };
    // The version stored in the open address book: the VERSION item of tblSystem, or 1 when there is none; item
    // tells which.
    static SchemaVersion stored(Connection& db, Item* item = nullptr);

    bool isKnown() const { return m_known; }
    // Negative, zero or positive as this version is below, equal to or above the other; both must be known.
    int compare(const SchemaVersion& other) const;
    bool operator==(const SchemaVersion& other) const { return compare(other) == 0; }
    bool operator<(const SchemaVersion& other) const { return compare(other) < 0; }
    bool operator<=(const SchemaVersion& other) const { return compare(other) <= 0; }
    bool operator>(const SchemaVersion& other) const { return compare(other) > 0; }

private:
    bool m_known = true;
    QString m_whole;     // figures without leading zeros
    QString m_fraction;  // figures without trailing zeros
    QStringList m_later; // each without leading zeros
};
