// A second workstation in a loop, for the tests that share an address book between processes: it opens the book
// with the program's own data layer and, until the stop file appears (or after 50,000 rounds), writes one row in a
// transaction of its own and reads the address table. After each commit it prints the row's number; after each
// round it looks at its own open files, and ends with status 3 when one of them is a journal or shared-memory
// file of the book that was deleted while open.
#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {
QString deletedBookFile(const QString& book) {
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo& fd : fds.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        const QString target = fd.symLinkTarget();
        if (target.startsWith(book) && target.endsWith(QLatin1String(" (deleted)")))
            return target;
    }
    return QString();
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: bookpeer <book> <stop file> <peer name>\n");
        return 1;
    }
    const QString book = QFile::decodeName(argv[1]);
    const QString stop = QFile::decodeName(argv[2]);
    const QString peer = QFile::decodeName(argv[3]);
    Connection db;
    if (!db.open(book)) {
        std::fprintf(stderr, "open: %s\n", qPrintable(db.lastError()));
        return 1;
    }
    for (qint64 i = 1; i <= 50000 && !QFileInfo::exists(stop); ++i) {
        const bool committed =
            db.beginTransaction() &&
            db.execute(QStringLiteral("INSERT INTO tblStress(Peer,Nr)VALUES(?,?)"), {Variant(peer), Variant(i)}) &&
            !db.scalar(QStringLiteral("SELECT count(*) FROM tblAdres")).isEmpty() && db.commit();
        if (committed) {
            std::printf("%lld\n", static_cast<long long>(i));
            std::fflush(stdout);
        } else if (db.inTransaction()) {
            db.rollback();
        }
        const QString deleted = deletedBookFile(book);
        if (!deleted.isEmpty()) {
            std::fprintf(stderr, "deleted while open: %s\n", qPrintable(deleted));
            return 3;
        }
    }
    return 0;
}
