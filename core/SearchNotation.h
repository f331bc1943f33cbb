#pragma once

#include <QString>

// A search typed in the notation the lists show their values in finds the rows that show that text. The lists write
// dates day-month-year ("31-12-2026", a time column "hh:mm") and numbers with a decimal comma and no thousands point
// ("1234,56"); a text column shows its text.
namespace SearchNotation {
// What a search looks for in a column of that ADO type: a number typed in the program's notation, with or without
// thousands points ("1.234,56"), as the lists write it ("1234,56"); any other text as typed, a date-like text in a
// text column too.
QString searchedText(int adoType, const QString& typed);
// The column as a LIKE condition on the list's values tests it: a date column written as the list writes it
// (`fieldName` decides between a date and a time of day, as for the grid's cells), any other column as it is.
QString shownColumn(int adoType, const QString& fieldName, const QString& column);
} // namespace SearchNotation
