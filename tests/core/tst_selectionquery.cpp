/*
 * Tests how SelectionQuery turns the choices in a criterion editor into stored conditions and how
 * resultQuery assembles field items, stored conditions and mark columns into one bound SELECT on
 * tblAdres joined to tblPersoon. criterionOf is checked on its condition, display line and
 * connective, and criterionColumn on how it maps the Markering field. resultQuery is checked on
 * its column list, criteria grouping, bound values and the conditions it refuses, which come back
 * in unreadable with an empty statement. Two tests run the bound statement through readRows
 * against a copy of the address-book template, and the helpers below give each test the same field
 * lists and criteria builder.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/AddressStore.h"
#include "core/QueryRows.h"
#include "core/SelectionQuery.h"
#include "platform/db/Connection.h"
#include "shared/BoundLiterals.h"
#include "shared/TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#endif

using namespace SelectionQuery;

namespace {
// The two words criterionOf writes between field text and value in a criterion's display line, as
// in "Plaats BEVAT utr".
const Words kWords{QStringLiteral("BEVAT"), QStringLiteral("BEVAT NIET")};
// This workstation's mark column; criterionColumn puts it in place of exactly
// "tblAdres.Markering".
const QString kMark = QStringLiteral("Markering_PC_12");
// The mark columns of the address table: this workstation's and another's.
const QStringList kMarks{kMark, QStringLiteral("Markering_PC_7")};

// Each item is list text plus a tag of "table.column", a tab and a size; the size 5 of Bedrijf
// makes it a check-mark field, which resultQuery lists last and without an alias.
QList<FieldItem> addressFields() {
    return {{QStringLiteral("Adresnaam"), QStringLiteral("tblAdres.Adresnaam\t100")},
            {QStringLiteral("Bedrijf"), QStringLiteral("tblAdres.Bedrijf\t5")},
            {QStringLiteral("Plaats"), QStringLiteral("tblAdres.Plaats\t50")},
            {QStringLiteral("Post adres"), QStringLiteral("tblAdres.Post adres\t50")}};
}

// Passed to resultQuery with the address fields, yet the expected statements select no tblPersoon
// column; tblPersoon shows up only in the LEFT JOIN.
QList<FieldItem> personFields() {
    return {{QStringLiteral("Functie"), QStringLiteral("tblPersoon.Functie\t50")},
            {QStringLiteral("Voornaam"), QStringLiteral("tblPersoon.Voornaam\t50")}};
}

// Builds a stored criterion with its condition text and connective and an empty display line, the
// way a saved selection is read back.
Criterion condition(const QString& text, const QString& connective = QStringLiteral("AND")) {
    return {text, QString(), connective};
}

// Every expected statement starts with "WHERE tblAdres.AdresID > 0 ", so the first " AND (" opens
// the criteria group, and the cut keeps the group and the ORDER BY.
QString whereOf(const QString& sql) {
    return sql.mid(sql.indexOf(QStringLiteral(" AND (")));
}
} // namespace

// Runs without a GUI; the tests keep no state between them apart from the temporary databases two
// of them create.
class TestSelectionQuery : public QObject {
    Q_OBJECT

private slots:
    // One row per editor state: the Editor fields in their aggregate order, then the expected
    // condition, display line and connective.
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
        // contains gives LIKE with the value between two percent signs; orJoin false gives the
        // connective AND.
        QTest::newRow("wel") << plaats << "Plaats" << false << true << false << "utr" << false
                             << "tblAdres.Plaats LIKE '%utr%'"
                             << "Plaats BEVAT utr"
                             << "AND";
        // niet also matches empty places through the Is Null branch, because NOT LIKE on a null is
        // not true; orJoin true gives OR.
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
        // Even with a time, the value stays inside the NOT LIKE pattern, so a date-like value does
        // not change how a text column is searched.
        QTest::newRow("not a date-like text") << "tblAdres.Postadres"
                                              << "Postadres" << false << false << false << "12-05-1970 10:30" << false
                                              << "(tblAdres.Postadres NOT LIKE '%12-05-1970 10:30%' OR "
                                                 "tblAdres.Postadres Is Null)"
                                              << "Postadres BEVAT NIET 12-05-1970 10:30"
                                              << "AND";
        // "12-14" holds a dash but is still searched as text.
        QTest::newRow("a number with a dash is no date")
            << "tblAdres.Postadres"
            << "Postadres" << false << true << false << "12-14" << false << "tblAdres.Postadres LIKE '%12-14%'"
            << "Postadres BEVAT 12-14"
            << "AND";
        // The quote is doubled inside the SQL literal, while the display line shows it once.
        QTest::newRow("a quote") << plaats << "Plaats" << false << true << false << "'s-Hertogenbosch" << false
                                 << "tblAdres.Plaats LIKE '%''s-Hertogenbosch%'"
                                 << "Plaats BEVAT 's-Hertogenbosch"
                                 << "AND";
        // With checkMark set, ticked alone chooses "= 'X'" and contains false is ignored; an empty
        // value is no reason to skip a check-mark field.
        QTest::newRow("check mark ticked, whatever wel/niet says")
            << "tblAdres.Bedrijf"
            << "Bedrijf" << true << false << true << "" << false << "tblAdres.Bedrijf = 'X'"
            << "Bedrijf = X"
            << "AND";
        // A cleared check mark matches both null and empty text and is shown as "= -".
        QTest::newRow("check mark clear") << "tblAdres.Bedrijf"
                                          << "Bedrijf" << true << true << false << "" << false
                                          << "(tblAdres.Bedrijf Is Null OR tblAdres.Bedrijf = '')"
                                          << "Bedrijf = -"
                                          << "AND";
        // Without a column no criterion is made, which is why all three expected texts are empty.
        QTest::newRow("no field") << ""
                                  << "" << false << true << false << "utr" << false << ""
                                  << ""
                                  << "";
        // An empty value on a field that is not a check-mark field makes no criterion.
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
        const std::optional<Criterion> made =
            criterionOf({column, fieldText, checkMark, contains, ticked, value, orJoin}, kWords);
        // The row's expected condition decides whether a criterion is expected at all, so the rows
        // that refuse need no separate flag.
        QCOMPARE(made.has_value(), !condition.isEmpty());
        if (!made)
            return;
        QCOMPARE(made->condition, condition);
        QCOMPARE(made->line, line);
        QCOMPARE(made->connective, connective);
    }

    // Only the exact text "tblAdres.Markering" is replaced: the comparison is case-sensitive, and
    // a column that already carries a suffix is left alone.
    void markeringMeansThisWorkstation_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("tested");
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
        // QTEST fetches the "tested" column and compares it with the mapped column.
        QTEST(criterionColumn(chosen, kMark), "tested");
    }

    // Traces the full statement. AdresID comes first, then the aliased fields in the order given,
    // with Post adres bracketed for its space, and Bedrijf last without alias. Both literals
    // become "?" and are bound in the order they appear.
    void resultOfTheExample() {
        const Result result = resultQuery(
            addressFields(), personFields(),
            {condition("tblAdres.Plaats LIKE '%utr%'"), condition("tblPersoon.Functie LIKE '%dir%'", "OR")}, kMarks);
        QVERIFY(result.unreadable.isEmpty());
        // The criteria stay in one parenthesised group after "AdresID > 0", so an OR inside them
        // cannot widen the filter on AdresID.
        QCOMPARE(result.query.statement(),
                 QStringLiteral("SELECT tblAdres.AdresID,tblAdres.Adresnaam AS [Adresnaam],tblAdres.Plaats AS [Plaats],"
                                "tblAdres.[Post adres] AS [Post adres], tblAdres.Bedrijf FROM tblAdres LEFT JOIN "
                                "tblPersoon ON tblAdres.AdresID = tblPersoon.Nummer  WHERE tblAdres.AdresID > 0  AND "
                                "(tblAdres.Plaats LIKE ? OR tblPersoon.Functie LIKE ?) ORDER BY "
                                "tblAdres.Adresnaam"));
        QCOMPARE(result.query.values(), (QList<Variant>{Variant("%utr%"), Variant("%dir%")}));
    }

    // The tblPersoon join is present even when no criterion names a tblPersoon column.
    void addressCriteriaAloneStillJoinThePersons() {
        const QString sql =
            resultQuery(addressFields(), personFields(), {condition("tblAdres.Plaats LIKE '%utr%'")}, kMarks)
                .query.statement();
        QVERIFY(sql.contains(" FROM tblAdres LEFT JOIN tblPersoon ON tblAdres.AdresID = tblPersoon.Nummer  WHERE "));
        QVERIFY(sql.startsWith("SELECT tblAdres.AdresID,"));
    }

    // The list text becomes the alias; a "]" inside it is doubled, so "Naam [kort]" turns into
    // "[Naam [kort]]]".
    void columnsGoUnderTheirListTexts() {
        const Result result = resultQuery({{QStringLiteral("City"), QStringLiteral("tblAdres.Plaats\t50")},
                                           {QStringLiteral("Naam [kort]"), QStringLiteral("tblAdres.Adresnaam\t50")}},
                                          {}, {condition("tblAdres.Plaats LIKE '%utr%'")}, kMarks);
        QVERIFY(result.query.statement().startsWith(
            QStringLiteral("SELECT tblAdres.AdresID,tblAdres.Plaats AS [City],tblAdres.Adresnaam AS [Naam [kort]]],")));
    }

    // Of 300 items only the first 254 are used. Item 7 has size 5 and is listed as a check-mark
    // field without alias, so 254 - 1 = 253 "AS [" appear. Veld254 is followed by a comma because
    // Veld007 still comes after it, and Veld255 does not appear.
    void atMost254FieldItems() {
        QList<FieldItem> fields;
        for (int i = 1; i <= 300; ++i)
            fields.append({QStringLiteral("Veld%1").arg(i, 3, 10, QLatin1Char('0')),
                           QStringLiteral("tblAdres.Veld%1\t%2").arg(i, 3, 10, QLatin1Char('0')).arg(i == 7 ? 5 : 50)});
        const QString sql =
            resultQuery(fields, {}, {condition("tblAdres.Veld001 LIKE '%a%'")}, kMarks).query.statement();
        QCOMPARE(sql.count(QStringLiteral(" AS [")), 253); // item 7 is a check-mark field
        QVERIFY(sql.contains(QStringLiteral("[Veld254],")));
        QVERIFY(!sql.contains(QStringLiteral("Veld255")));
    }

    // The first criterion's OR is dropped, because there is nothing before it to join; the second
    // criterion's default AND joins the two.
    void theFirstConnectiveJoinsNothing() {
        const QString first = whereOf(
            resultQuery(addressFields(), personFields(),
                        {condition("tblAdres.Plaats LIKE '%a%'", "OR"), condition("tblAdres.Plaats LIKE '%b%'")},
                        kMarks)
                .query.statement());
        QCOMPARE(first, QStringLiteral(" AND (tblAdres.Plaats LIKE ? AND tblAdres.Plaats LIKE ?) "
                                       "ORDER BY tblAdres.Adresnaam"));
    }

    // An empty connective on a later criterion joins it as AND.
    void aMissingConnectiveJoinsAsAnd() {
        const QString sql =
            resultQuery(addressFields(), personFields(),
                        {condition("tblAdres.Plaats LIKE '%a%'"), condition("tblAdres.Plaats LIKE '%b%'", "")}, kMarks)
                .query.statement();
        QVERIFY(sql.contains(QStringLiteral("? AND tblAdres.Plaats")));
    }

    // Stored conditions are parsed back before use. Accepted forms are rewritten with the column's
    // own spelling and bracketing, and anything else is refused as a whole.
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
        // The quote pairs stay inside the literal, so the text that reads like SQL remains part of
        // the value.
        QTest::newRow("a quoted value stays a value") << "tblAdres.Plaats LIKE '%a'' OR ''1''=''1%'"
                                                      << "tblAdres.Plaats LIKE '%a'' OR ''1''=''1%'";
        QTest::newRow("column names in any case") << "TBLADRES.plaats LIKE '%a%'"
                                                  << "tblAdres.Plaats LIKE '%a%'";
        QTest::newRow("a name that is no plain name stays in brackets") << "tblAdres.[post ADRES] LIKE '%a%'"
                                                                        << "tblAdres.[Post adres] LIKE '%a%'";
        // Mark columns are accepted only when they appear in the marks list passed in, whichever
        // workstation they belong to.
        QTest::newRow("this workstation's marks") << "tblAdres.Markering_PC_12 = 'X'"
                                                  << "tblAdres.Markering_PC_12 = 'X'";
        QTest::newRow("another workstation's marks stay its own") << "tblAdres.Markering_PC_7 = 'X'"
                                                                  << "tblAdres.Markering_PC_7 = 'X'";
        QTest::newRow("no such mark column") << "tblAdres.Markering_PC_9 = 'X'"
                                             << "";
        // Any SQL after the single recognised form makes the whole condition unreadable.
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
        // Inside the niet form both halves must name the same column.
        QTest::newRow("two columns in one form") << "(tblAdres.Plaats NOT LIKE '%a%' OR tblAdres.Adresnaam Is Null)"
                                                 << "";
        // A trailing "--" comment is dropped rather than refused.
        QTest::newRow("a comment") << "tblAdres.Plaats LIKE '%a%' -- x"
                                   << "tblAdres.Plaats LIKE '%a%'";
    }

    void conditionsAreReadBackSafely() {
        QFETCH(QString, stored);
        QFETCH(QString, written);
        const Result result = resultQuery(addressFields(), personFields(), {condition(stored)}, kMarks);
        // A refused condition comes back unchanged in unreadable, and no statement is built for
        // it.
        if (written.isEmpty()) {
            QCOMPARE(result.unreadable, stored);
            QVERIFY(result.query.statement().isEmpty());
        } else {
            QVERIFY(result.unreadable.isEmpty());
            // boundLiterals of the expected text gives the placeholder SQL and values to compare
            // with, so literal positions must match one for one.
            const BoundQuery bound = boundLiterals(written);
            QCOMPARE(whereOf(result.query.statement()),
                     QStringLiteral(" AND (") + bound.sql + ") ORDER BY tblAdres.Adresnaam");
            QCOMPARE(result.query.values(), bound.params);
        }
    }

    // Each row gives the stored text, the placeholder SQL expected and the bound values as
    // strings.
    void valuesAreBound_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("bound");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("a quote") << "tblAdres.Plaats LIKE '%''s-Hertogenbosch%'"
                                 << "tblAdres.Plaats LIKE ?" << QStringList{"%'s-Hertogenbosch%"};
        QTest::newRow("what reads as SQL stays a value") << "tblAdres.Plaats LIKE '%a'' OR ''1''=''1%'"
                                                         << "tblAdres.Plaats LIKE ?" << QStringList{"%a' OR '1'='1%"};
        QTest::newRow("not") << "(tblPersoon.Functie NOT LIKE '%dir%' OR tblPersoon.Functie Is Null)"
                             << "(tblPersoon.Functie NOT LIKE ? OR tblPersoon.Functie Is Null)" << QStringList{"%dir%"};
        QTest::newRow("a date") << "tblAdres.Plaats = '2026-05-12'"
                                << "tblAdres.Plaats = ?" << QStringList{"2026-05-12"};
        QTest::newRow("not a date") << "(tblAdres.Plaats <> '2026-05-12' OR tblAdres.Plaats Is Null)"
                                    << "(tblAdres.Plaats <> ? OR tblAdres.Plaats Is Null)" << QStringList{"2026-05-12"};
        QTest::newRow("a check mark") << "tblAdres.Markering_PC_12 = 'X'"
                                      << "tblAdres.Markering_PC_12 = ?" << QStringList{"X"};
        // The empty literal belongs to the cleared-check-mark form, so it stays in the SQL and
        // binds nothing.
        QTest::newRow("check mark clear: the empty text is the form's own")
            << "(tblAdres.Bedrijf Is Null OR tblAdres.Bedrijf = '')"
            << "(tblAdres.Bedrijf Is Null OR tblAdres.Bedrijf = '')" << QStringList();
    }

    void valuesAreBound() {
        QFETCH(QString, stored);
        QFETCH(QString, bound);
        QFETCH(QStringList, values);
        const Result result = resultQuery(addressFields(), personFields(), {condition(stored)}, kMarks);
        QVERIFY(result.unreadable.isEmpty());
        QCOMPARE(whereOf(result.query.statement()), QStringLiteral(" AND (") + bound + ") ORDER BY tblAdres.Adresnaam");
        QStringList params;
        // Values are compared as strings so the table can list them as QStringList.
        for (const Variant& value : result.query.values())
            params << value.toString();
        QCOMPARE(params, values);
    }

    // Three criteria of which the middle binds nothing: the values list holds two entries, in
    // statement order.
    void valuesInTheirOrder() {
        const Result result = resultQuery(addressFields(), personFields(),
                                          {condition("tblAdres.Plaats LIKE '%a%'"),
                                           condition("(tblAdres.Bedrijf Is Null OR tblAdres.Bedrijf = '')"),
                                           condition("tblPersoon.Functie LIKE '%b%'", "OR")},
                                          kMarks);
        // The criteria are joined without parentheses of their own, so SQL's AND-before-OR
        // precedence applies inside the outer group.
        QCOMPARE(
            whereOf(result.query.statement()),
            QStringLiteral(" AND (tblAdres.Plaats LIKE ? AND (tblAdres.Bedrijf Is Null OR tblAdres.Bedrijf = '') OR "
                           "tblPersoon.Functie LIKE ?) ORDER BY tblAdres.Adresnaam"));
        QCOMPARE(result.query.values(), (QList<Variant>{Variant(QString("%a%")), Variant(QString("%b%"))}));
    }

    // A place typed with a quote, on a copy of the address-book template: the bound query finds that place's
    // address only, per contact person, and not the place that differs from it by the quote alone.
    void aTypedQuoteFindsItsAddresses() {
        // The database copy lives in a temporary directory that is removed when dir goes out of
        // scope.
        QTemporaryDir dir;
        const QString path = dir.filePath("Adresboek.db3");
        // The template is taken from the directory named by QUORVEL_BIN_DIR; without it the copy
        // fails and the test stops here.
        QVERIFY(QFile::copy(qEnvironmentVariable("QUORVEL_BIN_DIR") + "/AdresboekTemplate.db3", path));
        // The copy is made readable and writable by its owner before it is opened and written.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        Connection db;
        QVERIFY(db.open(path));
        // The first two places differ only by the leading quote, so matching the quoted one shows
        // that the quote is part of the bound value.
        const QStringList places{"'s-Hertogenbosch", "s-Hertogenbosch", "Utrecht", "'s-Gravenhage"};
        for (int i = 0; i < places.size(); ++i)
            QVERIFY(db.execute("INSERT INTO tblAdres(AdresID,Adresnaam,Plaats) VALUES(?,?,?)",
                               {Variant(100000001 + i), Variant(QString("Adres %1").arg(i + 1)), Variant(places[i])}));
        // Both persons belong to address 100000001, so the LEFT JOIN gives that address one row
        // per person.
        for (const char* name : {"Jan", "Piet"})
            QVERIFY(db.execute("INSERT INTO tblPersoon(Nummer,Voornaam) VALUES(100000001,?)", {Variant(name)}));

        Editor plaats;
        plaats.column = "tblAdres.Plaats";
        plaats.fieldText = "Plaats";
        plaats.value = "'s-Hertogenbosch";
        const std::optional<Criterion> criterion = criterionOf(plaats, kWords);
        QVERIFY(criterion);
        // The mark columns are read from the copied table's own columns, as the application would
        // read them.
        const QStringList marks = markColumnsOf(AddressStore(db).columns().value);
        const QList<FieldItem> fields{{"Adresnaam", "tblAdres.Adresnaam\t100"}, {"Plaats", "tblAdres.Plaats\t50"}};
        const Result result = resultQuery(fields, personFields(), {*criterion}, marks);
        QVERIFY(result.unreadable.isEmpty());
        // The place name must not appear in the statement text: it travels only as a bound value.
        QVERIFY(!result.query.statement().contains("Hertogenbosch"));

        const QueryRows bound = readRows(&db, result.query.statement(), result.query.values());
        QVERIFY2(bound.ok, qPrintable(bound.error));
        QCOMPARE(bound.rows.size(), 2); // the address with each of its two contact persons
        for (int row = 0; row < bound.rows.size(); ++row) {
            // Both rows must be the quoted address; "s-Hertogenbosch" without the quote must not
            // match.
            QCOMPARE(bound.value(row, "AdresID").toLong(), 100000001);
            QCOMPARE(bound.value(row, "Plaats").toString(), QString("'s-Hertogenbosch"));
        }
    }

    // A typed "%", "_" or "\\" finds the places that hold it, "niet" the others; a stored criterion keeps the notation
    // every workstation reads, and one stored with a wildcard of its own inside its value reads as before.
    void typedWildcardsFindThemselves_data() {
        // Each row gives what is typed, the wel/niet choice, the condition criterionOf must store
        // and the sorted places the query must return.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("contains");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("found");
        // The typed "%" is stored as "%%%", yet only the place that holds a percent sign is found.
        QTest::newRow("percent alone") << "%" << true << "tblAdres.Plaats LIKE '%%%'" << QStringList{"100% Zeist"};
        // niet returns every other place, and the Is Null branch adds nothing here because every
        // inserted row has a place.
        QTest::newRow("not percent") << "%" << false << "(tblAdres.Plaats NOT LIKE '%%%' OR tblAdres.Plaats Is Null)"
                                     << QStringList{"A\\B", "A_B", "AxB", "Utrecht"};
        QTest::newRow("underscore") << "_" << true << "tblAdres.Plaats LIKE '%_%'" << QStringList{"A_B"};
        QTest::newRow("backslash") << "\\" << true << "tblAdres.Plaats LIKE '%\\%'" << QStringList{"A\\B"};
        // An empty typed value skips the editor, and the stored prefix pattern "Utr%" still works
        // as a wildcard.
        QTest::newRow("stored pattern of another kind")
            << "" << true << "tblAdres.Plaats LIKE 'Utr%'" << QStringList{"Utrecht"};
    }

    void typedWildcardsFindThemselves() {
        QFETCH(QString, typed);
        QFETCH(bool, contains);
        QFETCH(QString, stored);
        QFETCH(QStringList, found);
        QTemporaryDir dir;
        const QString path = dir.filePath("Adresboek.db3");
        QVERIFY(QFile::copy(qEnvironmentVariable("QUORVEL_BIN_DIR") + "/AdresboekTemplate.db3", path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        Connection db;
        QVERIFY(db.open(path));
        // Places that each hold one of the special characters, plus "AxB" to show "_" is not
        // treated as any single character, and "Utrecht" for the prefix pattern.
        const QStringList places{"100% Zeist", "A_B", "A\\B", "AxB", "Utrecht"};
        for (int i = 0; i < places.size(); ++i)
            QVERIFY(db.execute("INSERT INTO tblAdres(AdresID,Adresnaam,Plaats) VALUES(?,?,?)",
                               {Variant(100000001 + i), Variant(QString("Adres %1").arg(i + 1)), Variant(places[i])}));
        Criterion criterion = condition(stored);
        // With a typed value, criterionOf must produce exactly the stored text before that
        // criterion is used in the query.
        if (!typed.isEmpty()) {
            Editor plaats;
            plaats.column = "tblAdres.Plaats";
            plaats.fieldText = "Plaats";
            plaats.contains = contains;
            plaats.value = typed;
            const std::optional<Criterion> made = criterionOf(plaats, kWords);
            QVERIFY(made);
            QCOMPARE(made->condition, stored);
            criterion = *made;
        }
        const QList<FieldItem> fields{{"Adresnaam", "tblAdres.Adresnaam\t100"}, {"Plaats", "tblAdres.Plaats\t50"}};
        const Result result =
            resultQuery(fields, personFields(), {criterion}, markColumnsOf(AddressStore(db).columns().value));
        QVERIFY(result.unreadable.isEmpty());
        const QueryRows bound = readRows(&db, result.query.statement(), result.query.values());
        QVERIFY2(bound.ok, qPrintable(bound.error));
        QStringList shown;
        for (int row = 0; row < bound.rows.size(); ++row)
            shown << bound.value(row, "Plaats").toString();
        // Sorted before comparing, because this test does not check the order of the returned
        // rows.
        shown.sort();
        QCOMPARE(shown, found);
    }

    // markColumnsOf keeps "Markering_PC_12" and "markering_PC_7" but not "Markeringen", so the
    // underscore form counts in any case. ownMarksItem gives a check-mark item tagged with the
    // plain Markering column, which criterionColumn then maps to this workstation's column.
    void markColumnsAndTheFieldMarkering() {
        const QList<Field> columns{
            {.name = "Adresnaam"}, {.name = "Markering_PC_12"}, {.name = "markering_PC_7"}, {.name = "Markeringen"}};
        QCOMPARE(markColumnsOf(columns), (QStringList{"Markering_PC_12", "markering_PC_7"}));

        const std::optional<FieldItem> item = ownMarksItem(addressFields(), kMarks, kMark, "Marks");
        QVERIFY(item);
        QCOMPARE(item->text, QString("Marks"));
        QCOMPARE(partsOfTag(item->tag).column, QString("tblAdres.Markering"));
        QVERIFY(isCheckMarkSize(partsOfTag(item->tag).size));
        QCOMPARE(criterionColumn(partsOfTag(item->tag).column, kMark), QString("tblAdres.Markering_PC_12"));
        // Not twice, and not without this workstation's mark column.
        QVERIFY(!ownMarksItem(addressFields() << *item, kMarks, kMark, "Marks"));
        // No item is offered when this workstation's mark column is missing from the marks list.
        QVERIFY(!ownMarksItem(addressFields(), {"Markering_PC_7"}, kMark, "Marks"));
    }
};

// The class is declared in this .cpp with Q_OBJECT, so its moc output is included after it.
QUORVEL_TEST_GUILESS_MAIN(TestSelectionQuery)
#include "tst_selectionquery.moc"
