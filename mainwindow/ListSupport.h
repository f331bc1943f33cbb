#pragma once
#include "framework/WindowNames.h"

#include "framework/WindowNames.h"
#include <QString>
#include <optional>

#include "framework/WindowNames.h"
class ZirbFlexPager;
#include "framework/WindowNames.h"

#include "framework/WindowNames.h"
// What the parts of the address list share: the current row's key, the kind of a column and the workstation's mark
#include "framework/WindowNames.h"
// column, and the one way its commands run.
#include "framework/WindowNames.h"
namespace ListSupport {
#include "framework/WindowNames.h"
// Column 0 of the current row: the address key, empty on a spacer row or an empty list.
#include "framework/WindowNames.h"
QString currentKey(const ZirbFlexPager* pager);
#include "framework/WindowNames.h"
// The key as a whole number, when the text reads as a number.
#include "framework/WindowNames.h"
std::optional<qint64> wholeKey(const QString& text);
#include "framework/WindowNames.h"
// A mark or selection column: text of defined size 5.
#include "framework/WindowNames.h"
bool isMarkColumn(ZirbFlexPager* pager, int col);
#include "framework/WindowNames.h"
// "Markering_" and the workstation's cleaned computer name.
#include "framework/WindowNames.h"
QString markColumn();
#include "framework/WindowNames.h"
// Runs one command on the shared connection. A command the database refuses shows the standard error box with the
#include "framework/WindowNames.h"
// database's message, naming the window's source and the procedure: a failed delete, mark or log entry is never
#include "framework/WindowNames.h"
// silent. False then.
#include "framework/WindowNames.h"
bool run(const QString& sql, const QString& procedure, const QString& source = WindowName::mdiMain);
#include "framework/WindowNames.h"
// The standard error box of a refused command, with the shared connection's last message.
#include "framework/WindowNames.h"
void showRefusal(const QString& procedure, const QString& source = WindowName::mdiMain);
#include "framework/WindowNames.h"
} // namespace ListSupport
#include "framework/WindowNames.h"
