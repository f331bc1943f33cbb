#pragma once

#include "core/CoreOutcome.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>

// The one label layout that every workstation prints with: the Waarde of the tblSystem row "Etiketindeling",
// a row of tokens "[" + item + "]" each followed by ",". An item names a column of the address table or is one of the
// two pseudo fields, a line break or a space. Items are kept as typed, never quoted or escaped.
namespace LabelLayout {
inline const QString Return = QStringLiteral("{Return}");
inline const QString Spatie = QStringLiteral("{spatie}");

// The layout used while the stored text is empty or Null.
QString defaultText();
// The stored text; Null, and a failed read, give the empty text.
QString storedText();
// The tokens of a stored value, brackets included: a missing last comma is added, an empty text gives the
// default, and the text is cut at every comma with nothing trimmed, so ",," gives an empty token.
QStringList tokens(const Variant& stored);
// The tokens of the layout stored now.
QStringList readTokens();
// Stores the text as the layout, bound as a value.
CoreOutcome<> store(const QString& text);
} // namespace LabelLayout
