/*
 * Checks how ControlTag splits a control's Tag text into three parts: a field binding written
 * between two bars, markers written between asterisks, and a list query written between hashes.
 * One table of tags drives a single check of all three parts at once, so each row also states
 * which parts must be absent. A second test reads the tag through a widget's "Tag" property
 * instead of from a string.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "platform/ui/ControlTag.h"
#include "shared/TestMain.h"

#include <QTest>
#include <QWidget>
#endif

// What the program reads from a control's Tag: binding, markers and list query.
class TestControlTag : public QObject {
    Q_OBJECT

private slots:
    // An invalid QVariant in a row means that part must be absent, while QVariant("") is a valid
    // empty value: the "||" row expects a binding that is present but empty.
    void tagIsRead_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QVariant>("binding"); // invalid: no binding
        QTest::addColumn<QStringList>("markers");
        QTest::addColumn<QVariant>("listQuery");
        const QVariant none;
        QTest::newRow("bound") << "|Voornaam|" << QVariant("Voornaam") << QStringList{} << none;
        QTest::newRow("bound and required")
            << "|Adresnaam|*Verplicht*" << QVariant("Adresnaam") << QStringList{ControlTag::Verplicht} << none;
        QTest::newRow("bound and read-only")
            << "|DatumWijziging|*Locked*" << QVariant("DatumWijziging") << QStringList{ControlTag::Locked} << none;
        QTest::newRow("time field") << "|Starttijd|*tijd*" << QVariant("Starttijd") << QStringList{ControlTag::Tijd}
                                    << none;
        QTest::newRow("bound drop-down") << "|Geslacht|#SELECT Aanhef FROM tblAanhef WHERE NOT Aanhef Is Null#"
                                         << QVariant("Geslacht") << QStringList{}
                                         << QVariant("SELECT Aanhef FROM tblAanhef WHERE NOT Aanhef Is Null");
        QTest::newRow("unbound drop-down") << "#select Id, Naam from tblEtiketFormaat#" << none << QStringList{}
                                           << QVariant("select Id, Naam from tblEtiketFormaat");
        QTest::newRow("required alone") << "*Verplicht*" << none << QStringList{ControlTag::Verplicht} << none;
        QTest::newRow("message of a button") << "Adres verwijderen?" << none << QStringList{} << none;
        QTest::newRow("currency extra field")
            << "|Bedrag|*Prijs*" << QVariant("Bedrag") << QStringList{ControlTag::Prijs} << none;
        // A bar at only one end gives no binding; both bars are needed.
        QTest::newRow("leading bar only") << "|Voornaam" << none << QStringList{} << none;
        QTest::newRow("trailing bar only") << "Voornaam|" << none << QStringList{} << none;
        QTest::newRow("empty name between bars") << "||" << QVariant("") << QStringList{} << none;
        // Markers match without regard to case and are found anywhere in the text, even between
        // other letters as in "x*vErPlIcHt*y"; without its asterisks the word is no marker.
        QTest::newRow("capitals") << "*VERPLICHT*" << none << QStringList{ControlTag::Verplicht} << none;
        QTest::newRow("lower case") << "*verplicht*" << none << QStringList{ControlTag::Verplicht} << none;
        QTest::newRow("mixed case") << "x*vErPlIcHt*y" << none << QStringList{ControlTag::Verplicht} << none;
        QTest::newRow("word without asterisks") << "Verplicht" << none << QStringList{} << none;
        // A marker word inside the bound name sets nothing: "tijd" in "Starttijd" gives no Tijd
        // marker.
        QTest::newRow("tijd inside a field name") << "|Starttijd|" << QVariant("Starttijd") << QStringList{} << none;
        // Two markers side by side each keep their own asterisks, so both are found.
        QTest::newRow("both markers") << "*Verplicht**Locked*" << none
                                      << QStringList{ControlTag::Verplicht, ControlTag::Locked} << none;
        QTest::newRow("untranslated") << "*System*" << none << QStringList{ControlTag::System} << none;
        // A query needs a closing hash; a single hash gives no query at all.
        QTest::newRow("single hash") << "#SELECT Naam FROM tblLand" << none << QStringList{} << none;
        // The query ends at the first hash after the opening one, so a date written between hashes
        // cuts it short, leaving "SELECT * FROM tblActie WHERE Datum > ".
        QTest::newRow("query cut at its own hash")
            << "#SELECT * FROM tblActie WHERE Datum > #2024-01-01##" << none << QStringList{}
            << QVariant("SELECT * FROM tblActie WHERE Datum > ");
        QTest::newRow("empty") << "" << none << QStringList{} << none;
    }

    void tagIsRead() {
        QFETCH(QString, tag);
        QFETCH(QVariant, binding);
        QFETCH(QStringList, markers);
        QFETCH(QVariant, listQuery);
        const ControlTag t(tag);
        // The binding's presence must match the expected value's validity before its text is
        // compared.
        QCOMPARE(t.binding().has_value(), binding.isValid());
        if (binding.isValid())
            QCOMPARE(*t.binding(), binding.toString());
        // Every marker is checked both ways, so a marker the row does not list must be absent;
        // this catches a false find such as Tijd in "|Starttijd|".
        for (const QString& marker :
             {ControlTag::Verplicht, ControlTag::Locked, ControlTag::Tijd, ControlTag::Prijs, ControlTag::System})
            QVERIFY2(t.has(marker) == markers.contains(marker), qPrintable(marker));
        QCOMPARE(t.listQuery().has_value(), listQuery.isValid());
        if (listQuery.isValid())
            QCOMPARE(*t.listQuery(), listQuery.toString());
    }

    void tagComesFromTheTagProperty() {
        QWidget withTag;
        withTag.setProperty("Tag", "|Plaats|*Locked*");
        // ControlTag::of reads the widget's "Tag" property, and has accepts the marker in capitals
        // with its asterisks.
        QCOMPARE(*ControlTag::of(&withTag).binding(), QString("Plaats"));
        QVERIFY(ControlTag::of(&withTag).has("*LOCKED*"));
        QWidget without;
        // A widget without a Tag property and a null widget both give empty text rather than
        // failing.
        QCOMPARE(ControlTag::of(&without).text(), QString());
        QCOMPARE(ControlTag::of(nullptr).text(), QString());
    }
};

QUORVEL_TEST_MAIN(TestControlTag)
#include "tst_controltag.moc"
