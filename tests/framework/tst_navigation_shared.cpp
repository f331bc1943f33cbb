#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/DeletedRows.h"
#include "core/mdlMeldingen.h"
#include "framework/support/NavigationCard.h"
#include "platform/db/Connection.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/MessageBox.h"
#include "shared/TestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#endif

namespace {
const QString kNewSaved = QStringLiteral("RecordOpgeslagen");

} // namespace

// The record navigator on an address book that other workstations change at the same time, the record set it
// loads in the background, and saves that cannot write.
class TestNavigationShared : public QObject {
    Q_OBJECT

    std::unique_ptr<NavigationFixture> m_fixture;

    NavigationCard* boundCard(qint64 adresId = kBakkerij) { return m_fixture->boundCard(adresId); }

    qint64 count(const QString& where) {
        return m_fixture->db().scalar("SELECT count(*) FROM tblAdres WHERE " + where).toLong();
    }

private slots:
    void init() { m_fixture = std::make_unique<NavigationFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void rebindBeforeTheRowsArriveFillsOnceFromTheNewSet() {
        NavigationCard* card = m_fixture->loadCard();
        QSignalSpy loaded(card->oNav.get(), &clsNavigation::RecordsLoaded);
        card->bind(kBakkerij);
        card->bind(120000003);
        QVERIFY(loaded.wait());
        QCoreApplication::processEvents(); // anything still queued for the first record set would arrive now
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(card->events, QStringList({"LoadDetails", "RecordsLoaded"}));
        QCOMPARE(card->txtAdresnaam->text(), QString("Fietsenmakerij Bakker"));
        QCOMPARE(card->oNav->currentKey<qint64>(), qint64(120000003));
    }

    // The box says what happened: the row is gone, or another workstation changed a field changed here too.
    void rowGoneOrFieldChangedElsewhereKeepsBothSides_data() {
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<QString>("storedVoornaam");
        QTest::addColumn<QString>("box");
        QTest::newRow("deleted") << "DELETE FROM tblAdres WHERE AdresID=120000001"
                                 << "" << g_sMsgRecordNietGevonden.text();
        QTest::newRow("same field changed") << "UPDATE tblAdres SET Voornaam='Jannes' WHERE AdresID=120000001"
                                            << "Jannes" << g_sMsgRecordGewijzigd.text();
    }
    void rowGoneOrFieldChangedElsewhereKeepsBothSides() {
        QFETCH(QString, elsewhere);
        QFETCH(QString, storedVoornaam);
        QFETCH(QString, box);
        NavigationCard* card = boundCard();
        NavigationMainStandIn* main = m_fixture->main();
        card->txtVoornaam->setText("Johan");
        card->txtOmzet->setText("99");
        QVERIFY(m_fixture->elsewhere(elsewhere));
        card->setEnabled(false); // as the address card does before its save
        card->oNav->cmdSave_Click();

        QCOMPARE(shownPrompts(), QStringList{box});
        QCOMPARE(MessageBoxSeam::shown().first().buttons, int(Vb::Information));
        QCOMPARE(main->reloads, 1);
        QVERIFY(!card->events.contains(kNewSaved));
        QVERIFY(!card->events.contains("VoorOpslaanRecord"));
        QVERIFY(card->isEnabled());
        QCOMPARE(card->txtVoornaam->text(), QString("Johan"));
        QCOMPARE(m_fixture->stored(kBakkerij, "Voornaam").toString(), storedVoornaam);
        const Variant omzet = m_fixture->stored(kBakkerij, "Omzet");
        QCOMPARE(omzet.toString().isEmpty(), storedVoornaam.isEmpty());
        if (!storedVoornaam.isEmpty())
            QCOMPARE(omzet.toDouble(), 12.5);
    }

    // Another program deleted the row this window shows and wrote a new one under its key (a key given twice, as an
    // older program or a hand in the file did): the save, and the delete, are refused as of a deleted row, and the
    // new row keeps what it holds. The record of deletes tells it, whatever values the new row has.
    void aRowDeletedAndWrittenAgainUnderItsKeyIsNotWrittenInto_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("save") << "save";
        QTest::newRow("delete") << "delete";
    }
    void aRowDeletedAndWrittenAgainUnderItsKeyIsNotWrittenInto() {
        QFETCH(QString, command);
        QVERIFY(DeletedRows::install(m_fixture->db()));
        NavigationCard* card = boundCard();
        card->txtVoornaam->setText("Johan");
        QVERIFY(m_fixture->elsewhere("DELETE FROM tblAdres WHERE AdresID=120000001; INSERT INTO tblAdres "
                                     "(AdresID,Adresnaam,Voornaam,Plaats) VALUES(120000001,'Bakkerij de Vries','Jan',"
                                     "'Zwolle')"));
        if (command == "save") {
            card->oNav->cmdSave_Click();
            QCOMPARE(shownPrompts(), QStringList{g_sMsgRecordNietGevonden.text()});
            QVERIFY(!card->events.contains(kNewSaved));
            QCOMPARE(card->txtVoornaam->text(), QString("Johan"));
        } else {
            MessageBoxSeam::scriptAnswer(Vb::Yes);
            card->oNav->cmdDelete_Click();
            QVERIFY(!card->events.contains("RecordVerwijderd"));
        }
        QCOMPARE(count("AdresID=120000001 AND Voornaam='Jan' AND Omzet IS NULL"), 1);
    }

    void changesElsewhereToOtherFieldsSurviveTheSave() {
        NavigationCard* card = boundCard();
        card->txtVoornaam->setText("Johan");
        QVERIFY(m_fixture->elsewhere("UPDATE tblAdres SET Plaats='Kampen', Markering_WERKPLEK7='X', Omzet=40 "
                                     "WHERE AdresID=120000001"));
        card->oNav->cmdSave_Click();
        QCOMPARE(card->events.last(), kNewSaved);
        QCOMPARE(m_fixture->stored(kBakkerij, "Voornaam").toString(), QString("Johan"));
        QCOMPARE(m_fixture->stored(kBakkerij, "Plaats").toString(), QString("Kampen"));
        QCOMPARE(m_fixture->stored(kBakkerij, "Markering_WERKPLEK7").toString(), QString("X"));
        QCOMPARE(m_fixture->stored(kBakkerij, "Omzet").toString(), QString("40"));
        // The same change made on both sides is no conflict.
        card->txtPlaats->setText("Hattem");
        card->txtVoornaam->setText("Johannes");
        QVERIFY(m_fixture->elsewhere("UPDATE tblAdres SET Voornaam='Johannes' WHERE AdresID=120000001"));
        card->oNav->cmdSave_Click();
        QCOMPARE(card->events.count(kNewSaved), 2);
        QCOMPARE(m_fixture->stored(kBakkerij, "Plaats").toString(), QString("Hattem"));
    }

    // Another workstation saved a field this window shows, this window saves another: both are stored, and every
    // kind of control shows the field as stored, so that a later change of it here over what the other stored
    // meanwhile is refused, and one over what it shows is saved.
    void aSaveShowsWhatIsStoredInEveryKindOfControl_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("elsewhere");      // the other's first change, SQL
        QTest::addColumn<QString>("shown");          // what the control shows after this window's save
        QTest::addColumn<QString>("elsewhereAgain"); // the other's second change
        QTest::addColumn<QString>("entered");        // this window's change of the field
        QTest::addColumn<QString>("stored");         // as stored after this window saved it, in the program's words
        QTest::newRow("text box") << "txtVoornaam"
                                  << "Voornaam='Johannes'"
                                  << "Johannes"
                                  << "Voornaam='Hannes'"
                                  << "Jan-Willem"
                                  << "Jan-Willem";
        QTest::newRow("number") << "txtOmzet"
                                << "Omzet=40.25"
                                << "40,25"
                                << "Omzet=41"
                                << "39,5"
                                << "39,5";
        QTest::newRow("amount") << "txtPrijs"
                                << "Prijs=99.5"
                                << "99,5"
                                << "Prijs=101"
                                << "1250,75"
                                << "1250,75";
        QTest::newRow("date") << "txtGeboortedatum"
                              << "Geboortedatum='1975-03-15 00:00:00'"
                              << "15-03-1975"
                              << "Geboortedatum='1976-04-16 00:00:00'"
                              << "17-05-1977"
                              << "17-05-1977";
        QTest::newRow("memo") << "Memo"
                              << "Memo='Levert voortaan op woensdag.'"
                              << "Levert voortaan op woensdag."
                              << "Memo='Levert niet meer.'"
                              << "Belt eerst."
                              << "Belt eerst.";
        // A check box has two states: the other's second change is one the box shows as the first ("ja" from an
        // import shows unticked, Null as 0), the change here the other state.
        QTest::newRow("mark check box") << "chkBedrijf"
                                        << "Bedrijf=NULL"
                                        << "0"
                                        << "Bedrijf='ja'"
                                        << "1"
                                        << "X";
        QTest::newRow("yes/no check box") << "chkActief"
                                          << "Actief=0"
                                          << "0"
                                          << "Actief=NULL"
                                          << "1"
                                          << "True";
        QTest::newRow("drop-down text") << "cmbLand"
                                        << "Land='België'"
                                        << "België"
                                        << "Land='Duitsland'"
                                        << "Nederland"
                                        << "Nederland";
        QTest::newRow("drop-down key") << "cmbPersoon"
                                       << "PersoonID=120000003"
                                       << "Bakker|120000003"
                                       << "PersoonID=120000001"
                                       << "120000002"
                                       << "120000002";
    }
    void aSaveShowsWhatIsStoredInEveryKindOfControl() {
        QFETCH(QString, control);
        QFETCH(QString, elsewhere);
        QFETCH(QString, shown);
        QFETCH(QString, elsewhereAgain);
        QFETCH(QString, entered);
        QFETCH(QString, stored);
        NavigationCard* card = boundCard();
        QWidget* box = card->findChild<QWidget*>(control);
        QVERIFY(box);
        const QString column = elsewhere.section('=', 0, 0);
        QVERIFY(m_fixture->elsewhere("UPDATE tblAdres SET " + elsewhere + " WHERE AdresID=120000001"));
        card->txtPlaats->setText("Hattem");
        card->oNav->cmdSave_Click();
        QCOMPARE(shownPrompts(), QStringList());
        QCOMPARE(m_fixture->stored(kBakkerij, "Plaats").toString(), QString("Hattem"));
        QCOMPARE(shownOf(box), shown);

        // Changed over what the other stored meanwhile: refused, this window's value kept.
        QVERIFY(m_fixture->elsewhere("UPDATE tblAdres SET " + elsewhereAgain + " WHERE AdresID=120000001"));
        enterInto(box, entered);
        card->oNav->cmdSave_Click();
        QCOMPARE(shownPrompts(), QStringList{g_sMsgRecordGewijzigd});
        QVERIFY(m_fixture->stored(kBakkerij, column).toString() != stored);

        // Saved again over what it shows now: stored.
        MessageBoxSeam::clear();
        card->oNav->cmdSave_Click();
        QCOMPARE(shownPrompts(), QStringList());
        QCOMPARE(m_fixture->stored(kBakkerij, column).toString(), stored);
    }

    void deleteAfterAChangeElsewhere_data() {
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("mark set") << "UPDATE tblAdres SET Markering_WERKPLEK7='X' WHERE AdresID=120000001" << true;
        QTest::newRow("already gone") << "DELETE FROM tblAdres WHERE AdresID=120000001" << false;
    }
    void deleteAfterAChangeElsewhere() {
        QFETCH(QString, elsewhere);
        QFETCH(bool, deleted);
        NavigationCard* card = boundCard();
        NavigationMainStandIn* main = m_fixture->main();
        main->picMenu->hide();
        QVERIFY(m_fixture->elsewhere(elsewhere));
        MessageBoxSeam::scriptAnswer(Vb::Yes);
        card->oNav->cmdDelete_Click();
        const QStringList told = deleted ? QStringList{"Adres verwijderen?"}
                                         : QStringList{"Adres verwijderen?", g_sMsgRecordNietGevonden.text()};
        QCOMPARE(shownPrompts(), told);
        QCOMPARE(count("AdresID=120000001"), 0);
        QCOMPARE(card->events.contains("RecordVerwijderd"), deleted);
        // A row already gone is told, and the address list shows again.
        QCOMPARE(main->picMenu->isHidden(), deleted);
        QCOMPARE(card->oNav->currentKey<qint64>(), deleted ? qint64(0) : qint64(kBakkerij));
    }

    void everyNewKeyComesFromTheAllocator() {
        NavigationCard* card = boundCard();
        const auto saveNew = [card](const QString& name) {
            card->oNav->cmdNew_Click();
            card->txtAdresnaam->setText(name);
            card->txtPlaats->setText("Meppel");
            card->oNav->cmdSave_Click();
        };
        saveNew("Garage Mulder");
        QCOMPARE(card->oNav->newKey<qint64>(), qint64(120000004));
        // A key handed out meanwhile on this workstation, as the e-mail log of the list does.
        QVERIFY(m_fixture->db().execute("INSERT INTO tblAdres(AdresID, Adresnaam) VALUES(120000005, 'Bloemenhuis')"));
        saveNew("Kapsalon Smit");
        QCOMPARE(card->oNav->newKey<qint64>(), qint64(120000006));
        QCOMPARE(card->events.count(kNewSaved), 2);
        QCOMPARE(m_fixture->stored(120000005, "Adresnaam").toString(), QString("Bloemenhuis"));
        QCOMPARE(m_fixture->stored(120000006, "Adresnaam").toString(), QString("Kapsalon Smit"));
    }

    // A new row saved becomes the current row of the set the window is bound to, wherever that set stood, and is
    // saved again as the stored row it now is.
    void aNewRowBecomesTheCurrentRowOfItsSet_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("position");
        QTest::newRow("no row") << "SELECT * FROM tblAdres WHERE AdresID=999"
                                << "1 / 1";
        QTest::newRow("one row") << "SELECT * FROM tblAdres WHERE AdresID=120000003"
                                 << "2 / 2";
        QTest::newRow("every row") << "SELECT * FROM tblAdres"
                                   << "4 / 4";
    }
    void aNewRowBecomesTheCurrentRowOfItsSet() {
        QFETCH(QString, sql);
        QFETCH(QString, position);
        const auto click = [](ZirbButton* button) {
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        };
        NavigationCard* card = m_fixture->loadCard();
        QSignalSpy loaded(card->oNav.get(), &clsNavigation::RecordsLoaded);
        card->oNav->SetNavigation(card, card->buttons(), {sql, {}}, "AdresID", false, true, false);
        QVERIFY(loaded.wait());
        click(card->cmdNew);
        QVERIFY(card->oNav->isNewRecord());
        QTest::keyClicks(card->txtAdresnaam, "Garage Mulder");
        QTest::keyClicks(card->txtPlaats, "Meppel");
        click(card->cmdSave);
        QCOMPARE(shownPrompts(), QStringList());
        const qint64 key = card->oNav->newKey<qint64>();
        QCOMPARE(card->oNav->currentKey<qint64>(), key);
        QVERIFY(!card->oNav->isNewRecord());
        QCOMPARE(card->lblAantal->text(), position);
        QCOMPARE(card->oNav->records()->pendingCount(), 0);

        QTest::keyClicks(card->txtPlaats, " Noord");
        click(card->cmdSave);
        QCOMPARE(shownPrompts(), QStringList());
        QCOMPARE(card->events.count(kNewSaved), 2);
        QCOMPARE(count("Adresnaam='Garage Mulder'"), 1);
        QCOMPARE(m_fixture->stored(key, "Plaats").toString(), QString("Meppel Noord"));
        QCOMPARE(card->lblAantal->text(), position);
    }

    void failedNewSaveLeavesNothingPending() {
        QVERIFY(m_fixture->db().execute("CREATE TRIGGER weigerFout BEFORE INSERT ON tblAdres WHEN "
                                        "NEW.Adresnaam = 'Fout BV' BEGIN SELECT RAISE(ABORT, 'geweigerd'); END"));
        NavigationCard* card = boundCard();
        card->oNav->cmdNew_Click();
        card->txtAdresnaam->setText("Fout BV");
        card->txtPlaats->setText("Assen");
        card->oNav->cmdSave_Click();
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QVERIFY(MessageBoxSeam::shown().first().prompt.startsWith("Error "));
        QVERIFY(card->oNav->isNewRecord());
        QCOMPARE(card->txtAdresnaam->text(), QString("Fout BV"));
        QCOMPARE(card->oNav->currentKey<qint64>(), qint64(kBakkerij));
        QVERIFY(!card->events.contains(kNewSaved));

        // The refused row does not come back with the next delete's batch.
        MessageBoxSeam::clear();
        MessageBoxSeam::scriptAnswer(Vb::Yes);
        card->oNav->cmdEdit_Click();
        QCOMPARE(card->txtAdresnaam->text(), QString("Bakkerij de Vries"));
        MessageBoxSeam::scriptAnswer(Vb::Yes);
        card->oNav->cmdDelete_Click();
        QCOMPARE(shownPrompts(), QStringList({g_sMsgAnnulerenHerladen, "Adres verwijderen?"}));
        QCOMPARE(count("AdresID=120000001"), 0);
        QCOMPARE(count("Adresnaam='Fout BV'"), 0);
        QVERIFY(!card->oNav->records() || card->oNav->records()->pendingCount() == 0);
    }

    void saveWithoutARowSaysSoAndRaisesNothing() {
        NavigationCard* card = boundCard(999);
        card->txtAdresnaam->setText("Tuincentrum de Linde");
        card->txtPlaats->setText("Heerde");
        card->setEnabled(false); // as the address card does before its save
        card->oNav->cmdSave_Click();
        QCOMPARE(shownPrompts(), QStringList{g_sMsgRecordNietGevonden});
        QVERIFY(card->events.isEmpty());
        QVERIFY(card->isEnabled());
        QCOMPARE(card->txtAdresnaam->text(), QString("Tuincentrum de Linde"));
        QCOMPARE(count("Adresnaam='Tuincentrum de Linde'"), 0);
    }
};

QUORVEL_TEST_MAIN(TestNavigationShared)
#include "tst_navigation_shared.moc"
