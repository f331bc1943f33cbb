#pragma once

#include "shared/WatchedProcess.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

// Another workstation on the same address book: a process in a loop of its own that commits numbered rows of a
// peer into the book's table tblStress (ID, Peer, Nr) until a stop file appears, and prints each number it
// committed. Its error output goes to a file beside the book.
class BookPeer {
public:
    BookPeer(const QString& program, const QStringList& arguments, const QString& errorFile);

    // The sqlite3 client started anew for every row, every interval: each start and each end of it is a first
    // and a last connection to the book as SQLite sees them.
    static std::unique_ptr<BookPeer> clientPerRow(const QString& book, const QString& stopFile, const QString& peer,
                                                  int intervalMs, const QString& errorFile);

    bool hasCommitted() const { return m_output.contains('\n'); }
    const WatchedProcess* process() const { return &m_process; }
    // Waits for its end after the stop file appeared: empty when it ended well, else how it ended.
    QString finish();
    QSet<qint64> committed() const;

private:
    WatchedProcess m_process;
    QByteArray m_output;
};

// The numbers of that peer's rows in the book's tblStress.
QSet<qint64> stressRowsOf(const QString& book, const QString& peer);
// Every open file of every process that is a file of the book deleted while open. A rollback journal is left out:
// SQLite itself deletes it at each commit just before closing it, so a look at that moment finds it deleted.
QStringList deletedBookFiles(const QString& book);
// The book's own verdict on itself, through a connection of its own: "ok" when it is whole.
QString integrityOf(const QString& book);
