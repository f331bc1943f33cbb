/*
 * Feeds each card text to a VCardReader in 64 KiB pieces and collects the contacts it yields.
 * Unreadable cards are named through tell(). Once a byte or contact bound sets m_stopped, this and
 * every later read() returns false without reading. passedOver() joins the named lines, a count of
 * the rest and the stop reason.
 */
#include "office/ContactCards.h"

#include "platform/formats/VCardReader.h"

#include <QIODevice>

namespace {
constexpr qint64 kPiece = qint64(64) << 10;
} // namespace

bool ContactCards::read(const QString& name, QIODevice& text) {
    if (!m_stopped.isEmpty())
        return false;
    if (!text.isOpen()) {
        passOver(name, QStringLiteral("het bestand kan niet worden gelezen"));
        return true;
    }
    VCardReader reader;
    QByteArray piece(kPiece, Qt::Uninitialized);
    for (;;) {
        const qint64 size = text.read(piece.data(), kPiece);
        if (size < 0) {
            passOver(name, text.errorString());
            return true;
        }
        // A read of 0 bytes is the end of the text; finish() lets the reader hand out its last
        // card.
        if (size == 0) {
            reader.finish();
        } else if ((m_bytes += size) > kMaxBytes) {
            m_stopped = QStringLiteral("De kaarten samen zijn groter dan %1 MB: wat na %2 komt is niet gelezen.")
                            .arg(kMaxBytes >> 20)
                            .arg(name);
        } else {
            reader.add(QByteArrayView(piece.constData(), size));
        }
        for (const VCardReader::Card& card : reader.takeCards()) {
            if (card.kind == VCardReader::Kind::Unreadable) {
                // A card number above 0 names the card within the file; otherwise the whole text
                // is named.
                if (card.number > 0)
                    passOver(QStringLiteral("%1, kaart %2%3")
                                 .arg(name)
                                 .arg(card.number)
                                 .arg(card.name.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(card.name)),
                             card.problem);
                else
                    passOver(name, card.problem);
            } else if (card.kind == VCardReader::Kind::Contact) {
                // Checking before appending holds the list to exactly kMaxContacts. The break
                // leaves this piece's remaining cards unread.
                if (m_contacts.size() == kMaxContacts) {
                    m_stopped = QStringLiteral("Er zijn meer dan %1 contactpersonen: wat na de eerste %1 komt is niet "
                                               "gelezen.")
                                    .arg(kMaxContacts);
                    break;
                }
                m_contacts << card.contact;
            }
        }
        if (!m_stopped.isEmpty())
            return false;
        if (size == 0)
            return true;
    }
}

void ContactCards::passOver(const QString& name, const QString& why) {
    tell(QStringLiteral("%1: %2").arg(name, why));
}

void ContactCards::tell(const QString& line) {
    // The first kMaxNamed lines are kept word for word; each later one only raises the count.
    if (m_named.size() < kMaxNamed)
        m_named << line;
    else
        ++m_unnamed;
}

QStringList ContactCards::passedOver() const {
    QStringList lines = m_named;
    if (m_unnamed > 0)
        lines << QStringLiteral("en nog %1 die niet gelezen konden worden").arg(m_unnamed);
    if (!m_stopped.isEmpty())
        lines << m_stopped;
    return lines;
}
