#pragma once

#include <QString>

// The quoting and clause-cutting rules, shared by the program and its control libraries.

// The text with every single quote doubled, for a literal inside an SQL text.
QString CheckSQL(const QString& text);
// A table or column name as SQLite quotes it: between double quotes, each of its own doubled.
QString QuotedName(const QString& name);
// The text as a LIKE pattern that matches only itself: its "%", "_" and "\" each behind a "\", so that a typed
// wildcard finds that character and nothing else.
QString LikeLiteral(const QString& text);
// What follows "LIKE ?" for a pattern made with LikeLiteral: the ESCAPE clause where the pattern needs one, nothing
// otherwise.
QString LikeEscapeFor(const QString& pattern);
// The text before the statement's own ORDER BY (not one inside a literal, a comment or a sub-select), trimmed of
// blanks; the whole text unchanged when it has no such clause (a closing line comment gets its line break, so
// that text appended to the result stays outside the comment).
QString StripOrderBY(const QString& sql);
// The same for the statement's own WHERE.
QString StripWhereStatement(const QString& sql);
// True when the name is one of the database's keywords, which a plain column name may not be.
bool IsSqlKeyword(const QString& name);
// True when the database takes both for one column or table name: ASCII letters match without regard to case,
// every other character only itself.
bool SameSqlName(const QString& a, const QString& b);
