#pragma once

#include "core/AddressStore.h"
#include "core/CoreOutcome.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// What a DYMO label shows of one address, read from a row by the column names the address table gives them, or
// from the address card as it stands on screen.
struct DymoAddress {
    QString adresnaam;
    QString postadres;
    QString postcode;
    QString plaats;
    QString geslacht; // the salutation code
    QString land;
    QString bedrijf; // "X" for a company
    QString contactpersoon;
};

// The label's lines joined by CR LF: the name block (a company's name, then salutation and contact person; a
// person's salutation and name), the street, postcode and town, and the country, left empty for the Netherlands.
// The salutation is the Waarde of the first salutation whose Aanhef is the address's code.
QString DymoLabelText(const DymoAddress& address, const QList<std::array<QString, 4>>& salutations);
// The same label printed from the address card, which leaves the country's line out for the Netherlands: only a
// country other than "nederland" (any case) adds a line, an empty one an empty line.
QString DymoCardLabelText(const DymoAddress& address, const QList<std::array<QString, 4>>& salutations);

// The labels of the addresses of these keys, one per key still stored, in the keys' order: with the country's line
// always (a selection's labels, DymoLabelText) or only abroad (the card's, DymoCardLabelText). None, with the
// failure, when the address book cannot be read.
enum class DymoCountryLine { Always, OnlyAbroad };
CoreOutcome<std::optional<QStringList>> DymoLabelTexts(AddressStore& addresses, const QList<AddressKey>& keys,
                                                       DymoCountryLine countryLine,
                                                       const QList<std::array<QString, 4>>& salutations);
