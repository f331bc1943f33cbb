/*
 * Builds the one-line names a delete question shows, from a navigator's current row, a grid's
 * highlighted row or a tree item. Each function gathers its parts and hands them to joined, which
 * trims them, drops the blank ones and makes one line of the rest.
 */
#include "records/StoredNames.h"

#include "controls/ZirbFlexPager.h"
#include "framework/FieldText.h"
#include "framework/clsNavigation.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/FlexGrid.h"

#include <QTreeWidgetItem>

namespace {
constexpr int kLongest = 80;

// Keeps the first line, with carriage returns removed, and marks a cut with "…" when that line is
// over 80 characters or when more text follows it: "Bel\nterug" gives "Bel", 3 characters against
// 9, so "Bel…".
QString shortLine(const QString& text) {
    QString first = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    first.remove(QLatin1Char('\r'));
    if (first.size() > kLongest || first.size() < text.trimmed().size())
        return first.left(kLongest).trimmed() + QStringLiteral("…");
    return first;
}

QString joined(const QStringList& parts) {
    QStringList shown;
    for (const QString& part : parts)
        if (!part.trimmed().isEmpty())
            shown << part.trimmed();
    return shortLine(shown.join(QStringLiteral("  ")));
}
} // namespace

namespace StoredNames {

QString line(const clsNavigation* nav, const QList<Field>& fields) {
    const RecordSet* row = nav ? nav->records() : nullptr;
    // Empty when there is no row to read: no navigator or records, a new row, or a position before
    // the first or after the last row.
    if (!row || nav->isNewRecord() || row->bof() || row->eof())
        return {};
    QStringList parts;
    for (const Field& field : fields)
        if (const int index = row->fieldIndex(field.name); index >= 0)
            parts << FieldText::shown(row->fields().at(index), row->value(index), field.timeOfDay);
    return joined(parts);
}

QString shownRow(const ZirbFlexPager* grid) {
    const FlexGrid* g = grid ? grid->grid() : nullptr;
    if (!g || g->rows() == 0)
        return {};
    QStringList parts;
    // Column 0 holds the hidden key.
    for (int col = 1; col < g->cols(); ++col)
        if (g->colWidth(col) > 0)
            parts << g->textMatrix(g->row(), col);
    return joined(parts);
}

QString shownItem(const QTreeWidgetItem* item) {
    if (!item)
        return {};
    QStringList parts;
    for (int col = 0; col < item->columnCount(); ++col)
        parts << item->text(col);
    return joined(parts);
}

} // namespace StoredNames
