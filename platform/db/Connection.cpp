#include "platform/db/Connection.h"

#include "platform/db/DateText.h"
#include "platform/db/EngineCode.h"
#include "platform/db/Field.h"
#include "platform/db/JetSql.h"
#include "platform/db/LockFile.h"
#include "platform/db/LockWait.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/TableRebuild.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMutex>
#include <QScopeGuard>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/vfs.h>
#include <unistd.h>

static_assert(EngineCode::kError == SQLITE_ERROR && EngineCode::kCannotOpen == SQLITE_CANTOPEN &&
              EngineCode::kMisuse == SQLITE_MISUSE && EngineCode::kNotADatabase == SQLITE_NOTADB &&
              EngineCode::kPrimaryKeyTaken == SQLITE_CONSTRAINT_PRIMARYKEY);

Q_LOGGING_CATEGORY(lcDb, "quorvel.db")
Q_LOGGING_CATEGORY(lcThreads, "quorvel.threads")
// Each wait for a lock that another connection holds, for whoever follows them (QT_LOGGING_RULES names it).
Q_LOGGING_CATEGORY(lcLockWait, "quorvel.db.lockwait", QtInfoMsg)

namespace {
constexpr int kBusyTimeoutMs = 10000;
constexpr int kBusyStepMs = 2;
std::atomic<int> s_lockWaitMs{kBusyTimeoutMs};
std::atomic<LockWaitObserver*> s_lockWaitObserver{nullptr};
// Noted by the connections of every thread.
struct LatestStorageFailure {
    QMutex mutex;
    Connection::StorageFailure failure;
};
LatestStorageFailure& latestStorageFailure() {
    static LatestStorageFailure latest;
    return latest;
}

// SQLite makes the -wal and -shm files at the first read of a WAL database and needs room for them. Where there is
// none, an open would fail there and leave them behind; nothing but SQLite may remove them later, since a plain
// open and close of either file by this program would drop every lock the process holds on it.
constexpr unsigned long long kRoomForJournalBytes = 1024 * 1024;

bool hasRoomForJournal(const QString& path) {
    struct statvfs fs {};
    if (::statvfs(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &fs) != 0)
        return true;
    return static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize >= kRoomForJournalBytes;
}
// The files of the databases open on a connection of this process, by device and inode, each with its count.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileId& o) const { return device == o.device && inode == o.inode; }
};

struct OpenFiles {
    QMutex mutex;
    QList<std::pair<FileId, int>> files;
};

OpenFiles& openFiles() {
    static OpenFiles files;
    return files;
}

std::optional<FileId> fileIdOf(const QString& path) {
    struct stat s {};
    if (::stat(QFile::encodeName(path).constData(), &s) != 0)
        return std::nullopt;
    return FileId{s.st_dev, s.st_ino};
}

void countOpen(const FileId& id, int change) {
    OpenFiles& open = openFiles();
    const QMutexLocker lock(&open.mutex);
    for (qsizetype i = 0; i < open.files.size(); ++i) {
        if (open.files[i].first == id) {
            open.files[i].second += change;
            if (open.files[i].second <= 0)
                open.files.removeAt(i);
            return;
        }
    }
    if (change > 0)
        open.files.append({id, change});
}
bool rereadSchema(sqlite3* db) {
    // Stepping any statement on the schema table compares the schema's version and reads it again when it moved.
    sqlite3_stmt* probe = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master LIMIT 1", -1, &probe, nullptr) != SQLITE_OK)
        return false;
    const int rc = sqlite3_step(probe);
    sqlite3_finalize(probe);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

} // namespace

bool Connection::isInUse(const QString& path) {
    QString database = path;
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        if (database.endsWith(QLatin1String(suffix)))
            database.chop(qsizetype(std::strlen(suffix)));
    for (const QString& candidate : {path, database}) {
        const std::optional<FileId> id = fileIdOf(candidate);
        if (!id)
            continue;
        OpenFiles& open = openFiles();
        const QMutexLocker lock(&open.mutex);
        for (const auto& file : open.files)
            if (file.first == *id)
                return true;
    }
    return false;
}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(m_stmt);
        m_stmt = other.m_stmt;
        m_owner = other.m_owner;
        other.m_stmt = nullptr;
    }
    return *this;
}

Statement::~Statement() {
    sqlite3_finalize(m_stmt);
}

sqlite3_stmt* Statement::get() const {
    if (m_stmt && m_owner != std::this_thread::get_id()) {
        qCCritical(lcThreads).noquote() << "A statement was used on another thread than the one that prepared it:"
                                        << QString::fromUtf8(sqlite3_sql(m_stmt));
        return nullptr;
    }
    return m_stmt;
}

bool Statement::bind(const QList<Variant>& params) {
    if (!get())
        return false;
    for (int i = 0; i < params.size(); ++i) {
        const Variant& v = params.at(i);
        int rc = SQLITE_OK;
        switch (v.kind()) {
        case Variant::Kind::Empty:
        case Variant::Kind::Null:
            rc = sqlite3_bind_null(m_stmt, i + 1);
            break;
        case Variant::Kind::Boolean:
        case Variant::Kind::Long:
            rc = sqlite3_bind_int64(m_stmt, i + 1, v.toLong());
            break;
        case Variant::Kind::Double:
        case Variant::Kind::Currency:
            rc = sqlite3_bind_double(m_stmt, i + 1, v.toDouble());
            break;
        case Variant::Kind::Date: {
            const QByteArray text = canonicalDateText(v.toDateTime()).toUtf8();
            rc = sqlite3_bind_text(m_stmt, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            break;
        }
        case Variant::Kind::String: {
            const QByteArray text = v.toString().toUtf8();
            rc = sqlite3_bind_text(m_stmt, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK)
            return false;
    }
    return true;
}

bool Statement::run(const QList<Variant>& params) {
    sqlite3_stmt* statement = get();
    sqlite3_reset(statement);
    const bool ok = statement && bind(params) && sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    return ok;
}

Statement::Step Statement::step() {
    switch (sqlite3_step(get())) {
    case SQLITE_ROW:
        return Step::Row;
    case SQLITE_DONE:
        return Step::Done;
    default:
        return Step::Failed;
    }
}

void Statement::reset() {
    sqlite3_reset(get());
}

void Statement::clearBindings() {
    if (sqlite3_stmt* statement = get())
        sqlite3_clear_bindings(statement);
}

bool Statement::isReadOnly() const {
    sqlite3_stmt* statement = get();
    return statement && sqlite3_stmt_readonly(statement);
}

int Statement::columnCount() const {
    return sqlite3_column_count(get());
}

QString Statement::columnName(int column) const {
    sqlite3_stmt* statement = get();
    return statement ? QString::fromUtf8(sqlite3_column_name(statement, column)) : QString();
}

Statement::ColumnType Statement::columnType(int column) const {
    switch (sqlite3_column_type(get(), column)) {
    case SQLITE_INTEGER:
        return ColumnType::Integer;
    case SQLITE_FLOAT:
        return ColumnType::Real;
    case SQLITE_TEXT:
        return ColumnType::Text;
    case SQLITE_BLOB:
        return ColumnType::Blob;
    default:
        return ColumnType::Null;
    }
}

qint64 Statement::integer(int column) const {
    return sqlite3_column_int64(get(), column);
}

double Statement::real(int column) const {
    return sqlite3_column_double(get(), column);
}

QString Statement::text(int column) const {
    const QByteArrayView bytes = utf8(column);
    return bytes.isNull() ? QString() : QString::fromUtf8(bytes);
}

QByteArrayView Statement::utf8(int column) const {
    sqlite3_stmt* statement = get();
    // Text first, then its length: the length is that of the form last asked for.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? QByteArrayView(text, sqlite3_column_bytes(statement, column)) : QByteArrayView();
}

QByteArray Statement::blob(int column) const {
    sqlite3_stmt* statement = get();
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    return bytes ? QByteArray(bytes, sqlite3_column_bytes(statement, column)) : QByteArray();
}

QList<Field> Statement::fields() const {
    sqlite3_stmt* statement = get();
    return statement ? FieldInfo::describe(statement) : QList<Field>();
}

Variant Statement::value(int column, const Field& field) const {
    return FieldInfo::value(get(), column, field);
}

Connection::Connection() = default;

// Nothing else can reach a connection while it is destroyed, on whichever thread that happens.
Connection::~Connection() {
    release();
}

bool Connection::createEmptyFile(const QString& path) {
    sqlite3* db = nullptr;
    const bool ok =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) == SQLITE_OK &&
        sqlite3_exec(db, "CREATE TABLE t(a); DROP TABLE t; VACUUM;", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

bool Connection::isOnNetworkFileSystem(const QString& path) {
    struct statfs fs {};
    const QString folder = QFileInfo(path).absolutePath();
    if (::statfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969UL:     // NFS
    case 0x517BUL:     // SMB
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2
    case 0x65735546UL: // FUSE (sshfs and other remote mounts)
    case 0x564C0000UL: // NCP
        return true;
    default:
        return false;
    }
}

bool Connection::open(const QString& path, OpenMode mode) {
    if (!onOwnThread("open"))
        return false;
    close();
    m_owner = std::this_thread::get_id();
    m_lastError.clear();
    m_lastErrorCode = 0;
    m_openFailure = 0;
    if (path.isEmpty()) {
        setLastError(QStringLiteral("No database file named"), SQLITE_CANTOPEN);
        return false;
    }
    if (mode != OpenMode::CreateIfMissing && !QFileInfo(path).isFile()) {
        setLastError(QStringLiteral("Database file not found: %1").arg(path), SQLITE_CANTOPEN);
        return false;
    }
    const bool walFilesBefore =
        QFileInfo::exists(path + QStringLiteral("-wal")) || QFileInfo::exists(path + QStringLiteral("-shm"));
    if (!walFilesBefore && !hasRoomForJournal(path)) {
        setLastError(QStringLiteral("No room for the journal beside the database: %1").arg(path), SQLITE_FULL);
        noteStorageFailure(path, m_lastError);
        return false;
    }
    // A file that may only be read is refused before SQLite opens it: SQLite would fall back to reading it, and keep
    // that descriptor open until every other connection of the process to the same file lets go of its locks.
    if (mode != OpenMode::Inspect && QFileInfo::exists(path) &&
        ::access(QFile::encodeName(path).constData(), W_OK) != 0 && (errno == EROFS || errno == EACCES)) {
        setLastError(QStringLiteral("The database file is read-only: %1").arg(path), SQLITE_READONLY);
        m_openFailure = SQLITE_READONLY;
        return false;
    }
    // Serialized: SQLite itself never lets two threads into one connection at once, on top of the thread check.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX;
    if (mode == OpenMode::CreateIfMissing)
        flags |= SQLITE_OPEN_CREATE;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr) != SQLITE_OK) {
        const int code = db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM;
        m_openFailure = code & 0xff;
        setLastError(QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory"), code);
        sqlite3_close(db);
        return false;
    }
    m_db = db;
    m_path = path;
    if (const std::optional<FileId> id = fileIdOf(path)) {
        m_fileId = {quint64(id->device), quint64(id->inode)};
        countOpen(*id, 1);
    }
    const auto fail = [&] {
        const QString message = m_lastError;
        const int code = m_lastErrorCode;
        m_openFailure = code & 0xff;
        close();
        m_lastError = message;
        m_lastErrorCode = code;
        return false;
    };
    // SQLite falls back to reading a file it may not write; every later write would then fail one by one.
    if (mode != OpenMode::Inspect && sqlite3_db_readonly(m_db, "main") == 1) {
        setLastError(QStringLiteral("The database file is read-only: %1").arg(path), SQLITE_READONLY);
        return fail();
    }
    sqlite3_busy_handler(m_db, &Connection::waitForLock, this);
    sqlite3_extended_result_codes(m_db, 1);
    // A file that is no database shows itself at the first read: report it as a failed open.
    if (mode == OpenMode::Inspect) {
        if (!executeNative(QStringLiteral("PRAGMA query_only=1")))
            return fail();
    } else {
        const QString journal = isOnNetworkFileSystem(path) ? QStringLiteral("DELETE") : QStringLiteral("WAL");
        if (!executeNative(QStringLiteral("PRAGMA foreign_keys=ON")) ||
            !executeNative(QStringLiteral("PRAGMA journal_mode=%1").arg(journal)))
            return fail();
    }
    if (!executeNative(QStringLiteral("SELECT count(*) FROM sqlite_master")))
        return fail();
    SqlFunctions::registerAll(m_db);
    if (mode == OpenMode::Inspect)
        return true;
    // A file name of four characters or fewer names no lock file but the database itself, which must be neither
    // locked against the database engine nor removed as a left-over lock file.
    const QString lockPath = LockFile::pathFor(path);
    if (QFileInfo(lockPath).absoluteFilePath() != QFileInfo(path).absoluteFilePath()) {
        m_lock = std::make_unique<LockFile>(lockPath);
        m_lock->acquire();
    }
    return true;
}

void Connection::close() {
    if (onOwnThread("close"))
        release();
}

void Connection::release() {
    if (!m_db)
        return;
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    if (m_fileId) {
        countOpen(FileId{dev_t(m_fileId->first), ino_t(m_fileId->second)}, -1);
        m_fileId.reset();
    }
    m_transactionDepth = 0;
    m_lock.reset();
    m_stop = nullptr;
}

bool Connection::onOwnThread(const char* call) const {
    if (!m_db || m_owner == std::this_thread::get_id())
        return true;
    qCCritical(lcThreads).noquote() << QStringLiteral("The connection to %1 was used on another thread than the one "
                                                      "that opened it (%2); the call is refused")
                                           .arg(m_path, QLatin1String(call));
    return false;
}

namespace {
const QString kOtherThread = QStringLiteral("The connection belongs to another thread");

// A code that says a call failed: neither success nor a row or the end of the rows.
bool isFailure(int code) {
    const int primary = code & 0xff;
    return primary != SQLITE_OK && primary != SQLITE_ROW && primary != SQLITE_DONE;
}
} // namespace

sqlite3* Connection::handle() const {
    return onOwnThread("handle") ? m_db : nullptr;
}

QString Connection::lastError() const {
    return onOwnThread("lastError") ? m_lastError : kOtherThread;
}

QString Connection::engineMessage() const {
    return QString::fromUtf8(sqlite3_errmsg(handle()));
}

bool Connection::lastCallBrokeARule() const {
    switch (sqlite3_errcode(handle()) & 0xff) {
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
    case SQLITE_TOOBIG:
        return true;
    default:
        return false;
    }
}

bool Connection::openFoundNoDatabase() const {
    return m_openFailure == SQLITE_NOTADB;
}

long Connection::errorNumber() const {
    if (!onOwnThread("errorNumber"))
        return SQLITE_MISUSE;
    // The failing call may have been made on the handle directly (a cursor's step); SQLite still holds its code
    // then. After a rollback or a close the code noted with the failure tells.
    if (m_db && isFailure(sqlite3_extended_errcode(m_db)))
        return sqlite3_extended_errcode(m_db);
    return m_lastErrorCode;
}

QString Connection::journalMode() const {
    if (!m_db || !onOwnThread("journalMode"))
        return QString();
    sqlite3_stmt* s = nullptr;
    QString mode;
    if (sqlite3_prepare_v2(m_db, "PRAGMA journal_mode", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        mode = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))).toUpper();
    sqlite3_finalize(s);
    return mode;
}

void Connection::setLastError(const QString& message, int code) {
    if (!onOwnThread("setLastError"))
        return;
    m_lastError = message;
    qCWarning(lcDb).noquote() << message;
    if (code == 0 && m_db && isFailure(sqlite3_extended_errcode(m_db)))
        code = sqlite3_extended_errcode(m_db);
    // A message put back after a rollback keeps the code of its failure.
    if (code == 0)
        code = m_lastErrorCode != 0 ? m_lastErrorCode : SQLITE_ERROR;
    m_lastErrorCode = code;
    if ((code & 0xff) == SQLITE_FULL || (code & 0xff) == SQLITE_IOERR)
        noteStorageFailure(m_path, message);
}

void Connection::noteStorageFailure(const QString& path, const QString& message) {
    LatestStorageFailure& latest = latestStorageFailure();
    const QMutexLocker lock(&latest.mutex);
    ++latest.failure.count;
    latest.failure.path = path;
    latest.failure.message = message;
}

Connection::StorageFailure Connection::storageFailure() {
    LatestStorageFailure& latest = latestStorageFailure();
    const QMutexLocker lock(&latest.mutex);
    return latest.failure;
}

void Connection::logStatement(const QString& jetSql) {
    if (m_logStatements)
        m_statementLog.append(jetSql);
}

bool Connection::executeNative(const QString& nativeSql) {
    if (!onOwnThread("executeNative"))
        return false;
    char* error = nullptr;
    const int rc = sqlite3_exec(m_db, nativeSql.toUtf8().constData(), nullptr, nullptr, &error);
    endLockWait();
    if (rc != SQLITE_OK) {
        setLastError(QStringLiteral("%1 [%2]").arg(QString::fromUtf8(error ? error : sqlite3_errmsg(m_db)), nativeSql));
        sqlite3_free(error);
        return false;
    }
    return true;
}

QString Connection::columnCollation(const QString& table, const QString& column) const {
    const char* collation = nullptr;
    sqlite3* db = handle();
    if (!db || sqlite3_table_column_metadata(db, nullptr, table.toUtf8().constData(), column.toUtf8().constData(),
                                             nullptr, &collation, nullptr, nullptr, nullptr) != SQLITE_OK)
        return QString();
    return QString::fromUtf8(collation);
}

void Connection::checkpointAndTruncateLog() {
    if (sqlite3* db = handle())
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

void Connection::setSecureDelete(bool on) {
    sqlite3_exec(handle(), on ? "PRAGMA secure_delete=ON" : "PRAGMA secure_delete=OFF", nullptr, nullptr, nullptr);
}

Statement Connection::prepare(const QString& jetSql, const QList<Variant>& params) {
    if (!onOwnThread("prepare"))
        return Statement();
    logStatement(jetSql);
    if (!m_db) {
        setLastError(QStringLiteral("The connection is closed"));
        return Statement();
    }
    const JetTranslation t = JetSql::translate(jetSql);
    if (t.alterColumn) {
        setLastError(QStringLiteral("Not a query: %1").arg(jetSql));
        return Statement();
    }
    return prepareStatement(t.sql, params, jetSql);
}

Statement Connection::prepareNative(const QString& sqliteSql, const QList<Variant>& params) {
    if (!onOwnThread("prepareNative"))
        return Statement();
    if (!m_db) {
        setLastError(QStringLiteral("The connection is closed"));
        return Statement();
    }
    return prepareStatement(sqliteSql, params, sqliteSql);
}

Statement Connection::prepareStatement(const QString& sqliteSql, const QList<Variant>& params,
                                       const QString& shownText) {
    const QByteArray utf8 = sqliteSql.toUtf8();
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &raw, nullptr) != SQLITE_OK || !raw) {
        setLastError(QStringLiteral("%1 [%2]").arg(QString::fromUtf8(sqlite3_errmsg(m_db)), shownText));
        sqlite3_finalize(raw);
        return Statement();
    }
    Statement statement(raw);
    if (!statement.bind(params)) {
        setLastError(QStringLiteral("%1 [%2]").arg(QString::fromUtf8(sqlite3_errmsg(m_db)), shownText));
        return Statement();
    }
    return statement;
}

bool Connection::runScript(const QString& sqliteSql, const QList<Variant>& params) {
    const QByteArray utf8 = sqliteSql.toUtf8();
    const char* next = utf8.constData();
    const char* end = next + utf8.size();
    while (next < end) {
        sqlite3_stmt* raw = nullptr;
        const char* tail = nullptr;
        int rc = sqlite3_prepare_v2(m_db, next, int(end - next), &raw, &tail);
        // A statement that names a table or column another connection has just made or changed is checked
        // against the schema as this connection last read it; once the schema is read again it is prepared anew.
        if (rc != SQLITE_OK && std::strncmp(sqlite3_errmsg(m_db), "no such ", 8) == 0 && rereadSchema(m_db))
            rc = sqlite3_prepare_v2(m_db, next, int(end - next), &raw, &tail);
        if (rc != SQLITE_OK) {
            setLastError(QStringLiteral("%1 [%2]").arg(QString::fromUtf8(sqlite3_errmsg(m_db)), sqliteSql));
            return false;
        }
        next = tail;
        if (!raw)
            continue; // white space or a comment
        Statement statement(raw);
        if (!params.isEmpty() && !statement.bind(params)) {
            setLastError(QStringLiteral("%1 [%2]").arg(QString::fromUtf8(sqlite3_errmsg(m_db)), sqliteSql));
            return false;
        }
        while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        }
        endLockWait();
        if (rc != SQLITE_DONE) {
            setLastError(QStringLiteral("%1 [%2]").arg(QString::fromUtf8(sqlite3_errmsg(m_db)), sqliteSql));
            return false;
        }
    }
    return true;
}

bool Connection::execute(const QString& jetSql, const QList<Variant>& params) {
    if (!onOwnThread("execute"))
        return false;
    logStatement(jetSql);
    if (!m_db) {
        setLastError(QStringLiteral("The connection is closed [%1]").arg(jetSql));
        return false;
    }
    const JetTranslation t = JetSql::translate(jetSql);
    // A table rebuild drops the old table, which must not run the ON DELETE actions of the tables that refer to
    // it; foreign keys can only be switched off outside a transaction.
    const bool keysOff =
        t.alterColumn && m_transactionDepth == 0 && executeNative(QStringLiteral("PRAGMA foreign_keys=OFF"));
    const auto keysOn = qScopeGuard([&] {
        if (keysOff) {
            if (m_transactionDepth > 0)
                rollback();
            executeNative(QStringLiteral("PRAGMA foreign_keys=ON"));
        }
    });
    if (!beginTransaction())
        return false;
    const bool ok = t.alterColumn ? TableRebuild::alterColumn(*this, t.table, t.column, t.columnDefinition)
                                  : runScript(t.sql, params);
    if (!ok) {
        const QString message = m_lastError;
        const int code = m_lastErrorCode;
        rollback();
        m_lastError = message;
        m_lastErrorCode = code;
        return false;
    }
    return commit();
}

Variant Connection::scalar(const QString& jetSql, const QList<Variant>& params) {
    Statement s = prepare(jetSql, params);
    if (!s)
        return Variant();
    const int rc = sqlite3_step(s.get());
    if (rc == SQLITE_DONE)
        return Variant::null();
    if (rc != SQLITE_ROW) {
        setLastError(QStringLiteral("%1 [%2]").arg(QString::fromUtf8(sqlite3_errmsg(m_db)), jetSql));
        return Variant();
    }
    QList<Field> fields = FieldInfo::describe(s.get());
    FieldInfo::settleComputedTypes(s.get(), fields);
    return fields.isEmpty() ? Variant::null() : FieldInfo::value(s.get(), 0, fields.first());
}

void setLockWaitMs(int ms) {
    s_lockWaitMs = ms < 0 ? kBusyTimeoutMs : ms;
}

void setLockWaitObserver(LockWaitObserver* observer) {
    s_lockWaitObserver = observer;
}

int Connection::waitForLock(void* self, int attempts) {
    // Short, even steps: a lock that another workstation holds is taken within milliseconds of its release. SQLite's
    // own steps grow to 100 ms, which lets a writer that commits often keep a waiting one out for seconds.
    auto* connection = static_cast<Connection*>(self);
    if (attempts == 0) {
        connection->m_waitingSince.start();
        qCDebug(lcLockWait, "A statement waits for a lock that another connection holds.");
    }
    // The first look tells the wait's start as such, however long the thread took to get here.
    const qint64 waited = attempts == 0 ? 0 : connection->m_waitingSince.elapsed();
    const int limit = s_lockWaitMs;
    if (waited >= limit || (connection->m_stop && connection->m_stop->load())) {
        connection->endLockWait();
        return 0;
    }
    if (LockWaitObserver* observer = s_lockWaitObserver) {
        connection->m_waitTold = true;
        observer->stillWaiting(waited, limit);
    }
    sqlite3_sleep(kBusyStepMs);
    return 1;
}

void Connection::stopWhen(const std::atomic<bool>* flag) {
    if (!onOwnThread("stopWhen"))
        return;
    m_stop = flag;
    if (!m_db)
        return;
    // Asked every so many steps of the engine: a read of a million rows or a sort of them ends within milliseconds.
    constexpr int kStepsBetweenChecks = 1000;
    if (flag)
        sqlite3_progress_handler(
            m_db, kStepsBetweenChecks,
            [](void* stop) { return static_cast<const std::atomic<bool>*>(stop)->load() ? 1 : 0; },
            const_cast<std::atomic<bool>*>(flag));
    else
        sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
}

void Connection::endLockWait() {
    if (!m_waitTold)
        return;
    m_waitTold = false;
    if (LockWaitObserver* observer = s_lockWaitObserver)
        observer->waitOver();
}

bool Connection::beginTransaction() {
    if (!m_db || !onOwnThread("beginTransaction"))
        return false;
    // Writers take the write lock at once, so that two workstations never deadlock upgrading read locks.
    const bool ok = m_transactionDepth == 0 ? executeNative(QStringLiteral("BEGIN IMMEDIATE"))
                                            : executeNative(QStringLiteral("SAVEPOINT q%1").arg(m_transactionDepth));
    if (ok)
        ++m_transactionDepth;
    return ok;
}

bool Connection::commit() {
    if (!m_db || m_transactionDepth == 0 || !onOwnThread("commit"))
        return false;
    const bool ok = m_transactionDepth == 1 ? executeNative(QStringLiteral("COMMIT"))
                                            : executeNative(QStringLiteral("RELEASE q%1").arg(m_transactionDepth - 1));
    if (ok)
        --m_transactionDepth;
    return ok;
}

bool Connection::rollback() {
    if (!m_db || m_transactionDepth == 0 || !onOwnThread("rollback"))
        return false;
    bool ok;
    if (m_transactionDepth == 1) {
        ok = executeNative(QStringLiteral("ROLLBACK"));
    } else {
        const QString name = QStringLiteral("q%1").arg(m_transactionDepth - 1);
        ok = executeNative(QStringLiteral("ROLLBACK TO %1").arg(name)) &&
             executeNative(QStringLiteral("RELEASE %1").arg(name));
    }
    --m_transactionDepth;
    return ok;
}

qint64 Connection::changes() const {
    return m_db && onOwnThread("changes") ? sqlite3_changes64(m_db) : 0;
}

qint64 Connection::lastInsertRowId() const {
    return m_db && onOwnThread("lastInsertRowId") ? sqlite3_last_insert_rowid(m_db) : 0;
}
