#include "office/LetterSource.h"

#include "core/FileHelpers.h"
#include "core/SqlHelpers.h"
#include "platform/vb/VbFormat.h"

#include <QRegularExpression>

namespace LetterSource {

namespace {
// The address table's own column of that name, as the statement writes it: bare when it is a plain name.
QString tableColumn(const QList<Field>& adresFields, const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    for (const Field& field : adresFields) {
        if (field.name.compare(name, Qt::CaseInsensitive) == 0)
            return plain.match(field.name).hasMatch() ? field.name : BracketName(field.name);
    }
    return QString();
}
} // namespace

Query query(const QList<Field>& adresFields, const QString& source, const QString& huidigAdresTranslated,
            qint64 adresID, const QString& computerNaam) {
    QString sql = QStringLiteral("SELECT [AdresID],[Bedrijf], ");
    for (const Field& field : adresFields) {
        if ((field.type == AdoType::VarWChar || field.type == AdoType::Double) && field.definedSize != 5)
            sql += QLatin1Char('[') + field.name + QStringLiteral("],");
    }
    sql.chop(1);
    if (source == QLatin1String("Huidig adres") || source == huidigAdresTranslated)
        return {sql + QStringLiteral(" FROM tblAdres where AdresID=?"), {Variant(adresID)}};
    if (source == QLatin1String("Markering")) {
        // A workstation without its mark column yet gets the query as named, which then fails as a missing column.
        const QString mark = QStringLiteral("Markering_") + computerNaam;
        const QString column = tableColumn(adresFields, mark);
        return {sql + QStringLiteral(" FROM tblAdres where ") + (column.isEmpty() ? BracketName(mark) : column) +
                    QStringLiteral("='X'"),
                {}};
    }
    for (const Field& field : adresFields) {
        if (field.definedSize == 5 && field.name == source)
            return {sql + QStringLiteral(" FROM tblAdres where ") + BracketName(source) + QStringLiteral("='X'"), {}};
    }
    return {};
}

QString templateQuery(const QList<Field>& adresFields) {
    QString sql = QStringLiteral("SELECT [AdresID],");
    for (const Field& field : adresFields) {
        const bool merged =
            field.type == AdoType::VarWChar || field.type == AdoType::LongVarWChar || field.type == AdoType::Double;
        if (merged && field.definedSize != 5)
            sql += BracketName(field.name) + QLatin1Char(',');
    }
    sql.chop(1);
    return sql + QStringLiteral(" FROM tblAdres where AdresID=0");
}

QString documentPath(const QString& documentPad, const QDateTime& moment) {
    const QString path =
        documentPad + Vb::Format(moment, QStringLiteral("yyyy-mm-dd_hhmmss")) + QStringLiteral(".docx");
    return FileExists(path) ? GetUniqueFileName(path) : path;
}

} // namespace LetterSource
