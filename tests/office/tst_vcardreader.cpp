/*
 * Tests VCardReader on hand-built cards and on one fixture file. It checks each card's kind
 * (contact, group or unreadable), single contact fields by number, and, for an unreadable card,
 * its position, name and problem text. Cards are read either whole through VCardReader::read or
 * one byte at a time through add, takeCards and finish, and everyCardOfAFile requires both ways to
 * give the same list. initTestCase reads the fixture once into m_full, which the field-by-field
 * rows then share. The last case moves up to ContactCards, which reads several files in turn and
 * stops taking contacts at its bound.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "office/ContactCards.h"
#include "platform/formats/VCardReader.h"
#include "shared/TestMain.h"
#include "support/PimSettings.h"

#include <QBuffer>
#include <QStringEncoder>
#include <QTest>
#endif

namespace {
using Kind = VCardReader::Kind;

// Wraps property lines in a card of the given version. Each line in lines must carry its own CR
// LF, since END:VCARD is appended straight after it. For example, vcard("3.0", "FN:Anna\r\n")
// gives four CR LF lines: BEGIN, VERSION:3.0, FN:Anna and END.
QByteArray vcard(const QByteArray& version, const QByteArray& lines) {
    return "BEGIN:VCARD\r\nVERSION:" + version + "\r\n" + lines + "END:VCARD\r\n";
}

// The text handed over a byte at a time, as a slow file or network gives it.
QList<VCardReader::Card> readByteByByte(const QByteArray& text) {
    // A fresh reader per call, so no state carries over from one test row to the next.
    VCardReader reader;
    QList<VCardReader::Card> cards;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Each call hands over a single byte, which splits every line, CR LF pair, byte-order mark
        // and multi-byte character across calls.
        reader.add(QByteArrayView(text.constData() + i, 1));
        // Collecting after every byte, not only at the end, keeps the cards in the order the
        // reader releases them.
        cards += reader.takeCards();
    }
    // finish marks the end of the text; the takeCards after it collects whatever the reader
    // releases only once the text has ended.
    reader.finish();
    return cards + reader.takeCards();
}

// Reduces cards to one comparable string. A contact becomes its full name, a group the word group,
// and any other kind unreadable, all joined with '|'. Anna, a group and Bram give
// "Anna|group|Bram"; an empty list gives an empty string, which the no-card row expects.
QString kinds(const QList<VCardReader::Card>& cards) {
    QStringList names;
    for (const VCardReader::Card& c : cards)
        names << (c.kind == Kind::Contact ? c.contact.sFullName : c.kind == Kind::Group ? "group" : "unreadable");
    return names.join(QLatin1Char('|'));
}
} // namespace

// Each private slot is a Qt Test case. A slot with the _data suffix fills the table that the slot
// of the same name then runs once per row, fetching the columns by name with QFETCH.
class TestVCardReader : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The contact read from the fixture in initTestCase, compared field by field by
    // everyFieldOfAWrittenCard.
    tOutlookContact m_full;

private slots:
    // Runs once before all cases. writeVCardFixture reports a problem as text, empty on success,
    // and the fixture must read as exactly one contact. A failure here stops the whole class,
    // since Qt Test runs no further cases after initTestCase fails.
    void initTestCase() {
        const QString path = m_dir.filePath("full.vcf");
        const QString problem = writeVCardFixture("full", path);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<VCardReader::Card> cards = VCardReader::read(file.readAll());
        QCOMPARE(cards.size(), 1);
        QCOMPARE(int(cards.first().kind), int(Kind::Contact));
        m_full = cards.first().contact;
    }

    // A card written by python3-vobject with every property the contact takes.
    void everyFieldOfAWrittenCard_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("value");
        const QStringList values = {"Jan de Vries",
                                    "Jan",
                                    "Vries",
                                    "de",
                                    "Dhr.",
                                    "Bakkerij De Vries B.V.",
                                    "jan@bakkerijdevries.nl",
                                    "Klanten, Bakkers",
                                    "Eigenaar",
                                    "0343-411111",
                                    "0343-412345",
                                    "0343-419999",
                                    "06-12345678",
                                    "Dorpsstraat 12",
                                    "Lindelaan 27",
                                    "Postbus 15",
                                    "3941 JK",
                                    "3941 AB",
                                    "3940 AA",
                                    "Doorn",
                                    "Doorn",
                                    "Doorn",
                                    "Nederland",
                                    "Nederland",
                                    "Nederland"};
        // Field numbers run from 1 to FieldCount and index values one below, so values must hold
        // at least FieldCount entries in field-number order. For example, field 7 expects the
        // e-mail address and field 9 the job title. Each row is named after fieldName(n).
        for (int n = 1; n <= tOutlookContact::FieldCount; ++n)
            QTest::newRow(qPrintable(tOutlookContact::fieldName(n))) << n << values.at(n - 1);
    }
    void everyFieldOfAWrittenCard() {
        QFETCH(int, field);
        QFETCH(QString, value);
        // One field of m_full per row; all rows share the single reading done in initTestCase.
        QCOMPARE(m_full.field(field), value);
    }

    void versionsAndEncodings_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("value");
        // A 2.1 card with quoted-printable ISO-8859-1 values, no FN line, a soft line break inside
        // an address, a TEL with bare types and a backslash-escaped semicolon in ORG. Each row
        // below checks one part of it.
        const QByteArray qp = vcard("2.1", "N;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:M=FCller;Jos=E9;;;\r\n"
                                           "ADR;HOME;QUOTED-PRINTABLE;CHARSET=ISO-8859-1:;;Stationsweg 1=0D=0A=\r\n"
                                           "achter het station;=\r\n"
                                           "Utrecht;;3511 ED;Nederland\r\n"
                                           "TEL;WORK;FAX:030-1234567\r\n"
                                           "ORG:Firma Ko\\;Co\r\n");
        QTest::newRow("2.1 quoted-printable name") << qp << 2 << QString::fromUtf8("José");
        // With no FN line, the full name is built from N as given name then family name, so N with
        // Müller first still gives José Müller.
        QTest::newRow("2.1 full name from the name") << qp << 1 << QString::fromUtf8("José Müller");
        // A line ending in = continues on the next one without a break, while the encoded CR LF
        // before it stays in the value. The address is typed HOME and fills field 15.
        QTest::newRow("2.1 soft line breaks") << qp << 15 << "Stationsweg 1\r\nachter het station";
        // The city follows the street only after the soft break has been joined, so field 21 reads
        // Utrecht only if the joining worked.
        QTest::newRow("2.1 city after soft break") << qp << 21 << "Utrecht";
        // No TYPE= appears: WORK and FAX stand bare, as 2.1 allows, and the number lands in field
        // 12.
        QTest::newRow("2.1 bare types") << qp << 12 << "030-1234567";
        // Field 6 is the company from ORG, where the backslash keeps the semicolon from splitting
        // the value.
        QTest::newRow("2.1 escaped semicolon") << qp << 6 << "Firma Ko;Co";
        // These two rows have no CHARSET. Valid UTF-8 is read as UTF-8, and a byte that is not
        // valid UTF-8 still yields René, as Windows-1252 reads it.
        QTest::newRow("2.1 utf-8 without charset")
            << vcard("2.1", "FN:Ren\xc3\xa9 Ma\xc3\xaetre\r\n") << 1 << QString::fromUtf8("René Maître");
        QTest::newRow("2.1 windows-1252 without charset")
            << vcard("2.1", "FN:Ren\xe9\r\n") << 1 << QString::fromUtf8("René");

        // A 3.0 card with backslash escapes for comma, semicolon and newline, a property with a
        // group prefix, and two folded lines, one of them continuing after two spaces.
        const QByteArray v3 = vcard("3.0", "FN:Smit\\, Piet\r\n"
                                           "N:Smit;Piet;van der;;\r\n"
                                           "TITLE:Hoofd inkoop\\; verkoop\r\n"
                                           "ADR;TYPE=work:;;Kade 1\\nUnit 4;Gouda;;2801 AA;\r\n"
                                           "item1.EMAIL;type=INTERNET:piet@smit.nl\r\n"
                                           "NOTE:een lange\r\n"
                                           "  regel\r\n"
                                           "ORG:Smit &\r\n"
                                           " Zonen\r\n");
        QTest::newRow("3.0 escaped comma") << v3 << 1 << "Smit, Piet";
        QTest::newRow("3.0 escaped semicolon") << v3 << 9 << "Hoofd inkoop; verkoop";
        QTest::newRow("3.0 escaped line break") << v3 << 14 << "Kade 1\nUnit 4";
        // The item1. group prefix is dropped, so the property is still read as EMAIL and fills
        // field 7.
        QTest::newRow("3.0 grouped property") << v3 << 7 << "piet@smit.nl";
        // Unfolding removes the CR LF and exactly one leading space, so "Smit &" and " Zonen" join
        // as "Smit &Zonen" with no space between.
        QTest::newRow("3.0 folded line") << v3 << 6 << "Smit &Zonen";
        // Field 4 takes the third component of N, "van der" here.
        QTest::newRow("3.0 tussenvoegsel") << v3 << 4 << "van der";

        // A 4.0 card where preference, not order, picks the e-mail, with a telephone written as a
        // tel: URI under a quoted type list, and one typed and one untyped address.
        const QByteArray v4 = vcard("4.0", "FN:Eva Mulder\r\n"
                                           "EMAIL;PREF=2:eva@thuis.nl\r\n"
                                           "EMAIL;PREF=1:eva@mulder.nl\r\n"
                                           "TEL;VALUE=uri;TYPE=\"cell,voice\":tel:+31-6-11223344\r\n"
                                           "TEL;TYPE=home:020-7654321\r\n"
                                           "ADR;TYPE=home:;;Prinsengracht 2;Amsterdam;;1015 DX;\r\n"
                                           "ADR:;;Elders 3;Zwolle;;8011 AA;\r\n");
        // PREF=1 wins over PREF=2 even though it comes second.
        QTest::newRow("4.0 preferred e-mail") << v4 << 7 << "eva@mulder.nl";
        // The tel: scheme is stripped and the quoted list "cell,voice" is taken apart, so the
        // number fills the mobile field 13.
        QTest::newRow("4.0 quoted type list, uri") << v4 << 13 << "+31-6-11223344";
        QTest::newRow("4.0 home telephone") << v4 << 10 << "020-7654321";
        // The address without a type fills its own set of fields; field 22 is its city.
        QTest::newRow("4.0 address without type") << v4 << 22 << "Zwolle";
        // The card's address without a type comes before an address of another kind, whatever their order.
        QTest::newRow("3.0 untyped address before a postal one")
            << vcard("3.0", "FN:Joop Kok\r\nADR;TYPE=postal:;;Postbus 8;Breda;;4800 AA;\r\n"
                            "ADR:;;Haven 4;Breda;;4811 CA;\r\n")
            << 16 << "Haven 4";
        // A number that says nothing of its kind is the first telephone number, unless the card has a home number.
        QTest::newRow("3.0 number without a type")
            << vcard("3.0", "FN:Joop Kok\r\nTEL:076-5141414\r\nTEL;TYPE=CELL:06-22334455\r\n") << 10 << "076-5141414";
        // A 4.0 number typed only as voice says nothing of its kind either, so it also fills field
        // 10.
        QTest::newRow("4.0 voice number without a kind")
            << vcard("4.0", "FN:Joop Kok\r\nTEL;TYPE=voice;PREF=1:076-5141414\r\n") << 10 << "076-5141414";
        QTest::newRow("number without a type beside a home number")
            << vcard("3.0", "FN:Joop Kok\r\nTEL:076-5141414\r\nTEL;TYPE=HOME:076-5000000\r\n") << 10 << "076-5000000";
        // The three country rows give an address as home, work or untyped and expect its country
        // in fields 23, 24 and 25 respectively.
        QTest::newRow("country of a home address")
            << vcard("3.0", "FN:Els Peeters\r\nADR;TYPE=home:;;Grote Markt 1;Brussel;;1000;Belgi\xc3\xab\r\n") << 23
            << QString::fromUtf8("België");
        QTest::newRow("country of a work address")
            << vcard("3.0", "FN:Els Peeters\r\nADR;TYPE=work:;;Meir 10;Antwerpen;;2000;Belgi\xc3\xab\r\n") << 24
            << QString::fromUtf8("België");
        QTest::newRow("country of an address without a type")
            << vcard("3.0", "FN:Els Peeters\r\nADR:;;Meir 10;Antwerpen;;2000;Belgique\r\n") << 25 << "Belgique";
        // Bare LF line ends are accepted as well as CR LF.
        QTest::newRow("line feeds only") << QByteArray(
                                                "BEGIN:VCARD\nVERSION:3.0\nFN:Kees\nEMAIL:kees@example.nl\nEND:VCARD\n")
                                         << 7 << "kees@example.nl";
    }
    // Each text must read as exactly one contact before its field is compared.
    void versionsAndEncodings() {
        QFETCH(QByteArray, text);
        QFETCH(int, field);
        QFETCH(QString, value);
        const QList<VCardReader::Card> cards = VCardReader::read(text);
        QCOMPARE(cards.size(), 1);
        QCOMPARE(int(cards.first().kind), int(Kind::Contact));
        QCOMPARE(cards.first().contact.field(field), value);
    }

    // Groups and cards that cannot be read are known as such, and the cards after them are still read.
    void groupsAndUnreadableCards_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("read");
        const QByteArray a = vcard("3.0", "FN:Anna\r\n");
        const QByteArray b = vcard("3.0", "FN:Bram\r\n");
        // A group is marked by KIND in 4.0, by the X-ADDRESSBOOKSERVER-KIND extension in 3.0, and
        // by X-EVOLUTION-LIST in the list row. All three come out as group, not as a contact.
        QTest::newRow("4.0 group") << a + vcard("4.0", "KIND:group\r\nFN:Team\r\n") + b << "Anna|group|Bram";
        QTest::newRow("3.0 group") << a + vcard("3.0", "X-ADDRESSBOOKSERVER-KIND:group\r\nFN:Team\r\n") + b
                                   << "Anna|group|Bram";
        QTest::newRow("list") << vcard("3.0", "X-EVOLUTION-LIST:TRUE\r\nFN:Lijst\r\n") + b << "group|Bram";
        // A line with no colon spoils only its own card; the cards before and after it are still
        // read.
        QTest::newRow("line without colon")
            << a + vcard("3.0", "FN:Kapot\r\nDit is geen regel\r\n") + b << "Anna|unreadable|Bram";
        // A card still open when the text ends is reported as unreadable rather than dropped.
        QTest::newRow("card that does not end") << a + "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Half\r\n"
                                                << "Anna|unreadable";
        // In 2.1, an AGENT without a value is followed by an embedded card. That card belongs to
        // Chef and is not listed: the first END closes the embedded card and the second closes
        // Chef.
        QTest::newRow("an agent inside a card")
            << vcard("2.1", "FN:Chef\r\nAGENT:\r\nBEGIN:VCARD\r\nFN:Secretaris\r\nEND:VCARD\r\n") + b << "Chef|Bram";
        // The next BEGIN:VCARD is taken as a new card, so the half card becomes unreadable and
        // Bram and Cor are both read.
        QTest::newRow("a card without end before others")
            << a + "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Half\r\n" + b + vcard("4.0", "FN:Cor\r\n")
            << "Anna|unreadable|Bram|Cor";
        QTest::newRow("a 2.1 card without end before others")
            << vcard("2.1", "FN:Anna\r\n") + "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Half;Jan\r\n" +
                   vcard("2.1", "FN:Bram\r\n")
            << "Anna|unreadable|Bram";
        // Properties after the embedded card's END still belong to Chef, which ends normally.
        QTest::newRow("an agent with more of its card after it")
            << vcard("2.1", "FN:Chef\r\nAGENT:\r\nBEGIN:VCARD\r\nFN:Secretaris\r\nEND:VCARD\r\nTEL:030-1\r\n") + b
            << "Chef|Bram";
        // A card cut off after an AGENT without a value: the card that follows is one of its own, not its agent's.
        QTest::newRow("a 2.1 card cut off after an empty AGENT, before others")
            << a + "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Half\r\nAGENT:\r\n" + b + vcard("4.0", "FN:Cor\r\n")
            << "Anna|unreadable|Bram|Cor";
        QTest::newRow("a 2.1 card cut off after an empty AGENT, before the last")
            << a + "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Half\r\nAGENT:\r\n" + b << "Anna|unreadable|Bram";
        // Here a single END follows the embedded card and none follows the outer one. Chef is
        // unreadable, and Secretaris is then listed as a card of its own.
        QTest::newRow("an agent's card without end, then the next card")
            << vcard("2.1", "FN:Chef\r\nAGENT:\r\nBEGIN:VCARD\r\nFN:Secretaris\r\n") + b
            << "unreadable|Secretaris|Bram";
        // Neither card ends, so both are unreadable before Bram.
        QTest::newRow("an agent's card and its card without end, then the next card")
            << "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Chef\r\nAGENT:\r\nBEGIN:VCARD\r\nFN:Secretaris\r\n" + b
            << "unreadable|unreadable|Bram";
        // An AGENT with a value opens no embedded card. The BEGIN that follows is therefore Bram's
        // own, and Chef, never ended, is unreadable.
        QTest::newRow("a card after an agent with a value is no agent's")
            << "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Chef\r\nAGENT:CID:jan@example.nl\r\n" + b << "unreadable|Bram";
        // A text with no BEGIN:VCARD gives no cards at all, not an unreadable one.
        QTest::newRow("no card") << QByteArray("geen kaart\r\n") << "";
    }
    void groupsAndUnreadableCards() {
        QFETCH(QByteArray, text);
        QFETCH(QString, read);
        QCOMPARE(kinds(VCardReader::read(text)), read);
    }

    // Files as address books export them: every card is read, the first one too.
    void everyCardOfAFile_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("read");
        // The UTF-8 byte-order mark that some exports put before the first card; it must not hide
        // that card's BEGIN line.
        const QByteArray bom("\xEF\xBB\xBF");
        const QByteArray a = vcard("3.0", "FN:Anna\r\nEMAIL:anna@example.nl\r\n");
        const QByteArray b = vcard("3.0", "FN:Bram\r\n");
        const QByteArray c = vcard("4.0", "FN:Cor\r\n");
        QByteArray lf = a + b;
        // The same two cards with bare LF line ends.
        lf.replace("\r\n", "\n");
        QTest::newRow("byte-order mark, one card") << bom + a << "Anna";
        QTest::newRow("byte-order mark, three cards") << bom + a + b + c << "Anna|Bram|Cor";
        QTest::newRow("byte-order mark, line feeds") << bom + lf << "Anna|Bram";
        QTest::newRow("carriage returns and line feeds") << a + b << "Anna|Bram";
        QTest::newRow("line feeds") << lf << "Anna|Bram";
        // "Anna van" followed by "  der Berg" unfolds, dropping one space, to "Anna van der Berg";
        // the folded NOTE must not disturb the next card.
        QTest::newRow("folded lines") << bom + vcard("3.0", "FN:Anna van\r\n  der Berg\r\nNOTE:een\r\n twee\r\n") + b
                                      << "Anna van der Berg|Bram";
        // The soft line break after M is joined before the UTF-8 bytes are decoded, giving Müller.
        QTest::newRow("quoted-printable 2.1")
            << bom + vcard("2.1", "FN;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:Jos=C3=A9 M=\r\n=C3=BCller\r\n") + b
            << QString::fromUtf8("José Müller|Bram");
        // As some address books export: UTF-16 with its byte-order mark, in either byte order, or without one.
        const QString text = QString::fromUtf8(vcard("3.0", "FN:Renée Müller\r\nN:Müller;Renée;;;\r\n") + b +
                                               vcard("2.1", "FN;CHARSET=UTF-16:Zoë\r\n"));
        // Encodes the three cards, the 2.1 one declaring CHARSET=UTF-16, in the given byte order,
        // writing the byte-order mark only when mark is set.
        const auto utf16 = [&text](QStringConverter::Encoding encoding, bool mark) {
            QStringEncoder encoder(encoding, mark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
            return QByteArray(encoder.encode(text));
        };
        const QString names = QString::fromUtf8("Renée Müller|Bram|Zoë");
        QTest::newRow("UTF-16, little-endian with its mark") << utf16(QStringConverter::Utf16LE, true) << names;
        QTest::newRow("UTF-16, big-endian with its mark") << utf16(QStringConverter::Utf16BE, true) << names;
        // Without a mark, only the little-endian form is given, so UTF-16 has to be recognised
        // from the bytes themselves.
        QTest::newRow("UTF-16 without a mark") << utf16(QStringConverter::Utf16LE, false) << names;
    }
    void everyCardOfAFile() {
        QFETCH(QByteArray, text);
        QFETCH(QString, read);
        QCOMPARE(kinds(VCardReader::read(text)), read);
        // The same text handed over a byte at a time must give the same cards, so nothing may
        // depend on a line, mark or character arriving in one piece.
        QCOMPARE(kinds(readByteByByte(text)), read);
    }

    // What a read keeps is bounded whatever a text holds: a card past a bound is unreadable, with why, and the
    // cards around it are read.
    void boundsOfARead_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("why");
        const QByteArray a = vcard("3.0", "FN:Anna\r\n");
        const QByteArray b = vcard("3.0", "FN:Bram\r\n");
        // 3 << 20 is 3,145,728 bytes of base64 in a single PHOTO line, far past the 64 KB the
        // other rows show as a line's bound. Yet the card is read with no problem, staying within
        // the 4 MB a card may hold.
        QTest::newRow("a photo far longer than a line, within its card")
            << a + vcard("3.0", "FN:Cor\r\nPHOTO;ENCODING=b:" + QByteArray(3 << 20, 'A') + "\r\n") + b
            << "Anna|Cor|Bram"
            << "";
        // 65 << 10 is 66,560 bytes, just over the 65,536 of 64 KB. The expected problem names no
        // card, since the card's FN is itself the line that was too long.
        QTest::newRow("a name longer than a line")
            << a + vcard("3.0", "FN:" + QByteArray(65 << 10, 'n') + "\r\n") + b << "Anna|unreadable|Bram"
            << "2: een regel is langer dan 64 KB";
        // Each continuation line " x" adds one character after unfolding, so 70,000 of them make
        // FN 70,004 characters long. The bound applies to the unfolded line, not to each line as
        // written.
        QByteArray folded = "FN:Lang\r\n";
        for (int i = 0; i < 70000; ++i)
            folded += " x\r\n";
        QTest::newRow("a name folded over 70,000 lines") << a + vcard("3.0", folded) + b << "Anna|unreadable|Bram"
                                                         << "2: een regel is langer dan 64 KB";
        // Every run of 1000 x is replaced by a NOTE line of 5 + 993 + 2 = 1000 bytes, so the
        // 5,000,000 bytes become 5000 short NOTE lines. No line is too long, only the card, whose
        // number and FN name appear in the problem.
        QTest::newRow("a card larger than 4 MB")
            << a +
                   vcard("3.0", "FN:Groot\r\n" +
                                    QByteArray(5000000, 'x')
                                        .replace(QByteArray(1000, 'x'), "NOTE:" + QByteArray(993, 'x') + "\r\n")) +
                   b
            << "Anna|unreadable|Bram"
            << "2 Groot: de kaart is groter dan 4 MB";
        // The explicit length of 14 keeps the NUL and what follows it; built from the literal
        // alone, the byte array would stop at the NUL.
        QTest::newRow("a NUL byte") << a + vcard("3.0", QByteArray("FN:Nul\0teken\r\n", 14)) + b
                                    << "Anna|unreadable|Bram"
                                    << "2: de kaart bevat een NUL-teken";
        // Without an END and with no card after it, the open card is reported under its FN name,
        // Half.
        QTest::newRow("no end") << a + "BEGIN:VCARD\r\nFN:Half\r\n"
                                << "Anna|unreadable"
                                << "2 Half: de kaart eindigt niet (END:VCARD ontbreekt)";
        QTest::newRow("no end, in the middle")
            << a + "BEGIN:VCARD\r\nFN:Half\r\nEMAIL:half@example.nl\r\n" + b << "Anna|unreadable|Bram"
            << "2 Half: de kaart eindigt niet (END:VCARD ontbreekt)";
        QTest::newRow("cut off after an empty AGENT")
            << a + "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Half\r\nAGENT:\r\n" + b << "Anna|unreadable|Bram"
            << "2 Half: de kaart eindigt niet (END:VCARD ontbreekt)";
    }
    void boundsOfARead() {
        QFETCH(QByteArray, text);
        QFETCH(QString, read);
        QFETCH(QString, why);
        const QList<VCardReader::Card> cards = VCardReader::read(text);
        QCOMPARE(kinds(cards), read);
        QStringList problems;
        for (const VCardReader::Card& c : cards)
            if (c.kind == Kind::Unreadable)
                problems << QString::number(c.number) + (c.name.isEmpty() ? "" : ' ' + c.name) + ": " + c.problem;
        QCOMPARE(problems.join(QLatin1Char('|')), why);
    }

    // A folder tree gives no more than its bound of contacts; the cards passed over are named up to a count.
    void aFolderIsBounded() {
        ContactCards contacts;
        QByteArray many;
        // The loop runs from 0 to kMaxContacts inclusive, so many holds one card more than the
        // bound.
        for (qsizetype i = 0; i <= ContactCards::kMaxContacts; ++i)
            many += vcard("3.0", "FN:K" + QByteArray::number(i) + "\r\n");
        QByteArray broken;
        // 25 cards whose only property line lacks a colon, so each one is unreadable.
        for (int i = 0; i < 25; ++i)
            broken += vcard("3.0", "geen regel\r\n");
        // first and third are separate buffers over the same broken bytes, each with its own read
        // position.
        QBuffer first(&broken), second(&many), third(&broken);
        for (QBuffer* text : {&first, &second, &third})
            QVERIFY(text->open(QIODevice::ReadOnly));
        // A file whose cards are all unreadable still counts as read.
        QVERIFY(contacts.read("kapot.vcf", first));
        // Crossing the bound within a file makes read return false, yet the contacts up to the
        // bound are kept, as the size check below shows.
        QVERIFY(!contacts.read("veel.vcf", second));
        QVERIFY(!contacts.read("daarna.vcf", third)); // not read: the bound was reached
        QCOMPARE(contacts.contacts().size(), ContactCards::kMaxContacts);
        const QStringList told = contacts.passedOver();
        // The list holds kMaxNamed named cards, then one line counting the rest, then one line
        // about the bound. The count of 5 holds when kMaxNamed leaves 5 of the first file's 25
        // broken cards unnamed; the third file adds none, since it was not read.
        QCOMPARE(told.size(), ContactCards::kMaxNamed + 2);
        // A named card gives the file name, the card number and the problem.
        QCOMPARE(told.first(), QString("kapot.vcf, kaart 1: een regel is geen vCard-regel"));
        QCOMPARE(told.at(ContactCards::kMaxNamed), QString("en nog 5 die niet gelezen konden worden"));
        QVERIFY2(told.last().contains(QString::number(ContactCards::kMaxContacts)), qPrintable(told.last()));
    }
};

QUORVEL_TEST_MAIN(TestVCardReader)
#include "tst_vcardreader.moc"
