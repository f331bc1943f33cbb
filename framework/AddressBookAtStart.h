#pragma once

#include <QString>

// The address book a start opens, accepted before anything writes to it. A book named in the settings that is
// missing or may not be written is no dead end: the user chooses another book, goes back to the one used before it
// (the own book in the user folder when none is known), or ends the start, which changes nothing.
namespace AddressBookAtStart {
// True when the connection's book was accepted (or none is named, which the opening reports); false when the start
// ends, after the reason was shown.
bool accept();
// The address book (.db3) the user picks in the file dialog, which opens on start; empty when none was picked.
QString pickedBook(const QString& start);
} // namespace AddressBookAtStart
