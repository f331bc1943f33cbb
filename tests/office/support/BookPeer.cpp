/*
 * Starts and watches another process that writes numbered rows into an address book, and gathers
 * the numbers it prints on its standard output as it goes. clientPerRow builds one such peer as a
 * shell loop that starts the sqlite3 client once per row. finish waits for the end, and committed
 * parses the collected output. The free functions read rows back, look through /proc for book
 * files deleted while open, and ask the book for its integrity check.
 */
#include "BookPeer.h"

#include "platform/db/Connection.h"

#include <QDir>
#include <QFileInfo>

// Separate channels keep error output out of the numbers; output is collected as it arrives, and
// the handler is connected before the start so none is lost.
BookPeer::BookPeer(const QString& program, const QStringList& arguments, const QString& errorFile)
    : m_process(QFileInfo(program).fileName(), errorFile) {
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput,
                     [this] { m_output += m_process.readAllStandardOutput(); });
    m_process.start(program, arguments);
}

std::unique_ptr<BookPeer> BookPeer::clientPerRow(const QString& book, const QString& stopFile, const QString& peer,
                                                 int intervalMs, const QString& errorFile) {
    // "$1" to "$4" are book, stop file, peer and interval; the "sh" after -c fills $0. An interval
    // of 250 ms becomes "0.250" for sleep; a failing client ends the loop with status 1.
    const QString loop = QStringLiteral(
        "i=0; while [ ! -e \"$2\" ] && [ $i -lt 100000 ]; do i=$((i+1)); "
        "sqlite3 -bail -cmd '.timeout 20000' \"$1\" \"INSERT INTO tblStress(Peer,Nr) VALUES('$3',$i);\" || exit 1; "
        "echo $i; sleep $4; done");
    return std::make_unique<BookPeer>(QStringLiteral("sh"),
                                      QStringList{QStringLiteral("-c"), loop, QStringLiteral("sh"), book, stopFile,
                                                  peer, QString::number(intervalMs / 1000.0, 'f', 3)},
                                      errorFile);
}

QString BookPeer::finish() {
    // Waits up to 120 seconds; a non-empty answer says why the wait failed.
    if (const QString why = m_process.waitForEnd(120000); !why.isEmpty())
        return why;
    // Reads what came after the last readyRead signal, so the final numbers are counted too.
    m_output += m_process.readAllStandardOutput();
    if (m_process.exitStatus() != QProcess::NormalExit || m_process.exitCode() != 0)
        return m_process.howItEnded();
    return QString();
}

QSet<qint64> BookPeer::committed() const {
    QSet<qint64> numbers;
    // Blank lines are skipped; each other line is read as a number.
    for (const QByteArray& line : m_output.split('\n'))
        if (!line.trimmed().isEmpty())
            numbers.insert(line.trimmed().toLongLong());
    return numbers;
}

QSet<qint64> stressRowsOf(const QString& book, const QString& peer) {
    Connection db;
    QSet<qint64> numbers;
    if (!db.open(book))
        return numbers;
    Statement s = db.prepare(QStringLiteral("SELECT Nr FROM tblStress WHERE Peer=?"), {Variant(peer)});
    while (s.step() == Statement::Step::Row)
        numbers.insert(s.integer(0));
    return numbers;
}

QStringList deletedBookFiles(const QString& book) {
    QStringList found;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Only numeric directory names under /proc are processes.
        if (pid.toInt() <= 0)
            continue;
        const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
        for (const QFileInfo& fd : fds.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
            const QString target = fd.symLinkTarget();
            // Rollback journal files are left out, as the header explains.
            if (target.startsWith(book) && target.endsWith(QLatin1String(" (deleted)")) &&
                !target.startsWith(book + QLatin1String("-journal")))
                found << pid + QLatin1Char(' ') + target;
        }
    }
    return found;
}

QString integrityOf(const QString& book) {
    Connection check;
    if (!check.open(book))
        return check.lastError();
    return check.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
}
