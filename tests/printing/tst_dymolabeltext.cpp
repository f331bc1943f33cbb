/*
 * Checks that DymoLabelText turns an address and the salutation table into the text of one label,
 * with CRLF after each line. Each data row keeps the street, postcode and town fixed and varies
 * the name, the company mark, the gender code, the contact person and the country. Together the
 * rows show when a salutation is used, where the contact person goes and when the country is
 * printed. postcodeOrTownAlone covers an address without a street or postcode.
 */
#include "printing/DymoLabelText.h"

#include <QtTest>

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

        // A company ("X") keeps its name on the first line and puts the salutation text before the
        // contact person on the second. Postcode and town are joined by two spaces.
        QTest::newRow("company, salutation found")
            << "Bakkerij Van der Meulen B.V."
            << "X"
            << "M"
            << "J. de Vries"
            << "Nederland"
            << "Bakkerij Van der Meulen B.V.\r\nDe heer J. de Vries\r\nDorpsstraat 12\r\n3941 JK  Doorn\r\n";
        // Code Q has no row in the table, so the contact person stands alone. The country matches
        // whatever its case, as the lower-case value here shows, and is left off.
        QTest::newRow("company, salutation not found")
            << "Garage De Vries"
            << "X"
            << "Q"
            << "A. Visser"
            << "nederland"
            << "Garage De Vries\r\nA. Visser\r\nDorpsstraat 12\r\n3941 JK  Doorn\r\n";
        // With nothing to put there, a company still keeps its second line, so the label holds an
        // empty line.
        QTest::newRow("company without contact person")
            << "Garage De Vries"
            << "X"
            << ""
            << ""
            << "NEDERLAND"
            << "Garage De Vries\r\n\r\nDorpsstraat 12\r\n3941 JK  Doorn\r\n";
        // For a person the salutation goes before the address name, and the contact person is not
        // printed at all.
        QTest::newRow("person, salutation found") << "P. Jansen"
                                                  << ""
                                                  << "V"
                                                  << "ignored"
                                                  << "Nederland"
                                                  << "Mevrouw P. Jansen\r\nDorpsstraat 12\r\n3941 JK  Doorn\r\n";
        // A salutation whose text is empty adds nothing to the name, not even a space.
        QTest::newRow("person, salutation without text") << "Fam. Smit"
                                                         << ""
                                                         << "F"
                                                         << ""
                                                         << "NederLand"
                                                         << "Fam. Smit\r\nDorpsstraat 12\r\n3941 JK  Doorn\r\n";
        // Any other country is printed as the last line, with no CRLF after it.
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
        // The fields are set by position and are all QString, so this order must follow
        // DymoAddress's declaration; swapped fields would still compile.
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

    void postcodeOrTownAlone() {
        DymoAddress address{QStringLiteral("Jansen"), QString(), QString(), QStringLiteral("Doorn"), {}, {}, {}, {}};
        // With no street and no postcode the street line stays empty, and the town stands without
        // the two leading spaces. An empty country adds no line.
        QCOMPARE(DymoLabelText(address, kSalutations), QStringLiteral("Jansen\r\n\r\nDoorn\r\n"));
    }
};

// Runs with a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestDymoLabelText)
#include "tst_dymolabeltext.moc"
