#include "platform/formats/VCardReader.h"

#include "platform/formats/VCardLine.h"

#include <functional>

namespace {

enum class Phone { None, Home, Business, Fax, Mobile };
enum class Place { Home, Business, Other };

Phone phoneOf(const VCardLine& line) {
    if (line.hasType("CELL"))
        return Phone::Mobile;
    if (line.hasType("FAX"))
        return line.hasType("HOME") ? Phone::None : Phone::Fax;
    if (line.hasType("HOME"))
        return Phone::Home;
    if (line.hasType("WORK"))
        return Phone::Business;
    return Phone::None;
}

Place placeOf(const VCardLine& line) {
    if (line.hasType("HOME"))
        return Place::Home;
    if (line.hasType("WORK"))
        return Place::Business;
    return Place::Other;
}

// The line of that name that the card prefers, else its first; null when there is none.
const VCardLine* preferred(const QList<VCardLine>& lines, const char* name,
                           const std::function<bool(const VCardLine&)>& fits = {}) {
    const VCardLine* best = nullptr;
    for (const VCardLine& line : lines) {
        if (line.name() != QLatin1String(name) || (fits && !fits(line)))
            continue;
        if (!best || line.preference() < best->preference())
            best = &line;
    }
    return best;
}

QString component(const QStringList& parts, int index) {
    return index < parts.size() ? parts[index].trimmed() : QString();
}

QString phoneNumber(const VCardLine& line) {
    QString number = line.text().trimmed();
    if (number.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive))
        number = number.mid(4);
    return number;
}

bool isGroup(const QList<VCardLine>& lines) {
    for (const VCardLine& line : lines) {
        const QString value = line.text().trimmed();
        if ((line.name() == QLatin1String("KIND") || line.name() == QLatin1String("X-ADDRESSBOOKSERVER-KIND")) &&
            value.compare(QLatin1String("group"), Qt::CaseInsensitive) == 0)
            return true;
        if (line.name() == QLatin1String("X-EVOLUTION-LIST") &&
            value.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

tOutlookContact contactOf(const QList<VCardLine>& lines) {
    tOutlookContact c;
    if (const VCardLine* n = preferred(lines, "N")) {
        const QStringList parts = n->components();
        c.sLastName = component(parts, 0);
        c.sFirstName = component(parts, 1);
        c.sMiddleName = component(parts, 2).replace(QLatin1Char(','), QLatin1Char(' '));
        c.sTitle = component(parts, 3);
    }
    if (const VCardLine* fn = preferred(lines, "FN"))
        c.sFullName = fn->text().trimmed();
    if (c.sFullName.isEmpty()) {
        QStringList names;
        for (const QString& part : {c.sFirstName, c.sMiddleName, c.sLastName})
            if (!part.isEmpty())
                names << part;
        c.sFullName = names.join(QLatin1Char(' '));
    }
    if (const VCardLine* org = preferred(lines, "ORG"))
        c.sCompanyName = component(org->components(), 0);
    if (const VCardLine* title = preferred(lines, "TITLE"))
        c.sJobTitle = title->text().trimmed();
    if (const VCardLine* email = preferred(lines, "EMAIL"))
        c.sEmail1Address = email->text().trimmed();
    QStringList categories;
    for (const VCardLine& line : lines)
        if (line.name() == QLatin1String("CATEGORIES"))
            categories << line.list();
    c.sCategories = categories.join(QStringLiteral(", "));

    const struct {
        Phone kind;
        QString tOutlookContact::*field;
    } phones[] = {{Phone::Home, &tOutlookContact::sHomeTelephoneNumber},
                  {Phone::Business, &tOutlookContact::sBusinessTelephoneNumber},
                  {Phone::Fax, &tOutlookContact::sBusinessFaxNumber},
                  {Phone::Mobile, &tOutlookContact::sMobileTelephoneNumber}};
    for (const auto& phone : phones)
        if (const VCardLine* tel =
                preferred(lines, "TEL", [&](const VCardLine& line) { return phoneOf(line) == phone.kind; }))
            c.*phone.field = phoneNumber(*tel);

    const struct {
        Place kind;
        QString tOutlookContact::*street;
        QString tOutlookContact::*postalCode;
        QString tOutlookContact::*city;
    } places[] = {{Place::Home, &tOutlookContact::sHomeAddressStreet, &tOutlookContact::sHomeAddressPostalCode,
                   &tOutlookContact::sHomeAddressCity},
                  {Place::Business, &tOutlookContact::sBusinessAddressStreet,
                   &tOutlookContact::sBusinessAddressPostalCode, &tOutlookContact::sBusinessAddressCity},
                  {Place::Other, &tOutlookContact::sOtherAddressStreet, &tOutlookContact::sOtherAddressPostalCode,
                   &tOutlookContact::sOtherAddressCity}};
    for (const auto& place : places) {
        const VCardLine* adr =
            preferred(lines, "ADR", [&](const VCardLine& line) { return placeOf(line) == place.kind; });
        if (!adr)
            continue;
        // post office box; extended address; street; locality; region; postal code; country
        const QStringList parts = adr->components();
        c.*place.street = component(parts, 2);
        c.*place.city = component(parts, 3);
        c.*place.postalCode = component(parts, 5);
    }
    return c;
}

QList<QByteArray> physicalLines(const QByteArray& data) {
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (data[i] != '\r' && data[i] != '\n')
            continue;
        lines << data.mid(start, i - start);
        if (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < data.size())
        lines << data.mid(start);
    return lines;
}

// Collects the content lines of the cards, one card at a time.
class CardCollector {
public:
    QList<VCardReader::Card> cards;
    bool version21 = false;

    void take(const QByteArray& text) {
        if (text.trimmed().isEmpty())
            return;
        VCardLine line;
        const bool ok = line.parse(text, version21);
        const bool begins = ok && line.name() == QLatin1String("BEGIN") &&
                            line.text().trimmed().compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0;
        const bool ends = ok && line.name() == QLatin1String("END") &&
                          line.text().trimmed().compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0;
        if (m_depth == 0) {
            if (begins) {
                m_depth = 1;
                m_lines.clear();
                m_unreadable = false;
                version21 = false;
            }
            return; // text between cards belongs to none
        }
        if (begins) {
            ++m_depth; // a card inside a card (a 2.1 agent): not a contact of its own
            return;
        }
        if (ends) {
            if (--m_depth == 0)
                finish();
            return;
        }
        if (m_depth > 1)
            return;
        if (!ok) {
            m_unreadable = true;
            return;
        }
        if (line.name() == QLatin1String("VERSION"))
            version21 = line.text().trimmed() == QLatin1String("2.1");
        m_lines << line;
    }

    void end() {
        if (m_depth > 0)
            cards << VCardReader::Card{VCardReader::Kind::Unreadable, {}};
        m_depth = 0;
    }

private:
    void finish() {
        VCardReader::Card card;
        if (m_unreadable)
            card.kind = VCardReader::Kind::Unreadable;
        else if (isGroup(m_lines))
            card.kind = VCardReader::Kind::Group;
        else
            card.contact = contactOf(m_lines);
        cards << card;
    }

    int m_depth = 0;
    bool m_unreadable = false;
    QList<VCardLine> m_lines;
};

} // namespace

QList<VCardReader::Card> VCardReader::read(const QByteArray& data) {
    CardCollector collector;
    QByteArray current;
    // A byte-order mark before the first line is no part of it.
    const QByteArray text = data.startsWith("\xEF\xBB\xBF") ? data.mid(3) : data;
    for (const QByteArray& line : physicalLines(text)) {
        const bool folded = !current.isEmpty() && !line.isEmpty() && (line[0] == ' ' || line[0] == '\t');
        if (folded) {
            // 2.1 keeps the blank that folds the line; later versions drop it
            current += collector.version21 ? line : line.mid(1);
            continue;
        }
        if (current.endsWith('=') && VCardLine::isQuotedPrintable(current)) {
            current.chop(1); // a soft line break of quoted-printable
            current += line;
            continue;
        }
        collector.take(current);
        current = line;
    }
    collector.take(current);
    collector.end();
    return collector.cards;
}
