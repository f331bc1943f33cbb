#pragma once

#include "core/AddressSalutationStore.h"
#include "core/PersonStore.h"
#include "platform/db/Connection.h"
#include "platform/vb/Variant.h"

#include <QList>
#include <QString>
#include <array>

// What an address's salutation line and attention line are made of: its columns, Null read as empty.
struct AanhefTavAdres {
    QString geslacht;
    QString bedrijf;
    QString contactpersoon;
    QString adresnaam;
    QString achternaam;
    QString tussenvoegsel;
};

// The contact-person row of a company's contact person, when one was looked up.
using AanhefTavPersoon = ContactPersonName;

struct AanhefTav {
    QString aanhef; // the salutation line: "Geachte heer De Vries"
    QString tav;    // the attention line: "De heer Jan de Vries", its inner blanks non-breaking for a company
};

// The two lines of an address, from its row, its contact person's row and the salutations (g_aAanhef: code at
// position 1, attention prefix at 2, salutation text at 3). When the contact person could not be read, the lines
// hold what was made before that.
AanhefTav ComposeAanhefTav(const AanhefTavAdres& adres, const AanhefTavPersoon& persoon,
                           const QList<std::array<QString, 4>>& salutations);

// Reads an address's name parts through the address store, and its contact person through the persons' name lookup,
// for as many addresses as a merge has.
class AanhefTavLookup {
public:
    explicit AanhefTavLookup(Connection& connection) : m_addresses(connection), m_persons(connection) {}

    // The lines of the address with that key: both empty when there is no such address. A lookup that fails
    // gives the lines made so far, and its error number and description.
    AanhefTav lookup(const Variant& adresID, const QList<std::array<QString, 4>>& salutations, long* errorNumber,
                     QString* error);
    // The key as the address table compares it: a whole number; none (0) when the value is none or not whole, as
    // no address has such a key.
    static AddressKey keyOf(const Variant& adresID);

private:
    AddressSalutationStore m_addresses;
    ContactPersonNames m_persons;
};
