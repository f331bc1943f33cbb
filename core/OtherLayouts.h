#pragma once

#include <QString>
#include <memory>

class Connection;
class RecordSet;

// The other workstations' rows of tblVeldindeling, brought in line with an extra field that was added or removed.
// The rows are read at once and written back in one batch: a row that its workstation saved meanwhile makes the
// whole batch fail, so that its own lists are kept and no row is written half.
class OtherLayouts {
public:
    explicit OtherLayouts(Connection& db);
    ~OtherLayouts();

    // Reads every row whose Computernaam is not this one.
    bool read(const QString& computer);
    // Offers the field on every row (appended to the available list), shown on none.
    void addField(const QString& name);
    // Takes the field out of both lists of every row.
    void removeField(const QString& name);
    // Writes the rows back; true when there were none.
    bool write();
    QString lastError() const { return m_error; }

private:
    Connection& m_db;
    std::unique_ptr<RecordSet> m_rows;
    QString m_error;
};
