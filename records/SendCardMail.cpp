#include "records/SendCardMail.h"

#include "framework/MailWindow.h"

void SendCardMail(const QString& sAdres, const QString& sNaam) {
    // The mail window finds the address on the card when the mail has gone.
    if (sAdres.isEmpty())
        return;
    OpenMailWindow(sAdres, sNaam, QString());
}
