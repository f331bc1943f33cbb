#pragma once

#include <array>
#include <cstddef>

class ZirbText;

// The name and address inputs of the address card, the control array "TextInput", each by the column of tblAdres it
// edits. The value is the input's element of the array: its "Index", by which the undo list puts a text back and
// the tests find it.
enum class AddressInput {
    Contactpersoon = 0,
    Voornaam = 1,
    Email = 2,
    Tussenvoegsel = 3,
    Voorletters = 4,
    Achternaam = 5,
    Postadres = 6,
    Postcode = 7,
    Plaats = 8,
    Land = 9,
    Bezoekadres = 10,
    BezoekPostcode = 11,
    BezoekPlaats = 12,
    BezoekLand = 13,
    Afleveradres = 14,
    AfleverPostcode = 15,
    AfleverPlaats = 16,
    AfleverLand = 17,
    Factuuradres = 18,
    FactuurPostcode = 19,
    FactuurPlaats = 20,
    FactuurLand = 21,
    Webadres = 22,
};

namespace AddressInputs {

// What leaving the input does to its text, besides the rules of the name fields.
enum class OnLeaving { KeepAsTyped, FirstCapital, FormatPostcode };

struct Field {
    AddressInput input;
    const char* column;
    OnLeaving onLeaving;
};

// Every input of the array, at its element.
inline constexpr Field kFields[] = {
    {AddressInput::Contactpersoon, "Contactpersoon", OnLeaving::FirstCapital},
    {AddressInput::Voornaam, "Voornaam", OnLeaving::FirstCapital},
    {AddressInput::Email, "Email", OnLeaving::KeepAsTyped},
    {AddressInput::Tussenvoegsel, "Tussenvoegsel", OnLeaving::KeepAsTyped},
    {AddressInput::Voorletters, "Voorletters", OnLeaving::FirstCapital},
    {AddressInput::Achternaam, "Achternaam", OnLeaving::FirstCapital},
    {AddressInput::Postadres, "Postadres", OnLeaving::FirstCapital},
    {AddressInput::Postcode, "Postcode", OnLeaving::FormatPostcode},
    {AddressInput::Plaats, "Plaats", OnLeaving::FirstCapital},
    {AddressInput::Land, "Land", OnLeaving::FirstCapital},
    {AddressInput::Bezoekadres, "Bezoekadres", OnLeaving::FirstCapital},
    {AddressInput::BezoekPostcode, "BezoekPostcode", OnLeaving::FormatPostcode},
    {AddressInput::BezoekPlaats, "BezoekPlaats", OnLeaving::FirstCapital},
    {AddressInput::BezoekLand, "BezoekLand", OnLeaving::FirstCapital},
    {AddressInput::Afleveradres, "Afleveradres", OnLeaving::FirstCapital},
    {AddressInput::AfleverPostcode, "AfleverPostcode", OnLeaving::FormatPostcode},
    {AddressInput::AfleverPlaats, "AfleverPlaats", OnLeaving::FirstCapital},
    {AddressInput::AfleverLand, "AfleverLand", OnLeaving::FirstCapital},
    {AddressInput::Factuuradres, "Factuuradres", OnLeaving::FirstCapital},
    {AddressInput::FactuurPostcode, "FactuurPostcode", OnLeaving::FormatPostcode},
    {AddressInput::FactuurPlaats, "FactuurPlaats", OnLeaving::FirstCapital},
    {AddressInput::FactuurLand, "FactuurLand", OnLeaving::FirstCapital},
    {AddressInput::Webadres, "Webadres", OnLeaving::KeepAsTyped},
};
inline constexpr std::size_t kCount = std::size(kFields);

constexpr int indexOf(AddressInput input) {
    return static_cast<int>(input);
}

constexpr bool eachAtItsElement() {
    for (std::size_t i = 0; i < kCount; ++i)
        if (indexOf(kFields[i].input) != static_cast<int>(i))
            return false;
    return true;
}
// An input moved in the enumeration or in the table, or left out of the table, does not compile.
static_assert(eachAtItsElement(), "every input's row stands at the input's element of the array");
static_assert(indexOf(AddressInput::Webadres) + 1 == static_cast<int>(kCount), "every input has its row");

constexpr const Field& fieldOf(AddressInput input) {
    return kFields[static_cast<std::size_t>(indexOf(input))];
}

// An address block: the street address, postcode, place and country of one kind of address. The card's copy
// buttons copy a block into the next one.
using Block = std::array<AddressInput, 4>;
inline constexpr Block kPostadres{AddressInput::Postadres, AddressInput::Postcode, AddressInput::Plaats,
                                  AddressInput::Land};
inline constexpr Block kBezoekadres{AddressInput::Bezoekadres, AddressInput::BezoekPostcode, AddressInput::BezoekPlaats,
                                    AddressInput::BezoekLand};
inline constexpr Block kAfleveradres{AddressInput::Afleveradres, AddressInput::AfleverPostcode,
                                     AddressInput::AfleverPlaats, AddressInput::AfleverLand};
inline constexpr Block kFactuuradres{AddressInput::Factuuradres, AddressInput::FactuurPostcode,
                                     AddressInput::FactuurPlaats, AddressInput::FactuurLand};

// The card's inputs of the array, reached by their field alone.
class Boxes {
public:
    ZirbText* operator[](AddressInput input) const { return m_boxes[static_cast<std::size_t>(indexOf(input))]; }
    ZirbText*& operator[](AddressInput input) { return m_boxes[static_cast<std::size_t>(indexOf(input))]; }

private:
    std::array<ZirbText*, kCount> m_boxes{};
};

} // namespace AddressInputs
