/*
 * Turns a field value into the text a grid cell shows, choosing by the field's ADO type and
 * defined size; fill writes that text and, for mark columns, sets the check-mark font and bold so
 * FlexGridModel draws it as a check mark.
 */
#include "platform/ui/GridCellRule.h"

#include "platform/db/Field.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridModel.h"
#include "platform/vb/ProgramText.h"
#include "platform/vb/Variant.h"

namespace {

// Null or empty values give an empty cell, values that are no valid moment keep their own text,
// and the "tijd" test ignores case.
QString dateText(const Field& field, const Variant& value) {
    if (value.isNull() || value.isEmpty())
        return QString();
    const QDateTime moment = value.toDateTime();
    if (!moment.isValid())
        return value.toString();
    if (field.name.toLower().contains(QLatin1String("tijd")))
        return moment.toString(QStringLiteral("HH:mm"));
    return ProgramText::fromDate(moment.date());
}

} // namespace

bool GridCellRule::isCheckMarkColumn(int adoType, int definedSize) {
    return AdoType::isText(adoType) && definedSize == 5;
}

QString GridCellRule::cellText(const Field& field, const Variant& value, Marks marks) {
    switch (field.type) {
    case AdoType::Date:
    case AdoType::DBTimeStamp:
        return dateText(field, value);
    case AdoType::Boolean:
        return !value.isNull() && !value.isEmpty() && value.toBool() ? QStringLiteral("X") : QString();
    default:
        break;
    }
    if (!AdoType::isText(field.type))
        return value.isNumber() ? ProgramText::fromNumber(value.toDouble()) : value.toString();
    const QString text = value.toString();
    // With CheckMark, "x" or "X" becomes "P"; other texts stay.
    if (field.definedSize == 5) {
        if (marks == Marks::CheckMark && text.toUpper() == QLatin1String("X"))
            return QStringLiteral("P");
        return text;
    }
    // Example: "abc\r\ndef" has its line feed at 4, so left(3) gives "abc" and the cell shows
    // "abc...".
    const qsizetype lineFeed = text.indexOf(QLatin1Char('\n'));
    if (lineFeed < 0)
        return text;
    // The first line without its carriage return, as typed with CR LF.
    return text.left(qMax<qsizetype>(0, lineFeed - 1)) + QStringLiteral("...");
}

void GridCellRule::fill(FlexGrid& grid, int row, int col, const Field& field, const Variant& value, Marks marks) {
    grid.setTextMatrix(row, col, cellText(field, value, marks));
    if (isCheckMarkColumn(field.type, field.definedSize)) {
        grid.gridModel()->setFontName(row, col, FlexGridModel::checkMarkFontName());
        grid.gridModel()->setBold(row, col, true);
    }
}
