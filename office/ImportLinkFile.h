#pragma once

#include "core/CoreOutcome.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The link file Import.cfg: the links of the last completed spreadsheet import, which the import wizard offers
// again. Line 1 is the workbook's path; then "<-DB->" with the address columns left unlinked, "<-XLS->" with the
// spreadsheet fields left unlinked and "<-IMPORT->" with the links, each "column=spreadsheet field" with the
// column's name in lower case. UTF-8, every line ending in CR LF.
struct ImportLinkFile {
    QString workbook;
    QStringList databaseFields;
    QStringList excelFields;
    QStringList links;

    // Import.cfg in the user's configuration folder.
    static QString path();

    // The file its text holds. A line that is a marker exactly opens its section; a line equal to the open section's
    // marker in another letter case is passed over; lines before the first marker are passed over. A line ends in
    // LF, with or without CR. A text without even its first line fails with VB's error 62.
    static CoreOutcome<ImportLinkFile> parse(const QByteArray& data);
    // The file at the path; it also fails (error 75) when it exists but cannot be read.
    static CoreOutcome<ImportLinkFile> read(const QString& file);

    QByteArray toBytes() const;
    // Writes the file whole or leaves the old one as it was; a failure (error 75) says why.
    CoreOutcome<> write(const QString& file) const;

    // The columns of the table (names as the table spells them) that no link names, in their order: for each link,
    // the last column whose lower-cased name equals the link's column part is taken out. A link naming no column
    // takes nothing out.
    QStringList unlinkedColumns(const QStringList& columns) const;

    // A link's parts: the text before its first "=" (the whole text when it has none), and the text after it.
    static QString columnOf(const QString& link);
    static QString excelFieldOf(const QString& link);
};
