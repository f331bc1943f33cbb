#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <memory>

class Connection;

// The records a merge writes letters from, read forward one at a time.
class MergeRecords {
public:
    virtual ~MergeRecords() = default;
    virtual QStringList columns() const = 0;
    // Steps to the next record: false at the end, and when reading failed (error() is then set).
    virtual bool next() = 0;
    // The current record's value as UTF-8 text; empty for Null.
    virtual QByteArrayView value(int column) const = 0;
    virtual QString error() const = 0;
};

// The rows of one table, in the order they were written, stepped straight from the database without copying.
class TableMergeRecords : public MergeRecords {
public:
    // False, with error(), when the table cannot be read.
    bool open(Connection& connection, const QString& table);
    qint64 count() const { return m_count; }

    QStringList columns() const override { return m_columns; }
    bool next() override;
    QByteArrayView value(int column) const override;
    QString error() const override { return m_error; }

    TableMergeRecords();
    ~TableMergeRecords() override;

private:
    struct Cursor;
    std::unique_ptr<Cursor> m_cursor;
    QStringList m_columns;
    qint64 m_count = 0;
    QString m_error;
};
