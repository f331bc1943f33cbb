/*
 * Checks how DymoLabelText and DymoCardLabelText turn a DymoAddress and the salutation table into
 * label lines joined by CRLF. The street, postcode and town stay fixed while the rows change the
 * company field, the salutation code, the contact person and the country, so each row tests one
 * part of how the name block and the ending are built. With the company field set, Adresnaam comes
 * first and the salutation text with the contact person goes on the next line. For a person, the
 * salutation text comes before the name. The two functions differ in how the label ends.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/DymoLabelText.h"
#include "shared/TestMain.h"

#include <QTest>
#endif

namespace {
// As the salutation table is loaded: position 1 the code, 2 the text before the name.
const QList<std::array<QString, 4>> kSalutations = {
    {QString(), QStringLiteral("M"), QStringLiteral("De heer"), QStringLiteral("Geachte heer")},
    {QString(), QStringLiteral("V"), QStringLiteral("Mevrouw"), QStringLiteral("Geachte mevrouw")},
    {QString(), QStringLiteral("F"), QString(), QStringLiteral("Geachte familie")},
    {},
};
} // namespace

class TestDymoLabelText : public QObject {
    Q_OBJECT

private slots:
    void labelText_data() {
        QTest::addColumn<QString>("adresnaam");
        QTest::addColumn<QString>("bedrijf");
        QTest::addColumn<QString>("geslacht");
        QTest::addColumn<QString>("contactpersoon");
        QTest::addColumn<QString>("land");
        QTest::addColumn<QString>("label");

        // With the company field set, Adresnaam is the first line and code "M" finds "De heer",
        // which goes before the contact person on the second line; postcode and town are joined by
        // two spaces, and a Dutch label ends in CRLF with no country line.
        QTest::newRow("company, salutation found")
            << "Bakkerij Van der Meulen B.V."
            << "X"
            << "M"
            << "J. de Vries"
            << "Nederland"
            << "Bakkerij Van der Meulen B.V.\r\nDe heer J. de Vries\r\nDorpsstraat 12\r\n3941 JK  Doorn\r\n";
        // Code "Q" matches no entry, so the contact person stands alone with no prefix;
        // "nederland" in lower case still counts as the home country.
        QTest::newRow("company, salutation not found")
            << "Garage De Vries"
            << "X"
            << "Q"
            << "A. Visser"
            << "nederland"
            << "Garage De Vries\r\nA. Visser\r\nDorpsstraat 12\r\n3941 JK  Doorn\r\n";
        // A company with no contact person still gets an empty second line, so the name block
        // keeps two lines.
        QTest::newRow("company without contact person")
            << "Garage De Vries"
            << "X"
            << ""
            << ""
            << "NEDERLAND"
            << "Garage De Vries\r\n\r\nDorpsstraat 12\r\n3941 JK  Doorn\r\n";
        // Without a company field the contact person is ignored and the salutation text goes
        // before Adresnaam.
        QTest::newRow("person, salutation found") << "P. Jansen"
                                                  << ""
                                                  << "V"
                                                  << "ignored"
                                                  << "Nederland"
                                                  << "Mevrouw P. Jansen\r\nDorpsstraat 12\r\n3941 JK  Doorn\r\n";
        // "F" is found but its text is empty, so the name stands with no leading space.
        QTest::newRow("person, salutation without text") << "Fam. Smit"
                                                         << ""
                                                         << "F"
                                                         << ""
                                                         << "NederLand"
                                                         << "Fam. Smit\r\nDorpsstraat 12\r\n3941 JK  Doorn\r\n";
        // A foreign country is added as a last line with no CRLF after it, unlike the home-country
        // ending.
        QTest::newRow("a foreign country") << "Brouwerij De Halve Maan"
                                           << ""
                                           << ""
                                           << ""
                                           << "België"
                                           << "Brouwerij De Halve Maan\r\nDorpsstraat 12\r\n3941 JK  Doorn\r\nBelgië";
    }

    void labelText() {
        QFETCH(QString, adresnaam);
        QFETCH(QString, bedrijf);
        QFETCH(QString, geslacht);
        QFETCH(QString, contactpersoon);
        QFETCH(QString, land);
        QFETCH(QString, label);
        // Aggregate order: name, street, postcode, town, salutation code, country, company field,
        // contact person.
        const DymoAddress address{adresnaam,
                                  QStringLiteral("Dorpsstraat 12"),
                                  QStringLiteral("3941 JK"),
                                  QStringLiteral("Doorn"),
                                  geslacht,
                                  land,
                                  bedrijf,
                                  contactpersoon};
        QCOMPARE(DymoLabelText(address, kSalutations), label);
    }

    // The card's label: every kind of name block with every kind of country.
    void cardLabelText_data() {
        QTest::addColumn<QString>("bedrijf");
        QTest::addColumn<QString>("geslacht");
        QTest::addColumn<QString>("postcode");
        QTest::addColumn<QString>("land");
        QTest::addColumn<QString>("label");

        struct Name {
            const char* kind;
            const char* bedrijf;
            const char* geslacht;
            const char* block; // the name lines
        };
        // Each name kind is crossed with every country below, giving sixteen rows.
        const Name names[] = {
            {"person with prefix", "", "M", "De heer K. Bakker"},
            {"person without prefix", "", "", "K. Bakker"},
            {"company with prefix", "X", "V", "K. Bakker\r\nMevrouw I. de Wit"},
            {"company without prefix", "X", "Q", "K. Bakker\r\nI. de Wit"},
        };
        struct Country {
            const char* land;
            const char* ending; // what follows the postcode and town
        };
        // Unlike DymoLabelText, the card label ends with nothing for the home country in any
        // letter case, an empty country leaves a trailing CRLF, and a foreign one adds its own
        // line.
        const Country countries[] = {
            {"Nederland", ""}, {"NEDERLAND", ""}, {"", "\r\n"}, {"Duitsland", "\r\nDuitsland"}};
        for (const Name& n : names)
            for (const Country& c : countries)
                QTest::addRow("%s, land '%s'", n.kind, c.land)
                    << n.bedrijf << n.geslacht << "3941 JK" << c.land
                    << QString::fromUtf8(n.block) + "\r\nDorpsstraat 12\r\n3941 JK  Doorn" +
                           QString::fromUtf8(c.ending);
        // An empty postcode also drops the two separating spaces, so the town stands alone on its
        // line.
        QTest::newRow("empty postcode") << ""
                                        << ""
                                        << ""
                                        << "Duitsland"
                                        << "K. Bakker\r\nDorpsstraat 12\r\nDoorn\r\nDuitsland";
    }

    void cardLabelText() {
        QFETCH(QString, bedrijf);
        QFETCH(QString, geslacht);
        QFETCH(QString, postcode);
        QFETCH(QString, land);
        QFETCH(QString, label);
        // A company's name stands in Adresnaam, its contact person beside it; a person's contact person is ignored.
        const DymoAddress address{QStringLiteral("K. Bakker"),
                                  QStringLiteral("Dorpsstraat 12"),
                                  postcode,
                                  QStringLiteral("Doorn"),
                                  geslacht,
                                  land,
                                  bedrijf,
                                  QStringLiteral("I. de Wit")};
        QCOMPARE(DymoCardLabelText(address, kSalutations), label);
    }

    void postcodeOrTownAlone() {
        DymoAddress address{QStringLiteral("Jansen"), QString(), QString(), QStringLiteral("Doorn"), {}, {}, {}, {}};
        // The empty street still gives an empty line, the missing postcode leaves the town alone,
        // and the empty country ends the label with CRLF just as the home country does.
        QCOMPARE(DymoLabelText(address, kSalutations), QStringLiteral("Jansen\r\n\r\nDoorn\r\n"));
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestDymoLabelText)
#include "tst_dymolabeltext.moc"
