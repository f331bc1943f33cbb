#include "office/MergeRun.h"

#include "core/AddressSalutationStore.h"
#include "core/AddressStore.h"
#include "core/FileHelpers.h"
#include "core/MergeTable.h"
#include "office/AanhefTav.h"
#include "office/LetterLog.h"
#include "platform/db/Connection.h"
#include "platform/db/RecordSet.h"
#include "platform/formats/CsvWriter.h"
#include "platform/formats/DocxMergeWriter.h"
#include "platform/formats/DocxTemplate.h"
#include "platform/formats/MergeRecords.h"
#include "platform/vb/ProgramText.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

using MergeOutcome = MergeResult::Outcome;

// Address-book writes are committed in batches of this many rows: few commits, and never a long write lock.
constexpr qint64 kMergeBatch = 500;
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
    return index >= 0 && AddressStore::isAddressTable(fields.at(index).baseTable) &&
           fields.at(index).baseColumn.compare(column, Qt::CaseInsensitive) == 0;
}

// A value as the merge table keeps it: as text, a number written as the program shows it ("1234,56") whatever the
// computer's locale, so that a letter reads as the lists; Null as Null.
Variant mergeValue(const Variant& v) {
    if (v.isNull() || v.isEmpty())
        return Variant::null();
    if (v.kind() == Variant::Kind::Double || v.kind() == Variant::Kind::Currency)
        return Variant(ProgramText::fromNumber(v.toDouble()));
    return Variant(v.toString());
}

QString errorOf(Connection& connection) {
    return connection.engineMessage();
}

MergeResult failure(MergeOutcome outcome, const QString& error, long number = 0) {
    MergeResult result;
    result.outcome = outcome;
    result.error = error;
    result.errorNumber = number;
    return result;
}

MergeResult done(const QString& document) {
    MergeResult result;
    result.outcome = MergeOutcome::Done;
    result.document = document;
    return result;
}

bool cancelled(const MergeJob& job) {
    return (job.cancel && job.cancel->load()) || (job.ending && job.ending->load());
}

// Fresh files: the template copy the letters are made from, and the working copy of the merge database. A journal
// left beside an old working copy would be replayed into the new one, so it goes too.
std::optional<MergeResult> freshFiles(const MergeJob& job, const QString& templateCopy) {
    QStringList stale{job.workingCopy, job.workingCopy + QStringLiteral("-wal"),
                      job.workingCopy + QStringLiteral("-shm")};
    if (job.merge)
        stale.append(templateCopy);
    for (const QString& file : stale) {
        if (QFileInfo::exists(file) && !QFile::remove(file))
            return failure(MergeOutcome::Failed, QStringLiteral("%1 cannot be deleted").arg(file));
    }
    QString reason;
    if (job.merge && !CopyFileWhole(job.templatePath, templateCopy, &reason))
        return failure(MergeOutcome::Failed, reason);
    if (!CopyFileWhole(job.master, job.workingCopy, &reason))
        return failure(MergeOutcome::Failed, reason);
    return std::nullopt;
}

// One row whose first column is empty text, the rest Null: one letter with empty fields, or the columns for
// placing fields.
std::optional<MergeResult> writeEmptyRow(Connection& work, Statement& insert, qsizetype columns) {
    QList<Variant> row(columns, Variant::null());
    row[0] = Variant(QString(""));
    if (!insert.run(row))
        return failure(MergeOutcome::Failed, errorOf(work));
    return std::nullopt;
}

// A merge row per source row, each address's salutation and attention lines made (and stored) first, committed in
// batches.
std::optional<MergeResult> writeAddressRows(const MergeJob& job, Connection& book, Connection& work, RecordSet& source,
                                            const QStringList& columns, Statement& insert, QList<qint64>* merged) {
    const QList<Field>& fields = source.fields();
    const int idColumn = indexOf(fields, QStringLiteral("AdresID"));
    const int aanhefColumn = indexOf(fields, QStringLiteral("Aanhef"));
    const int tavColumn = indexOf(fields, QStringLiteral("Tav"));
    if (idColumn < 0 || !writable(fields, aanhefColumn, QStringLiteral("Aanhef")) ||
        !writable(fields, tavColumn, QStringLiteral("Tav")))
        return failure(MergeOutcome::Failed, QStringLiteral("the source has no AdresID, or no Aanhef and Tav of ") +
                                                 AddressStore::tableName());
    std::vector<int> sourceOf;
    for (const QString& column : columns)
        sourceOf.push_back(indexOf(fields, column));
    AddressSalutationStore addresses(book);
    AanhefTavLookup lookup(book);

    if (!book.beginTransaction() || !work.beginTransaction())
        return failure(MergeOutcome::Failed, book.lastError() + work.lastError());
    // What was written stays, whatever ends the run.
    const auto commitBoth = [&] {
        const bool bookOk = book.commit();
        return work.commit() && bookOk;
    };
    const qint64 n = source.recordCount();
    source.moveFirst();
    for (qint64 k = 0; k < n; ++k, source.moveNext()) {
        const Variant id = source.value(idColumn);
        long number = 0;
        QString error;
        const AanhefTav lines = lookup.lookup(id, job.salutations, &number, &error);
        if (!error.isEmpty() && job.aanhefTavFailed)
            job.aanhefTavFailed(number, error);
        if (job.storeLines) {
            const CoreOutcome<> written = addresses.writeLines(AanhefTavLookup::keyOf(id), lines.aanhef, lines.tav);
            if (written.failed()) {
                commitBoth();
                return failure(MergeOutcome::Failed, written.failure->description);
            }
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
            return failure(MergeOutcome::Failed, message);
        }
        merged->append(id.toLong());
        if (job.rowWritten)
            job.rowWritten(k, n);
        if (cancelled(job)) {
            commitBoth();
            return failure(MergeOutcome::Cancelled, QStringLiteral("cancelled"));
        }
        if ((k + 1) % kMergeBatch == 0 && (!commitBoth() || !book.beginTransaction() || !work.beginTransaction()))
            return failure(MergeOutcome::Failed, book.lastError() + work.lastError());
    }
    if (!commitBoth())
        return failure(MergeOutcome::Failed, book.lastError() + work.lastError());
    return std::nullopt;
}

// Edit mode: the merge columns beside the working copy, for placing fields in the template.
MergeResult writeFieldList(const MergeJob& job, const QStringList& columns) {
    QSaveFile list(job.fieldList);
    if (!list.open(QIODevice::WriteOnly) || list.write(CsvWriter::nameLine(columns)) < 0 || !list.commit())
        return failure(MergeOutcome::Failed, list.errorString());
    return done(job.templatePath);
}

MergeResult writeLetters(const MergeJob& job, const DocxTemplate& docx, Connection& work) {
    const bool fresh = job.outputFile.isEmpty() || job.outputFile == QLatin1String("Mailing.docx");
    const QString output = fresh ? GetUniqueFileName(job.tempFolder + QStringLiteral("Mailing.docx")) : job.outputFile;
    {
        TableMergeRecords records;
        if (!records.open(work, job.table))
            return failure(MergeOutcome::NoDataSource, records.error(), work.errorNumber());
        DocxMergeWriter writer(docx, records, records.count());
        writer.setLetterWritten([&job](qint64 i, qint64 count) {
            if (job.letterWritten)
                job.letterWritten(i, count);
            return !cancelled(job);
        });
        if (!writer.write(output)) {
            return failure(writer.failure() == DocxMergeWriter::Failure::Cancelled ? MergeOutcome::Cancelled
                                                                                   : MergeOutcome::WriteFailed,
                           writer.error());
        }
    }
    MergeTable::empty(work, job.table);
    return done(output);
}

} // namespace

MergeResult MergeRun::run() {
    const QString templateCopy = m_job.merge ? m_job.tempFolder + GetFileName(m_job.templatePath) : m_job.templatePath;
    if (const auto stop = freshFiles(m_job, templateCopy))
        return *stop;
    // The template is read before anything is written: one that cannot be merged leaves the address book as it was.
    DocxTemplate docx;
    if (!docx.load(templateCopy))
        return failure(MergeOutcome::NoPackage, docx.error(), kInvalidFileFormat);

    Connection work;
    if (!work.open(m_job.workingCopy))
        return failure(MergeOutcome::Failed, work.lastError());
    MergeTable::drop(work, m_job.table);

    Connection book;
    if (!book.open(m_job.addressBook))
        return failure(MergeOutcome::Failed, book.lastError());
    RecordSet source(book);
    {
        AddressStore addresses(book);
        QList<AddressColumn> columns;
        const CoreOutcome<QList<AddressKey>> keys = addresses.keysOf({m_job.sql, m_job.params}, &columns);
        if (keys.failed())
            return failure(MergeOutcome::Failed, keys.failure->description);
        if (const CoreOutcome<> opened = addresses.open(source, keys.value, columns); opened.failed())
            return failure(MergeOutcome::Failed, opened.failure->description);
    }
    const MergeTable::Layout layout = MergeTable::layoutFor(m_job.table, source.fields());
    if (layout.columns.isEmpty() || !work.executeNative(layout.createSql))
        return failure(MergeOutcome::Failed, work.lastError());
    Statement insert = MergeTable::prepareInsert(work, m_job.table, layout.columns.size());
    if (!insert)
        return failure(MergeOutcome::Failed, work.lastError());

    const bool addresses = m_job.merge && source.recordCount() > 0;
    QList<qint64> merged;
    if (const auto stop = addresses ? writeAddressRows(m_job, book, work, source, layout.columns, insert, &merged)
                                    : writeEmptyRow(work, insert, layout.columns.size()))
        return *stop;
    source.close();

    if (!m_job.merge)
        return writeFieldList(m_job, layout.columns);
    MergeResult result = writeLetters(m_job, docx, work);
    // Only a letter written whole is filed, and only on the addresses in it.
    if (result.outcome == MergeOutcome::Done && m_job.fileLetters) {
        result.fileError = LetterLog::file(book, merged, result.document, m_job.today);
        if (result.fileError.isEmpty())
            result.filedOn = merged;
    }
    return result;
}
