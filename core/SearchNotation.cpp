/*
 * Rewrites a typed search and a date column into the notation the lists show, so a LIKE condition
 * compares like with like.
 */
#include "core/SearchNotation.h"

#include "platform/db/Field.h"
#include "platform/vb/ProgramText.h"

namespace SearchNotation {

QString searchedText(int adoType, const QString& typed) {
    if (!AdoType::isNumber(adoType))
        return typed;
    const std::optional<double> number = ProgramText::toNumber(typed);
    return number ? ProgramText::fromNumber(*number) : typed;
}

QString shownColumn(int adoType, const QString& fieldName, const QString& column) {
    if (adoType != AdoType::Date && adoType != AdoType::DBTimeStamp)
        return column;
    // A date field whose name contains "tijd" in any case is shown as a time of day.
    const bool timeOfDay = fieldName.toLower().contains(QLatin1String("tijd"));
    return QStringLiteral("Format(") + column +
           (timeOfDay ? QStringLiteral(",'hh:mm')") : QStringLiteral(",'dd-mm-yyyy')"));
}

} // namespace SearchNotation
