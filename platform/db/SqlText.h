#pragma once

#include <QString>

// The quoting and order-clause rules, shared by the program and its control libraries.

// The text with every single quote doubled, for a literal inside an SQL text.
QString CheckSQL(const QString& text);
// The text before its first " ORDER BY " (searched without regard to case), trimmed of blanks; the whole text
// unchanged when it has no such clause.
QString StripOrderBY(const QString& sql);
