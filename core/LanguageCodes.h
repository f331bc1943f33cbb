#pragma once

#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>

// The language list of tblSystem's item Talen: codes of one to three capitals joined by ",", "NL" first. A stored
// list is read as the codes it holds: empty pieces and anything that is no code are left out, so that a damaged
// list never puts a name into SQL nor loses the codes after the damage. Codes compare with case.
namespace LanguageCodes {
bool isCode(const QString& text);
QStringList codes(const Variant& talen);
// The list's codes with the code at the end.
QString append(const Variant& talen, const QString& code);
// The list's codes without the code, taken out as a whole: NG leaves ENG alone.
QString remove(const Variant& talen, const QString& code);
} // namespace LanguageCodes
