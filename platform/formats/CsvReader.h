#pragma once

#include <QByteArray>
#include <QString>

class Workbook;

// A text file of values separated by ";" or "," (whichever the header line uses), quoted as RFC 4180 quotes:
// fields in double quotes may hold separators, line breaks and doubled quotes. UTF-8 with or without its byte
// order mark; a file that is no valid UTF-8 is read as Windows-1252; a file in UTF-16 (or any text with NUL
// characters) is refused. Every value is kept as written. The file is read in pieces: what it costs is what the
// workbook keeps of it.
namespace CsvReader {
bool read(const QString& path, Workbook& into, QString& error);
void parse(const QByteArray& data, Workbook& into);
// The text of the file's bytes by the rules above.
QString decode(const QByteArray& data);
} // namespace CsvReader
