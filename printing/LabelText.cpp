/*
 * Builds a label's text by walking the layout's tokens in order and appending each one's part. Two
 * fixed tokens give CR LF or a space, and three go through rules that combine fields (country,
 * name line, contact line). Any other token of two or more characters names a field between its
 * first and last characters. Row wraps the matching field and value lists so that each lookup can
 * tell an absent field, which adds nothing, from one that is present. FillLabelText copies the
 * record set's current row into a value list, expands it with g_aAanhef, then moves the record set
 * on.
 */
#include "printing/LabelText.h"

#include "core/SqlHelpers.h"
#include "platform/db/RecordSet.h"
#include "platform/db/RecordSetOrder.h"
#include "platform/vb/VbText.h"

#include <optional>

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// One row as the rules read it: a field the row lacks has no value at all, Null reads as the empty text.
class Row {
public:
    // Row keeps references, so both lists must outlive it; expand holds it only for the length of
    // the call.
    Row(const QList<Field>& fields, const QList<Variant>& values) : m_fields(fields), m_values(values) {}

    std::optional<Variant> value(const QString& name) const {
        const int i = fieldIndexOf(m_fields, name);
        // A field whose index lies past the value list counts as absent, just like a name the
        // field list lacks.
        if (i < 0 || i >= m_values.size())
            return std::nullopt;
        return m_values.at(i);
    }
    std::optional<QString> text(const QString& name) const {
        const std::optional<Variant> v = value(name);
        return v ? std::optional<QString>(v->toString()) : std::nullopt;
    }

private:
    const QList<Field>& m_fields;
    const QList<Variant>& m_values;
};

QString salutationOf(const Row& row, const QList<std::array<QString, 4>>& salutations) {
    const std::optional<QString> code = row.text(QStringLiteral("Geslacht"));
    if (!code)
        return QString();
    for (const std::array<QString, 4>& entry : salutations) {
        if (entry[1] != *code)
            continue;
        // Only the first entry whose second element equals the code is used; if its salutation is
        // blank after trimming the result is empty, and later entries are not tried.
        return Vb::Trim(entry[2]).isEmpty() ? QString() : entry[2];
    }
    return QString();
}

QString unbreakable(QString name) {
    return name.replace(QLatin1Char(' '), LabelText::NoBreakSpace);
}

// The country line: "Nederland" (exactly so written) only with bNLD.
std::optional<QString> country(const Row& row, bool bNLD) {
    const std::optional<Variant> land = row.value(QStringLiteral("Land"));
    if (!land)
        return std::nullopt;
    // Only a non-Null Land written exactly "Nederland" is blanked, and it gives an empty part
    // rather than none; "nederland" would still print.
    if (!bNLD && !land->isNull() && land->toString() == QLatin1String("Nederland"))
        return QString();
    return land->toString();
}

// A person's name line carries the salutation before the name; a company's carries the company name alone.
std::optional<QString> nameLine(const Row& row, const QString& salutation) {
    const std::optional<QString> company = row.text(QStringLiteral("Bedrijf"));
    const std::optional<QString> name = row.text(QStringLiteral("Adresnaam"));
    if (!company || !name)
        return std::nullopt;
    // Bedrijf "X" marks a company; any other value builds a person's line. There the trim drops
    // the leading space when the salutation is empty, so "" and "Jansen" give "Jansen".
    if (*company == QLatin1String("X"))
        return unbreakable(*name);
    return Vb::Trim(salutation + QLatin1Char(' ') + *name);
}

// A company's contact line carries the salutation before the contact person; a person's the contact as it is.
std::optional<QString> contactLine(const Row& row, const QString& salutation) {
    const std::optional<QString> company = row.text(QStringLiteral("Bedrijf"));
    const std::optional<QString> contact = row.text(QStringLiteral("Contactpersoon"));
    if (!company || !contact)
        return std::nullopt;
    if (*company == QLatin1String("X"))
        return Vb::Trim(salutation + QLatin1Char(' ') + unbreakable(*contact));
    return *contact;
}
} // namespace

namespace LabelText {

QString expand(const QStringList& tokens, const QList<Field>& fields, const QList<Variant>& values, bool bNLD,
               const QList<std::array<QString, 4>>& salutations) {
    const Row row(fields, values);
    const QString salutation = salutationOf(row, salutations);
    QString text;
    for (const QString& token : tokens) {
        std::optional<QString> part;
        if (token == QLatin1String("[{Return}]"))
            part = kCrLf;
        else if (token == QLatin1String("[{spatie}]"))
            part = QStringLiteral(" ");
        else if (token == QLatin1String("[Land]"))
            part = country(row, bNLD);
        else if (token == QLatin1String("[Contactpersoon]"))
            part = contactLine(row, salutation);
        else if (token == QLatin1String("[Adresnaam]"))
            part = nameLine(row, salutation);
        else if (token.size() >= 2)
            part = row.text(token.mid(1, token.size() - 2));
        if (part)
            text += *part;
    }
    return text;
}

} // namespace LabelText

QString FillLabelText(RecordSet& records, const QStringList& tokens, bool bNLD, bool bVulpagina,
                      const QString& sPrintTekst) {
    // At the end the record set is not moved. Fill mode repeats the previous text, so every label
    // after the last row carries the same address.
    if (records.eof())
        return bVulpagina ? sPrintTekst : QString();
    QList<Variant> values;
    values.reserve(records.fields().size());
    // The values are copied by index, in field order, so that Row's index lookup finds each
    // field's value at the same position.
    for (int i = 0; i < records.fields().size(); ++i)
        values.append(records.value(i));
    const QString text = LabelText::expand(tokens, records.fields(), values, bNLD, g_aAanhef);
    // The move comes after the expansion, so each call reads one row and leaves the next one
    // current for the following label.
    records.moveNext();
    return text;
}
