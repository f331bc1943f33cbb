#pragma once

#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>

// The field layouts of tblVeldindeling: tokens "[" + column name + "]" joined by ",", never with a comma before the
// first or after the last token; an empty list is the empty text. Tokens compare with case. Null reads as the empty
// list.
namespace LayoutTokens {
QString token(const QString& name);
// The names of the list's tokens in order, brackets removed; empty pieces are no names.
QStringList names(const Variant& list);
// The list of these names.
QString join(const QStringList& names);
// The list with the name's token at its end.
QString append(const Variant& list, const QString& name);
// The list without any token of that name, each taken out with the comma that joined it to its neighbour.
QString remove(const Variant& list, const QString& name);
// The label layout (tblSystem's Etiketindeling, each token followed by ",") without any "[name],".
QString removeFromLabelLayout(const Variant& layout, const QString& name);
} // namespace LayoutTokens
