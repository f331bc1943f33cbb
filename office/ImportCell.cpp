/*
 * Turns one cell's shown text into an action on an address column. The checks run in a fixed
 * order: date type first, then an empty text, then a size of 5, then text type.
 */
#include "office/ImportCell.h"

#include "platform/db/DateText.h"
#include "platform/vb/VbText.h"

namespace ImportCell {

Value forColumn(const Field& column, const QString& text, const QStringList& yesWords) {
    // Date columns return before the empty-text check, so they never get Null here.
    if (column.type == AdoType::DBTimeStamp || column.type == AdoType::Date) {
        const QDateTime moment = Vb::CDate(text.toLower());
        return moment.isValid() ? Value{Action::Write, canonicalDateText(moment)} : Value{};
    }
    if (text.isEmpty())
        return {Action::Null, QString()};
    if (column.definedSize == 5)
        return yesWords.contains(text.toLower()) ? Value{Action::Write, QStringLiteral("X")} : Value{};
    // For example, a text column of size 3 gets "Amsterdam" as "Ams"; a size of 0 or less keeps
    // the whole text.
    if (AdoType::isText(column.type) && column.definedSize > 0)
        return {Action::Write, text.left(column.definedSize)};
    return {Action::Write, text};
}

} // namespace ImportCell
