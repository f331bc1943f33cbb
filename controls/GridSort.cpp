/*
 * Writes a sort as "<column> ASC" or "<column> DESC" and reads it back, taking the last word as
 * the direction in any letter case.
 */
#include "controls/GridSort.h"

QString GridSort::text() const {
    if (isEmpty())
        return QString();
    return column + (ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
}

GridSort GridSort::fromText(const QString& text) {
    const QString trimmed = text.trimmed();
    const qsizetype space = trimmed.lastIndexOf(QLatin1Char(' '));
    const QString direction = trimmed.mid(space + 1);
    // For "Adres naam desc" the last space is at 10, which gives column "Adres naam", descending.
    if (space > 0 && direction.compare(QLatin1String("ASC"), Qt::CaseInsensitive) == 0)
        return {trimmed.left(space).trimmed(), true};
    if (space > 0 && direction.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0)
        return {trimmed.left(space).trimmed(), false};
    return {trimmed, true};
}
