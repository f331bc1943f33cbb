/*
 * Builds an address's salutation line and attention line. `lookup` turns the given id into a key,
 * reads the address's name parts through the address store and, for a company only, its contact
 * person. It then hands both to `ComposeAanhefTav`. That function takes the prefixes from the
 * first salutation row whose code matches the gender and appends a name. Error number and
 * description reach the caller only when a read reports a failure.
 */
#include "office/AanhefTav.h"

#include "core/SqlHelpers.h"
#include "platform/vb/VbText.h"

namespace {

// A tussenvoegsel of more than one character goes before the surname with its first letter in upper case: "van
// der" and "Berg" give "Van der Berg".
QString withTussenvoegsel(const QString& achternaam, const QString& tussenvoegsel) {
    // A tussenvoegsel of zero or one character is dropped altogether: "d" with "Berg" gives just
    // "Berg".
    if (tussenvoegsel.size() <= 1)
        return achternaam;
    return tussenvoegsel.left(1).toUpper() + tussenvoegsel.mid(1).toLower() + QLatin1Char(' ') + achternaam;
}
} // namespace

AddressKey AanhefTavLookup::keyOf(const Variant& adresID) {
    // Null reads as 0. 12.0 gives key 12, while 12.5 and 1e16 give 0. Below 9e15 a double still
    // holds every whole number exactly, so the conversion to qint64 loses nothing.
    const double number = NzNum(adresID, Variant(0)).toDouble();
    if (number == std::floor(number) && std::abs(number) < 9.0e15)
        return AddressKey{qint64(number)};
    return AddressKey{0};
}

AanhefTav ComposeAanhefTav(const AanhefTavAdres& adres, const AanhefTavPersoon& persoon,
                           const QList<std::array<QString, 4>>& salutations) {
    AanhefTav lines;
    // An empty gender leaves both prefixes empty. Otherwise only the first matching row counts.
    if (!adres.geslacht.isEmpty()) {
        for (const auto& salutation : salutations) {
            if (salutation[1] == adres.geslacht) {
                lines.tav = salutation[2];
                lines.aanhef = salutation[3];
                break;
            }
        }
    }
    QString name;
    if (adres.bedrijf == QLatin1String("X")) {
        QString contact = adres.contactpersoon;
        // The contact is copied because replace works in place and adres is const. Trim drops the
        // joining blank when the prefix is empty.
        lines.tav = Vb::Trim(lines.tav + QLatin1Char(' ') + contact.replace(QLatin1Char(' '), QChar(0x00A0)));
        // On a failed person lookup, tav is already complete and aanhef holds only its prefix.
        if (persoon.lookup == AanhefTavPersoon::Lookup::Failed)
            return lines;
        if (persoon.lookup == AanhefTavPersoon::Lookup::Found)
            name = withTussenvoegsel(persoon.achternaam, persoon.tussenvoegsel);
        // Reached when the person was not found or has no surname: the contact person's whole name
        // is used instead.
        if (name.isEmpty())
            name = adres.contactpersoon;
    } else {
        lines.tav = Vb::Trim(lines.tav + QLatin1Char(' ') + adres.adresnaam);
        name = withTussenvoegsel(adres.achternaam, adres.tussenvoegsel);
    }
    lines.aanhef = Vb::Trim(lines.aanhef + QLatin1Char(' ') + name);
    return lines;
}

AanhefTav AanhefTavLookup::lookup(const Variant& adresID, const QList<std::array<QString, 4>>& salutations,
                                  long* errorNumber, QString* error) {
    // Writes nothing when there is no failure, and only into the outputs the caller passed.
    const auto failed = [&](const std::optional<Failure>& failure) {
        if (!failure)
            return;
        if (errorNumber)
            *errorNumber = failure->number;
        if (error)
            *error = failure->description;
    };
    const AddressKey key = keyOf(adresID);
    const CoreOutcome<std::optional<AddressRecord>> read = m_addresses.readNameParts(key);
    const std::optional<AddressRecord>& found = read.value;
    // A missing address without a reported failure leaves both outputs untouched.
    if (!found) {
        failed(read.failure);
        return AanhefTav();
    }
    const AanhefTavAdres adres{found->geslacht(),
                               found->isCompany() ? QStringLiteral("X") : QString(),
                               found->contactpersoon(),
                               found->adresnaam(),
                               found->text(QStringLiteral("Achternaam")),
                               found->text(QStringLiteral("Tussenvoegsel"))};

    AanhefTavPersoon persoon;
    if (found->isCompany()) {
        // Only a company's contact person is looked up.
        const CoreOutcome<AanhefTavPersoon> person = m_persons.find(key, adres.contactpersoon);
        persoon = person.value;
        // The failure is recorded, but the lines are still composed from whatever person value
        // came back.
        failed(person.failure);
    }
    return ComposeAanhefTav(adres, persoon, salutations);
}
