#pragma once

#include "platform/db/Field.h"

#include <QString>
#include <QStringList>

// What the spreadsheet import writes into an address column for the text a cell shows.
namespace ImportCell {

enum class Action { Unchanged, Null, Write };
struct Value {
    Action action = Action::Unchanged;
    QString text; // for Write
};

// A date column takes a text that reads as a date (in the user's notation), in the stored form, and stays as it
// is for any other text, an empty one too. Any other column: an empty text is Null; a selection column (text of
// size 5) takes "X" for a yes-word (lower case) and stays as it is for any other text; a text column takes the
// text cut to its size.
Value forColumn(const Field& column, const QString& text, const QStringList& yesWords);

} // namespace ImportCell
