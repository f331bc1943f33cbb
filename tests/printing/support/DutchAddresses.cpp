/*
 * Builds varied but repeatable Dutch address records and inserts them into tblAdres. make derives
 * every field of an Address from its number alone by picking from fixed lists with different
 * divisors, so the same number always gives the same record, while neighbouring numbers differ in
 * name, company flag and town. add writes records 0 to count-1 in one transaction, keyed from
 * firstKey, and rolls back on the first failed insert.
 */
#include "printing/support/DutchAddresses.h"

#include "platform/db/Connection.h"

#include <QStringList>

namespace {
const char* const kFirstNames[] = {"Jan",   "Marieke", "Pieter", "Anouk", "Kees",   "Sanne", "Willem",
                                   "Femke", "Bram",    "Lotte",  "Henk",  "Ingrid", "Ruud",  "Esther"};
const char* const kSurnames[] = {"de Vries", "Jansen",   "van den Berg", "Bakker",   "Visser",     "Smit",
                                 "Meijer",   "de Boer",  "Mulder",       "de Groot", "Bos",        "Vos",
                                 "Peters",   "Hendriks", "van Dijk",     "Dekker",   "van Leeuwen"};
const char* const kCompanies[] = {"Bakkerij Van der Meulen B.V.", "Garage De Vries",
                                  "Dijkstra Installatietechniek", "Hoveniersbedrijf 't Groene Hart",
                                  "Notariskantoor Bakker & Zn.",  "Van den Berg Advies",
                                  "Drukkerij Het Oosten",         "Kaashandel Gouda Centrum"};
const char* const kLongNames[] = {
    "Stichting Vrienden van het Historisch Museum Zuid-Holland en Omstreken",
    "Coöperatieve Vereniging Agrarisch Natuurbeheer Noordelijke Friese Wouden U.A.",
    "Vereniging van Eigenaars Appartementencomplex De Zuiderkroon te Rotterdam-Kralingen"};
const char* const kStreets[] = {
    "Dorpsstraat", "Kerkstraat",    "Molenweg",  "Stationsplein", "Industrieweg",
    "Lindelaan",   "Keizersgracht", "Polderweg", "Julianastraat", "Burgemeester van Roijensingel"};
struct Town {
    const char* postcode;
    const char* plaats;
    const char* land;
};
const Town kTowns[] = {{"3941 JK", "DOORN", "Nederland"},     {"8601 CD", "SNEEK", "Nederland"},
                       {"5611 AB", "EINDHOVEN", "Nederland"}, {"1016 EK", "AMSTERDAM", "Nederland"},
                       {"6811 GE", "ARNHEM", "Nederland"},    {"9207 AN", "DRACHTEN", "Nederland"},
                       {"3511 ED", "UTRECHT", "Nederland"},   {"2451 VL", "LEIMUIDEN", "Nederland"}};
const Town kAbroad[] = {{"2000", "ANTWERPEN", "België"},
                        {"47533", "KLEVE", "Duitsland"},
                        {"75008", "PARIS", "Frankrijk"},
                        {"SW1A 1AA", "LONDON", "Verenigd Koninkrijk"}};
const char* const kSalutations[] = {"M", "V", "F", "MV"};

// Wraps the index modulo the list's length, with N taken from the array type, so any non-negative
// number picks an entry: pick(kSalutations, 6) is index 2, "F".
template <typename T, size_t N> const T& pick(const T (&list)[N], int i) {
    return list[size_t(i) % N];
}

// The surname index i / 3 changes three times more slowly than the first name's, so pairs recur
// less often: name(0) is "Jan de Vries", and name(14) is "Jan Visser".
QString name(int i) {
    return QString::fromUtf8(pick(kFirstNames, i)) + QLatin1Char(' ') + QString::fromUtf8(pick(kSurnames, i / 3));
}
} // namespace

namespace DutchAddresses {

Address make(int number) {
    Address a;
    // Numbers 5, 16, 27 and so on get one of the long names and count as companies; apart from
    // those, every third number is a company.
    const bool longName = number % 11 == 5;
    a.bedrijf = number % 3 == 0 || longName;
    if (longName)
        a.adresnaam = QString::fromUtf8(pick(kLongNames, number));
    else if (a.bedrijf)
        a.adresnaam = QString::fromUtf8(pick(kCompanies, number / 3));
    else
        a.adresnaam = name(number);
    // Only companies get a contact person, taken from the name seven places further on. For people
    // it stays empty, which add writes as NULL.
    a.contactpersoon = a.bedrijf ? name(number + 7) : QString();
    a.geslacht = QString::fromLatin1(pick(kSalutations, number / 2));
    // House numbers run from 1 to 197.
    a.postadres = QStringLiteral("%1 %2").arg(QString::fromUtf8(pick(kStreets, number))).arg(1 + number % 197);
    // Numbers with remainder 3 after division by 7 (3, 10, 17, …) get a foreign town; number 3
    // gives kAbroad[0], Antwerpen.
    const Town& town = number % 7 == 3 ? pick(kAbroad, number / 7) : pick(kTowns, number);
    a.postcode = QString::fromUtf8(town.postcode);
    a.plaats = QString::fromUtf8(town.plaats);
    a.land = QString::fromUtf8(town.land);
    return a;
}

// When markColumn is given, it is set to the literal 'X' in every row, so only the nine field
// values are bound. Its name goes into the SQL text as it is.
bool add(Connection& db, int count, const QString& markColumn, int firstKey) {
    QString columns =
        QStringLiteral("AdresID,Adresnaam,Contactpersoon,Geslacht,Bedrijf,Postadres,Postcode,Plaats,Land");
    QString values = QStringLiteral("?,?,?,?,?,?,?,?,?");
    if (!markColumn.isEmpty()) {
        columns += QLatin1Char(',') + markColumn;
        values += QStringLiteral(",'X'");
    }
    const QString insert = QStringLiteral("INSERT INTO tblAdres(%1)VALUES(%2)").arg(columns, values);
    // All rows go in one transaction, so a failed insert rolls back the rows already written and
    // the table is left as it was.
    if (!db.beginTransaction())
        return false;
    for (int i = 0; i < count; ++i) {
        const Address a = make(i);
        // Keys run from firstKey to firstKey+count-1, but record i is always make(i), so calls
        // with different firstKey values insert the same addresses again under new keys.
        if (!db.execute(insert, {firstKey + i, a.adresnaam,
                                 a.contactpersoon.isEmpty() ? Variant::null() : Variant(a.contactpersoon), a.geslacht,
                                 a.bedrijf ? Variant(QStringLiteral("X")) : Variant::null(), a.postadres, a.postcode,
                                 a.plaats, a.land})) {
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

} // namespace DutchAddresses
