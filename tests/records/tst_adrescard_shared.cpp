#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/mdlMeldingen.h"
#include "framework/clsNavigation.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/ListDriver.h"
#include "platform/db/Connection.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/VbTimer.h"
#include "records/frmAdres.h"
#include "records/support/BoxAnswer.h"
#include "records/support/CardFixture.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"

#include <QApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <cstdio>

namespace {
const QString kOtherWorkstation = QStringLiteral("--werkplek");

// The other workstation: opens the address book, changes the address's fields ("Field=value", an empty value for
// Null) and saves the row through the program's own record set, as a card's save does.
int saveOnOtherWorkstation(const QStringList& args) {
    if (args.size() < 4)
        return 2;
    Connection book;
    if (!book.open(args.at(2))) {
        std::fprintf(stderr, "%s\n", qPrintable(book.lastError()));
        return 3;
    }
    RecordSet row(book);
    row.setLockType(RecordSet::LockType::BatchOptimistic);
    if (!row.open(QStringLiteral("SELECT * FROM tblAdres WHERE AdresID=?"), {Variant(args.at(3).toLongLong())}) ||
        row.eof()) {
        std::fprintf(stderr, "no address %s: %s\n", qPrintable(args.at(3)), qPrintable(row.lastError()));
        return 4;
    }
    for (const QString& change : args.mid(4)) {
        const QString value = change.section(QLatin1Char('='), 1);
        row.setValue(change.section(QLatin1Char('='), 0, 0), value.isEmpty() ? Variant::null() : Variant(value));
    }
    if (!row.update() || !row.updateBatch(RecordSet::Affect::Current)) {
        std::fprintf(stderr, "%s\n", qPrintable(row.lastError()));
        return 5;
    }
    return 0;
}

QTreeWidgetItem* selectie(const frmAdres* card, const QString& name) {
    const QList<QTreeWidgetItem*> found = card->lvSelectie->findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}
} // namespace

// Two workstations on one address book and one address: this test is workstation A and drives the card as its
// user does; workstation B is this test program again, started as a process of its own, which saves its changes
// to the same address while A's card is open. What one saved is never lost by the other's save without a word.
class TestAdresCardShared : public QObject {
    Q_OBJECT

    std::unique_ptr<CardFixture> m_fixture;

    bool savedOnOtherWorkstation(const QStringList& changes) {
        QProcess b;
        b.start(QCoreApplication::applicationFilePath(),
                TestMain::childArguments(
                    QStringList{kOtherWorkstation, m_fixture->db().path(), QString::number(kJansen)} + changes));
        if (!b.waitForFinished(60000) || b.exitStatus() != QProcess::NormalExit || b.exitCode() != 0) {
            qWarning().noquote() << "The other workstation did not save:" << b.exitCode() << b.readAllStandardError();
            return false;
        }
        return true;
    }

    // The card of A on the address, the tab shown.
    frmAdres* cardOn(const QString& tab) {
        frmAdres* card = m_fixture->openRow(kJansen);
        if (card)
            card->tabAdres->selectKey(tab);
        return card;
    }

    // A clicks Opslaan on a save that another workstation's change refuses: the message really shows and is
    // answered; the address list's reload then brings the address back into the card.
    bool refusedSave(frmAdres* card) {
        QSignalSpy reloaded(card->oNav.get(), &clsNavigation::RecordsLoaded);
        BoxAnswer answer({QStringLiteral("OK")});
        CardFixture::click(card->cmdSave);
        if (answer.answered() != QStringList{g_sMsgRecordNietGevonden}) {
            qWarning() << "Boxes:" << answer.answered();
            return false;
        }
        return QTest::qWaitFor([&] {
            return reloaded.count() > 0 && !m_fixture->main()->TimerRowChange->isActive() &&
                   card->oNav->g_bRecordsLoaded;
        });
    }

private slots:
    void init() {
        m_fixture = std::make_unique<CardFixture>();
        ListDriver::addColumn(m_fixture->db(), "Klant", "nvarchar(5) NULL");
        ListDriver::addColumn(m_fixture->db(), "Leverancier", "nvarchar(5) NULL");
        QVERIFY(m_fixture->db().execute("UPDATE tblAdres SET Leverancier='X', Klant='ja' WHERE AdresID=?", {kJansen}));
        m_fixture->open();
    }
    void cleanup() { m_fixture.reset(); }

    // A field changed on both workstations: A's save is refused with the message, and A's card keeps all A typed
    // (the field B also changed, and the one only A changed), while it shows B's other changes. Saved again, A's
    // changes go in and B's other change stays.
    void aFieldChangedOnBothIsRefusedAndKeptOnTheCard() {
        frmAdres* card = cardOn("Adres");
        QVERIFY(card);
        CardFixture::type(card->Telefoon1, "040-2999999");
        CardFixture::type(card->GSM, "06-18887777");
        CardFixture::focusTo(card->Fax);
        QVERIFY(savedOnOtherWorkstation({"Telefoon1=040-2111111", "Fax=040-2123499"}));

        QVERIFY(refusedSave(card));
        QCOMPARE(card->ID, double(kJansen));
        QCOMPARE(card->Telefoon1->text(), QString("040-2999999"));
        QCOMPARE(card->GSM->text(), QString("06-18887777"));
        QCOMPARE(card->Fax->text(), QString("040-2123499"));
        QCOMPARE(m_fixture->stored(kJansen, "Telefoon1").toString(), QString("040-2111111"));
        QCOMPARE(m_fixture->stored(kJansen, "GSM").toString(), QString("06-41234567"));

        MessageBoxSeam::clear();
        CardFixture::click(card->cmdSave);
        QCOMPARE(shownPrompts(), QStringList());
        QCOMPARE(m_fixture->stored(kJansen, "Telefoon1").toString(), QString("040-2999999"));
        QCOMPARE(m_fixture->stored(kJansen, "GSM").toString(), QString("06-18887777"));
        QCOMPARE(m_fixture->stored(kJansen, "Fax").toString(), QString("040-2123499"));
        QCOMPARE(card->txtHuidigContact->text(), QString("T1: 040-2999999  M: 06-18887777  T2:   F: 040-2123499"));
    }

    // The selection columns follow the rule of the other fields: a save writes only the ticks the user changed, so
    // a tick set elsewhere meanwhile stays.
    void ticksSavedElsewhereStay_data() {
        QTest::addColumn<QString>("elsewhere"); // B's change
        QTest::addColumn<QString>("tickHere");  // a selection column A ticks or unticks; empty for none
        QTest::addColumn<QString>("klant");
        QTest::addColumn<QString>("leverancier");
        QTest::newRow("another field here") << "Klant=X"
                                            << ""
                                            << "X"
                                            << "X";
        QTest::newRow("another tick here") << "Klant=X"
                                           << "Leverancier"
                                           << "X"
                                           << "";
        QTest::newRow("the same tick here") << "Klant=X"
                                            << "Klant"
                                            << "X"
                                            << "X";
        // The imported "ja" shows unticked and goes as no tick; B's untick stays.
        QTest::newRow("untick elsewhere") << "Leverancier="
                                          << ""
                                          << ""
                                          << "";
    }
    void ticksSavedElsewhereStay() {
        QFETCH(QString, elsewhere);
        QFETCH(QString, tickHere);
        QFETCH(QString, klant);
        QFETCH(QString, leverancier);
        frmAdres* card = cardOn("Selecties");
        QVERIFY(card);
        QCOMPARE(selectie(card, "Klant")->checkState(0), Qt::Unchecked);
        QCOMPARE(selectie(card, "Leverancier")->checkState(0), Qt::Checked);
        QVERIFY(savedOnOtherWorkstation({elsewhere}));
        if (!tickHere.isEmpty()) {
            QTreeWidgetItem* item = selectie(card, tickHere);
            item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        }
        card->tabAdres->selectKey("Adres");
        CardFixture::type(card->TextInput.at(22), "www.jansen-advies.nl");
        CardFixture::click(card->cmdSave);
        QCOMPARE(shownPrompts(), QStringList());
        QCOMPARE(m_fixture->stored(kJansen, "Webadres").toString(), QString("www.jansen-advies.nl"));
        QCOMPARE(m_fixture->stored(kJansen, "Klant").toString(), klant);
        QCOMPARE(m_fixture->stored(kJansen, "Leverancier").toString(), leverancier);
    }

    // A tick the user changed on a column that another workstation changed meanwhile to something else is refused
    // as a field changed on both is; the card keeps the tick, and saved again it goes in.
    void aTickChangedOnBothIsRefusedAndKept() {
        frmAdres* card = cardOn("Selecties");
        QVERIFY(card);
        // "ja", from an import, shows unticked; B's save wrote it as no tick.
        QVERIFY(savedOnOtherWorkstation({"Klant="}));
        selectie(card, "Klant")->setCheckState(0, Qt::Checked);
        QVERIFY(refusedSave(card));
        QVERIFY(m_fixture->stored(kJansen, "Klant").isNull());
        QCOMPARE(selectie(card, "Klant")->checkState(0), Qt::Checked);

        MessageBoxSeam::clear();
        CardFixture::click(card->cmdSave);
        QCOMPARE(shownPrompts(), QStringList());
        QCOMPARE(m_fixture->stored(kJansen, "Klant").toString(), QString("X"));
        QCOMPARE(m_fixture->stored(kJansen, "Leverancier").toString(), QString("X"));

        // The tick saved here is what the next save compares with: B's untick after it stays.
        QVERIFY(savedOnOtherWorkstation({"Klant="}));
        card->tabAdres->selectKey("Adres");
        CardFixture::type(card->TextInput.at(22), "www.jansen-advies.nl");
        CardFixture::click(card->cmdSave);
        QCOMPARE(shownPrompts(), QStringList());
        QVERIFY(m_fixture->stored(kJansen, "Klant").isNull());
    }
};

static int runTestAdresCardShared(int argc, char** argv) {
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == kOtherWorkstation) {
        QCoreApplication app(argc, argv);
        return saveOnOtherWorkstation(app.arguments());
    }
    QApplication app(argc, argv);
    TestAdresCardShared test;
    return QTest::qExec(&test, argc, argv);
}
QUORVEL_TEST_ENTRY(runTestAdresCardShared)

#include "tst_adrescard_shared.moc"
