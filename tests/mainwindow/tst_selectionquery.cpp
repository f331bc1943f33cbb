/*
 * Tests the address-selection query builder and the mail recipient helpers. criterionOf turns one
 * row of the criteria editor into a Criterion, holding an SQL condition, a display line and a
 * connective. criterionColumn maps the plain Markering field onto this workstation's mark column.
 * resultQuery builds the full SELECT from the field lists and stored criteria, or refuses a stored
 * condition it cannot read back. The fixtures in the anonymous namespace are shared by every test,
 * and the _data functions feed rows to their same-named tests through QFETCH or QTEST.
 */
#include "mainwindow/SelectionMail.h"
#include "mainwindow/SelectionQuery.h"
#include "shared/TestMain.h"

#include <QTest>

using namespace SelectionQuery;

namespace {
// The first word is what the display line uses for "contains" and the second for "does not
// contain", as the rows "Plaats BEVAT utr" and "Plaats BEVAT NIET utr" show.
const Words kWords{QStringLiteral("BEVAT"), QStringLiteral("BEVAT NIET")};
// This workstation's mark column: criterionColumn substitutes it for the bare Markering field.
const QString kMark = QStringLiteral("Markering_PC_12");
// The mark columns of the address table: this workstation's and another's.
const QStringList kMarks{kMark, QStringLiteral("Markering_PC_7")};

// Each item pairs the list text with "table.column", a tab and a width. Width 5 marks a check-mark
// field, which the SELECT places last with no alias; "Post adres" holds a space, so it is written
// in brackets.
QList<FieldItem> addressFields() {
    return {{QStringLiteral("Adresnaam"), QStringLiteral("tblAdres.Adresnaam\t100")},
            {QStringLiteral("Bedrijf"), QStringLiteral("tblAdres.Bedrijf\t5")},
            {QStringLiteral("Plaats"), QStringLiteral("tblAdres.Plaats\t50")},
            {QStringLiteral("Post adres"), QStringLiteral("tblAdres.Post adres\t50")}};
}

// The person columns add nothing to the selected columns, but conditions on them are accepted and
// validated against this list.
QList<FieldItem> personFields() {
    return {{QStringLiteral("Functie"), QStringLiteral("tblPersoon.Functie\t50")},
            {QStringLiteral("Voornaam"), QStringLiteral("tblPersoon.Voornaam\t50")}};
}

// The display line is left empty because these tests look only at the SQL built from the condition
// and the connective.
Criterion condition(const QString& text, const QString& connective = QStringLiteral("AND")) {
    return {text, QString(), connective};
}

// Cuts the query at the first " AND (", which opens the criteria group after the fixed "WHERE
// tblAdres.AdresID > 0 ", so tests can compare just the criteria and the ORDER BY.
QString whereOf(const QString& sql) {
    return sql.mid(sql.indexOf(QStringLiteral(" AND (")));
}
} // namespace

// Data-driven QtTest cases, each calling the query or mail functions with the shared fixtures and
// comparing the exact strings produced.
class TestSelectionQuery : public QObject {
    Q_OBJECT

private slots:
    // checkMark says the field is a check-mark field, contains picks wel or niet, ticked is the
    // check box state, and orJoin asks for the OR connective. A row with an empty condition
    // expects criterionOf to return nothing.
    void criterionFromEditor_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("fieldText");
        QTest::addColumn<bool>("checkMark");
        QTest::addColumn<bool>("contains");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("orJoin");
        QTest::addColumn<QString>("condition"); // empty: nothing is added
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("connective");

        const QString plaats = QStringLiteral("tblAdres.Plaats");
        QTest::newRow("wel") << plaats << "Plaats" << false << true << false << "utr" << false
                             << "tblAdres.Plaats LIKE '%utr%'"
                             << "Plaats BEVAT utr"
                             << "AND";
        // NOT LIKE on a Null column is not true in SQL, so the Is Null alternative is needed to
        // keep empty rows in a "does not contain" match.
        QTest::newRow("niet") << plaats << "Plaats" << false << false << false << "utr" << true
                              << "(tblAdres.Plaats NOT LIKE '%utr%' OR tblAdres.Plaats Is Null)"
                              << "Plaats BEVAT NIET utr"
                              << "OR";
        // A text column is searched as text: a value that reads as a date too.
        QTest::newRow("a date-like text") << "tblAdres.Postadres"
                                          << "Postadres" << false << true << false << "12-05-1970" << false
                                          << "tblAdres.Postadres LIKE '%12-05-1970%'"
                                          << "Postadres BEVAT 12-05-1970"
                                          << "AND";
        QTest::newRow("not a date-like text") << "tblAdres.Postadres"
                                              << "Postadres" << false << false << false << "12-05-1970 10:30" << false
                                              << "(tblAdres.Postadres NOT LIKE '%12-05-1970 10:30%' OR "
                                                 "tblAdres.Postadres Is Null)"
                                              << "Postadres BEVAT NIET 12-05-1970 10:30"
                                              << "AND";
        QTest::newRow("a number with a dash is no date")
            << "tblAdres.Postadres"
            << "Postadres" << false << true << false << "12-14" << false << "tblAdres.Postadres LIKE '%12-14%'"
            << "Postadres BEVAT 12-14"
            << "AND";
        // The single quote is doubled inside the SQL literal, while the display line keeps the
        // value as typed.
        QTest::newRow("a quote") << plaats << "Plaats" << false << true << false << "'s-Hertogenbosch" << false
                                 << "tblAdres.Plaats LIKE '%''s-Hertogenbosch%'"
                                 << "Plaats BEVAT 's-Hertogenbosch"
                                 << "AND";
        // For a check-mark field only the tick counts: contains is false here, yet a ticked box
        // still gives = 'X'.
        QTest::newRow("check mark ticked, whatever wel/niet says")
            << "tblAdres.Bedrijf"
            << "Bedrijf" << true << false << true << "" << false << "tblAdres.Bedrijf = 'X'"
            << "Bedrijf = X"
            << "AND";
        // A clear box matches both Null and the empty string; the display line shows it as "-".
        QTest::newRow("check mark clear") << "tblAdres.Bedrijf"
                                          << "Bedrijf" << true << true << false << "" << false
                                          << "(tblAdres.Bedrijf Is Null OR tblAdres.Bedrijf = '')"
                                          << "Bedrijf = -"
                                          << "AND";
        // A missing field or a missing value each yield no criterion at all, so the three expected
        // strings stay empty.
        QTest::newRow("no field") << ""
                                  << "" << false << true << false << "utr" << false << ""
                                  << ""
                                  << "";
        QTest::newRow("no value") << plaats << "Plaats" << false << true << false << "" << false << ""
                                  << ""
                                  << "";
    }

    void criterionFromEditor() {
        QFETCH(QString, column);
        QFETCH(QString, fieldText);
        QFETCH(bool, checkMark);
        QFETCH(bool, contains);
        QFETCH(bool, ticked);
        QFETCH(QString, value);
        QFETCH(bool, orJoin);
        QFETCH(QString, condition);
        QFETCH(QString, line);
        QFETCH(QString, connective);
        // The editor state is passed as one brace-initialised struct in the order column, field
        // text, check mark, contains, ticked, value, OR join.
        const std::optional<Criterion> made =
            criterionOf({column, fieldText, checkMark, contains, ticked, value, orJoin}, kWords);
        // Comparing the presence of a result with the expected condition makes the empty-condition
        // rows assert that nothing was made.
        QCOMPARE(made.has_value(), !condition.isEmpty());
        if (!made)
            return;
        QCOMPARE(made->condition, condition);
        QCOMPARE(made->line, line);
        QCOMPARE(made->connective, connective);
    }

    void markeringMeansThisWorkstation_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("tested");
        // Only the exact name Markering is replaced by table, dot and kMark; an already replaced
        // name, another field and a different letter case all pass through unchanged.
        QTest::newRow("the field Markering") << "tblAdres.Markering"
                                             << "tblAdres.Markering_PC_12";
        QTest::newRow("already replaced") << "tblAdres.Markering_PC_12"
                                          << "tblAdres.Markering_PC_12";
        QTest::newRow("another field") << "tblAdres.Plaats"
                                       << "tblAdres.Plaats";
        QTest::newRow("written otherwise") << "tblAdres.markering"
                                           << "tblAdres.markering";
    }

    void markeringMeansThisWorkstation() {
        QFETCH(QString, chosen);
        QTEST(criterionColumn(chosen, kMark), "tested");
    }

    // Traces the whole query. AdresID comes first, followed by the aliased columns in list order,
    // while the check-mark column Bedrijf moves to the end without an alias. The person table is
    // left-joined on Nummer, and the criteria are grouped in parentheses after the fixed AdresID >
    // 0 filter. The second criterion's OR joins it to the first.
    void resultOfTheExample() {
        const Result result = resultQuery(
            addressFields(), personFields(),
            {condition("tblAdres.Plaats LIKE '%utr%'"), condition("tblPersoon.Functie LIKE '%dir%'", "OR")}, kMarks);
        QVERIFY(result.unreadable.isEmpty());
        QCOMPARE(result.sql,
                 QStringLiteral("SELECT tblAdres.AdresID,tblAdres.Adresnaam AS [Adresnaam],tblAdres.Plaats AS [Plaats],"
                                "tblAdres.[Post adres] AS [Post adres], tblAdres.Bedrijf FROM tblAdres LEFT JOIN "
                                "tblPersoon ON tblAdres.AdresID = tblPersoon.Nummer  WHERE tblAdres.AdresID > 0  AND "
                                "(tblAdres.Plaats LIKE '%utr%' OR tblPersoon.Functie LIKE '%dir%') ORDER BY "
                                "tblAdres.Adresnaam"));
    }

    // The person table is joined even when every criterion is on an address column.
    void addressCriteriaAloneStillJoinThePersons() {
        const QString sql =
            resultQuery(addressFields(), personFields(), {condition("tblAdres.Plaats LIKE '%utr%'")}, kMarks).sql;
        QVERIFY(sql.contains(" FROM tblAdres LEFT JOIN tblPersoon ON tblAdres.AdresID = tblPersoon.Nummer  WHERE "));
        QVERIFY(sql.startsWith("SELECT tblAdres.AdresID,"));
    }

    // The alias comes from the list text rather than the column name, and a closing bracket inside
    // it is doubled, so "Naam [kort]" becomes [Naam [kort]]].
    void columnsGoUnderTheirListTexts() {
        const Result result = resultQuery({{QStringLiteral("City"), QStringLiteral("tblAdres.Plaats\t50")},
                                           {QStringLiteral("Naam [kort]"), QStringLiteral("tblAdres.Adresnaam\t50")}},
                                          {}, {condition("tblAdres.Plaats LIKE '%utr%'")}, kMarks);
        QVERIFY(result.sql.startsWith(
            QStringLiteral("SELECT tblAdres.AdresID,tblAdres.Plaats AS [City],tblAdres.Adresnaam AS [Naam [kort]]],")));
    }

    // Of 300 items only the first 254 are used. Item 7 has width 5, so it is the check-mark column
    // without an alias, leaving 254 − 1 = 253 " AS [" aliases. Veld254 is followed by a comma
    // because the check-mark column is appended after it.
    void atMost254FieldItems() {
        QList<FieldItem> fields;
        for (int i = 1; i <= 300; ++i)
            fields.append({QStringLiteral("Veld%1").arg(i, 3, 10, QLatin1Char('0')),
                           QStringLiteral("tblAdres.Veld%1\t%2").arg(i, 3, 10, QLatin1Char('0')).arg(i == 7 ? 5 : 50)});
        const QString sql = resultQuery(fields, {}, {condition("tblAdres.Veld001 LIKE '%a%'")}, kMarks).sql;
        QCOMPARE(sql.count(QStringLiteral(" AS [")), 253); // item 7 is a check-mark field
        QVERIFY(sql.contains(QStringLiteral("[Veld254],")));
        QVERIFY(!sql.contains(QStringLiteral("Veld255")));
    }

    // The first criterion's connective has nothing before it to join, so its OR is dropped and the
    // second criterion's AND decides the result.
    void theFirstConnectiveJoinsNothing() {
        const QString first = whereOf(
            resultQuery(addressFields(), personFields(),
                        {condition("tblAdres.Plaats LIKE '%a%'", "OR"), condition("tblAdres.Plaats LIKE '%b%'")},
                        kMarks)
                .sql);
        QCOMPARE(first, QStringLiteral(" AND (tblAdres.Plaats LIKE '%a%' AND tblAdres.Plaats LIKE '%b%') "
                                       "ORDER BY tblAdres.Adresnaam"));
    }

    // An empty connective joins like AND.
    void aMissingConnectiveJoinsAsAnd() {
        const QString sql =
            resultQuery(addressFields(), personFields(),
                        {condition("tblAdres.Plaats LIKE '%a%'"), condition("tblAdres.Plaats LIKE '%b%'", "")}, kMarks)
                .sql;
        QVERIFY(sql.contains(QStringLiteral("'%a%' AND tblAdres.Plaats")));
    }

    // Stored conditions are parsed back and rewritten, not pasted in. Column names are matched
    // against the field lists regardless of case and written in their listed spelling, with
    // brackets where needed. Mark columns must appear in kMarks, and text after a closed form is
    // refused, though a trailing "--" comment is dropped. A refused condition appears unchanged in
    // result.unreadable.
    void conditionsAreReadBackSafely_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("written"); // empty: refused
        QTest::newRow("every form of the editor")
            << "(tblPersoon.Functie NOT LIKE '%dir%' OR tblPersoon.Functie Is Null)"
            << "(tblPersoon.Functie NOT LIKE '%dir%' OR tblPersoon.Functie Is Null)";
        QTest::newRow("a date") << "tblAdres.Plaats = '2026-05-12'"
                                << "tblAdres.Plaats = '2026-05-12'";
        QTest::newRow("not a date") << "(tblAdres.Plaats <> '2026-05-12' OR tblAdres.Plaats Is Null)"
                                    << "(tblAdres.Plaats <> '2026-05-12' OR tblAdres.Plaats Is Null)";
        QTest::newRow("check mark clear") << "(tblAdres.Bedrijf Is Null OR tblAdres.Bedrijf = '')"
                                          << "(tblAdres.Bedrijf Is Null OR tblAdres.Bedrijf = '')";
        // The doubled quotes keep the whole text one literal, so the apparent OR inside it stays
        // part of the value.
        QTest::newRow("a quoted value stays a value") << "tblAdres.Plaats LIKE '%a'' OR ''1''=''1%'"
                                                      << "tblAdres.Plaats LIKE '%a'' OR ''1''=''1%'";
        QTest::newRow("column names in any case") << "TBLADRES.plaats LIKE '%a%'"
                                                  << "tblAdres.Plaats LIKE '%a%'";
        QTest::newRow("a name that is no plain name stays in brackets") << "tblAdres.[post ADRES] LIKE '%a%'"
                                                                        << "tblAdres.[Post adres] LIKE '%a%'";
        QTest::newRow("this workstation's marks") << "tblAdres.Markering_PC_12 = 'X'"
                                                  << "tblAdres.Markering_PC_12 = 'X'";
        QTest::newRow("another workstation's marks stay its own") << "tblAdres.Markering_PC_7 = 'X'"
                                                                  << "tblAdres.Markering_PC_7 = 'X'";
        QTest::newRow("no such mark column") << "tblAdres.Markering_PC_9 = 'X'"
                                             << "";
        QTest::newRow("more SQL after the value") << "tblAdres.Plaats LIKE '%a%' OR 1=1"
                                                  << "";
        QTest::newRow("a second statement") << "tblAdres.Plaats LIKE '%a%'; DELETE FROM tblAdres"
                                            << "";
        QTest::newRow("an unclosed value") << "tblAdres.Plaats LIKE '%a''"
                                           << "";
        QTest::newRow("a column no list holds") << "tblAdres.Memo LIKE '%a%'"
                                                << "";
        QTest::newRow("another table") << "tblWerkplek.HostName LIKE '%a%'"
                                       << "";
        // A two-part form must name the same column in both parts, so mixing Plaats and Adresnaam
        // is refused.
        QTest::newRow("two columns in one form") << "(tblAdres.Plaats NOT LIKE '%a%' OR tblAdres.Adresnaam Is Null)"
                                                 << "";
        QTest::newRow("a comment") << "tblAdres.Plaats LIKE '%a%' -- x"
                                   << "tblAdres.Plaats LIKE '%a%'";
    }

    void conditionsAreReadBackSafely() {
        QFETCH(QString, stored);
        QFETCH(QString, written);
        // On refusal the query text stays empty, so the caller cannot run a partial query.
        const Result result = resultQuery(addressFields(), personFields(), {condition(stored)}, kMarks);
        if (written.isEmpty()) {
            QCOMPARE(result.unreadable, stored);
            QVERIFY(result.sql.isEmpty());
        } else {
            QVERIFY(result.unreadable.isEmpty());
            QCOMPARE(whereOf(result.sql), QStringLiteral(" AND (") + written + ") ORDER BY tblAdres.Adresnaam");
        }
    }

    // recipientList joins addresses with ";" in first-seen order and drops exact repeats only. A
    // case difference or one address ending inside another still counts as distinct, while Null
    // and empty values are skipped. recipientsFor puts a single address in To and in the To name,
    // but moves two or more into Bcc with To left empty.
    void recipients_data() {
        QTest::addColumn<QList<Variant>>("emails");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("bcc");
        const Variant jan(QStringLiteral("jan@bakker.nl"));
        QTest::newRow("one") << QList<Variant>{jan} << "jan@bakker.nl"
                             << "jan@bakker.nl"
                             << "";
        QTest::newRow("repeated") << QList<Variant>{jan, Variant(QStringLiteral("info@smit.nl")), jan}
                                  << "jan@bakker.nl;info@smit.nl"
                                  << ""
                                  << "jan@bakker.nl;info@smit.nl";
        QTest::newRow("contained in one listed")
            << QList<Variant>{jan, Variant(QStringLiteral("an@bakker.nl"))} << "jan@bakker.nl;an@bakker.nl"
            << ""
            << "jan@bakker.nl;an@bakker.nl";
        QTest::newRow("case counts") << QList<Variant>{jan, Variant(QStringLiteral("Jan@Bakker.nl"))}
                                     << "jan@bakker.nl;Jan@Bakker.nl"
                                     << ""
                                     << "jan@bakker.nl;Jan@Bakker.nl";
        QTest::newRow("Null and empty") << QList<Variant>{Variant::null(), Variant(QString()), jan, Variant()}
                                        << "jan@bakker.nl"
                                        << "jan@bakker.nl"
                                        << "";
        QTest::newRow("none") << QList<Variant>{Variant::null()} << ""
                              << ""
                              << "";
    }

    void recipients() {
        QFETCH(QList<Variant>, emails);
        QFETCH(QString, list);
        QFETCH(QString, to);
        QFETCH(QString, bcc);
        QCOMPARE(SelectionMail::recipientList(emails), list);
        const SelectionMail::Recipients recipients = SelectionMail::recipientsFor(list);
        QCOMPARE(recipients.to, to);
        QCOMPARE(recipients.toName, to);
        QCOMPARE(recipients.bcc, bcc);
    }
};

// The macro from the shared test header supplies the program entry point for this test class. The
// moc include after it is needed because the Q_OBJECT class is declared in this source file.
QUORVEL_TEST_GUILESS_MAIN(TestSelectionQuery)
#include "tst_selectionquery.moc"
