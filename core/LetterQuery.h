#pragma once

#include "core/AddressStore.h"
#include "core/StoredRecord.h"
#include "platform/db/Field.h"

#include <QList>
#include <QString>

// The statements the letters read their addresses by, made from the address table's columns as
// AddressStore::columns gives them: the key and Bedrijf, then the text and floating-point columns in table order,
// leaving out the mark and selection columns (text of defined size 5), which no letter shows. A key is bound, and a
// column goes in only as the table spells it, quoted.
namespace LetterQuery {

// The letter to one address, its key bound.
BoundQuery ofAddress(const QList<Field>& columns, AddressKey key);
// The letters to the addresses ticked in a check-mark column (a workstation's mark column or a selection column);
// an empty statement when the table has no such check-mark column, so that a name from the settings never reaches
// SQL unchecked.
BoundQuery ofTicked(const QList<Field>& columns, const QString& column);
// The statement a template is opened with to place merge fields: the key first, then the text, long-text and
// floating-point columns in table order, without the check-mark columns, over no address.
QString forTemplate(const QList<Field>& columns);

} // namespace LetterQuery
