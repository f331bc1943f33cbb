#include "records/SendCardMail.h"

#include "framework/MailWindow.h"

void SendCardMail(const QString& sAdres, const QString& sNaam, double dAdresID) {
    // The mail window finds the address on the card when the mail has gone.
    Q_UNUSED(dAdresID)
    if (sAdres.isEmpty())
        return;
    OpenMailWindow(sAdres, sNaam, QString());
}
