#pragma once

#include "platform/vb/Variant.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <atomic>
#include <functional>
#include <optional>

// Everything a merge needs, gathered on the user-interface thread so that the run itself reads no global.
struct MergeJob {
    QString sql;          // the source query over the address book: the addresses' keys and their fields
    QString templatePath; // the template as chosen
    bool merge = true;    // false: edit mode, the template is opened for placing fields
    QString outputFile;   // the letters' path; empty or "Mailing.docx" for a fresh file in the temporary folder
    QString addressBook;  // the address book's file
    QString master;       // the empty merge database of the program folder
    QString workingCopy;  // its copy in the user folder, which holds the merge table
    QString fieldList;    // the merge columns as a text file beside the working copy (edit mode)
    QString tempFolder;   // the temporary folder, ending in "/"
    QString table;        // the merge table's name
    // The values bound to the source query.
    QList<Variant> params;
    QList<std::array<QString, 4>> salutations;
    const std::atomic<bool>* cancel = nullptr;
    // The program is ending: the merge stops as at a cancel request.
    const std::atomic<bool>* ending = nullptr;
    // Store each address's salutation and attention lines as they are merged (the user may edit addresses).
    bool storeLines = true;
    // File the letters, once written whole, on each address they were made for (LetterLog), dated that day.
    bool fileLetters = false;
    QDate today;

    // Called on the worker: after each merge row (k from 0 of n), after each letter, and when the salutation of an
    // address could not be read (the merge goes on). The last one may wait for the user.
    std::function<void(qint64 k, qint64 n)> rowWritten;
    std::function<void(qint64 i, qint64 n)> letterWritten;
    std::function<void(long number, const QString& description)> aanhefTavFailed;
};

struct MergeResult {
    enum class Outcome {
        Done,         // the letters (merge) or the field list (edit) were written
        Failed,       // before the letters: files, merge table, source query or source rows
        Cancelled,    // the cancel request came
        NoPackage,    // the template is no word-processing package
        NoDataSource, // the merge table could not be read for the letters
        WriteFailed,  // the letters could not be written whole at the output path
    };
    Outcome outcome = Outcome::Failed;
    long errorNumber = 0;
    QString error;
    QString document; // what to open: the letters, or in edit mode the template
    // The addresses the letters were filed on, in merge order; fileError says why none were, when filing failed.
    QList<qint64> filedOn;
    QString fileError;
};

// A mail merge from start to end, away from the user-interface thread: a fresh working copy of the merge
// database, the merge table made after the source query's columns, a merge row per source row (each address's
// salutation and attention lines made first, and stored when asked to), then the letters. The rows are the addresses of
// the keys the source query lists, read by those keys (AddressStore) with the query's fields under its names. Asked
// to, it files the letters on the addresses merged.
class MergeRun {
public:
    explicit MergeRun(const MergeJob& job) : m_job(job) {}
    MergeResult run();

private:
    const MergeJob& m_job;
};
