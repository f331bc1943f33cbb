#pragma once

#include <QString>

// The program's SQL texts are written in the Jet dialect. This turns one Jet text into SQLite SQL, token by
// token, so that string literals are never touched.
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
}
