#include "core/SchemaIndexes.h"

#include "platform/db/Connection.h"

namespace {
// SQLite's own statements: the index names are the ones the template script uses.
constexpr const char* kIndexes[] = {
    // The reminder poll counts the flagged actions that are due; this index answers it without reading rows.
    "CREATE INDEX IF NOT EXISTS HerinneringIndex ON tblBijzondereDagen (Herinneren, Herinnerdatum, BijzondereDagenID)",
    // A record card reads the related rows of one address, and the card's lists do the same.
    "CREATE INDEX IF NOT EXISTS PersoonNummerIndex ON tblPersoon (Nummer)",
    "CREATE INDEX IF NOT EXISTS ContactAdresIndex ON tblContact (AdresID)",
    "CREATE INDEX IF NOT EXISTS ActieAdresIndex ON tblBijzondereDagen (AdresID)",
    // An action is read by its key: the reminder window's current reminder, the action card, a dismissed reminder.
    "CREATE INDEX IF NOT EXISTS ActieIDIndex ON tblBijzondereDagen (BijzondereDagenID)",
    // The action list reads the actions that start on the day picked.
    "CREATE INDEX IF NOT EXISTS ActieDatumIndex ON tblBijzondereDagen (DatumAgendapunt)",
    // The card's document folders of one address, and the documents of one folder.
    "CREATE INDEX IF NOT EXISTS DocumentatieMapAdresIndex ON tblDocumentatieMap (AdresID)",
    "CREATE INDEX IF NOT EXISTS DocumentMapIndex ON tblDocumenten (DocumentatiemapID)",
    // The contacts import finds addresses and contact persons by e-mail address, one lookup per contact, and a contact
    // without one by its name.
    "CREATE INDEX IF NOT EXISTS EmailIndex ON tblAdres (Email)",
    "CREATE INDEX IF NOT EXISTS PersoonEmailIndex ON tblPersoon (Email)",
    "CREATE INDEX IF NOT EXISTS AdresnaamIndex ON tblAdres (Adresnaam)",
    // The spreadsheet import finds the address of each row by its internal number, the lowest key first.
    "CREATE INDEX IF NOT EXISTS InternNummerIndex ON tblAdres (InternNummer, AdresID)",
};
} // namespace

void AddMissingIndexes(Connection& db) {
    for (const char* statement : kIndexes)
        db.executeNative(QString::fromLatin1(statement));
}
