#pragma once

#include "platform/db/Field.h"
#include "platform/vb/Variant.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QElapsedTimer>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;
class LockFile;

// Owns one prepared statement. It belongs to the thread that prepared it, as its connection does: on any other
// thread it is refused (get() gives null, on which SQLite does nothing) and the attempt is logged.
class Statement {
public:
    Statement() = default;
    explicit Statement(sqlite3_stmt* s) : m_stmt(s), m_owner(std::this_thread::get_id()) {}
    Statement(Statement&& other) noexcept : m_stmt(other.m_stmt), m_owner(other.m_owner) { other.m_stmt = nullptr; }
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    sqlite3_stmt* get() const;
    explicit operator bool() const { return m_stmt != nullptr; }
    bool bind(const QList<Variant>& params);
    // Runs a statement that returns no rows, with these values, and leaves it reset for the next run. False when
    // it was empty or failed; the connection's engineMessage() says why.
    bool run(const QList<Variant>& params);

    // Reads the next row. Failed (also for an empty statement): the connection's engineMessage() says why.
    enum class Step { Row, Done, Failed };
    Step step();
    // Back to before the first row, the bound values kept; clearBindings() sets them all to Null.
    void reset();
    void clearBindings();
    // True for a statement that changes nothing in the database (a query).
    bool isReadOnly() const;

    // The columns of the current row, as SQLite stores them. A value of another type is converted as SQLite
    // converts it (the text "12" reads as the integer 12, the integer 12 as the text "12", "abc" as 0).
    enum class ColumnType { Null, Integer, Real, Text, Blob };
    int columnCount() const;
    QString columnName(int column) const;
    ColumnType columnType(int column) const;
    bool isNull(int column) const { return columnType(column) == ColumnType::Null; }
    qint64 integer(int column) const;
    double real(int column) const;
    // Null text for Null.
    QString text(int column) const;
    // The UTF-8 bytes of the text, valid until the statement steps or resets; empty for Null.
    QByteArrayView utf8(int column) const;
    QByteArray blob(int column) const;
    // The columns with their metadata, and a value of the current row read by its field's type, as record sets
    // read it.
    QList<Field> fields() const;
    Variant value(int column, const Field& field) const;

private:
    sqlite3_stmt* m_stmt = nullptr;
    std::thread::id m_owner;
};

// One open SQLite database file, spoken to in the program's Jet SQL: every text is translated before it runs.
//
// A connection is opened, used and closed on one thread. On any other thread every call is refused (a command
// fails, handle() gives null) and logged under "quorvel.threads": a worker opens a connection of its own.
class Connection {
public:
    // ExistingFile and CreateIfMissing open for writing: a file that can only be read is refused. Inspect reads an
    // existing file without changing it: its journal mode stays, no lock file is taken and writes are refused.
    enum class OpenMode { ExistingFile, CreateIfMissing, Inspect };

    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens the file, sets the pragmas and SQL functions, and holds the lock file beside it. A failed open leaves no
    // file of its own making behind.
    bool open(const QString& path, OpenMode mode = OpenMode::ExistingFile);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    QString path() const { return m_path; }
    sqlite3* handle() const;
    QString lastError() const;
    // SQLite's own message of the last call on this connection, for statements stepped by their owner; nothing is
    // logged or kept.
    QString engineMessage() const;
    // True when the last call failed on a rule of the data (a constraint, a value of the wrong type or too large)
    // rather than on the file or the connection.
    bool lastCallBrokeARule() const;
    // SQLite's code of the last failure, the number an error box shows with lastError(); kept when the connection
    // closes on the failure (a failed open) and when a rollback follows it. Never 0 once something failed.
    long errorNumber() const;
    // The last open failed because the file is no database at all (rather than a damaged one).
    bool openFoundNoDatabase() const;
    QString journalMode() const;

    // Runs a command (one or more statements) as a whole: in a transaction of its own, or in a savepoint
    // when a transaction is open. Returns false and logs the message when it fails; nothing is then changed.
    bool execute(const QString& jetSql, const QList<Variant>& params = {});
    // First column of the first row; Null when the query returns no row, Empty when it fails.
    Variant scalar(const QString& jetSql, const QList<Variant>& params = {});

    bool beginTransaction();
    bool commit();
    bool rollback();
    bool inTransaction() const { return m_transactionDepth > 0; }

    // Translates and prepares one statement; an empty Statement (and lastError) on failure.
    Statement prepare(const QString& jetSql, const QList<Variant>& params = {});
    // The same for SQLite's own SQL (schema texts, names the caller quoted itself): no translation, no log.
    Statement prepareNative(const QString& sqliteSql, const QList<Variant>& params = {});
    // Runs SQLite's own SQL as it stands; false (and lastError) on failure.
    bool executeNative(const QString& sqliteSql);
    // Moves a write-ahead log into the database and empties it, so that nothing written stays in the log; what
    // a reader still holds stays. Quiet: nothing is logged when it cannot.
    void checkpointAndTruncateLog();
    // Whether what is deleted or overwritten is overwritten with zeros in the file. Quiet, as the one above.
    void setSecureDelete(bool on);
    // Once the flag is set, a statement of this connection that runs ends as interrupted (a write rolled back whole),
    // and a wait for a lock ends: work on a worker that the thread which started it may stop. Null: run to the end.
    // The flag is read on this connection's thread and must outlive the connection's use.
    void stopWhen(const std::atomic<bool>* flag);
    qint64 changes() const;
    qint64 lastInsertRowId() const;
    // The collating sequence a column of a table compares its values by, as declared ("BINARY" when none was);
    // empty when there is no such column.
    QString columnCollation(const QString& table, const QString& column) const;

    // Tests read which texts reached the database.
    void setStatementLogging(bool on) { m_logStatements = on; }
    QStringList statementLog() const { return m_statementLog; }
    void clearStatementLog() { m_statementLog.clear(); }

    // The failures of this process, on any connection, that came from the storage rather than the statement: a
    // full disk or an I/O error. The count only grows; path and message are those of the latest. Start-up ends
    // when one happens on its way.
    struct StorageFailure {
        quint64 count = 0;
        QString path;
        QString message;
    };
    static StorageFailure storageFailure();

    // Makes a database without tables at the path, in SQLite's plain journal mode, and keeps no connection to it;
    // false when it cannot. It still has its header page, so that it is a database to any reader.
    static bool createEmptyFile(const QString& path);
    // True when the file lies on a network file system, where WAL cannot work.
    static bool isOnNetworkFileSystem(const QString& path);
    // True when the file is a database that a connection of this process has open, or its journal or shared
    // memory. Such a file must not be opened by other code: closing any descriptor of it drops every lock the
    // process holds on it, and another program may then remove the journal in use.
    static bool isInUse(const QString& path);

    // Notes a failure: its message, and its number (SQLite's code of the failing call when none is given).
    void setLastError(const QString& message, int code = 0);

private:
    // True on the thread that opened the connection (and while it is closed); elsewhere logs the call and false.
    bool onOwnThread(const char* call) const;
    static void noteStorageFailure(const QString& path, const QString& message);
    void release();
    // SQLite's busy handler: waits for a lock held elsewhere, up to 10 seconds, and tells the observer.
    static int waitForLock(void* self, int attempts);
    // Tells the observer that the wait it was told of is over.
    void endLockWait();
    bool runScript(const QString& sqliteSql, const QList<Variant>& params);
    Statement prepareStatement(const QString& sqliteSql, const QList<Variant>& params, const QString& shownText);
    void logStatement(const QString& jetSql);

    sqlite3* m_db = nullptr;
    QString m_path;
    QString m_lastError;
    int m_lastErrorCode = 0;
    int m_openFailure = 0; // SQLite's primary code of the failure that ended the last open; 0 when not SQLite's
    std::thread::id m_owner;
    int m_transactionDepth = 0;
    bool m_logStatements = false;
    QStringList m_statementLog;
    std::unique_ptr<LockFile> m_lock;
    std::optional<std::pair<quint64, quint64>> m_fileId; // device and inode of the open file
    QElapsedTimer m_waitingSince;
    bool m_waitTold = false;                   // the observer was told of a wait it has not heard the end of
    const std::atomic<bool>* m_stop = nullptr; // set: statements and lock waits end (stopWhen)
};

// Controls take their connection as a property.
Q_DECLARE_METATYPE(Connection*)
