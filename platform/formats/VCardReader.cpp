#include "platform/formats/VCardReader.h"

#include "platform/formats/VCardLine.h"

#include <QStringDecoder>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>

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

// The lines a card is read from; every other line (a photo, a note) is passed over, whatever its length.
bool isRead(const QString& name) {
    static const QStringList read{QStringLiteral("N"),
                                  QStringLiteral("FN"),
                                  QStringLiteral("ORG"),
                                  QStringLiteral("TITLE"),
                                  QStringLiteral("EMAIL"),
                                  QStringLiteral("CATEGORIES"),
                                  QStringLiteral("TEL"),
                                  QStringLiteral("ADR"),
                                  QStringLiteral("VERSION"),
                                  QStringLiteral("KIND"),
                                  QStringLiteral("X-ADDRESSBOOKSERVER-KIND"),
                                  QStringLiteral("X-EVOLUTION-LIST")};
    return read.contains(name);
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
    // A number that says nothing of its kind (as many address books write the card's one number) is the first
    // telephone number, when the card has no home number.
    if (c.sHomeTelephoneNumber.isEmpty())
        if (const VCardLine* tel = preferred(lines, "TEL", [](const VCardLine& line) {
                return line.typedOnlyAs({QStringLiteral("PREF"), QStringLiteral("VOICE"), QStringLiteral("MAIN")});
            }))
            c.sHomeTelephoneNumber = phoneNumber(*tel);

    const struct {
        Place kind;
        QString tOutlookContact::*street;
        QString tOutlookContact::*postalCode;
        QString tOutlookContact::*city;
        QString tOutlookContact::*country;
    } places[] = {{Place::Home, &tOutlookContact::sHomeAddressStreet, &tOutlookContact::sHomeAddressPostalCode,
                   &tOutlookContact::sHomeAddressCity, &tOutlookContact::sHomeAddressCountry},
                  {Place::Business, &tOutlookContact::sBusinessAddressStreet,
                   &tOutlookContact::sBusinessAddressPostalCode, &tOutlookContact::sBusinessAddressCity,
                   &tOutlookContact::sBusinessAddressCountry},
                  {Place::Other, &tOutlookContact::sOtherAddressStreet, &tOutlookContact::sOtherAddressPostalCode,
                   &tOutlookContact::sOtherAddressCity, &tOutlookContact::sOtherAddressCountry}};
    for (const auto& place : places) {
        const auto ofPlace = [&](const VCardLine& line) { return placeOf(line) == place.kind; };
        // Of the addresses that are neither home nor work, one without any type (as many address books write the
        // card's one address) before one of another kind.
        const VCardLine* adr =
            place.kind == Place::Other
                ? preferred(lines, "ADR", [&](const VCardLine& line) { return ofPlace(line) && line.isUntyped(); })
                : nullptr;
        if (!adr)
            adr = preferred(lines, "ADR", ofPlace);
        if (!adr)
            continue;
        // post office box; extended address; street; locality; region; postal code; country
        const QStringList parts = adr->components();
        c.*place.street = component(parts, 2);
        c.*place.city = component(parts, 3);
        c.*place.postalCode = component(parts, 5);
        c.*place.country = component(parts, 6);
    }
    return c;
}

} // namespace

namespace {
// A card as far as it has been read.
struct CardSoFar {
    int number = 0;
    qint64 bytes = 0;
    QString problem; // the first reason the card cannot be read; nothing more of it is kept then
    QString name;    // its full name as far as read, to name it by when it cannot be read
    QList<VCardLine> lines;
    bool version21 = false;

    void fail(const QString& why) {
        problem = why;
        lines.clear();
    }
};
} // namespace

struct VCardReader::State {
    QList<Card> cards;

    // The first bytes, until it is known how the text is written.
    QByteArray head;
    bool headSettled = false;
    // A text in UTF-16 is read as the same text in UTF-8.
    std::optional<QStringDecoder> utf16;

    // The logical line so far: a physical line and the ones folded onto it. No more than kMaxLineBytes of it is
    // kept; lineLength counts it all.
    QByteArray line;
    qint64 lineLength = 0;
    qint64 lineBytes = 0; // what it takes in the text: its folds and line breaks too
    bool lineHasNul = false;
    bool atLineStart = true;
    bool skipLineFeed = false; // a carriage return was the last byte: a line feed right after it ends no line

    int depth = 0;
    int number = 0;
    CardSoFar card;
    // The last line was an AGENT without a value: a 2.1 agent's card may follow inside this one.
    bool agentFollows = false;
    // That card, until what follows its end tells whether it was the agent's: the card around it goes on (it was), or
    // a card begins or the text ends (the card around it was cut off before a card of its own).
    CardSoFar agent;
    bool agentEnded = false;

    CardSoFar& current() { return depth >= 2 ? agent : card; }

    void settleHead() {
        headSettled = true;
        const QByteArray text = std::exchange(head, QByteArray());
        // UTF-16 by its byte-order mark, or by the zero byte beside the first letter of "BEGIN".
        const bool little = text.startsWith("\xFF\xFE") || (text.size() >= 2 && text[1] == '\0');
        const bool big = text.startsWith("\xFE\xFF") || (text.size() >= 2 && text[0] == '\0');
        if (little || big) {
            utf16.emplace(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
            const qsizetype mark = text.startsWith("\xFF\xFE") || text.startsWith("\xFE\xFF") ? 2 : 0;
            feedUtf16(text.constData() + mark, text.size() - mark);
            return;
        }
        // A byte-order mark before the first line is no part of it.
        const qsizetype mark = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
        feed(text.constData() + mark, text.size() - mark);
    }

    void feedUtf16(const char* data, qsizetype size) {
        const QByteArray text = QString(utf16->decode(QByteArrayView(data, size))).toUtf8();
        feed(text.constData(), text.size());
    }

    void feed(const char* data, qsizetype size) {
        qsizetype i = 0;
        while (i < size) {
            const char c = data[i];
            if (skipLineFeed) {
                skipLineFeed = false;
                if (c == '\n') {
                    ++lineBytes;
                    ++i;
                    continue;
                }
            }
            if (atLineStart && beginPhysicalLine(c)) {
                ++lineBytes;
                ++i;
                continue;
            }
            if (c == '\r' || c == '\n') {
                ++lineBytes;
                atLineStart = true;
                skipLineFeed = c == '\r';
                ++i;
                continue;
            }
            qsizetype end = i;
            while (end < size && data[end] != '\r' && data[end] != '\n')
                ++end;
            append(data + i, end - i);
            i = end;
        }
    }

    // A physical line begins with this byte (a line break when the line is empty): it continues the logical line,
    // folded or as quoted-printable's soft break, or the logical line has ended. True when the byte is the fold's
    // blank, which later versions drop (2.1 keeps it).
    bool beginPhysicalLine(char first) {
        atLineStart = false;
        const bool lineBreak = first == '\r' || first == '\n';
        if (!lineBreak && lineLength > 0 && (first == ' ' || first == '\t'))
            return !current().version21;
        if (!overflowed() && line.endsWith('=') && VCardLine::isQuotedPrintable(line)) {
            line.chop(1);
            --lineLength;
            return false;
        }
        endLine();
        return false;
    }

    void append(const char* data, qsizetype size) {
        lineLength += size;
        lineBytes += size;
        lineHasNul = lineHasNul || std::memchr(data, '\0', size_t(size)) != nullptr;
        const qsizetype room = qsizetype(kMaxLineBytes) - line.size();
        if (room > 0)
            line.append(data, qMin(room, size));
    }
    bool overflowed() const { return lineLength > line.size(); }

    void endLine() {
        take();
        line.clear();
        lineLength = 0;
        lineBytes = 0;
        lineHasNul = false;
    }

    void take() {
        if (!overflowed() && line.trimmed().isEmpty())
            return;
        VCardLine parsed;
        const bool ok = parsed.parse(line, current().version21, utf16.has_value());
        const bool isCardLine =
            ok && !overflowed() && parsed.text().trimmed().compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0;
        const bool begins = isCardLine && parsed.name() == QLatin1String("BEGIN");
        const bool ends = isCardLine && parsed.name() == QLatin1String("END");
        if (depth == 0) {
            if (begins)
                beginCard();
            return; // text between cards belongs to none
        }
        if (std::exchange(agentEnded, false) && begins) {
            cutOffBeforeAgent();
            beginCard();
            return;
        }
        if (begins && !agentFollows) {
            // A card without its END:VCARD ends where the next one begins: it is named, the next is read.
            endUnended();
            beginCard();
            return;
        }
        grow(card);
        if (depth == 2)
            grow(agent);
        agentFollows =
            ok && !overflowed() && parsed.name() == QLatin1String("AGENT") && parsed.text().trimmed().isEmpty();
        if (begins) {
            if (++depth == 2)
                beginAgent();
            return;
        }
        if (ends) {
            if (--depth == 0)
                finishCard();
            else if (depth == 1)
                agentEnded = true;
            return;
        }
        if (depth <= 2)
            readLine(current(), parsed, ok);
    }

    void grow(CardSoFar& c) {
        c.bytes += lineBytes;
        if (c.problem.isEmpty() && c.bytes > kMaxCardBytes)
            c.fail(QStringLiteral("de kaart is groter dan %1 MB").arg(kMaxCardBytes >> 20));
    }

    void readLine(CardSoFar& c, const VCardLine& parsed, bool ok) {
        if (ok && !overflowed() && !lineHasNul && parsed.name() == QLatin1String("FN"))
            c.name = parsed.text().trimmed();
        if (!c.problem.isEmpty())
            return;
        if (lineHasNul)
            return c.fail(QStringLiteral("de kaart bevat een NUL-teken"));
        if (!ok)
            return c.fail(QStringLiteral("een regel is geen vCard-regel"));
        if (!isRead(parsed.name()))
            return;
        if (overflowed())
            return c.fail(QStringLiteral("een regel is langer dan %1 KB").arg(kMaxLineBytes >> 10));
        if (parsed.name() == QLatin1String("VERSION"))
            c.version21 = parsed.text().trimmed() == QLatin1String("2.1");
        c.lines << parsed;
    }

    void beginCard() {
        depth = 1;
        card = CardSoFar();
        card.number = ++number;
        card.bytes = lineBytes;
        agentFollows = false;
        agentEnded = false;
    }

    void beginAgent() {
        agent = CardSoFar();
        agent.bytes = lineBytes;
        agent.version21 = card.version21;
    }

    static Card unended(const CardSoFar& c) {
        return Card{Kind::Unreadable,
                    {},
                    c.number,
                    c.problem.isEmpty() ? QStringLiteral("de kaart eindigt niet (END:VCARD ontbreekt)") : c.problem,
                    c.name};
    }

    // The card being read has not ended: it cannot be read, nor can an agent's card begun inside it.
    void endUnended() {
        cards << unended(card);
        if (depth >= 2) {
            agent.number = ++number;
            cards << unended(agent);
        }
        depth = 0;
        card = CardSoFar();
        agent = CardSoFar();
    }

    // The card ended with an AGENT without a value and no end of its own: the card after it is one of its own.
    void cutOffBeforeAgent() {
        cards << unended(card);
        agent.number = ++number;
        cards << finished(agent);
        depth = 0;
        card = CardSoFar();
        agent = CardSoFar();
    }

    static Card finished(const CardSoFar& c) {
        Card out;
        out.number = c.number;
        out.name = c.name;
        if (!c.problem.isEmpty()) {
            out.kind = Kind::Unreadable;
            out.problem = c.problem;
        } else if (isGroup(c.lines)) {
            out.kind = Kind::Group;
        } else {
            out.contact = contactOf(c.lines);
        }
        return out;
    }

    void finishCard() {
        cards << finished(card);
        card = CardSoFar();
        agent = CardSoFar();
        agentEnded = false;
    }

    void end() {
        if (!headSettled)
            settleHead();
        if (utf16)
            feedUtf16(nullptr, 0);
        endLine();
        if (agentEnded)
            cutOffBeforeAgent();
        else if (depth > 0)
            endUnended();
    }
};

VCardReader::VCardReader() : m_state(std::make_unique<State>()) {}

VCardReader::~VCardReader() = default;

void VCardReader::add(QByteArrayView piece) {
    State& s = *m_state;
    if (s.headSettled) {
        if (s.utf16)
            s.feedUtf16(piece.data(), piece.size());
        else
            s.feed(piece.data(), piece.size());
        return;
    }
    s.head.append(piece.data(), piece.size());
    if (s.head.size() >= 3)
        s.settleHead();
}

void VCardReader::finish() {
    m_state->end();
}

QList<VCardReader::Card> VCardReader::takeCards() {
    return std::exchange(m_state->cards, {});
}

QList<VCardReader::Card> VCardReader::read(const QByteArray& data) {
    VCardReader reader;
    reader.add(data);
    reader.finish();
    return reader.takeCards();
}
