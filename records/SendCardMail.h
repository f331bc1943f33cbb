#pragma once

#include <QString>

// Mail from an address card or a contact person card: the mail window opened to the card's e-mail text as typed
// (it may hold several addresses separated by ";") with the display name. Nothing opens for an empty text. The
// mail window logs a sent mail itself, under the address the address card shows.
void SendCardMail(const QString& sAdres, const QString& sNaam);
