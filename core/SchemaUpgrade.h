#pragma once

#include <QString>

class Connection;

// One run of the schema upgrade on an open address book: reads its version, runs the steps the file is
// below, and stores the new version when none of them failed.
class SchemaUpgrade {
public:
    enum class Outcome { Current, Upgraded, Failed, Newer };

    explicit SchemaUpgrade(Connection& db);
    Outcome run();

private:
    void execute(const QString& sql);
    // True when the table has the column afterwards.
    bool addField(const QString& table, const QString& field, const QString& type);
    void createTable(const QString& table, const QString& sql);
    void insertItemWhenMissing(const QString& item, const QString& sql);
    void log(const QString& text);
    bool addGranted(const QString& right);

    void upToVersion1();
    void upToVersion3();
    void below303();
    void below306();
    void below308();
    void below311();
    void below312();
    void below314();
    void below315();
    void below316();
    void below317();
    void below318();
    void below319();
    void below320();
    void below321();

    Connection& m_db;
    int m_failures = 0;
};
