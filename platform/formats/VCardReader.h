#pragma once

#include "platform/formats/VCardContact.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <memory>

// Reads the cards of a vCard text (versions 2.1, 3.0 and 4.0) in text order, each into the fields of a contact. The
// text is UTF-8 (a line may name another character set) or UTF-16, as some address books export it: with its
// byte-order mark, or without. It comes in pieces of any size and is never held whole: what a read keeps is bounded
// by the cards it gives, whatever the text holds. A card past a bound, or one without its end, is given as
// unreadable, with why, and the cards after it are read as usual: a card begun inside another is the next card,
// unless it is a 2.1 agent's (it follows an AGENT line without a value) and the card around it goes on after it.
// When instead a card begins or the text ends after it, the card around it was cut off, and it is a card of its own.
class VCardReader {
public:
    // A card with everything in it, a photo too.
    static constexpr qint64 kMaxCardBytes = qint64(4) << 20;
    // A line the contact takes a value from (a name, an address, a number); the lines it does not read (a photo)
    // count only towards their card.
    static constexpr qint64 kMaxLineBytes = qint64(64) << 10;

    enum class Kind {
        Contact,
        Group,     // a distribution list: its members are no contact of their own
        Unreadable // a card that cannot be read, or a text that holds no cards that can
    };
    struct Card {
        Kind kind = Kind::Contact;
        tOutlookContact contact; // filled for a contact only
        int number = 0;          // the card's place in the text, from 1; 0 for the whole text
        QString problem;         // why an unreadable card was not read, in the user's words
        QString name;            // its full name, as far as it could be read; empty when it has none
    };

    VCardReader();
    ~VCardReader();
    VCardReader(const VCardReader&) = delete;
    VCardReader& operator=(const VCardReader&) = delete;

    // The next piece of the text.
    void add(QByteArrayView piece);
    // The end of the text: a card that has not ended is unreadable.
    void finish();
    // The cards ended since the last call.
    QList<Card> takeCards();

    // A whole text at once.
    static QList<Card> read(const QByteArray& data);

private:
    struct State;
    std::unique_ptr<State> m_state;
};
