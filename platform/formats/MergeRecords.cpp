#include "platform/formats/MergeRecords.h"

#include "platform/db/Connection.h"

#include <sqlite3.h>

namespace {
QString quotedName(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}
} // namespace

struct TableMergeRecords::Cursor {
    Statement statement;
    bool onRow = false;
};

TableMergeRecords::TableMergeRecords() = default;

TableMergeRecords::~TableMergeRecords() = default;

bool TableMergeRecords::open(Connection& connection, const QString& table) {
    m_cursor.reset();
    m_columns.clear();
    m_error.clear();
    Statement count = connection.prepareNative(QStringLiteral("SELECT COUNT(*) FROM %1").arg(quotedName(table)));
    if (!count || sqlite3_step(count.get()) != SQLITE_ROW) {
        m_error = connection.lastError();
        return false;
    }
    m_count = sqlite3_column_int64(count.get(), 0);
    Statement rows = connection.prepareNative(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(quotedName(table)));
    if (!rows) {
        m_error = connection.lastError();
        return false;
    }
    for (int i = 0; i < sqlite3_column_count(rows.get()); ++i)
        m_columns.append(QString::fromUtf8(sqlite3_column_name(rows.get(), i)));
    m_cursor.reset(new Cursor{std::move(rows), false});
    return true;
}

bool TableMergeRecords::next() {
    if (!m_cursor)
        return false;
    const int rc = sqlite3_step(m_cursor->statement.get());
    m_cursor->onRow = rc == SQLITE_ROW;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        m_error = QString::fromUtf8(sqlite3_errstr(rc));
    return m_cursor->onRow;
}

QByteArrayView TableMergeRecords::value(int column) const {
    if (!m_cursor || !m_cursor->onRow || column < 0 || column >= m_columns.size())
        return {};
    sqlite3_stmt* s = m_cursor->statement.get();
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? QByteArrayView(text, sqlite3_column_bytes(s, column)) : QByteArrayView();
}
