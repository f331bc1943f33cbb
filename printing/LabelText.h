#pragma once

#include "platform/db/Field.h"
#include "platform/vb/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class RecordSet;

// The text of one label: the lines of an address laid out by the label layout's tokens, joined by CR LF.
namespace LabelText {
// Put in place of the spaces of a company's name and of its contact person, so that neither breaks over two lines.
inline constexpr QChar NoBreakSpace = QChar(0x00A0);

// The text of one row (fields and their values, as the record set holds them) for the tokens of the layout.
// The salutation comes from the first entry of `salutations` (laid out as g_aAanhef) whose Aanhef equals the row's
// Geslacht exactly. With bNLD the country "Nederland" is printed too. A token naming a field the row lacks adds
// nothing, and so does a rule whose fields the row lacks.
QString expand(const QStringList& tokens, const QList<Field>& fields, const QList<Variant>& values, bool bNLD,
               const QList<std::array<QString, 4>>& salutations);
} // namespace LabelText

// The label sheet engine's step for one label position: the text of the record set's current row, after which
// the record set moves on to the next row. Past the last row there is no row to read: in fill mode (bVulpagina,
// one address on every label) the previous text sPrintTekst comes back, otherwise the empty text.
// Salutations are those of g_aAanhef.
QString FillLabelText(RecordSet& records, const QStringList& tokens, bool bNLD, bool bVulpagina,
                      const QString& sPrintTekst);
