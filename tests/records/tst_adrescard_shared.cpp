#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/mdlMeldingen.h"
#include "framework/Forms.h"
#include "framework/clsNavigation.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/DutchAddresses.h"
#include "mainwindow/support/ListDriver.h"
#include "mainwindow/support/MainControls.h"
#include "platform/db/Connection.h"
#include "platform/db/RecordSet.h"
#include "platform/print/LabelWriter.h"
#include "platform/ui/ControlText.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/VbTimer.h"
#include "platform/vb/Clock.h"
#include "records/frmActielijst.h"
#include "records/frmAdres.h"
#include "records/frmContact.h"
#include "records/support/BoxAnswer.h"
#include "records/support/CardFixture.h"
#include "records/support/CardRows.h"
#include "records/support/OtherWorkstation.h"
#include "shared/Screenshots.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"

#include "shared/CardParts.h"
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#endif

using CardParts::part;

namespace {
using OtherWorkstation::kDelete;

// The input of the card of a list's rows that shows the field of the same name.
QString rowCardInput(const CardRows::List& list) {
    return list.tab == QLatin1String("Acties")      ? QStringLiteral("Omschrijving")
           : list.tab == QLatin1String("Contacten") ? QStringLiteral("Contact")
                                                    : QStringLiteral("Adresnaam");
}

const QString kTypedByA = QStringLiteral("Teruggebeld, offerte volgt");

// An address of the office's further down the list, and one past the list's first page.
constexpr qint64 kFurtherDown = 100000019;
constexpr qint64 kPastFirstPage = 100000070;

// The labels the DYMO LabelWriter was given.
class RecordingLabelWriter : public LabelWriter {
public:
    explicit RecordingLabelWriter(QStringList& labels) : m_labels(labels) {}
    void AddAddress(const QString& labelText) override { m_labels << labelText; }
    void ShowPrintDlg(QWidget*, bool) override {}

private:
    QStringList& m_labels;
};

QTreeWidgetItem* selectie(const frmAdres* card, const QString& name) {
    const QList<QTreeWidgetItem*> found = part<QTreeWidget>(card, "lvSelectie")->findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}
} // namespace

// Two workstations on one address book and one address: this test is workstation A and drives the card as its
// user does; workstation B is this test program again, started as a process of its own, which saves its changes
// to the same address while A's card is open. What one saved is never lost by the other's save without a word.
class TestAdresCardShared : public QObject {
    Q_OBJECT

    std::unique_ptr<CardFixture> m_fixture;

    // Workstation B changes (or deletes) one row of a table and saves it.
    bool savedOnOtherWorkstation(const QString& table, const QString& keyField, qint64 key,
                                 const QStringList& changes) {
        return OtherWorkstation::save(m_fixture->db().path(), table, keyField, key, changes);
    }
    bool savedOnOtherWorkstation(const QStringList& changes, qint64 key = kJansen) {
        return savedOnOtherWorkstation("tblAdres", "AdresID", key, changes);
    }

    Connection& db() { return m_fixture->db(); }

    // A field of a row that hangs off an address, as stored.
    Variant storedOf(const CardRows::List& list, qint64 row, const QString& field) {
        return db().scalar(QStringLiteral("SELECT ") + field + QStringLiteral(" FROM ") + list.table +
                               QStringLiteral(" WHERE ") + list.key + QStringLiteral("=?"),
                           {row});
    }

    // The card of A on the address, the tab shown.
    frmAdres* cardOn(const QString& tab, qint64 key = kJansen) {
        frmAdres* card = m_fixture->openRow(key);
        if (card)
            part<TabStrip>(card, "tabAdres")->selectKey(tab);
        return card;
    }

    // The list's reload after a refused save has run its course: the main window follows its list no more and the
    // card has all its rows.
    bool settled(frmAdres* card) {
        return QTest::qWaitFor([&] {
            return !MainControls::TimerRowChange(m_fixture->main())->isActive() && card->navigator()->recordsLoaded();
        });
    }

    // A clicks Opslaan (of the card or of a card of a row that hangs off it) on a save that another workstation's
    // change refuses: the message really shows and is answered.
    // The box says the row was changed elsewhere, or that it (or its address) is gone.
    bool refusedSave(frmAdres* card, ZirbButton* save = nullptr, const QString& box = g_sMsgRecordGewijzigd) {
        BoxAnswer answer({QStringLiteral("OK")});
        CardFixture::click(save ? save : part<ZirbButton>(card, "cmdSave"));
        if (answer.answered() != QStringList{box}) {
            qWarning() << "Boxes:" << answer.answered();
            return false;
        }
        return settled(card);
    }

private slots:
    void init() {
        m_fixture = std::make_unique<CardFixture>();
        ListDriver::addColumn(m_fixture->db(), "Klant", "nvarchar(5) NULL");
        ListDriver::addColumn(m_fixture->db(), "Leverancier", "nvarchar(5) NULL");
        QVERIFY(m_fixture->db().execute("UPDATE tblAdres SET Leverancier='X', Klant='ja' WHERE AdresID=?", {kJansen}));
        // More of an office's addresses below the three, in the list's order, over more than one page.
        addDutchAddresses(m_fixture->db(), 70, kFurtherDown - 8);
        m_fixture->open();
    }
    void cleanup() {
        LabelWriters::unregisterWriter(LabelWriters::Dymo);
        DialogSeam::clear();
        Clock::reset();
        m_fixture.reset();
    }

    // A field changed on both workstations: A's save is refused with the message, and A's card stays on its
    // address and keeps all A typed and ticked (the field B also changed, and what only A changed), while it shows
    // B's other changes; its header line shows what is stored. Saved again, A's changes go in and B's other change
    // stays. Whatever row of the list the address stands on.
    void aFieldChangedOnBothIsRefusedAndKeptOnTheCard_data() {
        QTest::addColumn<qint64>("key");
        QTest::newRow("first row") << kJansen;
        QTest::newRow("second row") << kSmit;
        QTest::newRow("further down") << kFurtherDown;
    }
    void aFieldChangedOnBothIsRefusedAndKeptOnTheCard() {
        QFETCH(qint64, key);
        QVERIFY(ListDriver::rowOf(m_fixture->main(), key) >= 0);
        const QString gsm = m_fixture->stored(key, "GSM").toString();
        const QString telefoon2 = m_fixture->stored(key, "Telefoon2").toString();
        const Variant klant = m_fixture->stored(key, "Klant");
        frmAdres* card = cardOn("Selecties", key);
        QVERIFY(card);
        QCOMPARE(selectie(card, "Klant")->checkState(0), Qt::Unchecked);
        selectie(card, "Klant")->setCheckState(0, Qt::Checked);
        part<TabStrip>(card, "tabAdres")->selectKey("Adres");
        CardFixture::typeKeys(part<ZirbText>(card, "Telefoon1"), "040-2999999");
        CardFixture::typeKeys(part<ZirbText>(card, "GSM"), "06-18887777");
        CardFixture::focusTo(part<ZirbText>(card, "Fax"));
        QVERIFY(savedOnOtherWorkstation({"Telefoon1=040-2111111", "Fax=040-2123499"}, key));

        QVERIFY(refusedSave(card));
        QCOMPARE(card->currentKey().value, qint64(key));
        QCOMPARE(card->navigator()->currentKey<qint64>(), qint64(key));
        QCOMPARE(part<ZirbText>(card, "Telefoon1")->text(), QString("040-2999999"));
        QCOMPARE(part<ZirbText>(card, "GSM")->text(), QString("06-18887777"));
        QCOMPARE(part<ZirbText>(card, "Fax")->text(), QString("040-2123499"));
        QCOMPARE(selectie(card, "Klant")->checkState(0), Qt::Checked);
        // The header line shows the numbers as stored, not the ones the refused save did not store.
        QCOMPARE(part<ZirbText>(card, "txtHuidigContact")->text(),
                 "T1: 040-2111111  M: " + gsm + "  T2: " + telefoon2 + "  F: 040-2123499");
        QCOMPARE(m_fixture->stored(key, "Telefoon1").toString(), QString("040-2111111"));
        QCOMPARE(m_fixture->stored(key, "GSM").toString(), gsm);
        QCOMPARE(m_fixture->stored(key, "Klant").toString(), klant.toString());

        MessageBoxSeam::clear();
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        QCOMPARE(shownPrompts(), QStringList());
        QCOMPARE(m_fixture->stored(key, "Telefoon1").toString(), QString("040-2999999"));
        QCOMPARE(m_fixture->stored(key, "GSM").toString(), QString("06-18887777"));
        QCOMPARE(m_fixture->stored(key, "Fax").toString(), QString("040-2123499"));
        QCOMPARE(m_fixture->stored(key, "Klant").toString(), QString("X"));
        QVERIFY(settled(card));
        QCOMPARE(card->currentKey().value, qint64(key));
        QCOMPARE(part<ZirbText>(card, "txtHuidigContact")->text(),
                 "T1: 040-2999999  M: 06-18887777  T2: " + telefoon2 + "  F: 040-2123499");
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
        part<TabStrip>(card, "tabAdres")->selectKey("Adres");
        CardFixture::type(CardFixture::textInput(card, AddressInput::Webadres), "www.jansen-advies.nl");
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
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
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        QCOMPARE(shownPrompts(), QStringList());
        QCOMPARE(m_fixture->stored(kJansen, "Klant").toString(), QString("X"));
        QCOMPARE(m_fixture->stored(kJansen, "Leverancier").toString(), QString("X"));

        // The tick saved here is what the next save compares with: B's untick after it stays.
        QVERIFY(savedOnOtherWorkstation({"Klant="}));
        part<TabStrip>(card, "tabAdres")->selectKey("Adres");
        CardFixture::type(CardFixture::textInput(card, AddressInput::Webadres), "www.jansen-advies.nl");
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        QCOMPARE(shownPrompts(), QStringList());
        QVERIFY(m_fixture->stored(kJansen, "Klant").isNull());
    }

    // A row of an address that A and B opened both: B saves a change, A's save is refused with the message and A
    // saves again. The row stays with its own address, on the list's second row, and holds what A typed.
    void aRowSavedAgainStaysWithItsAddress_data() {
        QTest::addColumn<QString>("tab");
        QTest::newRow("contact-log entry") << "Contacten";
        QTest::newRow("action") << "Acties";
        QTest::newRow("contact person") << "Contactpersonen";
    }
    void aRowSavedAgainStaysWithItsAddress() {
        QFETCH(QString, tab);
        QVERIFY(CardRows::addSome(db(), kSmit, 3001));
        frmAdres* card = cardOn(tab, kSmit);
        QVERIFY(card);
        const CardRows::List list = CardRows::listOf(card, tab);
        const QString input = rowCardInput(list);
        const QString onFirstRow = QString(list.addressField) + "=?";
        const int firstRowsBefore = CardRows::count(db(), list.table, onFirstRow, {kJansen});
        const qint64 row = CardRows::keys(list.grid).first();
        CardFixture::click(list.openButton);
        auto* child = qobject_cast<ChildCard*>(Forms::find(list.child));
        QVERIFY(CardFixture::loaded(child));
        CardFixture::typeKeys(child->findChild<QWidget*>(input), kTypedByA);
        QVERIFY(savedOnOtherWorkstation(list.table, list.key, row, {input + "=Gewijzigd op werkplek B"}));

        const QPointer<ChildCard> stays(child);
        QVERIFY(refusedSave(card, child->findChild<ZirbButton*>("cmdSave")));
        QVERIFY(stays);
        MessageBoxSeam::clear();
        CardFixture::click(child->findChild<ZirbButton*>("cmdSave"));
        QCOMPARE(shownPrompts(), QStringList());
        QTRY_VERIFY(!Forms::find(list.child));
        QCOMPARE(storedOf(list, row, list.addressField).toLong(), kSmit);
        QCOMPARE(storedOf(list, row, input).toString(), kTypedByA);
        QCOMPARE(CardRows::count(db(), list.table, onFirstRow, {kJansen}), firstRowsBefore);
    }

    // While a card of a row is open, the address card stays locked on its address, also after the row's save was
    // refused and the address list read again: its Nieuw cannot take the open card to a new row.
    void theCardStaysLockedWhileARowIsOpen() {
        QVERIFY(CardRows::addSome(db(), kSmit, 3001));
        frmAdres* card = cardOn("Contacten", kSmit);
        QVERIFY(card);
        const qint64 row = CardRows::keys(part<ZirbFlexPager>(card, "ContactZirbFlexPager")).first();
        CardFixture::click(part<ZirbButton>(card, "cmdOpen_Contact"));
        auto* child = qobject_cast<frmContact*>(Forms::find("frmContact"));
        QVERIFY(CardFixture::loaded(child));
        CardFixture::typeKeys(part<QPlainTextEdit>(child, "Contact"), kTypedByA);
        QVERIFY(savedOnOtherWorkstation("tblContact", "ContactID", row, {"Contact=Gewijzigd op werkplek B"}));

        QVERIFY(refusedSave(card, part<ZirbButton>(child, "cmdSave")));
        QCOMPARE(card->currentKey().value, qint64(kSmit));
        QVERIFY(!card->isEnabled());
        QVERIFY(!m_fixture->main()->isEnabled());
        CardFixture::click(part<ZirbButton>(card, "cmdNewContact"));
        QVERIFY(!child->navigator()->isNewRecord());
        QCOMPARE(child->navigator()->currentKey<qint64>(), qint64(row));
        QCOMPARE(part<QPlainTextEdit>(child, "Contact")->toPlainText(), kTypedByA);

        CardFixture::click(part<ZirbButton>(child, "cmdClose"));
        QTRY_VERIFY(!Forms::find("frmContact"));
        QVERIFY(card->isEnabled());
        QVERIFY(m_fixture->main()->isEnabled());
    }

    // A row saved after another workstation deleted its address is refused with the message; nothing is stored
    // and the card keeps what was typed.
    void aRowOfAnAddressDeletedElsewhereIsNotStored_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<bool>("stored"); // an action already stored; else a new row
        QTest::newRow("new contact-log entry") << "Contacten" << false;
        QTest::newRow("new action") << "Acties" << false;
        QTest::newRow("new contact person") << "Contactpersonen" << false;
        QTest::newRow("stored action") << "Acties" << true;
    }
    void aRowOfAnAddressDeletedElsewhereIsNotStored() {
        QFETCH(QString, tab);
        QFETCH(bool, stored);
        if (stored)
            QVERIFY(CardRows::addAction(db(), 3001, kSmit, "2025-01-14 09:30", "2025-01-14 10:30", "Jaargesprek"));
        frmAdres* card = cardOn(tab, kSmit);
        QVERIFY(card);
        const CardRows::List list = CardRows::listOf(card, tab);
        CardFixture::click(stored ? list.openButton : list.newButton);
        auto* child = qobject_cast<ChildCard*>(Forms::find(list.child));
        QVERIFY(CardFixture::loaded(child));
        QCOMPARE(child->navigator()->isNewRecord(), !stored);
        auto* input = child->findChild<QWidget*>(rowCardInput(list));
        CardFixture::typeKeys(input, kTypedByA);
        QVERIFY(savedOnOtherWorkstation("tblAdres", "AdresID", kSmit, {kDelete}));

        QVERIFY(refusedSave(card, child->findChild<ZirbButton*>("cmdSave"), g_sMsgRecordNietGevonden));
        QCOMPARE(CardRows::count(db(), list.table, rowCardInput(list) + "=?", {kTypedByA}), 0);
        QCOMPARE(CardRows::count(db(), list.table, QString(list.addressField) + "=?", {kSmit}), stored ? 1 : 0);
        QCOMPARE(Forms::find(list.child), child);
        QCOMPARE(child->navigator()->isNewRecord(), !stored);
        QCOMPARE(ControlText::read(input).value_or(QString()), kTypedByA);
    }

    // A row of an address past the list's first page, saved a second time after the message that another
    // workstation changed it meanwhile: it is stored and its card closes, and the program runs on. Opened from the
    // address card's list, and an action from the action list.
    void aSecondSaveAfterTheMessageClosesTheCard_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<bool>("fromActionList");
        QTest::newRow("contact-log entry") << "Contacten" << false;
        QTest::newRow("action") << "Acties" << false;
        QTest::newRow("contact person") << "Contactpersonen" << false;
        QTest::newRow("action from the action list") << "Acties" << true;
    }
    void aSecondSaveAfterTheMessageClosesTheCard() {
        QFETCH(QString, tab);
        QFETCH(bool, fromActionList);
        Clock::set(QDateTime(QDate(2025, 5, 12), QTime(8, 0)));
        QVERIFY(CardRows::addSome(db(), kPastFirstPage, 3001));
        QVERIFY(CardRows::addAction(db(), 3101, kPastFirstPage, "2025-05-12 09:00", "2025-05-12 10:00", "Jaargesprek"));
        frmAdres* card = m_fixture->openPastFirstPage(kPastFirstPage);
        QVERIFY(card);
        part<TabStrip>(card, "tabAdres")->selectKey(tab);
        const CardRows::List list = CardRows::listOf(card, tab);
        const QString input = rowCardInput(list);
        qint64 row = CardRows::keys(list.grid).first();
        if (fromActionList) {
            m_fixture->main()->cmdToolbar_Click(4);
            auto* actions = qobject_cast<frmActielijst*>(Forms::find("frmActielijst"));
            QVERIFY(actions && QTest::qWaitFor([actions] { return actions->isVisible(); }));
            QCOMPARE(CardRows::columnTexts(part<ZirbFlexPager>(actions, "ActieZirbFlexPager"), "Omschrijving"),
                     QStringList{"Jaargesprek"});
            CardFixture::click(part<ZirbButton>(actions, "cmdOpenActie"));
            row = 3101;
        } else {
            CardFixture::click(list.openButton);
        }
        auto* child = qobject_cast<ChildCard*>(Forms::find(list.child));
        QVERIFY(CardFixture::loaded(child));
        QCOMPARE(child->navigator()->currentKey<qint64>(), qint64(row));
        CardFixture::typeKeys(child->findChild<QWidget*>(input), kTypedByA);
        QVERIFY(savedOnOtherWorkstation(list.table, list.key, row, {input + "=Gewijzigd op werkplek B"}));
        auto* save = child->findChild<ZirbButton*>("cmdSave");
        QVERIFY(refusedSave(card, save));

        // Saved again with a click, the button keeps the focus until the card is gone.
        const QPointer<ChildCard> closing(child);
        MessageBoxSeam::clear();
        CardFixture::click(save);
        QCOMPARE(shownPrompts(), QStringList());
        QTRY_VERIFY(!closing);
        QCOMPARE(storedOf(list, row, input).toString(), kTypedByA);
        QCOMPARE(storedOf(list, row, list.addressField).toLong(), kPastFirstPage);
        QVERIFY(card->isEnabled());
        QVERIFY(m_fixture->main()->isEnabled());
        QVERIFY(CardRows::keys(list.grid).contains(row));
    }

    // A folder or a document of an address that another workstation deleted meanwhile is not stored: the card says
    // the record is not found, and the folders stay as they were.
    void aDocumentRowOfAnAddressDeletedElsewhereIsNotStored_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("new folder") << "new folder";
        QTest::newRow("renamed folder") << "renamed folder";
        QTest::newRow("new document") << "new document";
    }
    void aDocumentRowOfAnAddressDeletedElsewhereIsNotStored() {
        QFETCH(QString, what);
        const qint64 folder = CardRows::addFolder(db(), kPastFirstPage, "Offertes");
        QVERIFY(folder > 0);
        QTemporaryDir files;
        const QString path = files.filePath("Offerte kantoorpand.pdf");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("%PDF-1.4") > 0);
        file.close();
        frmAdres* card = m_fixture->openPastFirstPage(kPastFirstPage);
        QVERIFY(card);
        part<TabStrip>(card, "tabAdres")->selectKey("Documenten");
        QCOMPARE(part<QTreeWidget>(card, "lvDocMap")->topLevelItemCount(), 1);
        QVERIFY(savedOnOtherWorkstation({kDelete}, kPastFirstPage));

        BoxAnswer answer({QStringLiteral("OK")});
        if (what == "new folder") {
            DialogSeam::scriptInput("Facturen");
            CardFixture::click(part<ZirbButton>(card, "cmdNewMap"));
        } else if (what == "renamed folder") {
            DialogSeam::scriptInput("Facturen");
            QTreeWidgetItem* item = part<QTreeWidget>(card, "lvDocMap")->topLevelItem(0);
            const QPoint at = part<QTreeWidget>(card, "lvDocMap")->visualItemRect(item).center();
            QTest::mouseClick(part<QTreeWidget>(card, "lvDocMap")->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(part<QTreeWidget>(card, "lvDocMap")->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(part<QTreeWidget>(card, "lvDocMap")->viewport(), Qt::LeftButton, {}, at);
        } else {
            DialogSeam::FileAnswer chosen;
            chosen.accepted = true;
            chosen.files = {path};
            DialogSeam::scriptFiles(chosen);
            CardFixture::click(part<ZirbButton>(card, "cmdNewDocument"));
        }
        QTRY_VERIFY(answer.done());
        QCOMPARE(answer.answered(), QStringList{g_sMsgRecordNietGevonden});
        QCOMPARE(CardRows::count(db(), "tblDocumentatieMap", "Onderwerp=?", {"Facturen"}), 0);
        QCOMPARE(
            CardRows::count(db(), "tblDocumentatieMap", "DocumentatiemapID=? AND Onderwerp=?", {folder, "Offertes"}),
            1);
        QCOMPARE(CardRows::count(db(), "tblDocumenten", "1=1"), 0);
    }

    // After a refused save, the list stands on the address the card keeps, past its first page, and the list's
    // buttons act on that address: a click on its row keeps what was typed, the DYMO label is its label and
    // Verwijderen deletes it, naming it. Where the list no longer holds it (deleted elsewhere), its buttons act on it
    // all the same, not on the row the list stands on: the label and the delete say it is gone.
    void theListActsOnTheAddressTheCardKeeps_data() {
        QTest::addColumn<bool>("deletedElsewhere");
        QTest::newRow("changed elsewhere") << false;
        QTest::newRow("deleted elsewhere") << true;
    }
    void theListActsOnTheAddressTheCardKeeps() {
        QFETCH(bool, deletedElsewhere);
        QStringList labels;
        LabelWriters::registerWriter(LabelWriters::Dymo,
                                     [&labels] { return std::make_unique<RecordingLabelWriter>(labels); });
        const QString name = m_fixture->stored(kPastFirstPage, "Adresnaam").toString();
        frmAdres* card = m_fixture->openPastFirstPage(kPastFirstPage);
        QVERIFY(card);
        CardFixture::typeKeys(part<ZirbText>(card, "Telefoon1"), "040-2999999");
        CardFixture::focusTo(part<ZirbText>(card, "Fax"));
        QVERIFY(savedOnOtherWorkstation(deletedElsewhere ? QStringList{kDelete} : QStringList{"Telefoon1=040-2111111"},
                                        kPastFirstPage));
        QVERIFY(refusedSave(card, nullptr, deletedElsewhere ? g_sMsgRecordNietGevonden : g_sMsgRecordGewijzigd));
        mdiMain* main = m_fixture->main();
        ZirbFlexPager* list = MainControls::AdresZirbFlexPager(main);
        const QString standsOn = list->recordIndex();
        QCOMPARE(standsOn == QString::number(kPastFirstPage), !deletedElsewhere);
        QCOMPARE(MainControls::txtNaam(main)->text(), deletedElsewhere ? QString() : name);

        // A click on the row the list stands on is no move: the card keeps its address and what was typed.
        QVERIFY(m_fixture->clickListRow(standsOn.toLongLong()));
        QTRY_VERIFY(!MainControls::TimerRowChange(main)->isActive());
        QCOMPARE(card->currentKey().value, qint64(kPastFirstPage));
        QCOMPARE(part<ZirbText>(card, "Telefoon1")->text(), QString("040-2999999"));
        if (!deletedElsewhere) {
            QVERIFY(saveScreenshot(main, "mdiMain_kept_address.png"));
            QVERIFY(saveScreenshot(card, "frmAdres_kept_after_refused_save.png"));
        }

        BoxAnswer failed(deletedElsewhere ? QStringList{"OK"} : QStringList());
        CardFixture::click(MainControls::cmdPrintLabel(main));
        if (deletedElsewhere) {
            QTRY_VERIFY(failed.done());
            QCOMPARE(labels, QStringList());
        } else {
            QCOMPARE(labels.size(), 1);
            QVERIFY2(labels.first().contains(name), qPrintable(labels.first()));
        }
        QCOMPARE(part<ZirbText>(card, "Telefoon1")->text(), QString("040-2999999"));

        // The question names the address it deletes; one gone already is named as gone, and nothing is asked.
        const QString question = "Adres verwijderen?\n\n" + name + "\n" +
                                 m_fixture->stored(kPastFirstPage, "Postcode").toString() + "  " +
                                 m_fixture->stored(kPastFirstPage, "Plaats").toString();
        BoxAnswer yes({deletedElsewhere ? "OK" : "Ja"});
        CardFixture::click(MainControls::cmdDelete(main));
        QTRY_VERIFY(yes.done());
        QCOMPARE(yes.answered(), QStringList{deletedElsewhere ? g_sMsgRecordNietGevonden : question});
        QVERIFY(m_fixture->stored(kPastFirstPage, "Adresnaam").isEmpty());
        QCOMPARE(m_fixture->stored(standsOn.toLongLong(), "Adresnaam").isEmpty(), !deletedElsewhere);
    }

    // Another workstation's save that comes after the card compared the stored row with what it showed, and before
    // the card's write (while the card takes the birthday's appointment away), is found by the write itself: on a
    // field the user changed too, nothing of the card's is stored, the same message shows and the card keeps what
    // was typed and ticked, and saved again after the message all of it goes in: the date typed key by key as a day,
    // one tick on and one off. A change to another field is no reason to refuse: both stay.
    void aChangeBetweenTheCheckAndTheWriteIsFound_data() {
        QTest::addColumn<QStringList>("elsewhere");
        QTest::addColumn<QString>("refusedWith"); // the message; empty when the save writes
        QTest::newRow("another field") << QStringList{"Fax=040-2123499"} << QString();
        QTest::newRow("the same field") << QStringList{"Telefoon1=040-2111111"} << g_sMsgRecordGewijzigd.text();
        QTest::newRow("deleted") << QStringList{kDelete} << g_sMsgRecordNietGevonden.text();
    }
    void aChangeBetweenTheCheckAndTheWriteIsFound() {
        QFETCH(QStringList, elsewhere);
        QFETCH(QString, refusedWith);
        Clock::set(QDateTime(QDate(2025, 5, 12), QTime(10, 15)));
        const Variant birthday = m_fixture->stored(kJansen, "Geboortedatum");
        const Variant changed = m_fixture->stored(kJansen, "DatumWijziging");
        frmAdres* card = cardOn("Selecties");
        QVERIFY(card);
        selectie(card, "Klant")->setCheckState(0, Qt::Checked);
        selectie(card, "Leverancier")->setCheckState(0, Qt::Unchecked);
        part<TabStrip>(card, "tabAdres")->selectKey("Adres");
        CardFixture::typeKeys(part<ZirbText>(card, "Telefoon1"), "040-2999999");
        CardFixture::typeKeys(part<ZirbText>(card, "Geboortedatum")->txtInput(), "03071981");
        CardFixture::focusTo(part<ZirbText>(card, "Fax"));
        QCOMPARE(part<ZirbText>(card, "Geboortedatum")->text(), QString("03-07-1981"));
        bool otherSaved = false;
        int checks = 0;
        connect(card->navigator(), &clsNavigation::VoorUpdateForm, card, [&] {
            if (checks++ == 0)
                otherSaved = savedOnOtherWorkstation(elsewhere);
        });
        const auto mine = [&] {
            QCOMPARE(m_fixture->stored(kJansen, "Telefoon1").toString(), QString("040-2999999"));
            QCOMPARE(m_fixture->stored(kJansen, "Geboortedatum").toDateTime(), QDateTime(QDate(1981, 7, 3), QTime()));
            QCOMPARE(m_fixture->stored(kJansen, "Klant").toString(), QString("X"));
            QVERIFY(m_fixture->stored(kJansen, "Leverancier").isNull());
            QCOMPARE(m_fixture->stored(kJansen, "DatumWijziging").toDateTime(), QDateTime(QDate(2025, 5, 12), QTime()));
            QCOMPARE(part<ZirbText>(card, "DatumWijziging")->text(), QString("12-05-2025"));
        };

        if (refusedWith.isEmpty()) {
            CardFixture::click(part<ZirbButton>(card, "cmdSave"));
            QVERIFY(otherSaved);
            QCOMPARE(shownPrompts(), QStringList());
            mine();
            QCOMPARE(m_fixture->stored(kJansen, "Fax").toString(), QString("040-2123499"));
            return;
        }
        QVERIFY(refusedSave(card, nullptr, refusedWith));
        QVERIFY(otherSaved);
        QCOMPARE(part<ZirbText>(card, "Telefoon1")->text(), QString("040-2999999"));
        QCOMPARE(part<ZirbText>(card, "Geboortedatum")->text(), QString("03-07-1981"));
        if (elsewhere == QStringList{kDelete}) {
            QVERIFY(m_fixture->stored(kJansen, "AdresID").isEmpty());
            return;
        }
        // Nothing of the card's went in; the card shows the other's value of no field the user changed.
        QCOMPARE(m_fixture->stored(kJansen, "Telefoon1").toString(), QString("040-2111111"));
        QCOMPARE(m_fixture->stored(kJansen, "Geboortedatum"), birthday);
        QCOMPARE(m_fixture->stored(kJansen, "Klant").toString(), QString("ja"));
        QCOMPARE(m_fixture->stored(kJansen, "Leverancier").toString(), QString("X"));
        QCOMPARE(m_fixture->stored(kJansen, "DatumWijziging"), changed);
        QCOMPARE(selectie(card, "Klant")->checkState(0), Qt::Checked);
        QCOMPARE(selectie(card, "Leverancier")->checkState(0), Qt::Unchecked);

        MessageBoxSeam::clear();
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        QCOMPARE(shownPrompts(), QStringList());
        mine();
        QCOMPARE(checks, 2);
    }

    // A save refused because another workstation deleted or changed the address meanwhile stores nothing, and the
    // change date shows what is stored, not today. Saved again after a change elsewhere, it is today's.
    void theChangeDateStaysAsStoredAfterARefusedSave_data() {
        QTest::addColumn<bool>("deletedElsewhere");
        QTest::newRow("deleted elsewhere") << true;
        QTest::newRow("changed elsewhere") << false;
    }
    void theChangeDateStaysAsStoredAfterARefusedSave() {
        QFETCH(bool, deletedElsewhere);
        Clock::set(QDateTime(QDate(2025, 5, 12), QTime(10, 15)));
        QVERIFY(
            db().execute("UPDATE tblAdres SET DatumWijziging='2024-11-05 00:00:00' WHERE AdresID=?", {kPastFirstPage}));
        frmAdres* card = m_fixture->openPastFirstPage(kPastFirstPage);
        QVERIFY(card);
        QCOMPARE(part<ZirbText>(card, "DatumWijziging")->text(), QString("05-11-2024"));
        CardFixture::typeKeys(part<ZirbText>(card, "Telefoon1"), "040-2999999");
        CardFixture::focusTo(part<ZirbText>(card, "Fax"));
        QVERIFY(savedOnOtherWorkstation(deletedElsewhere ? QStringList{kDelete} : QStringList{"Telefoon1=040-2111111"},
                                        kPastFirstPage));
        QVERIFY(refusedSave(card, nullptr, deletedElsewhere ? g_sMsgRecordNietGevonden : g_sMsgRecordGewijzigd));
        QCOMPARE(part<ZirbText>(card, "DatumWijziging")->text(), QString("05-11-2024"));
        QCOMPARE(part<ZirbText>(card, "Telefoon1")->text(), QString("040-2999999"));
        if (deletedElsewhere)
            return;
        MessageBoxSeam::clear();
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        QCOMPARE(shownPrompts(), QStringList());
        QCOMPARE(m_fixture->stored(kPastFirstPage, "DatumWijziging").toDateTime(),
                 QDateTime(QDate(2025, 5, 12), QTime()));
        QVERIFY(settled(card));
        QCOMPARE(part<ZirbText>(card, "DatumWijziging")->text(), QString("12-05-2025"));
    }
};

static int runTestAdresCardShared(int argc, char** argv) {
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == OtherWorkstation::kArgument) {
        QCoreApplication app(argc, argv);
        return OtherWorkstation::run(app.arguments());
    }
    QApplication app(argc, argv);
    TestAdresCardShared test;
    return QTest::qExec(&test, argc, argv);
}
QUORVEL_TEST_ENTRY(runTestAdresCardShared)

#include "tst_adrescard_shared.moc"
