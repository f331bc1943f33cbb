#pragma once

#include <QString>
#include <QStringList>

// The programs that read our documents back or write documents for us: LibreOffice headless, poppler's PDF tools,
// and python3-docx, python3-openpyxl and python3-xlwt. A program that is missing is reported as a failure that names
// it, never passed over.
namespace OfficePeers {

// Converts the files with LibreOffice headless into `format` ("pdf", "docx", …) in the output folder, all in one
// start of the program and with a profile folder of its own; `options` go before the files ("--infilter=…").
// Empty on success, else what went wrong.
QString convert(const QStringList& files, const QString& format, const QString& outputFolder,
                const QStringList& options = {});
// The page count that pdfinfo reports; -1 (and the reason) when it cannot be read.
int pdfPages(const QString& pdf, QString* reason = nullptr);
// The text of one page (from 1) as pdftotext reads it.
QString pdfPageText(const QString& pdf, int page);
// Opens the document with python3-docx (in Debian's /usr/bin/python3): its section count and paragraph texts, one a
// line, or "ERROR: …".
QString pythonDocx(const QString& docx);

// Runs a script in Debian's own Python (/usr/bin/python3, which python3-openpyxl and python3-xlwt are installed
// for) with the arguments; empty on success, else what went wrong.
QString python(const QString& script, const QStringList& arguments = {});
// A workbook of one sheet written by openpyxl, a row of texts per entry; an empty text leaves its cell empty.
// Empty on success, else what went wrong.
QString writeSheet(const QString& path, const QList<QStringList>& rows);

} // namespace OfficePeers
