#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

class clsNavigation;
class QTreeWidgetItem;
class ZirbFlexPager;

// How a delete question names what goes: as stored, or as the list shows it, one short line each.
namespace StoredNames {
struct Field {
    Field(QString name, bool timeOfDay = false) : name(std::move(name)), timeOfDay(timeOfDay) {}
    QString name;
    bool timeOfDay; // shown as a time box shows it
};
// The fields of the navigator's current row as the card shows them, on one line (two blanks between them); a longer
// text gives its first line, cut. Empty for a new row or a field the row does not have.
QString line(const clsNavigation* nav, const QList<Field>& fields);
// The row the grid's highlight stands on, as its visible columns show it.
QString shownRow(const ZirbFlexPager* grid);
// The item as its columns show it.
QString shownItem(const QTreeWidgetItem* item);
} // namespace StoredNames
