/*
 * Reads and writes the link file as a workbook line followed by three sections, each opened by a
 * marker, and splits links at their first "=". parse turns bytes into the struct, read adds
 * opening the file, and toBytes and write lay the same structure out again. Errors carry VB's
 * error numbers in a Failure.
 */
#include "office/ImportLinkFile.h"

#include "platform/formats/CsvReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
const QString kDatabaseMarker = QStringLiteral("<-DB->");
const QString kExcelMarker = QStringLiteral("<-XLS->");
const QString kImportMarker = QStringLiteral("<-IMPORT->");
// VB's errors for reading past the end of a file and for a file that cannot be opened.
constexpr long kInputPastEndOfFile = 62;
constexpr long kPathFileAccessError = 75;
} // namespace

QString ImportLinkFile::path() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/Import.cfg");
}

CoreOutcome<ImportLinkFile> ImportLinkFile::parse(const QByteArray& data) {
    // Without this check, an empty text would split into one empty line that the next step
    // removes, leaving no line for lines.first().
    if (data.isEmpty())
        return {{}, {}, Failure{kInputPastEndOfFile, QStringLiteral("Input past end of file")}};
    QStringList lines = CsvReader::decode(data).split(QLatin1Char('\n'));
    if (lines.last().isEmpty()) // the line break that ends the last line
        lines.removeLast();
    // For example, "a\r\nb\r\n" splits into "a\r", "b\r" and ""; the empty one was dropped above
    // and the CRs are dropped here, leaving "a" and "b".
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    ImportLinkFile file;
    // The first line is always the workbook, even when it reads like a marker.
    file.workbook = lines.first();
    // Stays empty until the first marker, so lines before it match no branch below and are
    // dropped.
    QString section;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line == kDatabaseMarker || line == kExcelMarker || line == kImportMarker) {
            section = line;
            continue;
        }
        if (!section.isEmpty() && line.compare(section, Qt::CaseInsensitive) == 0)
            continue;
        if (section == kDatabaseMarker)
            file.databaseFields.append(line);
        else if (section == kExcelMarker)
            file.excelFields.append(line);
        else if (section == kImportMarker)
            file.links.append(line);
    }
    return {file};
}

CoreOutcome<ImportLinkFile> ImportLinkFile::read(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {{}, {}, Failure{kPathFileAccessError, in.errorString()}};
    return parse(in.readAll());
}

QByteArray ImportLinkFile::toBytes() const {
    QString text;
    // Every line, the last one too, gets its own CR LF.
    const auto line = [&text](const QString& l) { text += l + QStringLiteral("\r\n"); };
    line(workbook);
    line(kDatabaseMarker);
    for (const QString& f : databaseFields)
        line(f);
    line(kExcelMarker);
    for (const QString& f : excelFields)
        line(f);
    line(kImportMarker);
    for (const QString& l : links)
        line(l);
    return text.toUtf8();
}

CoreOutcome<> ImportLinkFile::write(const QString& file) const {
    // Creates the configuration folder first, so the very first save can open its file.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSaveFile out(file);
    // QSaveFile writes beside the target and replaces it only in commit(), so a failure at any of
    // the three steps leaves the old file in place.
    if (!out.open(QIODevice::WriteOnly) || out.write(toBytes()) < 0 || !out.commit())
        return {false, {}, Failure{kPathFileAccessError, out.errorString()}};
    return {true};
}

QStringList ImportLinkFile::unlinkedColumns(const QStringList& columns) const {
    QStringList left = columns;
    for (const QString& link : links) {
        const QString column = columnOf(link);
        // The link's column part is compared as it stands, not lower-cased. Searching from the end
        // and stopping at the first match removes one column per link. For example, columns "Naam"
        // and "naam" with the link "naam=X" leave "Naam".
        for (qsizetype i = left.size() - 1; i >= 0; --i) {
            if (left.at(i).toLower() == column) {
                left.removeAt(i);
                break;
            }
        }
    }
    return left;
}

QString ImportLinkFile::columnOf(const QString& link) {
    const qsizetype equals = link.indexOf(QLatin1Char('='));
    // For example, "plaats=Woonplaats" gives "plaats"; "a=b=c" gives "a".
    return equals < 0 ? link : link.left(equals);
}

QString ImportLinkFile::excelFieldOf(const QString& link) {
    const qsizetype equals = link.indexOf(QLatin1Char('='));
    // "a=b=c" gives "b=c"; a link without "=" gives an empty field.
    return equals < 0 ? QString() : link.mid(equals + 1);
}
