/*
 * Fills tblAdres with generated Dutch addresses drawn from fixed word tables by a seeded
 * generator, so the same seed and count always give the same rows. Each row takes its names,
 * place, postcode, phones and mail in a fixed order of random calls, all inside one transaction.
 * Changing that order, or any table, changes every row after it.
 */
#include "mainwindow/support/DutchAddresses.h"

#include "platform/db/Connection.h"

#include <QRandomGenerator>
#include <QString>

namespace {
const char* const kFirst[] = {"Jan",     "Anna", "Pieter", "Sanne", "Kees",  "Fleur",  "Willem",
                              "Lotte",   "Bram", "Eva",    "Joost", "Femke", "Daan",   "Noor",
                              "Hendrik", "Iris", "Sem",    "Lieke", "Thijs", "Marloes"};
const char* const kLast[] = {
    "de Vries", "Jansen",      "van den Berg", "Bakker", "Visser",         "Smit",     "Meijer",  "de Boer", "Mulder",
    "de Groot", "Bos",         "Vos",          "Peters", "Hendriks",       "van Dijk", "Dekker",  "Brouwer", "de Wit",
    "Dijkstra", "van Leeuwen", "Kok",          "Jacobs", "van der Linden", "Willems",  "van Beek"};
const char* const kTrade[] = {
    "Bakkerij",      "Garage",   "Hoveniersbedrijf", "Installatiebedrijf", "Schildersbedrijf", "Administratiekantoor",
    "Fietsenwinkel", "Kapsalon", "Drukkerij",        "Tandartspraktijk",   "Advocatenkantoor", "Bouwbedrijf"};
const char* const kStreets[] = {"Kerkstraat",    "Dorpsstraat",  "Schoolstraat", "Molenweg",         "Stationsweg",
                                "Julianastraat", "Beatrixlaan",  "Nieuwstraat",  "Kastanjelaan",     "Prinsengracht",
                                "Marktplein",    "Industrieweg", "Eikenlaan",    "Wilhelminastraat", "Havenkade"};
// A town with the first four digits of its postcode range and its phone area code; both feed the
// generated postcode and landline numbers.
struct Place {
    const char* name;
    int postcode;
    const char* area;
};
const Place kPlaces[] = {{"Amsterdam", 1011, "020"},        {"Utrecht", 3511, "030"},
                         {"Zwolle", 8011, "038"},           {"Groningen", 9711, "050"},
                         {"Haarlem", 2011, "023"},          {"Leeuwarden", 8911, "058"},
                         {"Nijmegen", 6511, "024"},         {"Delft", 2611, "015"},
                         {"Apeldoorn", 7311, "055"},        {"Enschede", 7511, "053"},
                         {"'s-Hertogenbosch", 5211, "073"}, {"Houten", 3991, "030"},
                         {"Maastricht", 6211, "043"},       {"Den Haag", 2511, "070"},
                         {"Eindhoven", 5611, "040"}};

// An empty text is stored as Null.
Variant textOrNull(const QString& text) {
    return text.isEmpty() ? Variant::null() : Variant(text);
}

// Turns a name into the local part of an e-mail address: lower case, apostrophes dropped, spaces
// as dots, so "van Dijk" becomes "van.dijk".
QString mailName(QString text) {
    text = text.toLower();
    text.remove(QLatin1Char('\''));
    text.replace(QLatin1Char(' '), QLatin1Char('.'));
    return text;
}
} // namespace

void addDutchAddresses(Connection& db, int count, qint64 firstKey, quint32 seed) {
    QRandomGenerator random(seed);
    // pick takes the array by reference so std::size sees its true length; each call advances the
    // shared generator once.
    const auto pick = [&](const auto& list) { return QString::fromUtf8(list[random.bounded(int(std::size(list)))]); };
    Statement insert =
        db.prepareNative(QStringLiteral("INSERT INTO tblAdres(AdresID,Adresnaam,Voornaam,Achternaam,Postadres,"
                                        "Postcode,Plaats,Land,Telefoon1,Telefoon2,GSM,Email) "
                                        "VALUES(?,?,?,?,?,?,?,?,?,?,?,?)"));
    db.beginTransaction();
    for (int i = 0; i < count; ++i) {
        const QString first = pick(kFirst);
        const QString last = pick(kLast);
        const Place& place = kPlaces[random.bounded(int(std::size(kPlaces)))];
        // About one row in three is a company, as bounded(3) returns 0 out of 0..2.
        const bool company = random.bounded(3) == 0;
        // Companies get a trade plus a surname, as "Garage Bos"; persons get "Jansen, Anna".
        const QString name = company ? pick(kTrade) + QLatin1Char(' ') + last : last + QStringLiteral(", ") + first;
        // For Amsterdam, 1011 plus bounded(80) gives 1011..1090, followed by two capital letters,
        // as "1047 KR".
        const QString postcode = QStringLiteral("%1 %2%3")
                                     .arg(place.postcode + random.bounded(80))
                                     .arg(QChar('A' + random.bounded(26)))
                                     .arg(QChar('A' + random.bounded(26)));
        // Landline in 8 of 10 rows: the area code and a number 1000000..9999998, as "030-4567890".
        const QString phone = random.bounded(10) < 8
                                  ? QStringLiteral("%1-%2").arg(place.area).arg(1000000 + random.bounded(8999999))
                                  : QString();
        const QString second = random.bounded(10) < 2
                                   ? QStringLiteral("%1-%2").arg(place.area).arg(1000000 + random.bounded(8999999))
                                   : QString();
        // Mobile in 4 of 10 rows, eight digits 10000000..99999998 after "06-".
        const QString mobile =
            random.bounded(10) < 4 ? QStringLiteral("06-%1").arg(10000000 + random.bounded(89999999)) : QString();
        // Mail in 6 of 10 rows; a company's address uses only its surname.
        const QString mail = random.bounded(10) < 6 ? mailName(company ? last : first + QLatin1Char(' ') + last) +
                                                          QStringLiteral("@voorbeeld.nl")
                                                    : QString();
        const QString street = pick(kStreets) + QLatin1Char(' ') + QString::number(1 + random.bounded(180));
        // Companies store no first name, and the empty strings for missing phones or mail become
        // Null through textOrNull.
        insert.run({Variant(firstKey + i), textOrNull(name), textOrNull(company ? QString() : first), textOrNull(last),
                    textOrNull(street), textOrNull(postcode), textOrNull(QString::fromUtf8(place.name)),
                    textOrNull(QStringLiteral("Nederland")), textOrNull(phone), textOrNull(second), textOrNull(mobile),
                    textOrNull(mail)});
    }
    db.commit();
}
