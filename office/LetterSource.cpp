#include "office/LetterSource.h"

#include "core/FileHelpers.h"
#include "core/SqlHelpers.h"
#include "platform/vb/VbFormat.h"

namespace LetterSource {

QString query(const QList<Field>& adresFields, const QString& source, const QString& huidigAdresTranslated,
              qint64 adresID, const QString& computerNaam) {
    QString sql = QStringLiteral("SELECT [AdresID],[Bedrijf], ");
    for (const Field& field : adresFields) {
        if ((field.type == AdoType::VarWChar || field.type == AdoType::Double) && field.definedSize != 5)
            sql += QLatin1Char('[') + field.name + QStringLiteral("],");
    }
    sql.chop(1);
    if (source == QLatin1String("Huidig adres") || source == huidigAdresTranslated)
        return sql + QStringLiteral(" FROM tblAdres where AdresID=") + QString::number(adresID);
    if (source == QLatin1String("Markering"))
        return sql + QStringLiteral(" FROM tblAdres where Markering_") + computerNaam + QStringLiteral("='X'");
    // A selection column is named by the address table itself, never by the text as typed.
    for (const Field& field : adresFields) {
        if (field.definedSize == 5 && field.name == source)
            return sql + QStringLiteral(" FROM tblAdres where ") + BracketName(source) + QStringLiteral("='X'");
    }
    return QString();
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
