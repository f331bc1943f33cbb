#pragma once

#include "platform/vb/Variant.h"

#include <QList>
#include <QString>
#include <functional>

class RecordSet;

// The spreadsheet export: the rows of a query as a ";" separated file in the temporary folder, opened in the
// desktop's spreadsheet program.

// Writes the query's fields from position iFirstColumn (from 0) on, under a header line of their names, to a new
// Export.<n>.csv in the temporary folder, and hands the file to the spreadsheet program. The rows stream from a
// read-only connection of their own on a worker, while the windows paint and the main window's progress bar moves
// but no input is taken. Given a record set, its rows are written instead, in its filter and sort order, and it
// stays where it stands. A failure shows its box; without a spreadsheet program the file stays written.
void ExportExcel(const QString& sSQL, RecordSet* oRecordset, int iFirstColumn);
// The same; fileClosed is called on the worker right after the file is closed, before the hand-off.
void ExportExcel(const QString& sSQL, RecordSet* oRecordset, int iFirstColumn,
                 const std::function<void(const QString& path)>& fileClosed);
// The same for a query with "?" placeholders, bound to these values in their order.
void ExportExcel(const QString& sSQL, const QList<Variant>& values, int iFirstColumn);

// The folder of the desktop's spreadsheet program (its program for text/csv), ending in "/"; empty when there is
// none.
QString GetExcelPath();
