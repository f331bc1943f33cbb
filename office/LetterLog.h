#pragma once

#include <QString>

class AddressCardWindow;

// A letter made for the addresses of the address card is filed as a document of the card's address, in the
// address's folder "Word" (made when the card lists none of exactly that name), through the card's own document
// lists, which show it at once: the tab "Documenten" is chosen, the folder selected and its documents listed again.
namespace LetterLog {
// The letter's number is the folder's document count + 1, counted as the row is written, whatever folder the card
// showed; its date is today's. False when the card has no stored address or a row could not be written.
bool file(AddressCardWindow& card, const QString& documentPath);
} // namespace LetterLog
