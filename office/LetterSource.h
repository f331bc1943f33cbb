#pragma once

#include "core/AddressStore.h"
#include "core/StoredRecord.h"
#include "platform/db/Field.h"

#include <QDateTime>
#include <QList>
#include <QString>

// What the letter dialog hands the mail merge: the query of the addresses chosen, and the letter's path.
namespace LetterSource {

using Query = BoundQuery;

// The merge query for a source (core/LetterQuery): the current address ("Huidig adres", also in its translation;
// its key bound), this workstation's marked addresses ("Markering") or the addresses ticked in a selection column.
// No sql for a mark or selection column the address table does not have.
Query query(const QList<Field>& adresFields, const QString& source, const QString& huidigAdresTranslated,
            AddressKey adresID, const QString& computerNaam);

// The letter's path in the documents folder, named after the moment ("2025-03-14_093005.docx"); when a file of
// that name exists (two letters in one second), the first free numbered name beside it.
QString documentPath(const QString& documentPad, const QDateTime& moment);

} // namespace LetterSource
