#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/vb/Variant.h"

#include <QList>
#include <QString>

// A forward-only, read-only cursor: one row at a time straight from the statement, nothing copied. Page
// queries of the grids read through it.
class ForwardCursor {
public:
    explicit ForwardCursor(Connection& connection) : m_connection(connection) {}
    ForwardCursor(const ForwardCursor&) = delete;
    ForwardCursor& operator=(const ForwardCursor&) = delete;

    // Runs the query and stands on its first row (or at the end when it has none). False and lastError when
    // the query cannot run.
    bool open(const QString& jetSql, const QList<Variant>& params = {});
    void close();
    bool isOpen() const { return m_open; }

    bool eof() const { return !m_onRow; }
    // Steps to the next row; false at the end or when reading fails (lastError tells which).
    bool moveNext();

    const QList<Field>& fields() const { return m_fields; }
    // The field's position by its name, without regard to case; -1 when the cursor has no such field.
    int fieldIndex(const QString& name) const;
    // The current row's value; Empty when there is no current row or no such field.
    Variant value(int index) const;
    Variant value(const QString& name) const { return value(fieldIndex(name)); }

    QString lastError() const { return m_lastError; }
    // The statement standing on the current row, for readers that take its columns as SQLite gives them; empty
    // once the end is reached.
    const Statement& statement() const { return m_statement; }

private:
    bool step();

    Connection& m_connection;
    Statement m_statement;
    QList<Field> m_fields;
    bool m_open = false;
    bool m_onRow = false;
    QString m_lastError;
};
