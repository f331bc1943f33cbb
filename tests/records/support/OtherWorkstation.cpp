/*
 * Plays the second workstation. save() starts this same test executable with kArgument and the
 * row's details, then waits for it. run() is that process's entry: it reads the book at argument
 * 2, the table at 3, the key field at 4, the key at 5 and the changes after that. It opens the row
 * in a batch-optimistic record set, applies the changes and writes them in one batch. Its exit
 * code tells where it stopped: 2 for too few arguments, 3 for a book that did not open, 4 for no
 * row, 5 for a failed save and 0 for saved.
 */
#include "records/support/OtherWorkstation.h"

#include "platform/db/Connection.h"
#include "platform/db/RecordSet.h"
#include "shared/TestMain.h"

#include <QCoreApplication>
#include <QDebug>
#include <QProcess>
#include <cstdio>

namespace OtherWorkstation {

const QString kArgument = QStringLiteral("--werkplek");
const QString kDelete = QStringLiteral("--delete");

int run(const QStringList& arguments) {
    if (arguments.size() < 6)
        return 2;
    Connection book;
    if (!book.open(arguments.at(2))) {
        std::fprintf(stderr, "%s\n", qPrintable(book.lastError()));
        return 3;
    }
    const QString table = arguments.at(3);
    const QString keyField = arguments.at(4);
    RecordSet row(book);
    // With batch-optimistic locking, changes stay in the record set until updateBatch writes them.
    row.setLockType(RecordSet::LockType::BatchOptimistic);
    if (!row.open(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + keyField +
                      QStringLiteral("=?"),
                  {Variant(arguments.at(5).toLongLong())}) ||
        row.eof()) {
        std::fprintf(stderr, "no row %s: %s\n", qPrintable(arguments.at(5)), qPrintable(row.lastError()));
        return 4;
    }
    for (const QString& change : arguments.mid(6)) {
        if (change == kDelete) {
            row.deleteCurrent();
            continue;
        }
        // Only the first '=' splits a change, so a value may itself hold '='. An empty value is
        // stored as Null.
        const QString value = change.section(QLatin1Char('='), 1);
        row.setValue(change.section(QLatin1Char('='), 0, 0), value.isEmpty() ? Variant::null() : Variant(value));
    }
    // update() runs only while an edit is pending. The batch is then written for every affected
    // row, including deletions.
    if ((row.editMode() != RecordSet::EditMode::None && !row.update()) || !row.updateBatch(RecordSet::Affect::All)) {
        std::fprintf(stderr, "%s\n", qPrintable(row.lastError()));
        return 5;
    }
    return 0;
}

bool save(const QString& book, const QString& table, const QString& keyField, qint64 key, const QStringList& changes) {
    QProcess b;
    b.start(QCoreApplication::applicationFilePath(),
            TestMain::childArguments(QStringList{kArgument, book, table, keyField, QString::number(key)} + changes));
    // A run longer than 60 seconds, a crash or a nonzero exit code all count as not saved.
    if (!b.waitForFinished(60000) || b.exitStatus() != QProcess::NormalExit || b.exitCode() != 0) {
        qWarning().noquote() << "The other workstation did not save:" << b.exitCode() << b.readAllStandardError();
        return false;
    }
    return true;
}

} // namespace OtherWorkstation
