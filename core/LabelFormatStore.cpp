/*
 * Reads tblEtiketFormaat through TableStore's readRows and readOne and wraps each result with
 * outcome. The static members only build statements that the windows bind themselves.
 * LabelFormatRecord turns stored values into a key and numeric measures.
 */
#include "core/LabelFormatStore.h"

#include "core/SqlHelpers.h"

LabelFormatKey LabelFormatRecord::key() const {
    return LabelFormatKey{storedKey(value(QStringLiteral("Id")))};
}

double LabelFormatRecord::measure(const QString& column) const {
    const Variant number = NzNum(value(column), Variant(0));
    // A value that NzNum hands back as Empty gives 0 instead of being converted.
    return number.isEmpty() ? 0 : number.toDouble();
}

BoundQuery LabelFormatStore::allFormats() {
    return {QStringLiteral("SELECT * FROM tblEtiketFormaat"), {}};
}

BoundQuery LabelFormatStore::cardQuery(LabelFormatKey key) {
    return {QStringLiteral("SELECT * FROM tblEtiketFormaat WHERE Id=?"), {Variant(key.value)}};
}

QString LabelFormatStore::chooserTag() {
    return QStringLiteral("#select Id, Naam from tblEtiketFormaat#");
}

CoreOutcome<QStringList> LabelFormatStore::names() {
    const QueryRows rows = readRows(QStringLiteral("SELECT Naam FROM tblEtiketFormaat ORDER BY Naam"), {}, -1);
    QStringList names;
    names.reserve(rows.rows.size());
    for (const QList<Variant>& row : rows.rows)
        names.append(row.value(0).toString());
    return outcome(names);
}

CoreOutcome<std::optional<LabelFormatRecord>> LabelFormatStore::readNamed(const QString& name) {
    return outcome(
        readOne<LabelFormatRecord>(QStringLiteral("SELECT * FROM tblEtiketFormaat WHERE Naam=?"), {Variant(name)}));
}

CoreOutcome<std::optional<bool>> LabelFormatStore::nameTaken(const QString& name, LabelFormatKey except) {
    // With a valid except, that format is left out of the count, so keeping a format's own name is
    // no clash.
    const QueryRows rows =
        except.isValid()
            ? readRows(QStringLiteral("SELECT COUNT(Naam) FROM tblEtiketFormaat WHERE Naam=? AND Id<>?"),
                       {Variant(name), Variant(except.value)}, 1)
            : readRows(QStringLiteral("SELECT COUNT(Naam) FROM tblEtiketFormaat WHERE Naam=?"), {Variant(name)}, 1);
    // A failed read gives an empty optional rather than false, so callers can tell unknown from
    // free.
    if (!rows.ok)
        return outcome(std::optional<bool>());
    // Any count above 0 means taken; an empty row set reads as not taken.
    return outcome(std::optional<bool>(!rows.rows.isEmpty() && rows.rows.first().value(0).toDouble() > 0));
}
