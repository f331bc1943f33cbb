#pragma once

#include <QString>

class RecordSet;

// Writes the rows of the query (or of the record set, when one is given) to "Export.csv" in the temporary folder,
// fields from iFirstColumn (0-based) on, separated by ";" under a header line of their names, and opens the file
// with the desktop's spreadsheet program. Texts stand between double quotes. A failure shows the error box.
void ExportExcel(const QString& sSQL, RecordSet* oRecordset, int iFirstColumn);
