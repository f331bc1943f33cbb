#include "office/MergeRun.h"

#include "core/FileHelpers.h"
#include "office/AanhefTav.h"
#include "office/MergeTable.h"
#include "platform/db/Connection.h"
#include "platform/db/RecordSet.h"
#include "platform/office/DocxMergeWriter.h"
#include "platform/office/DocxTemplate.h"
#include "platform/office/MergeRecords.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <sqlite3.h>

namespace {

using MergeOutcome = MergeResult::Outcome;

// Address-book writes are committed in batches of this many rows: few commits, and never a long write lock.
constexpr qint64 kMergeRunBatch = 500;
// VB's number for a file that is not of the kind it should be.
constexpr long kInvalidFileFormat = 321;

int indexOf(const QList<Field>& fields, const QString& name) {
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The salutation and attention lines are written back to the address, so they must be the address table's own.
bool writable(const QList<Field>& fields, int index, const QString& column) {
    return index >= 0 && fields.at(index).baseTable.compare(QLatin1String("tblAdres"), Qt::CaseInsensitive) == 0 &&
           fields.at(index).baseColumn.compare(column, Qt::CaseInsensitive) == 0;
}

// A value as the merge table keeps it: the text VB's CStr gives, Null as Null.
Variant mergeValue(const Variant& v) {
    return v.isNull() || v.isEmpty() ? Variant::null() : Variant(v.toString());
}

QString errorOf(Connection& connection) {
    return QString::fromUtf8(sqlite3_errmsg(connection.handle()));
}

// One line of column names, separated as the program's other text files are, quoted where a name needs it.
QByteArray fieldListLine(const QStringList& columns) {
    QStringList names;
    for (QString name : columns) {
        if (name.contains(QLatin1Char(';')) || name.contains(QLatin1Char('"')))
            name = QLatin1Char('"') + name.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
        names.append(name);
    }
    return names.join(QLatin1Char(';')).toUtf8() + "\r\n";
}

} // namespace

MergeResult MergeRun::fail(MergeResult::Outcome outcome, const QString& error, long number) const {
    MergeResult result;
    result.outcome = outcome;
    result.error = error;
    result.errorNumber = number;
    return result;
}

MergeResult MergeRun::run() {
    // Fresh files: the template copy the letters are made from, and the working copy of the merge database. A
    // journal left beside an old working copy would be replayed into the new one, so it goes too.
    const QString templateCopy = m_job.merge ? m_job.tempFolder + GetFileName(m_job.templatePath) : m_job.templatePath;
    QStringList stale{m_job.workingCopy, m_job.workingCopy + QStringLiteral("-wal"),
                      m_job.workingCopy + QStringLiteral("-shm")};
    if (m_job.merge)
        stale.append(templateCopy);
    for (const QString& file : stale) {
        if (QFileInfo::exists(file) && !QFile::remove(file))
            return fail(MergeOutcome::Failed, QStringLiteral("%1 cannot be deleted").arg(file));
    }
    QString reason;
    if (m_job.merge && !CopyFileWhole(m_job.templatePath, templateCopy, &reason))
        return fail(MergeOutcome::Failed, reason);
    if (!CopyFileWhole(m_job.master, m_job.workingCopy, &reason))
        return fail(MergeOutcome::Failed, reason);
    // The template is read before anything is written: one that cannot be merged leaves the address book as it was.
    DocxTemplate docx;
    if (!docx.load(templateCopy))
        return fail(MergeOutcome::NoPackage, docx.error(), kInvalidFileFormat);

    Connection work;
    if (!work.open(m_job.workingCopy))
        return fail(MergeOutcome::Failed, work.lastError());
    const QString table = MergeTable::quoted(m_job.table);
    work.executeNative(QStringLiteral("DROP TABLE IF EXISTS ") + table); // a fresh copy holds none

    Connection book;
    if (!book.open(m_job.addressBook))
        return fail(MergeOutcome::Failed, book.lastError());
    RecordSet source(book);
    if (!source.open(m_job.sql))
        return fail(MergeOutcome::Failed, source.lastError());
    const qint64 n = source.recordCount();
    const QList<Field>& fields = source.fields();
    const MergeTable::Layout layout = MergeTable::layoutFor(m_job.table, fields);
    if (layout.columns.isEmpty() || !work.executeNative(layout.createSql))
        return fail(MergeOutcome::Failed, work.lastError());

    QStringList marks;
    for (qsizetype j = 0; j < layout.columns.size(); ++j)
        marks.append(QStringLiteral("?"));
    Statement insert =
        work.prepareNative(QStringLiteral("INSERT INTO %1 VALUES(%2)").arg(table, marks.join(QLatin1Char(','))));
    if (!insert)
        return fail(MergeOutcome::Failed, work.lastError());

    if (!m_job.merge || n == 0) {
        // One row whose first column is empty text, the rest Null: one letter with empty fields, or the columns
        // for placing fields.
        QList<Variant> row(layout.columns.size(), Variant::null());
        row[0] = Variant(QString(""));
        if (!insert.run(row))
            return fail(MergeOutcome::Failed, errorOf(work));
    } else {
        const int idColumn = indexOf(fields, QStringLiteral("AdresID"));
        const int aanhefColumn = indexOf(fields, QStringLiteral("Aanhef"));
        const int tavColumn = indexOf(fields, QStringLiteral("Tav"));
        if (idColumn < 0 || !writable(fields, aanhefColumn, QStringLiteral("Aanhef")) ||
            !writable(fields, tavColumn, QStringLiteral("Tav")))
            return fail(MergeOutcome::Failed, QStringLiteral("the source has no AdresID, or no Aanhef and Tav of tblAdres"));
        std::vector<int> sourceOf;
        for (const QString& column : layout.columns)
            sourceOf.push_back(indexOf(fields, column));
        Statement update = book.prepare(QStringLiteral("UPDATE tblAdres SET Aanhef=?, Tav=? WHERE AdresID=?"));
        if (!update)
            return fail(MergeOutcome::Failed, book.lastError());
        AanhefTavLookup lookup(book);

        if (!book.beginTransaction() || !work.beginTransaction())
            return fail(MergeOutcome::Failed, book.lastError() + work.lastError());
        // What was written stays, whatever ends the run.
        const auto commitBoth = [&] {
            const bool bookOk = book.commit();
            return work.commit() && bookOk;
        };
        source.moveFirst();
        for (qint64 k = 0; k < n; ++k, source.moveNext()) {
            const Variant id = source.value(idColumn);
            long number = 0;
            QString error;
            const AanhefTav lines = lookup.lookup(id, m_job.salutations, &number, &error);
            if (!error.isEmpty() && m_job.aanhefTavFailed)
                m_job.aanhefTavFailed(number, error);
            if (!update.run({Variant(lines.aanhef), Variant(lines.tav), id})) {
                const QString message = errorOf(book);
                commitBoth();
                return fail(MergeOutcome::Failed, message);
            }
            QList<Variant> row;
            for (const int s : sourceOf) {
                row.append(s == aanhefColumn ? Variant(lines.aanhef)
                           : s == tavColumn  ? Variant(lines.tav)
                                             : mergeValue(source.value(s)));
            }
            if (!insert.run(row)) {
                const QString message = errorOf(work);
                commitBoth();
                return fail(MergeOutcome::Failed, message);
            }
            if (m_job.rowWritten)
                m_job.rowWritten(k, n);
            if (cancelled()) {
                commitBoth();
                return fail(MergeOutcome::Cancelled, QStringLiteral("cancelled"));
            }
            if ((k + 1) % kMergeRunBatch == 0 &&
                (!commitBoth() || !book.beginTransaction() || !work.beginTransaction()))
                return fail(MergeOutcome::Failed, book.lastError() + work.lastError());
        }
        if (!commitBoth())
            return fail(MergeOutcome::Failed, book.lastError() + work.lastError());
    }
    source.close();
    book.close();

    if (!m_job.merge) {
        QSaveFile list(m_job.fieldList);
        if (!list.open(QIODevice::WriteOnly) || list.write(fieldListLine(layout.columns)) < 0 || !list.commit())
            return fail(MergeOutcome::Failed, list.errorString());
        MergeResult done;
        done.outcome = MergeOutcome::Done;
        done.document = m_job.templatePath;
        return done;
    }

    const bool fresh = m_job.outputFile.isEmpty() || m_job.outputFile == QLatin1String("Mailing.docx");
    const QString output =
        fresh ? GetUniqueFileName(m_job.tempFolder + QStringLiteral("Mailing.docx")) : m_job.outputFile;
    {
        TableMergeRecords records;
        if (!records.open(work, m_job.table))
            return fail(MergeOutcome::NoDataSource, records.error(), sqlite3_errcode(work.handle()));
        DocxMergeWriter writer(docx, records, records.count());
        writer.setLetterWritten([this](qint64 i, qint64 count) {
            if (m_job.letterWritten)
                m_job.letterWritten(i, count);
            return !cancelled();
        });
        if (!writer.write(output)) {
            return fail(writer.failure() == DocxMergeWriter::Failure::Cancelled ? MergeOutcome::Cancelled
                                                                                : MergeOutcome::WriteFailed,
                        writer.error());
        }
    }
    work.executeNative(QStringLiteral("DELETE FROM ") + table);
    MergeResult done;
    done.outcome = MergeOutcome::Done;
    done.document = output;
    return done;
}
