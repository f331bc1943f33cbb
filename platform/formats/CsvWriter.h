#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Writing the text files of values that the spreadsheet programs (and CsvReader) read: values separated by ";",
// every line ending in CR LF, UTF-8 without byte order mark. A value between double quotes has its double quotes
// doubled: the one quoting rule of every such file the program writes.
namespace CsvWriter {
constexpr char Separator = ';';

// A text between double quotes. CR LF becomes LF, a line break within the cell, unless keepLineBreaks; a text that
// a spreadsheet would read as a formula ("=1+1", "@SUM(1)", "+1+1") begins with an apostrophe, so that it stays
// text.
void appendText(QByteArray& out, const char* utf8, qsizetype size, bool keepLineBreaks = false);
// A name written bare, or as a text when it holds the separator, a double quote or a line break.
void appendName(QByteArray& out, const QString& name);
// The names joined by the separator, and CR LF.
QByteArray nameLine(const QStringList& names);
inline void endLine(QByteArray& out) {
    out.append("\r\n", 2);
}
} // namespace CsvWriter
