#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Field.h"

#include <QByteArray>
#include <QList>

// How the spreadsheet export file writes its values, straight from SQLite's UTF-8 bytes: texts between double
// quotes as CsvWriter writes them, every other kind bare as VB's CStr gives it.
class ExportCells {
public:
    // The form a column is written in, from its type.
    enum class Kind : quint8 { Text, Boolean, Integer, Number, Date, Other };
    static Kind kindOf(const Field& field);

    // decimalPoint: the user's decimal separator, read once for the whole file.
    explicit ExportCells(QByteArray decimalPoint);

    // The field names from position `first` on, joined by ";" (quoted where a name needs it), and CR LF.
    static void appendHeader(QByteArray& out, const QList<Field>& fields, int first);
    // The statement's current row from column `first` on, joined by ";", and CR LF.
    void appendRow(QByteArray& out, const Statement& statement, const QList<Field>& fields, const QList<Kind>& kinds,
                   int first) const;
    // One value of a record set's row in the same forms.
    void appendValue(QByteArray& out, const Variant& value, Kind kind) const;

    // A text between quotes (CsvWriter::appendText); rich text as its plain text, with its line breaks.
    static void appendText(QByteArray& out, const char* utf8, qsizetype size);

private:
    void appendColumn(QByteArray& out, const Statement& statement, int column, const Field& field, Kind kind) const;
    void appendDouble(QByteArray& out, double value) const;
    // A stored date "YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DD" in its general form; false for any other text.
    static bool appendStoredDate(QByteArray& out, const char* text, qsizetype size);

    QByteArray m_decimalPoint;
};
