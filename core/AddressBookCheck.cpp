#include "core/AddressBookCheck.h"

#include "core/FileProblems.h"
#include "core/SchemaVersion.h"
#include "core/mdlMeldingen.h"
#include "core/mdlUpdate.h"
#include "platform/db/Connection.h"

#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace {
bool mayWrite(const QString& path) {
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

// quick_check answers "ok", a list of problems, or fails outright on a page it cannot read.
bool passesQuickCheck(Connection& db) {
    return db.scalar(QStringLiteral("PRAGMA quick_check(1)")).toString() == QLatin1String("ok");
}
} // namespace

AddressBookCheck::Verdict AddressBookCheck::check(const QString& path) {
    const QFileInfo file(path);
    if (!file.exists())
        return Verdict::Missing;
    if (!file.isFile())
        return Verdict::Unreadable;
    // The journal, the shared memory and the lock file go beside the address book.
    if (!mayWrite(path) || !mayWrite(file.absolutePath()))
        return Verdict::ReadOnly;
    // Even reading a WAL database needs room for its shared-memory file.
    if (FileProblems::hasLittleRoom(path))
        return Verdict::NoRoom;
    Connection db;
    // The file is read through SQLite alone: a plain open and close of it here would drop the locks that another
    // connection of this process holds on it. SQLite tells a file that is no database from a damaged one.
    if (!db.open(path, Connection::OpenMode::Inspect))
        return db.openFoundNoDatabase() ? Verdict::Unreadable : Verdict::Damaged;
    if (!passesQuickCheck(db))
        return Verdict::Damaged;
    if (!TableExists(db, QStringLiteral("tblSystem")) || !TableExists(db, QStringLiteral("tblAdres")))
        return Verdict::Unreadable;
    const SchemaVersion version = SchemaVersion::stored(db);
    if (!version.isKnown() || version > SchemaVersion::current())
        return Verdict::Newer;
    return Verdict::Accepted;
}

CoreOutcome<bool> AddressBookCheck::accept(const QString& path) {
    switch (check(path)) {
    case Verdict::Accepted:
        return {true};
    case Verdict::Missing:
        return {false, {FileProblems::notice(g_sMsgAdresboekNietGevonden, path)}};
    case Verdict::ReadOnly:
        return {false, {FileProblems::notice(g_sMsgAdresboekAlleenLezen, path)}};
    case Verdict::Unreadable:
        return {false, {FileProblems::notice(g_sMsgAdresboekOnleesbaar, path)}};
    case Verdict::NoRoom:
        return {false, {FileProblems::notice(g_sMsgSchijfVol, path)}};
    case Verdict::Damaged:
        return {false, {FileProblems::notice(g_sMsgAdresboekBeschadigd, path, QString(), Vb::Critical)}};
    case Verdict::Newer:
        return {false, {MeldingNotice(g_sMsgAdresboekNieuwereVersie + QStringLiteral("\r\n") + path, Vb::Critical)}};
    }
    return {false};
}
