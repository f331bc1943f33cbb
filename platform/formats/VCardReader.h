#pragma once

#include "platform/formats/VCardContact.h"

#include <QByteArray>
#include <QList>

// Reads the cards of a vCard file (versions 2.1, 3.0 and 4.0) in file order, each into the 22 fields of a contact.
class VCardReader {
public:
    enum class Kind {
        Contact,
        Group,     // a distribution list: its members are no contact of their own
        Unreadable // a line that is no content line, or a card that does not end
    };
    struct Card {
        Kind kind = Kind::Contact;
        tOutlookContact contact; // filled for a contact only
    };

    static QList<Card> read(const QByteArray& data);
};
