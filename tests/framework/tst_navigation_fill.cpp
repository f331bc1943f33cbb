/*
 * Tests how a record navigator fills a card's controls from the current address row and writes
 * them back on save. Each test function and data row gets a fresh NavigationFixture. A test binds
 * a NavigationCard to an address key, then either reads what a control shows through shownOf, or
 * enters text through enterInto, clicks save and reads the column back from the fixture. The
 * data-driven pairs map each kind of field and control to the expected shown text or stored value.
 * Other tests check the position label and the key after binding, check that ORDER BY is appended
 * only when the query lacks one, and check that binding leaves the database file unwritten.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbDrop.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/Globals.h"
#include "core/mdlMeldingen.h"
#include "core/mdlUpdate.h"
#include "framework/RichTextBox.h"
#include "framework/support/NavigationCard.h"
#include "framework/support/TestCard.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "shared/GridQueryForTests.h"
#include "shared/LoadedList.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#endif

// The record navigator's binding: how the window is filled from the current row and what its controls write back.
class TestNavigationFill : public QObject {
    Q_OBJECT

    std::unique_ptr<NavigationFixture> m_fixture;

    // Shorthand for the fixture's own boundCard, so that test bodies read as binding one card to
    // one address key.
    NavigationCard* boundCard(qint64 adresId) { return m_fixture->boundCard(adresId); }

private slots:
    // QtTest calls init before every test function and every data row, so no row sees the edits or
    // saves of another.
    void init() { m_fixture = std::make_unique<NavigationFixture>(); }
    // Resetting destroys the card and its database before the next row's init builds new ones.
    void cleanup() { m_fixture.reset(); }

    // The shown column is the text that shownOf returns: "1" or "0" for a check box and "text|key"
    // for a keyed drop-down. Numbers use a decimal comma and dates use the day-month-year form, as
    // in the rows below.
    void fillsByTheFieldsKind_data() {
        QTest::addColumn<qint64>("adresId");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("shown");
        QTest::newRow("text") << kBakkerij << "txtAdresnaam"
                              << "Bakkerij de Vries";
        QTest::newRow("text in a typed box") << kBakkerij << "txtVoornaam"
                                             << "Jan";
        QTest::newRow("number with a comma") << kBakkerij << "txtOmzet"
                                             << "12,5";
        QTest::newRow("price") << kBakkerij << "txtPrijs"
                               << "1234,5";
        QTest::newRow("date") << kBakkerij << "txtGeboortedatum"
                              << "01-02-1974";
        // A time box bound to a date column shows only the time part, 14:30.
        QTest::newRow("time box on a date") << kBakkerij << "txtStarttijd"
                                            << "14:30";
        QTest::newRow("Null date") << kJansen << "txtGeboortedatum"
                                   << "";
        QTest::newRow("Null number") << kJansen << "txtOmzet"
                                     << "";
        // A check box on a text column is ticked when the column holds X and unticked when it is
        // Null, as in the next row.
        QTest::newRow("check box on X") << kBakkerij << "chkBedrijf"
                                        << "1";
        QTest::newRow("check box on Null text") << kJansen << "chkBedrijf"
                                                << "0";
        QTest::newRow("check box on Yes") << kBakkerij << "chkActief"
                                          << "1";
        QTest::newRow("check box on No") << kJansen << "chkActief"
                                         << "0";
        // The stored key 120000002 is looked up and shown together with its text, giving
        // "Jansen|120000002".
        QTest::newRow("drop-down key looked up") << kBakkerij << "cmbPersoon"
                                                 << "Jansen|120000002";
        // With no key stored, the drop-down shows no text and key 0, which is the "|0" that
        // ControlTextIsEmpty also treats as empty.
        QTest::newRow("drop-down without a key") << kJansen << "cmbPersoon"
                                                 << "|0";
        QTest::newRow("drop-down text") << kJansen << "cmbLand"
                                        << "België";
        QTest::newRow("rich text") << kBakkerij << "Memo"
                                   << "Levert op dinsdag.";
    }
    void fillsByTheFieldsKind() {
        QFETCH(qint64, adresId);
        QFETCH(QString, control);
        QFETCH(QString, shown);
        // The card is already bound to the row's key, so the controls hold that row's values.
        NavigationCard* card = boundCard(adresId);
        QCOMPARE(shownOf(card->findChild<QWidget*>(control)), shown);
    }

    // Binds in two steps, loadCard then bindAndWait, so the test sees the events raised by that
    // one bind in their order: LoadDetails before RecordsLoaded.
    void fillSetsKeyPositionAndLimits() {
        NavigationCard* card = m_fixture->loadCard();
        QVERIFY(card->bindAndWait(kBakkerij));
        QCOMPARE(card->oNav->currentKey<qint64>(), qint64(kBakkerij));
        QCOMPARE(card->ID, int(kBakkerij));
        // A set of one row shows as position 1 of 1.
        QCOMPARE(card->lblAantal->text(), QString("1 / 1"));
        QCOMPARE(card->events, QStringList({"LoadDetails", "RecordsLoaded"}));
        // A text field limits a plain box to its size; a number field sets no limit, a typed box gets none.
        QCOMPARE(card->txtAdresnaam->maxLength(), 100);
        // A default QLineEdit gives the unlimited maximum that a box without a limit keeps.
        QCOMPARE(card->txtOmzet->maxLength(), QLineEdit().maxLength());
        QCOMPARE(card->txtVoornaam->maxLength(), ZirbText().maxLength());
    }

    // The Half box is filled before the bind and edited after it. The bind leaves its text alone,
    // and the save stores the original "Jan", not the edit.
    void halfTagBindsNothing() {
        NavigationCard* card = m_fixture->loadCard();
        card->txtVoornaamHalf->setText("Jantje");
        QVERIFY(card->bindAndWait(kBakkerij));
        QCOMPARE(card->txtVoornaamHalf->text(), QString("Jantje"));
        card->txtVoornaamHalf->setText("Jantje de tweede");
        card->oNav->cmdSave_Click();
        QCOMPARE(m_fixture->stored(kBakkerij, "Voornaam").toString(), QString("Jan"));
    }

    // Binding to key 999, which has no row, must empty every bound control. That includes txtZoek,
    // filled beforehand, and the drop-downs, whose empty state is "|0".
    void noCurrentRowEmptiesTheWindow() {
        NavigationCard* card = boundCard(kBakkerij);
        card->txtZoek->setText("de Vries");
        QVERIFY(card->bindAndWait(999));
        for (QWidget* box : QList<QWidget*>{card->txtAdresnaam, card->txtVoornaam, card->txtOmzet, card->txtZoek,
                                            card->txtGeboortedatum, card->cmbLand, card->cmbPersoon, card->Memo})
            QVERIFY2(ControlTextIsEmpty(box), qPrintable(box->objectName()));
        QVERIFY(!card->chkBedrijf->isChecked());
        QVERIFY(!card->chkActief->isChecked());
        // With no row in the set, the label reads 0 of 0, while the navigator's key and the card's
        // ID still hold the previous address.
        QCOMPARE(card->lblAantal->text(), QString("0 / 0"));
        QCOMPARE(card->oNav->currentKey<qint64>(), qint64(kBakkerij));
        QCOMPARE(card->ID, int(kBakkerij));
    }

    // The stored column is the Variant's debugText, such as "String(…)" or "Null()". The value
    // "refused" marks a row whose save must fail and leave the column as it was.
    void writesBackByTheFieldsKind_data() {
        QTest::addColumn<qint64>("adresId");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        QTest::newRow("text as typed") << kBakkerij << "txtAdresnaam"
                                       << "De Vries & Zn."
                                       << "Adresnaam"
                                       << "String(De Vries & Zn.)";
        QTest::newRow("number-like text stays text") << kBakkerij << "txtVoornaam"
                                                     << "1,5"
                                                     << "Voornaam"
                                                     << "String(1,5)";
        QTest::newRow("empty text is Null") << kBakkerij << "txtVoornaam"
                                            << ""
                                            << "Voornaam"
                                            << "Null()";
        // Entered in Dutch notation, with a point for thousands and a comma for decimals,
        // "1.234,5" is stored as the double 1234.5.
        QTest::newRow("number in the user's notation") << kBakkerij << "txtOmzet"
                                                       << "1.234,5"
                                                       << "Omzet"
                                                       << "Double(1234.5)";
        QTest::newRow("decimal comma") << kJansen << "txtOmzet"
                                       << "12,5"
                                       << "Omzet"
                                       << "Double(12.5)";
        QTest::newRow("empty number is Null") << kBakkerij << "txtOmzet"
                                              << ""
                                              << "Omzet"
                                              << "Null()";
        QTest::newRow("date") << kJansen << "txtGeboortedatum"
                              << "1-2-2026"
                              << "Geboortedatum"
                              << "Date(01-02-2026)";
        // Text that is no date is not stored over the date: the save is refused with a message.
        QTest::newRow("no date is refused") << kBakkerij << "txtGeboortedatum"
                                            << "morgen"
                                            << "Geboortedatum"
                                            << "refused";
        QTest::newRow("empty date is Null") << kBakkerij << "txtGeboortedatum"
                                            << ""
                                            << "Geboortedatum"
                                            << "Null()";
        // Only a time is entered, so the stored date value carries just 09:05:00.
        QTest::newRow("time") << kJansen << "txtStarttijd"
                              << "9:05"
                              << "Starttijd"
                              << "Date(09:05:00)";
        // On a text column a ticked box stores X and a cleared one stores Null. On the Yes/No
        // column below, a cleared box stores False rather than Null.
        QTest::newRow("ticked on text") << kJansen << "chkBedrijf"
                                        << "1"
                                        << "Bedrijf"
                                        << "String(X)";
        QTest::newRow("cleared on text is Null") << kBakkerij << "chkBedrijf"
                                                 << "0"
                                                 << "Bedrijf"
                                                 << "Null()";
        QTest::newRow("ticked on Yes/No") << kJansen << "chkActief"
                                          << "1"
                                          << "Actief"
                                          << "Boolean(True)";
        QTest::newRow("cleared on Yes/No is No") << kBakkerij << "chkActief"
                                                 << "0"
                                                 << "Actief"
                                                 << "Boolean(False)";
        QTest::newRow("drop-down text") << kBakkerij << "cmbLand"
                                        << "Duitsland"
                                        << "Land"
                                        << "String(Duitsland)";
        QTest::newRow("drop-down without text is Null") << kBakkerij << "cmbLand"
                                                        << ""
                                                        << "Land"
                                                        << "Null()";
        QTest::newRow("drop-down key") << kJansen << "cmbPersoon"
                                       << "120000003"
                                       << "PersoonID"
                                       << "Long(120000003)";
        // Key 0, meaning no choice, is stored as Null rather than as the number 0.
        QTest::newRow("drop-down key 0 is Null") << kBakkerij << "cmbPersoon"
                                                 << "0"
                                                 << "PersoonID"
                                                 << "Null()";
        QTest::newRow("rich text") << kJansen << "Memo"
                                   << "Belt terug na de zomer."
                                   << "Memo"
                                   << "String(Belt terug na de zomer.)";
    }
    void writesBackByTheFieldsKind() {
        QFETCH(qint64, adresId);
        QFETCH(QString, control);
        QFETCH(QString, entered);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        NavigationCard* card = boundCard(adresId);
        // The value is read before the edit so that the refused case can show the column
        // unchanged.
        const Variant before = m_fixture->stored(adresId, column);
        enterInto(card->findChild<QWidget*>(control), entered);
        card->oNav->cmdSave_Click();
        const Variant after = m_fixture->stored(adresId, column);
        // In the refused case the test checks exactly one message box, the no-date prompt, no
        // saved event and an unchanged column, then stops.
        if (stored == "refused") {
            QCOMPARE(MessageBoxSeam::shown().size(), 1);
            QCOMPARE(MessageBoxSeam::shown().first().prompt, g_sMsgGeenDatum);
            QVERIFY(!card->events.contains("RecordOpgeslagen"));
            QCOMPARE(after.debugText(), before.debugText());
            return;
        }
        QVERIFY(!card->events.isEmpty());
        // The save must end with RecordOpgeslagen as the last event raised.
        QCOMPARE(card->events.last(), QString("RecordOpgeslagen"));
        // Numbers as SQL writes them, whatever the computer's locale.
        const QString kind = after.debugText().section('(', 0, 0);
        const bool decimal = kind == "Double" || kind == "Currency";
        QCOMPARE(decimal ? kind + '(' + QString::number(after.toDouble(), 'g', 15) + ')' : after.debugText(), stored);
    }

    // The opened column is the statement expected in the log. ORDER BY tblAdres.AdresID is
    // appended only when the query has no ORDER BY, and the first row shown follows whichever
    // order applies. Sorted by Plaats, Jansen Installatietechniek comes first.
    void orderByOnlyWhenMissing_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("first");
        QTest::newRow("one address") << "SELECT * FROM tblAdres where adresId=120000003"
                                     << "SELECT * FROM tblAdres where adresId=120000003 ORDER BY tblAdres.AdresID"
                                     << "1 / 1"
                                     << "Fietsenmakerij Bakker";
        QTest::newRow("all, by key") << "SELECT * FROM tblAdres"
                                     << "SELECT * FROM tblAdres ORDER BY tblAdres.AdresID"
                                     << "1 / 3"
                                     << "Bakkerij de Vries";
        QTest::newRow("own order kept") << "SELECT * FROM tblAdres ORDER BY Plaats"
                                        << "SELECT * FROM tblAdres ORDER BY Plaats"
                                        << "1 / 3"
                                        << "Jansen Installatietechniek";
    }
    void orderByOnlyWhenMissing() {
        QFETCH(QString, sql);
        QFETCH(QString, opened);
        QFETCH(QString, position);
        QFETCH(QString, first);
        NavigationCard* card = m_fixture->loadCard();
        // Logging is switched on before SetNavigation so that the opening statement is recorded.
        m_fixture->db().setStatementLogging(true);
        // The spy exists before SetNavigation, so a RecordsLoaded emitted quickly is still counted
        // by wait.
        QSignalSpy loaded(card->oNav.get(), &clsNavigation::RecordsLoaded);
        card->oNav->SetNavigation(card, card->buttons(), {sql, {}}, "AdresID", false, true, false);
        QVERIFY(loaded.wait());
        // On failure, the message lists every logged statement to show what was opened instead.
        QVERIFY2(m_fixture->db().statementLog().contains(opened),
                 qPrintable(m_fixture->db().statementLog().join('\n')));
        // The table name is taken from the FROM clause of the query that was passed in.
        QCOMPARE(card->oNav->tableName(), QString("tblAdres"));
        QCOMPARE(card->lblAantal->text(), position);
        QCOMPARE(card->txtAdresnaam->text(), first);
    }

    // Showing a row writes nothing to the book: no column is added to the bound table, whoever looks.
    void bindingWritesNothing() {
        // A second connection to the same file observes the fixture's writes. In SQLite,
        // data_version read on one connection changes when another connection commits.
        Connection other;
        QVERIFY(other.open(m_fixture->db().path()));
        const auto dataVersion = [&] { return other.scalar("PRAGMA data_version").toLong(); };
        const qint64 before = dataVersion();
        NavigationCard* card = boundCard(kBakkerij);
        QVERIFY(card->bindAndWait(kJansen));
        QCOMPARE(card->txtAdresnaam->text(), QString("Jansen Installatietechniek"));
        QCOMPARE(dataVersion(), before);
        // The card's binding must not have added a Status column to the table.
        QVERIFY(!FieldExists(m_fixture->db(), "tblAdres", "Status"));
    }

    void screenshot() {
        // Fills the actions table that the grid below is loaded from.
        makeActions();
        NavigationCard* card = boundCard(kBakkerij);
        loadList(card->grdActies,
                 gridQuery("SELECT ActieID, Datum, Omschrijving FROM tblActie ORDER BY Datum", "ActieID"));
        // All six actions must be in the grid before the image is taken.
        QCOMPARE(card->grdActies->recordCount(), 6);
        QVERIFY(saveScreenshot(card, "navigation_card.png"));
    }

private:
    // A control counts as empty when it shows no text, or "|0", a drop-down with neither text nor
    // key.
    static bool ControlTextIsEmpty(QWidget* control) {
        const QString text = shownOf(control);
        return text.isEmpty() || text == "|0";
    }
};

QUORVEL_TEST_MAIN(TestNavigationFill)
#include "tst_navigation_fill.moc"
