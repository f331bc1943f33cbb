#pragma once

#include <QString>

class Workbook;

// A workbook of the older binary kind (".xls"), read through FreeXL: the first sheet, values only, since FreeXL
// reads no number formats. Numbers show as General shows them; dates and times as a Dutch spreadsheet's
// default formats show them.
namespace XlsReader {
bool read(const QString& path, Workbook& into, QString& error);
} // namespace XlsReader
