/*
 * Builds DYMO label text joined by CR LF. A row from the address store becomes a DymoAddress by
 * column name, and addressLines lays out every line but the country's. The two public builders
 * differ only in how they add the country line, and DymoLabelTexts reads all rows in one call and
 * picks the builder per row.
 */
#include "core/DymoLabelText.h"

#include "platform/db/Field.h"
#include "platform/db/RecordSetOrder.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbText.h"

namespace {
const QString kLineBreak = QStringLiteral("\r\n");

// The column is found by name, not by position. A name the fields lack, an index past the row's
// values, or a Null or empty value each gives the empty text.
QString namedFieldText(const QList<Field>& fields, const QList<Variant>& values, const QString& name) {
    const int found = fieldIndexOf(fields, name);
    if (found < 0 || found >= values.size())
        return QString();
    const Variant& value = values.at(found);
    return value.isNull() || value.isEmpty() ? QString() : value.toString();
}

// Each entry is matched on its second element and yields its third; the first match wins. An empty
// code matches nothing, even an entry whose second element is empty.
QString salutationOf(const QString& code, const QList<std::array<QString, 4>>& salutations) {
    if (code.isEmpty())
        return QString();
    for (const std::array<QString, 4>& salutation : salutations)
        if (salutation[1] == code)
            return salutation[2];
    return QString();
}

// Any case counts, so "Nederland" and "NEDERLAND" both match.
bool isDutch(const DymoAddress& a) {
    return a.land.toLower() == QLatin1String("nederland");
}

// Every line but the country's.
QString addressLines(const DymoAddress& a, const QList<std::array<QString, 4>>& salutations) {
    const QString salutation = salutationOf(a.geslacht, salutations);
    // Only bedrijf exactly "X" gives the two-line company block. Trim drops the blank an empty
    // salutation leaves: salutation "" and name "Jansen" give "Jansen".
    const QString nameBlock =
        a.bedrijf == QLatin1String("X")
            ? a.adresnaam + kLineBreak + Vb::Trim(salutation + QLatin1Char(' ') + a.contactpersoon)
            : Vb::Trim(salutation + QLatin1Char(' ') + a.adresnaam);
    // Trim also drops the two blanks when the postcode is empty, so "" and "Delft" give "Delft".
    return nameBlock + kLineBreak + a.postadres + kLineBreak + Vb::Trim(a.postcode + QStringLiteral("  ") + a.plaats);
}

// The columns of tblAdres a label reads.
const QStringList& DymoColumns() {
    static const QStringList columns{QStringLiteral("Adresnaam"), QStringLiteral("Postadres"),
                                     QStringLiteral("Postcode"),  QStringLiteral("Plaats"),
                                     QStringLiteral("Geslacht"),  QStringLiteral("Land"),
                                     QStringLiteral("Bedrijf"),   QStringLiteral("Contactpersoon")};
    return columns;
}

// The row's fields named as DymoColumns; Null reads as the empty text.
DymoAddress DymoAddressOfRow(const QList<Field>& fields, const QList<Variant>& values) {
    DymoAddress a;
    QString* parts[] = {&a.adresnaam, &a.postadres, &a.postcode, &a.plaats,
                        &a.geslacht,  &a.land,      &a.bedrijf,  &a.contactpersoon};
    // parts follows DymoColumns' order one to one, so a column added there needs its pointer at
    // the same place here.
    for (int i = 0; i < DymoColumns().size(); ++i)
        *parts[i] = namedFieldText(fields, values, DymoColumns().at(i));
    return a;
}
} // namespace

QString DymoLabelText(const DymoAddress& a, const QList<std::array<QString, 4>>& salutations) {
    // The break is always added, so a Dutch address ends in an empty last line.
    return addressLines(a, salutations) + kLineBreak + (isDutch(a) ? QString() : a.land);
}

QString DymoCardLabelText(const DymoAddress& a, const QList<std::array<QString, 4>>& salutations) {
    const QString lines = addressLines(a, salutations);
    return isDutch(a) ? lines : lines + kLineBreak + a.land;
}

CoreOutcome<std::optional<QStringList>> DymoLabelTexts(AddressStore& addresses, const QList<AddressKey>& keys,
                                                       DymoCountryLine countryLine,
                                                       const QList<std::array<QString, 4>>& salutations) {
    const CoreOutcome<QueryRows> read = addresses.rows(keys, DymoColumns());
    // A failed read gives no list at all rather than an empty one, so a caller can tell failure
    // from no stored keys.
    if (read.failed())
        return {std::nullopt, {}, read.failure};
    const QueryRows& rows = read.value;
    QStringList labels;
    labels.reserve(rows.rows.size());
    for (const QList<Variant>& row : rows.rows) {
        const DymoAddress address = DymoAddressOfRow(rows.fields, row);
        labels.append(countryLine == DymoCountryLine::Always ? DymoLabelText(address, salutations)
                                                             : DymoCardLabelText(address, salutations));
    }
    return {labels};
}
