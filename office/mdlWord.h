#pragma once

#include "platform/vb/Variant.h"

#include <QList>
#include <QString>
#include <functional>

class JobProgress;

// Word-processor letters: an address's salutation and attention lines, and the mail merge.

// The lines the last GetAanhefTav made.
extern QString g_sAanhef;
extern QString g_sTav;

// Makes the salutation line (g_sAanhef) and the attention line (g_sTav) of the address with that key, read on the
// main connection; both are empty when there is no such address. A failed read shows the error box and keeps
// what was made so far.
void GetAanhefTav(const QString& sAdresID);

// Merges the rows of the query into one document of letters made from the template, on a worker thread while
// the caller's windows keep painting and taking input; the cancel request g_bAnnuleren is read after each merge
// row and each letter, and the progress bar, when given, shows the progress.
//
// Merge mode: every address's Aanhef and Tav are rewritten first and go into the letter; the letters are saved
// at sOutputFile, or for the empty text or "Mailing.docx" as a fresh Mailing.<n>.docx in the temporary folder,
// and opened with the desktop's word processor. True only when the document was written whole at its path, also
// when no word processor opens it (the box then says so and where it is).
// Edit mode (bMerge false): the merge table holds one empty row, its columns are also written as the header line
// of Samenvoegvelden.csv beside the merge database, and the template itself is opened.
//
// A missing template or merge database gives False without a message; other failures show their box first.
bool MailMergeDocument(const QString& sSQL, const QString& sTemplate, bool bMerge, JobProgress* oProgress,
                       const QString& sOutputFile);

// The same; afterRow is called on the worker after each merge row (k from 0 of n) is written, just before the
// cancel request is read.
bool MailMergeDocument(const QString& sSQL, const QString& sTemplate, bool bMerge, JobProgress* oProgress,
                       const QString& sOutputFile, const std::function<void(qint64 k, qint64 n)>& afterRow);
// The same with values bound to the query. Given filedOn, the letters, once made, are filed on each address they
// were made for (LetterLog), and *filedOn lists those addresses; a filing that failed shows the error box, the
// letters being made all the same.
bool MailMergeDocument(const QString& sSQL, const QList<Variant>& params, const QString& sTemplate, bool bMerge,
                       JobProgress* oProgress, const QString& sOutputFile,
                       const std::function<void(qint64 k, qint64 n)>& afterRow, QList<qint64>* filedOn = nullptr);
