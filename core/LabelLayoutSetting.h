#pragma once

#include "core/CoreOutcome.h"
#include "platform/vb/Variant.h"

#include <QString>

class Connection;

// Where the label layout every workstation prints with is kept: the Waarde of tblSystem's row "Etiketindeling".
namespace LabelLayoutSetting {
// The stored value on the program's connection; Null when the row is missing, Empty with the error box when it
// cannot be read.
CoreOutcome<Variant> read();
// Stores the text as the layout, bound as a value. False when the write failed; the connection tells why.
bool write(Connection& db, const QString& text);
} // namespace LabelLayoutSetting
