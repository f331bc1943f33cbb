/*
 * Lists, as one fixed table, each numbered table with its key column and the columns elsewhere
 * that hold its keys.
 */
#include "core/NumberedTables.h"

const QList<NumberedTable>& NumberedTables() {
    // Built once on the first call; tblAdres, for instance, keys on AdresID, which tblPersoon
    // names in Nummer.
    static const QList<NumberedTable> tables = {
        {QStringLiteral("tblAdres"),
         QStringLiteral("AdresID"),
         {{QStringLiteral("tblPersoon"), QStringLiteral("Nummer")},
          {QStringLiteral("tblContact"), QStringLiteral("AdresID")},
          {QStringLiteral("tblBijzondereDagen"), QStringLiteral("AdresID")},
          {QStringLiteral("tblDocumentatieMap"), QStringLiteral("AdresID")}}},
        {QStringLiteral("tblPersoon"),
         QStringLiteral("PersoonID"),
         {{QStringLiteral("tblAdres"), QStringLiteral("PersoonID")}}},
        {QStringLiteral("tblContact"), QStringLiteral("ContactID"), {}},
        {QStringLiteral("tblBijzondereDagen"), QStringLiteral("BijzondereDagenID"), {}},
        {QStringLiteral("tblSelecties"), QStringLiteral("SelectieID"), {}},
        {QStringLiteral("tblEtiketFormaat"), QStringLiteral("Id"), {}},
    };
    return tables;
}
