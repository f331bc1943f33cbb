/*
 * Writes rows that hang off an address straight into its tables with bound parameters, and reads
 * the address card's grids back as they show. Actions store the date and the time of day in
 * separate columns. Persons can bring their birthday action with them, and addSome chains the
 * writers under one run of keys. Every reader first calls listsLoaded and stops the whole test
 * with qFatal when a list has not come in. Grid rows 0 and 1 are skipped, with row 1 holding the
 * column captions, and so are blank rows.
 */
#include "records/support/CardRows.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridModel.h"
#include "platform/ui/Twips.h"
#include "records/frmAdres.h"
#include "shared/LoadedList.h"

#include "shared/CardParts.h"
#include <QDateTime>
#include <QFontMetrics>

using CardParts::part;

namespace {
QDateTime moment(const QString& text) {
    // Text in another form, such as one with seconds, gives an invalid QDateTime.
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm"));
}

// The rows between the blank rows above and below the data.
bool isDataRow(const FlexGrid* g, int row) {
    // Column 0 holds the row's key, so a blank there marks a padding row.
    return !g->textMatrix(row, 0).trimmed().isEmpty();
}
} // namespace

namespace CardRows {

bool addContact(Connection& db, qint64 key, qint64 adresId, const QString& datum, const QString& contact) {
    return db.execute(QStringLiteral("INSERT INTO tblContact(ContactID,AdresID,Datum,Contact)VALUES(?,?,?,?)"),
                      {key, adresId, datum, contact});
}

// Each moment is split into its date at midnight and its time of day on 1899-12-30, the date a
// time-only value carries. "2025-01-14 09:30" becomes DatumAgendapunt 2025-01-14 00:00 and
// Starttijd 1899-12-30 09:30. Jaar 2025, Dag 14 and MaandNummer 1 all come from the start, and an
// empty entryId is stored as Null.
bool addAction(Connection& db, qint64 key, qint64 adresId, const QString& start, const QString& end,
               const QString& omschrijving, const QString& entryId) {
    const QDateTime from = moment(start);
    const QDateTime to = moment(end);
    const QDate timeDay(1899, 12, 30);
    return db.execute(
        QStringLiteral("INSERT INTO tblBijzondereDagen(BijzondereDagenID,AdresID,DatumAgendapunt,Starttijd,Einddatum,"
                       "Eindtijd,Omschrijving,EntryID,Jaar,Dag,MaandNummer)VALUES(?,?,?,?,?,?,?,?,?,?,?)"),
        {key, adresId, QDateTime(from.date(), QTime(0, 0)), QDateTime(timeDay, from.time()),
         QDateTime(to.date(), QTime(0, 0)), QDateTime(timeDay, to.time()), omschrijving,
         entryId.isEmpty() ? Variant::null() : Variant(entryId), from.date().year(), from.date().day(),
         from.date().month()});
}

bool addPerson(Connection& db, qint64 key, qint64 adresId, const QString& adresnaam, const QString& geslacht,
               const QString& geboortedatum, const QString& entryId) {
    // Voornaam is the first word and Achternaam the last. "Henk van der Meulen" gives Henk and
    // Meulen, and a one-word name fills both with that word.
    const QStringList parts = adresnaam.split(QLatin1Char(' '));
    const bool person = db.execute(
        QStringLiteral("INSERT INTO tblPersoon(PersoonID,Nummer,Adresnaam,Voornaam,Achternaam,Geslacht,Geboortedatum,"
                       "GeboortedatumEntryID)VALUES(?,?,?,?,?,?,?,?)"),
        {key, adresId, adresnaam, parts.first(), parts.last(), geslacht,
         geboortedatum.isEmpty() ? Variant::null() : Variant(QDate::fromString(geboortedatum, Qt::ISODate)),
         entryId.isEmpty() ? Variant::null() : Variant(entryId)});
    if (!person || geboortedatum.isEmpty())
        return person;
    // The birthday action is written only when the person was stored and has a birth date. Its key
    // is the person's plus 500000, it starts and ends at midnight on the birth date, and it shares
    // the person's entryId.
    return addAction(db, key + 500000, adresId, geboortedatum + QStringLiteral(" 00:00"),
                     geboortedatum + QStringLiteral(" 00:00"), adresnaam + QStringLiteral(" jarig."), entryId);
}

qint64 addFolder(Connection& db, qint64 adresId, const QString& onderwerp) {
    if (!db.execute("INSERT INTO tblDocumentatieMap(Onderwerp,AdresID)VALUES(?,?)", {onderwerp, adresId}))
        return 0;
    // The new key is read back as the highest DocumentatiemapID, which holds only while no other
    // folder is written in between.
    return db.scalar("SELECT max(DocumentatiemapID) FROM tblDocumentatieMap").toLong();
}

bool addDocument(Connection& db, qint64 folder, const QString& naam, int nummer, const QString& datum) {
    return db.execute("INSERT INTO tblDocumenten(DocumentatiemapID,Documentnaam,Documentnummer,Documentdatum)"
                      "VALUES(?,?,?,?)",
                      {folder, naam, qint64(nummer), datum + " 00:00:00"});
}

// Uses 13 keys from first on: persons first to first+3, contacts first+4 to first+8, actions
// first+9 to first+12. None of the persons has a birth date, so no birthday actions are added.
// Because of the &&, nothing more is written after the first failure.
bool addSome(Connection& db, qint64 adresId, qint64 first) {
    const char* const persons[][2] = {
        {"Henk van der Meulen", "H"}, {"Marieke de Boer", "V"}, {"Sanne Bakker", "V"}, {"Ahmed el Amrani", "H"}};
    const char* const contacts[][2] = {{"2024-11-05 10:12:00", "Offerte kerstpakketten besproken, volgt per post."},
                                       {"2024-10-21 14:40:00", "Telefonisch: levering vrijdag een uur later."},
                                       {"2024-09-30 09:05:00", "Bezoek aan de bakkerij, nieuwe oven gezien."},
                                       {"2024-09-12 16:30:00", "Email: factuur 2024-118 nagestuurd"},
                                       {"2024-08-02 11:00:00", "Contract verlengd tot 31-12-2025."}};
    const char* const actions[][3] = {{"2025-01-14 09:30", "2025-01-14 10:30", "Jaargesprek levering kantine"},
                                      {"2024-12-09 13:00", "2024-12-09 13:45", "Kerstpakketten ophalen"},
                                      {"2024-11-18 08:00", "2024-11-18 08:30", "Proefbestelling croissants"},
                                      {"2024-10-01 15:00", "2024-10-01 16:00", "Hygiënecontrole bespreken"}};
    bool ok = true;
    qint64 key = first;
    for (const auto& p : persons)
        ok = ok && addPerson(db, key++, adresId, QString::fromUtf8(p[0]), QLatin1String(p[1]));
    for (const auto& c : contacts)
        ok = ok && addContact(db, key++, adresId, QLatin1String(c[0]), QString::fromUtf8(c[1]));
    for (const auto& a : actions)
        ok = ok && addAction(db, key++, adresId, QLatin1String(a[0]), QLatin1String(a[1]), QString::fromUtf8(a[2]));
    return ok;
}

List listOf(frmAdres* card, const QString& tab) {
    // The card's lists as they show once they have come in.
    if (!listsLoaded())
        qFatal("A list of the card did not come in");
    if (tab == QLatin1String("Acties"))
        return {"Acties",
                part<ZirbFlexPager>(card, "ActieZirbFlexPager"),
                part<ZirbButton>(card, "cmdNewActie"),
                part<ZirbButton>(card, "cmdOpenActie"),
                part<ZirbButton>(card, "cmdDeleteActie"),
                "tblBijzondereDagen",
                "BijzondereDagenID",
                "AdresID",
                "frmActie"};
    if (tab == QLatin1String("Contacten"))
        return {"Contacten",
                part<ZirbFlexPager>(card, "ContactZirbFlexPager"),
                part<ZirbButton>(card, "cmdNewContact"),
                part<ZirbButton>(card, "cmdOpen_Contact"),
                part<ZirbButton>(card, "cmdDeleteContact"),
                "tblContact",
                "ContactID",
                "AdresID",
                "frmContact"};
    // Any tab other than "Acties" or "Contacten" gives this list. Its rows point at their address
    // through Nummer, not AdresID.
    return {"Contactpersonen",
            part<ZirbFlexPager>(card, "ContactpersoonZirbFlexPager"),
            part<ZirbButton>(card, "cmdNewContactpersoon"),
            part<ZirbButton>(card, "cmdOpenContactpersoon"),
            part<ZirbButton>(card, "cmdDeleteContactpersoon"),
            "tblPersoon",
            "PersoonID",
            "Nummer",
            "frmContactpersoon"};
}

QList<qint64> keys(const ZirbFlexPager* list) {
    if (!listsLoaded())
        qFatal("A list of the card did not come in");
    QList<qint64> out;
    const FlexGrid* g = list->grid();
    for (int r = 2; r < g->rows(); ++r)
        if (isDataRow(g, r))
            out << g->textMatrix(r, 0).trimmed().toLongLong();
    return out;
}

QStringList columnTexts(const ZirbFlexPager* list, const QString& field) {
    if (!listsLoaded())
        qFatal("A list of the card did not come in");
    QStringList out;
    const FlexGrid* g = list->grid();
    // Every column with that caption in row 1 adds its texts, one column after the other. When no
    // caption matches, the result is empty, and firstRowText gives "(none)".
    for (int c = 0; c < g->cols(); ++c) {
        if (g->textMatrix(1, c) != field)
            continue;
        for (int r = 2; r < g->rows(); ++r)
            if (isDataRow(g, r))
                out << g->textMatrix(r, c);
    }
    return out;
}

QString firstRowText(const ZirbFlexPager* list, const QString& field) {
    return columnTexts(list, field).value(0, QStringLiteral("(none)"));
}

QString unreadable(const FlexGrid& grid) {
    // A cell draws its text a few pixels in from both edges.
    constexpr int kCellMargins = 8;
    const FlexGridModel* model = grid.gridModel();
    const int last = grid.cols() - 1;
    int used = 0;
    // The last column's texts are not measured; only its width is checked below. Hidden columns
    // and rows, those of width or height 0, are skipped.
    for (int c = 0; c < last; ++c) {
        if (grid.colWidth(c) == 0)
            continue;
        for (int r = 0; r < grid.rows(); ++r) {
            if (grid.rowHeight(r) == 0)
                continue;
            const QString text = model->displayText(r, c);
            // A cell without a font of its own is drawn in the grid's.
            const QVariant own = model->data(model->index(r - grid.fixedRows(), c), Qt::FontRole);
            const QFont font = r < grid.fixedRows() ? model->cellFont(r, c, grid.fontFixed())
                               : own.isValid()      ? own.value<QFont>()
                                                    : grid.font();
            if (QFontMetrics(font).horizontalAdvance(text) + kCellMargins > grid.columnWidth(c))
                return QStringLiteral("column %1 cuts \"%2\"").arg(model->displayText(1, c), text);
        }
        used += grid.colWidth(c);
    }
    const int client = grid.clientWidthTwips();
    const int rest = grid.colWidth(last);
    // colWidth is summed in twips against the client width. A one-pixel tolerance absorbs
    // rounding. With a client width of 8000 and 6500 used, a last column of 1500 reaches the edge
    // but is under 2000, a quarter, so the result is "the last column has 1500 twips of 8000".
    if (used + rest > client)
        return QStringLiteral("the columns take %1 twips of %2: the list scrolls sideways")
            .arg(used + rest)
            .arg(client);
    if (used + rest < client - pixelsToTwipsX(1))
        return QStringLiteral("the last column ends %1 twips before the edge").arg(client - used - rest);
    if (rest < client / 4 - pixelsToTwipsX(1))
        return QStringLiteral("the last column has %1 twips of %2").arg(rest).arg(client);
    return QString();
}

int count(Connection& db, const QString& table, const QString& condition, const QList<Variant>& params) {
    // The table and the condition are pasted into the SQL text, and only params are bound.
    return int(
        db.scalar(QStringLiteral("SELECT Count(*) FROM ") + table + QStringLiteral(" WHERE ") + condition, params)
            .toLong());
}

} // namespace CardRows
