#include "core/DymoLabelText.h"

#include "platform/db/ForwardCursor.h"
#include "platform/vb/VbText.h"

namespace {
const QString kLineBreak = QStringLiteral("\r\n");

// The field of that name; else the field that shows that column of the address table under another name (a
// selection's result names its fields by the field lists' texts, translated ones too).
QString fieldText(const ForwardCursor& row, const QString& name) {
    const QList<Field>& fields = row.fields();
    int found = -1;
    for (int i = 0; i < fields.size() && found < 0; ++i)
        if (fields[i].name == name)
            found = i;
    for (int i = 0; i < fields.size() && found < 0; ++i)
        if (fields[i].baseTable == QLatin1String("tblAdres") && fields[i].baseColumn == name)
            found = i;
    if (found < 0)
        return QString();
    const Variant value = row.value(found);
    return value.isNull() || value.isEmpty() ? QString() : value.toString();
}

QString salutationOf(const QString& code, const QList<std::array<QString, 4>>& salutations) {
    if (code.isEmpty())
        return QString();
    for (const std::array<QString, 4>& salutation : salutations)
        if (salutation[1] == code)
            return salutation[2];
    return QString();
}

bool isDutch(const DymoAddress& a) {
    return a.land.toLower() == QLatin1String("nederland");
}

// Every line but the country's.
QString addressLines(const DymoAddress& a, const QList<std::array<QString, 4>>& salutations) {
    const QString salutation = salutationOf(a.geslacht, salutations);
    const QString nameBlock =
        a.bedrijf == QLatin1String("X")
            ? a.adresnaam + kLineBreak + Vb::Trim(salutation + QLatin1Char(' ') + a.contactpersoon)
            : Vb::Trim(salutation + QLatin1Char(' ') + a.adresnaam);
    return nameBlock + kLineBreak + a.postadres + kLineBreak + Vb::Trim(a.postcode + QStringLiteral("  ") + a.plaats);
}
} // namespace

DymoAddress DymoAddressOfRow(const ForwardCursor& row) {
    return {fieldText(row, QStringLiteral("Adresnaam")), fieldText(row, QStringLiteral("Postadres")),
            fieldText(row, QStringLiteral("Postcode")),  fieldText(row, QStringLiteral("Plaats")),
            fieldText(row, QStringLiteral("Geslacht")),  fieldText(row, QStringLiteral("Land")),
            fieldText(row, QStringLiteral("Bedrijf")),   fieldText(row, QStringLiteral("Contactpersoon"))};
}

QString DymoLabelText(const DymoAddress& a, const QList<std::array<QString, 4>>& salutations) {
    return addressLines(a, salutations) + kLineBreak + (isDutch(a) ? QString() : a.land);
}

QString DymoCardLabelText(const DymoAddress& a, const QList<std::array<QString, 4>>& salutations) {
    const QString lines = addressLines(a, salutations);
    return isDutch(a) ? lines : lines + kLineBreak + a.land;
}
