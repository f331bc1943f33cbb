#pragma once

#include "platform/db/Field.h"
#include "platform/vb/Variant.h"

#include <QDateTime>
#include <QList>
#include <QString>

// What the letter dialog hands the mail merge: the query of the addresses chosen, and the letter's path.
namespace LetterSource {

// A query and the values bound to it.
struct Query {
    QString sql;
    QList<Variant> params;
};

// The merge query for a source: the address table's key and Bedrijf, then its text and floating-point columns in
// table order (not the mark and selection columns, which have defined size 5), over the current address ("Huidig
// adres", also in its translation; its key bound), this workstation's marked addresses ("Markering") or the
// addresses flagged in a selection column. A column is named by the address table itself, never by the text as
// typed or the computer's name: no sql for a selection column the address table does not have.
Query query(const QList<Field>& adresFields, const QString& source, const QString& huidigAdresTranslated,
            qint64 adresID, const QString& computerNaam);

// The query with which a template is opened to place merge fields: the address table's key first, then its text,
// long-text and floating-point columns in table order, leaving out the mark and selection columns (defined size 5),
// over no address.
QString templateQuery(const QList<Field>& adresFields);

// The letter's path in the documents folder, named after the moment ("2025-03-14_093005.docx"); when a file of
// that name exists (two letters in one second), the first free numbered name beside it.
QString documentPath(const QString& documentPad, const QDateTime& moment);

} // namespace LetterSource
