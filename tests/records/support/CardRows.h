#pragma once

#include "platform/vb/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>

class Connection;
class FlexGrid;
class ZirbButton;
class ZirbFlexPager;
class frmAdres;

// Rows that hang off an address, written as the program writes them, and the address card's lists read back.
namespace CardRows {
// A contact-log entry at that moment ("yyyy-mm-dd hh:mm:ss").
bool addContact(Connection& db, qint64 key, qint64 adresId, const QString& datum, const QString& contact);
// An action from start to end ("yyyy-mm-dd hh:mm"); entryId empty for none.
bool addAction(Connection& db, qint64 key, qint64 adresId, const QString& start, const QString& end,
               const QString& omschrijving, const QString& entryId = QString());
// A contact person; a birth date ("yyyy-mm-dd") also gets the yearly birthday action under the address, linked by
// entryId.
bool addPerson(Connection& db, qint64 key, qint64 adresId, const QString& adresnaam, const QString& geslacht,
               const QString& geboortedatum = QString(), const QString& entryId = QString());
// A few of each for an address, with Dutch texts; keys from first on.
bool addSome(Connection& db, qint64 adresId, qint64 first);
// A documents folder of an address; its key, or 0 when it was not written.
qint64 addFolder(Connection& db, qint64 adresId, const QString& onderwerp);
// A document in a folder, dated "yyyy-mm-dd".
bool addDocument(Connection& db, qint64 folder, const QString& naam, int nummer, const QString& datum = "2025-01-15");

// One of the card's three lists with its tab, its buttons, the table of its rows with their key and the field that
// holds their address, and the card that edits its rows.
struct List {
    const char* tab;
    ZirbFlexPager* grid;
    ZirbButton* newButton;
    ZirbButton* openButton;
    ZirbButton* deleteButton;
    const char* table;
    const char* key;
    const char* addressField;
    const char* child;
};
// The list of the card's tab of that key: "Acties", "Contacten" or "Contactpersonen".
List listOf(frmAdres* card, const QString& tab);

// The keys of the list's rows as it shows them, from the top.
QList<qint64> keys(const ZirbFlexPager* list);
// The shown text of a cell of the list's first row, by the column's caption.
QString firstRowText(const ZirbFlexPager* list, const QString& field);
// The shown texts of a column of the list, by the column's caption, from the top.
QStringList columnTexts(const ZirbFlexPager* list, const QString& field);
// Why a list does not read as a user needs it, or empty when it does: every text in sight (captions included) fits
// its column in the font it is drawn in, except in the last column, which reaches exactly to the list's right edge
// and has at least a quarter of its width; so nothing lies beyond that edge to scroll to.
QString unreadable(const FlexGrid& grid);
// Rows of a table that match a condition.
int count(Connection& db, const QString& table, const QString& condition, const QList<Variant>& params = {});
} // namespace CardRows
