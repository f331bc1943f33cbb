/*
 * Turns version texts into three normalized parts: the whole figures without leading zeros, the
 * fraction without trailing zeros, and the later numbers without leading zeros and without
 * trailing "0" parts. This lets differently written equal versions such as "3,2" and "3.20"
 * compare equal. compare walks the parts in that order. stored reads tblSystem's VERSION item
 * through the connection and falls back to version 1.
 */
#include "core/SchemaVersion.h"

#include "platform/db/Connection.h"
#include "platform/vb/VbText.h"

#include <QRegularExpression>

namespace {
// Keeps at least the last figure, so "000" gives "0" and "007" gives "7".
QString withoutLeadingZeros(const QString& figures) {
    qsizetype i = 0;
    while (i < figures.size() - 1 && figures.at(i) == QLatin1Char('0'))
        ++i;
    return figures.mid(i);
}

// "20" and "2" both give "2", and "00" gives an empty fraction like a version without one.
QString withoutTrailingZeros(QString figures) {
    while (figures.endsWith(QLatin1Char('0')))
        figures.chop(1);
    return figures;
}

// Whole numbers of any length, compared as numbers.
int compareWhole(const QString& a, const QString& b) {
    // Both sides are without leading zeros, so the longer one is larger ("10" above "9"), and
    // equal lengths compare figure by figure.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}
} // namespace

SchemaVersion SchemaVersion::fromText(const QString& text) {
    SchemaVersion version;
    const QString trimmed = Vb::Trim(text);
    static const QRegularExpression figure(QStringLiteral("[0-9]"));
    // A text without figures reads as version 0, below any version with figures.
    if (!trimmed.contains(figure)) {
        version.m_whole = QStringLiteral("0");
        return version;
    }
    static const QRegularExpression plain(QStringLiteral("^[0-9]+([.,][0-9]+)*$"));
    // "3,20 beta" stops here as unknown, with no parts filled.
    if (!plain.match(trimmed).hasMatch()) {
        version.m_known = false;
        return version;
    }
    static const QRegularExpression separator(QStringLiteral("[.,]"));
    const QStringList parts = trimmed.split(separator);
    version.m_whole = withoutLeadingZeros(parts.first());
    if (parts.size() > 1)
        version.m_fraction = withoutTrailingZeros(parts.at(1));
    for (qsizetype i = 2; i < parts.size(); ++i)
        version.m_later.append(withoutLeadingZeros(parts.at(i)));
    // "4,0,1,0" keeps only "1" in the later parts, equal to "4,0,1".
    while (!version.m_later.isEmpty() && version.m_later.last() == QLatin1String("0"))
        version.m_later.removeLast();
    return version;
}

SchemaVersion SchemaVersion::current() {
    return fromText(currentText());
}

QString SchemaVersion::currentText() {
    return QStringLiteral(QUORVEL_SCHEMA_VERSION);
}

QString SchemaVersion::currentStoredText() {
    return currentText().replace(QLatin1Char('.'), QLatin1Char(','));
}

SchemaVersion SchemaVersion::stored(Connection& db, Item* item) {
    const Variant rows = db.scalar(QStringLiteral("select count(*) from tblSystem where item = 'VERSION'"));
    // A count that is not a number is taken as a missing table.
    const Item found = !rows.isNumber() ? Item::NoTable : (rows.toLong() == 0 ? Item::Missing : Item::Present);
    if (item)
        *item = found;
    if (found != Item::Present)
        return fromText(QStringLiteral("1"));
    return fromText(db.scalar(QStringLiteral("select Waarde from tblSystem where item = 'VERSION'")).toString());
}

int SchemaVersion::compare(const SchemaVersion& other) const {
    if (const int whole = compareWhole(m_whole, other.m_whole))
        return whole;
    // Fractions as decimals: "2" (.2) is above "15" (.15).
    if (const int fraction = m_fraction.compare(other.m_fraction))
        return fraction < 0 ? -1 : 1;
    // A side without a later part counts it as "0".
    for (qsizetype i = 0; i < qMax(m_later.size(), other.m_later.size()); ++i) {
        const QString a = m_later.value(i, QStringLiteral("0"));
        const QString b = other.m_later.value(i, QStringLiteral("0"));
        if (const int later = compareWhole(a, b))
            return later;
    }
    return 0;
}
