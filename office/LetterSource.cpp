/*
 * Turns the letter dialog's choice of source into a bound merge query, and names the letter file
 * after a moment. The two functions keep no state and may be called in any order.
 */
#include "office/LetterSource.h"

#include "core/FileHelpers.h"
#include "core/LetterQuery.h"
#include "platform/vb/VbFormat.h"

namespace LetterSource {

Query query(const QList<Field>& adresFields, const QString& source, const QString& huidigAdresTranslated,
            AddressKey adresID, const QString& computerNaam) {
    // The Dutch text is checked beside its translation, so the current address is picked whichever
    // of the two the dialog shows.
    if (source == QLatin1String("Huidig adres") || source == huidigAdresTranslated)
        return LetterQuery::ofAddress(adresFields, adresID);
    if (source == QLatin1String("Markering"))
        return LetterQuery::ofTicked(adresFields, QStringLiteral("Markering_") + computerNaam);
    return LetterQuery::ofTicked(adresFields, source);
}

QString documentPath(const QString& documentPad, const QDateTime& moment) {
    const QString path =
        documentPad + Vb::Format(moment, QStringLiteral("yyyy-mm-dd_hhmmss")) + QStringLiteral(".docx");
    // Another name is looked for only when the timestamped one is taken, so a second letter in the
    // same second does not overwrite the first.
    return FileExists(path) ? GetUniqueFileName(path) : path;
}

} // namespace LetterSource
