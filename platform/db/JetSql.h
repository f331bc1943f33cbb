#pragma once

#include <QString>

// The program's SQL texts are written in the Jet dialect. This turns one Jet text into SQLite SQL, token by
// token, so that string literals are never touched.
//
// What changes: SELECT TOP n (in every sub-select too) becomes LIMIT n at the end of that select; #date#
// literals become the canonical date text; True/False become -1/0; & becomes ||; Mod becomes %; [names] and
// names that begin with a digit are quoted; "text" becomes 'text'; Left( and Right( are quoted so that SQLite
// reads them as function calls. In CREATE TABLE and ALTER TABLE … ADD, COUNTER and IDENTITY(s,i) columns
// become INTEGER PRIMARY KEY AUTOINCREMENT and text columns get COLLATE NOCASE; other declared types stay as
// written.
struct JetTranslation {
    QString sql; // the SQLite text; empty when alterColumn is set

    // ALTER TABLE … ALTER COLUMN has no SQLite form: the table is rebuilt instead (TableRebuild).
    bool alterColumn = false;
    QString table;
    QString column;
    QString columnDefinition; // the new type and constraints, already translated
};

namespace JetSql {
JetTranslation translate(const QString& jetSql);
// The canonical date text ("YYYY-MM-DD HH:MM:SS") of the inside of a #…# literal: yyyy-mm-dd or m/d/yyyy,
// each with an optional time, or a time alone; a null QString when it is no date.
QString dateLiteral(QStringView inner);
} // namespace JetSql
