/*
 * Picks the single postal address a contact import row keeps and brings its country into the form
 * the address book stores. Each address is a fixed block of three list columns plus a country
 * column. settle() pads the row, chooses the block to read by whether the company column is
 * filled, and fills it from the first other block that holds anything. bookCountry() empties the
 * country when it matches the home country, either as text or through a QLocale territory table
 * built once from every known locale.
 */
#include "office/ContactAddress.h"

#include "framework/FormTranslation.h"

#include <QHash>
#include <QLocale>

namespace {
// The first list column (from 0) of each address: street, postcode and place follow one another; its country stands
// among the last columns.
struct Block {
    int first;
    int country;
};
constexpr Block kHomeAddress{7, 20};
constexpr Block kWorkAddress{10, 21};
constexpr Block kOtherAddress{13, 22};
constexpr int kCompanyName = 0;
constexpr int kColumns = 23;

// Any of street, postcode or place with non-blank text counts as an address; a country alone does
// not.
bool holdsAddress(const QStringList& row, const Block& block) {
    for (int i = block.first; i < block.first + 3; ++i)
        if (!row.value(i).trimmed().isEmpty())
            return true;
    return false;
}

// Case folding plus dropping a leading "the " lets "The Netherlands" and "netherlands" match.
QString folded(const QString& name) {
    QString text = name.trimmed().toCaseFolded();
    if (text.startsWith(QLatin1String("the ")))
        text = text.mid(4);
    return text;
}

// Every name a country goes by in the locales the system knows: its own names in its languages ("Nederland",
// "België", "Belgique"), its English name and its two-letter code.
QLocale::Territory territoryOf(const QString& name) {
    static const QHash<QString, QLocale::Territory> names = [] {
        QHash<QString, QLocale::Territory> map;
        for (const QLocale& locale :
             QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
            const QLocale::Territory territory = locale.territory();
            if (territory == QLocale::AnyTerritory)
                continue;
            // When locales share a folded name, the locale read last wins the entry.
            for (const QString& n : {locale.nativeTerritoryName(), QLocale::territoryToString(territory),
                                     QLocale::territoryToCode(territory)})
                if (!n.isEmpty())
                    map.insert(folded(n), territory);
        }
        return map;
    }();
    return names.value(folded(name), QLocale::AnyTerritory);
}
} // namespace

namespace ContactAddress {

QString bookCountry(const QString& country, const QString& homeCountry) {
    const QString home = homeCountry.trimmed().isEmpty() ? QStringLiteral("Nederland") : homeCountry.trimmed();
    if (country.trimmed().isEmpty() || folded(country) == folded(home))
        return QString();
    const QLocale::Territory territory = territoryOf(country);
    // Example: country "NL" with home "Nederland" gives different texts, but both map to the
    // Netherlands territory, so the result is empty. Two unknown names both give AnyTerritory and
    // are kept apart.
    return territory != QLocale::AnyTerritory && territory == territoryOf(home) ? QString() : country.trimmed();
}

bool settle(QStringList& row, const QString& homeCountry) {
    // Padding lets the indexing below reach column 22 on short rows.
    while (row.size() < kColumns)
        row << QString();
    const bool company = !row.value(kCompanyName).isEmpty();
    const Block read = company ? kWorkAddress : kHomeAddress;
    bool found = holdsAddress(row, read);
    // The other block is tried before the remaining kind. Once one is found, later blocks are
    // skipped.
    for (const Block& other : {kOtherAddress, company ? kHomeAddress : kWorkAddress}) {
        if (found || !holdsAddress(row, other))
            continue;
        for (int i = 0; i < 3; ++i)
            row[read.first + i] = row.at(other.first + i);
        row[read.country] = row.at(other.country);
        found = true;
    }
    // The country is brought into book form even when no address was found.
    row[read.country] = bookCountry(row.at(read.country), homeCountry);
    return found;
}

QString withoutAddressLine(int withoutAddress, int imported) {
    if (withoutAddress <= 0)
        return QString();
    return TranslateWord(QStringLiteral("Zonder adres (straat, postcode of plaats): %1 van de %2 geïmporteerde "
                                        "contactpersonen."))
        .arg(withoutAddress)
        .arg(imported);
}

} // namespace ContactAddress
