#include "platform/db/JetSql.h"

namespace JetSql {
// Placeholder until the tokenizer lands: passes the text through unchanged.
JetTranslation translate(const QString& jetSql) {
    JetTranslation t;
    t.sql = jetSql;
    return t;
}
} // namespace JetSql
