/*
 * Checks the three steps that turn address data into label text. LabelLayout::tokens splits a
 * stored layout into tokens, LabelText::expand turns tokens plus one row's fields and values into
 * text under a salutation list and the bNLD flag, and FillLabelText does the same for the current
 * record of a RecordSet and then moves on. The data-driven rows are built from "Name=value"
 * strings: rowOf splits them into the field and value lists that expand takes, with() swaps one
 * value in a copy, and salutationsOf picks the salutation list by name. The last test walks real
 * records in a MainWindowFixture database.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/SqlHelpers.h"
#include "framework/ShowOutcome.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/RecordSet.h"
#include "printing/LabelLayout.h"
#include "printing/LabelText.h"
#include "shared/TestMain.h"

#include <QTest>
#endif

namespace {
// The marker a row string uses for Null. rowOf turns only an exact match into Variant::null(), so
// "Name=" alone gives an empty string, not Null.
const QString kNull = QStringLiteral("<Null>");

// "Name=value" pairs as the fields and values of one row; "<Null>" is a Null value.
void rowOf(const QStringList& pairs, QList<Field>& fields, QList<Variant>& values) {
    for (const QString& pair : pairs) {
        // Splits at the first '=', so a value may hold further '=' signs: "Postcode=5611 AB" gives
        // the name "Postcode" and the value "5611 AB". A pair without '=' gives -1 here, and then
        // left(-1) and mid(0) both return the whole text, as name and as value.
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        Field field;
        field.name = pair.left(eq);
        fields.append(field);
        const QString value = pair.mid(eq + 1);
        // Fields and values are appended in step, so both lists keep the same length and order,
        // the pairing that expand reads them by.
        values.append(value == kNull ? Variant::null() : Variant(value));
    }
}

// Any name other than "empty" gives the list, so the rows' "list" column stands for this fixed
// set. From the rows below, the second string is the code matched against Geslacht and the third
// the text put in front: "V" gives "Mevrouw", the lower-case "m" is passed over for "M", and the
// blank "B" entry puts nothing in front.
QList<std::array<QString, 4>> salutationsOf(const QString& set) {
    if (set == QLatin1String("empty"))
        return {};
    // As g_aAanhef holds them: an empty last entry. A lower-case "m" first, and two entries of "M".
    return {{"", "m", "Meneer", ""},  {"", "M", "De heer", ""}, {"", "M", "Heer", ""},
            {"", "V", "Mevrouw", ""}, {"", "B", "   ", ""},     {"", "", "", ""}};
}

// A person's row: Bedrijf and Contactpersoon are Null, so there is no contact line. Nieuwjaar is
// set and Kerst is Null for the selection-column rows.
const QStringList kPerson = {
    "Geslacht=V",       "Bedrijf=<Null>",   "Adresnaam=Petra Jansen", "Contactpersoon=<Null>", "Postadres=Lindelaan 27",
    "Postcode=5611 AB", "Plaats=Eindhoven", "Land=Nederland",         "Nieuwjaar=X",           "Kerst=<Null>"};
// A company's row, since Bedrijf is set. The rows below expect its name and contact person with
// no-break spaces, and the salutation before the contact person instead of before the name.
const QStringList kCompany = {"Geslacht=M",
                              "Bedrijf=X",
                              "Adresnaam=Bakkerij Van der Meulen",
                              "Contactpersoon=Jan van Dijk",
                              "Postadres=Dorpsstraat 12",
                              "Postcode=3941 JK",
                              "Plaats=Doorn",
                              "Land=Nederland"};

// Takes the row by value and returns the changed copy, so kPerson and kCompany stay as they are.
// The match includes '=', so a field whose name merely starts with another's is not touched. A
// field the row lacks leaves the row unchanged, and passing kNull makes the value Null.
QStringList with(QStringList row, const QString& field, const QString& value) {
    for (QString& pair : row)
        if (pair.startsWith(field + QLatin1Char('=')))
            pair = field + QLatin1Char('=') + value;
    return row;
}
} // namespace

// Each pair of slots is QTest's data-driven form: the _data slot adds columns and named rows, and
// the slot of the same name runs once per row and fetches that row's values.
class TestLabelText : public QObject {
    Q_OBJECT

private slots:
    // Null, an empty string and the default text all give the same twelve tokens. The text is
    // split at commas and nothing is trimmed: an empty token between two commas is kept, one after
    // the last comma is dropped, and blanks around a name stay part of its token.
    void storedTextGivesTokens_data() {
        QTest::addColumn<Variant>("stored");
        QTest::addColumn<QStringList>("tokens");
        // Two {spatie} tokens stand between Postcode and Plaats, which is why the expected texts
        // show two blanks there, as in "5611 AB  Eindhoven".
        const QStringList standard = {"[Adresnaam]", "[{Return}]", "[Contactpersoon]", "[{Return}]",
                                      "[Postadres]", "[{Return}]", "[Postcode]",       "[{spatie}]",
                                      "[{spatie}]",  "[Plaats]",   "[{Return}]",       "[Land]"};
        QTest::newRow("Null") << Variant::null() << standard;
        QTest::newRow("empty") << Variant(QString()) << standard;
        QTest::newRow("the default") << Variant(LabelLayout::defaultText()) << standard;
        QTest::newRow("last token without comma")
            << Variant("[Adresnaam],[{Return}],[Plaats]") << QStringList{"[Adresnaam]", "[{Return}]", "[Plaats]"};
        QTest::newRow("two commas in a row")
            << Variant("[Adresnaam],,[Plaats],") << QStringList{"[Adresnaam]", "", "[Plaats]"};
        QTest::newRow("pseudo fields repeated")
            << Variant("[{Return}],[{Return}],[{spatie}],[{spatie}],[{spatie}],")
            << QStringList{"[{Return}]", "[{Return}]", "[{spatie}]", "[{spatie}]", "[{spatie}]"};
        QTest::newRow("a quote in a name, nothing trimmed")
            << Variant("[O'Brien], [Plaats] ,") << QStringList{"[O'Brien]", " [Plaats] "};
    }
    void storedTextGivesTokens() {
        QFETCH(Variant, stored);
        QFETCH(QStringList, tokens);
        QCOMPARE(LabelLayout::tokens(stored), tokens);
    }

    void rowGivesLabelText_data() {
        QTest::addColumn<QStringList>("tokens");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<bool>("bNLD");
        QTest::addColumn<QString>("salutations");
        QTest::addColumn<QString>("text");
        const QStringList names = {"[Adresnaam]", "[{Return}]", "[Contactpersoon]"};
        const QStringList country = {"[Plaats]", "[{Return}]", "[Land]"};
        // The same default list the first test checks, so the last two rows below follow from it.
        const QStringList standard = LabelLayout::tokens(Variant::null());
        const QString person = QStringLiteral("Petra Jansen\r\n");
        // A company's name as the label shows it: each ordinary space of the stored value became
        // U+00A0, while the street and the salutation keep ordinary ones.
        const QString company = QStringLiteral("Bakkerij\u00A0Van\u00A0der\u00A0Meulen\r\n");
        const QStringList withContact = with(kPerson, "Contactpersoon", "Jan de Wit");

        // Geslacht "V" finds "Mevrouw", which goes before the person's name with one blank. The
        // contact person follows the {Return} without a salutation.
        QTest::newRow("person, salutation found") << names << withContact << false << "list"
                                                  << "Mevrouw " + person + "Jan de Wit";
        // "B" maps to three blanks. The expected text has neither them nor the blank that would
        // follow a salutation.
        QTest::newRow("person, salutation blank")
            << names << with(withContact, "Geslacht", "B") << false << "list" << person + "Jan de Wit";
        // The lookup is case-sensitive: "v" matches no code, although "V" does.
        QTest::newRow("person, salutation not found")
            << names << with(withContact, "Geslacht", "v") << false << "list" << person + "Jan de Wit";
        QTest::newRow("person, no salutations") << names << withContact << false << "empty" << person + "Jan de Wit";
        // "M" has two entries and a lower-case "m" comes before them. The expected text uses the
        // first exact match, "De heer".
        QTest::newRow("company, first exact salutation")
            << names << kCompany << false << "list" << company + "De heer Jan\u00A0van\u00A0Dijk";
        QTest::newRow("company, salutation blank")
            << names << with(kCompany, "Geslacht", "B") << false << "list" << company + "Jan\u00A0van\u00A0Dijk";
        QTest::newRow("company, salutation not found")
            << names << with(kCompany, "Geslacht", "Q") << false << "list" << company + "Jan\u00A0van\u00A0Dijk";
        QTest::newRow("company, no salutations")
            << names << kCompany << false << "empty" << company + "Jan\u00A0van\u00A0Dijk";
        // Only ordinary blanks are trimmed: the one that became a no-break space stays.
        QTest::newRow("company, no salutation, contact typed with a leading blank")
            << names << with(with(kCompany, "Geslacht", "Q"), "Contactpersoon", " Jan van Dijk") << false << "list"
            << company + "\u00A0Jan\u00A0van\u00A0Dijk";
        // A Null contact person still gets the salutation, and no blank follows it.
        QTest::newRow("company, no contact person")
            << names << with(kCompany, "Contactpersoon", kNull) << false << "list" << company + "De heer";

        // Without bNLD the country "Nederland" is left out, but the {Return} before it stays. Only
        // that exact spelling is left out, as the "nederland" rows show. A Null country prints
        // nothing, with or without the flag.
        QTest::newRow("Nederland") << country << kPerson << false << "list"
                                   << "Eindhoven\r\n";
        QTest::newRow("Nederland with bNLD") << country << kPerson << true << "list"
                                             << "Eindhoven\r\nNederland";
        QTest::newRow("nederland") << country << with(kPerson, "Land", "nederland") << false << "list"
                                   << "Eindhoven\r\nnederland";
        QTest::newRow("nederland with bNLD") << country << with(kPerson, "Land", "nederland") << true << "list"
                                             << "Eindhoven\r\nnederland";
        QTest::newRow("no country") << country << with(kPerson, "Land", kNull) << false << "list"
                                    << "Eindhoven\r\n";
        QTest::newRow("no country with bNLD") << country << with(kPerson, "Land", kNull) << true << "list"
                                              << "Eindhoven\r\n";
        QTest::newRow("België") << country << with(kPerson, "Land", "België") << false << "list"
                                << "Eindhoven\r\nBelgië";
        QTest::newRow("België with bNLD") << country << with(kPerson, "Land", "België") << true << "list"
                                          << "Eindhoven\r\nBelgië";

        // A selection column's value prints as it stands. A Null one prints nothing, while the
        // {spatie} before it still gives its blank.
        QTest::newRow("selection column set")
            << QStringList{"[Plaats]", "[{spatie}]", "[Nieuwjaar]"} << kPerson << false << "list"
            << "Eindhoven X";
        QTest::newRow("selection column not set")
            << QStringList{"[Plaats]", "[{spatie}]", "[Kerst]"} << kPerson << false << "list"
            << "Eindhoven ";
        // A token naming a field the row lacks, an empty token and "[]" add nothing, not even a
        // blank.
        QTest::newRow("a column the row lacks") << QStringList{"[Faxnummer]", "[Plaats]"} << kPerson << false << "list"
                                                << "Eindhoven";
        QTest::newRow("an empty token and an empty item")
            << QStringList{"", "[]", "[Plaats]"} << kPerson << false << "list"
            << "Eindhoven";
        // Traced: [Adresnaam] is missing and gives "", [{Return}] gives "\r\n", [Contactpersoon]
        // "", [Plaats] "Eindhoven", [{Return}] "\r\n", [Land] "". So each {Return} stays even
        // around empty fields.
        QTest::newRow("rules whose fields the row lacks")
            << names + country << QStringList{"Plaats=Eindhoven"} << false << "list"
            << "\r\nEindhoven\r\n";

        // The empty contact line stays as "\r\n\r\n", and the left-out Nederland leaves the text
        // ending on its {Return}.
        QTest::newRow("the default's five lines")
            << standard << kPerson << false << "list"
            << "Mevrouw Petra Jansen\r\n\r\nLindelaan 27\r\n5611 AB  Eindhoven\r\n";
        // A country other than Nederland ends the label, with no {Return} after it.
        QTest::newRow("the default for a company abroad")
            << standard << with(kCompany, "Land", "Duitsland") << false << "list"
            << company + "De heer Jan\u00A0van\u00A0Dijk\r\nDorpsstraat 12\r\n3941 JK  Doorn\r\nDuitsland";
    }
    void rowGivesLabelText() {
        QFETCH(QStringList, tokens);
        QFETCH(QStringList, row);
        QFETCH(bool, bNLD);
        QFETCH(QString, salutations);
        QFETCH(QString, text);
        QList<Field> fields;
        QList<Variant> values;
        rowOf(row, fields, values);
        // rowOf fills the two lists in step. The expected text is compared whole, line breaks
        // included.
        QCOMPARE(LabelText::expand(tokens, fields, values, bNLD, salutationsOf(salutations)), text);
    }

    // The engine's step on a real address book: each call gives one label and moves on; past the last row the
    // fill mode keeps the previous text. A row of the selection builder's result has the columns of that query.
    void fillLabelTextWalksTheRecords() {
        MainWindowFixture program;
        Connection& db = program.db();
        // The keys set the order of the walk: ORDER BY AdresID gives the company first and the
        // person second.
        QVERIFY(db.execute("INSERT INTO tblAdres(AdresID,Adresnaam,Geslacht,Bedrijf,Contactpersoon,Postadres,"
                           "Postcode,Plaats,Land)VALUES(100000001,'Bakkerij Van der Meulen','M','X','Jan van Dijk',"
                           "'Dorpsstraat 12','3941 JK','Doorn','Nederland')"));
        QVERIFY(db.execute("INSERT INTO tblAdres(AdresID,Adresnaam,Geslacht,Postadres,Postcode,Plaats,Land)VALUES("
                           "100000002,'Petra Jansen','V','Lindelaan 27','5611 AB','Eindhoven','België')"));
        ShowOutcome(Load_Aanhef_Selecties());
        // The tokens the program has stored. The expected texts below have the lines of the
        // default layout.
        const QStringList tokens = LabelLayout::readTokens();

        // The walk runs twice, once per fill mode, each on a fresh RecordSet, so the two modes
        // differ only in the call past the last row.
        for (bool fill : {false, true}) {
            RecordSet records(db);
            QVERIFY(records.open("SELECT * FROM tblAdres ORDER BY AdresID"));
            // Each call reads the current record and moves to the next one. The last argument is
            // the label text before it. The company's Nederland is left out because the flag
            // before fill is false.
            QString text = FillLabelText(records, tokens, false, fill, QString());
            QCOMPARE(text, QString("Bakkerij\u00A0Van\u00A0der\u00A0Meulen\r\nDe heer Jan\u00A0van\u00A0Dijk\r\n"
                                   "Dorpsstraat 12\r\n3941 JK  Doorn\r\n"));
            // The person's country is België, so it ends the label with no {Return} after it.
            text = FillLabelText(records, tokens, false, fill, text);
            const QString petra = "Mevrouw Petra Jansen\r\n\r\nLindelaan 27\r\n5611 AB  Eindhoven\r\nBelgië";
            QCOMPARE(text, petra);
            QVERIFY(records.eof());
            // Past the last record, fill mode hands back the text passed in. Without fill the
            // result is empty.
            QCOMPARE(FillLabelText(records, tokens, false, fill, text), fill ? petra : QString());
        }

        // A query in the shape of a selection result. Adresnaam comes only as [Naam], and
        // Postadres, Postcode, Geslacht and Land are not columns at all.
        RecordSet result(db);
        QVERIFY(result.open(
            "SELECT tblAdres.AdresID, tblAdres.Adresnaam AS [Naam], tblAdres.Plaats AS [Plaats], tblAdres.Bedrijf "
            "FROM tblAdres LEFT JOIN tblPersoon ON tblAdres.AdresID = tblPersoon.Nummer WHERE tblAdres.AdresID = "
            "100000001 ORDER BY tblAdres.Adresnaam"));
        // With the default tokens, every field the result lacks gives nothing and only Plaats
        // prints. The text is three "\r\n", the two blanks of the {spatie} tokens, "Doorn", and
        // the {Return} before the missing Land.
        QCOMPARE(FillLabelText(result, tokens, true, false, QString()), QString("\r\n\r\n\r\n  Doorn\r\n"));
        // The call before moved past the only row, so the record set goes back to it.
        QVERIFY(result.moveFirst());
        // [Naam] prints the name with ordinary spaces and [Bedrijf] prints its value "X".
        // [Adresnaam] is not a column here and adds nothing.
        QCOMPARE(FillLabelText(result, {"[Naam]", "[{Return}]", "[Bedrijf]", "[Adresnaam]"}, true, false, QString()),
                 QString("Bakkerij Van der Meulen\r\nX"));
    }
};

// The moc include that follows is needed because TestLabelText, a Q_OBJECT class, is declared in
// this .cpp file.
QUORVEL_TEST_MAIN(TestLabelText)
#include "tst_labeltext.moc"
