#pragma once

#include "platform/vb/Variant.h"

#include <QPoint>
#include <QString>
#include <QStringList>

class Connection;
class FlexGrid;
class QWidget;
class mdiMain;

// Drives the main window's address list as a user does, and reads back what the address book holds.
namespace ListDriver {
FlexGrid* grid(mdiMain* main);
// The grid column whose field (row 0) is that name, compared without regard to case; -1 when none.
int columnOf(mdiMain* main, const QString& field);
// The grid row of the page that holds the key; -1 when none.
int rowOf(mdiMain* main, qint64 key);
// A click, or a double-click, on a cell of the page: the grid's own events follow.
void clickCell(mdiMain* main, int row, int col);
void doubleClickCell(mdiMain* main, int row, int col);
// A double-click on a widget, at its centre unless a point is given.
void doubleClick(QWidget* widget, QPoint at = QPoint());

// This computer's stored column layout of the list.
void storeLayout(Connection& db, const QString& layout);
void addColumn(Connection& db, const QString& name, const QString& type);
void addAddress(Connection& db, qint64 key, const QString& name, const QString& place);
// A field of one address; Empty when the address is gone.
Variant field(Connection& db, const QString& column, qint64 key);
// The list's question before it deletes that address: "Adres verwijderen?", then under it the address's name and
// its postcode and place, as stored.
QString deleteQuestion(Connection& db, qint64 key);
// The keys of the addresses whose column holds "X", in key order.
QList<qint64> marked(Connection& db, const QString& column);
// The message boxes shown so far, as "title|prompt".
QStringList boxes();
// The filter of the list as its last load queried it: the condition after its query's WHERE (empty without one), and
// the values bound to it.
QString listCondition(mdiMain* main);
QList<Variant> listValues(mdiMain* main);
} // namespace ListDriver
