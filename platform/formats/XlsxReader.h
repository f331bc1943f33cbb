#pragma once

#include <QString>

class Workbook;

// A workbook of the Office Open XML kind (".xlsx"): the sheet that is active when it opens, each cell as the text
// it shows: shared and inline texts, numbers under their number formats (built-in and custom), dates of the 1900
// and the 1904 count, Booleans as "WAAR" and "ONWAAR".
namespace XlsxReader {
bool read(const QString& path, Workbook& into, QString& error);
} // namespace XlsxReader
