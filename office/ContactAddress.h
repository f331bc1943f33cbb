#pragma once

#include <QString>
#include <QStringList>

// The postal address the contacts import writes of a contact of its list. A contact brings up to three (home,
// work and other, an address without a type among the others); the import writes one: a private contact's into
// its address, a company contact's into the company's. That one is the address of the kind the import reads for
// the contact (home for a private contact, work for a company), else the other one, else the remaining kind, so
// that a card whose address says nothing of its kind, or a private card with a work address only, keeps its
// address. Its country goes with it, as the address book keeps countries: empty for the home country.
namespace ContactAddress {
// Puts the address the import takes into the list columns it reads for the row (8 to 10 with the country in 21 for a
// private contact, 11 to 13 with 22 for a company, counted from 1); false when the contact has no address at all.
// The home country is the country of a new address in the settings ("Nederland" when none is set).
bool settle(QStringList& row, const QString& homeCountry);
// The country as the address book keeps it: empty for the home country, however the card names it ("Nederland",
// "Netherlands", "NL" are one country), else as the card names it.
QString bookCountry(const QString& country, const QString& homeCountry);
// What the import's box adds of the contacts that came without an address; empty when all had one.
QString withoutAddressLine(int withoutAddress, int imported);
} // namespace ContactAddress
