#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "framework/clsNavigation.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/DutchAddresses.h"
#include "mainwindow/support/ListDriver.h"
#include "mainwindow/support/MainControls.h"
#include "platform/db/Connection.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/VbTimer.h"
#include "records/frmAdres.h"
#include "records/support/CardFixture.h"
#include "shared/ColumnDrag.h"
#include "shared/LoadedList.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"

#include "shared/CardParts.h"
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#endif

using CardParts::part;

namespace {
// An address of the office's past the list's first page.
constexpr qint64 kOnALaterPage = 100000070;
} // namespace

// What the user typed on the address card stays while the card keeps its address: the list sorted, filtered or read
// again on the same address, and the salutation's drop-down opened and left without a choice.
class TestAdresCardKept : public QObject {
    Q_OBJECT

    std::unique_ptr<CardFixture> m_fixture;

    mdiMain* main() const { return m_fixture->main(); }
    ZirbFlexPager* list() const { return MainControls::AdresZirbFlexPager(main()); }
    QString current() const { return list()->recordIndex(); }

    bool followed() {
        return QTest::qWaitFor([this] { return !MainControls::TimerRowChange(main())->isActive(); });
    }

private slots:
    void init() {
        m_fixture = std::make_unique<CardFixture>();
        addDutchAddresses(m_fixture->db(), 70, 100000011);
        m_fixture->open();
    }
    void cleanup() { m_fixture.reset(); }

    // Typed on the card, then the list sorted by a click on its header, or filtered on the card's address and read
    // again by its refresh button: the list stays on the card's address and the card keeps what was typed. A move
    // to another row then loads that row, as ever.
    void aListReloadOnTheSameAddressKeepsTheTyping_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("sort by a header") << "sort";
        QTest::newRow("filter and refresh") << "refresh";
    }
    void aListReloadOnTheSameAddressKeepsTheTyping() {
        QFETCH(QString, how);
        // A name that only this address has.
        const QString name = QStringLiteral("Installatiebedrijf Wolters & Zn.");
        QVERIFY(m_fixture->db().execute("UPDATE tblAdres SET Adresnaam=? WHERE AdresID=?", {name, kOnALaterPage}));
        frmAdres* card = m_fixture->openPastFirstPage(kOnALaterPage);
        QVERIFY(card);
        CardFixture::typeKeys(part<ZirbText>(card, "Titel"), "Dr.");
        CardFixture::typeKeys(CardFixture::textInput(card, AddressInput::Webadres), "www.voorbeeld.nl");

        FlexGrid* grid = list()->grid();
        if (how == "sort") {
            main()->activateWindow();
            clickColumnHeader(grid, ListDriver::columnOf(main(), "Adresnaam"));
            QCOMPARE(list()->sortByClick().text(), QString("Adresnaam ASC"));
        } else {
            // Typed on the list, the name goes into the search box; Enter makes it the list's rule.
            QVERIFY(m_fixture->clickListRow(kOnALaterPage));
            CardFixture::focusTo(grid);
            QTest::keyClicks(grid, name.left(1));
            QCOMPARE(MainControls::txtFilter(main())->text(), name.left(1));
            QTest::keyClicks(QApplication::focusWidget(), name.mid(1));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY(listsLoaded());
            QCOMPARE(list()->recordCount(), 1);
            QVERIFY(followed());
            QVERIFY(CardFixture::loaded(card));
            QCOMPARE(part<ZirbText>(card, "Titel")->text(), QString("Dr."));
            QTest::mouseClick(MainControls::cmdRefresh(main()), Qt::LeftButton);
        }
        QVERIFY(followed());
        QVERIFY(CardFixture::loaded(card));
        QCOMPARE(current(), QString::number(kOnALaterPage));
        QCOMPARE(card->currentKey().value, qint64(kOnALaterPage));
        QCOMPARE(part<ZirbText>(card, "Titel")->text(), QString("Dr."));
        QCOMPARE(CardFixture::textInput(card, AddressInput::Webadres)->text(), QString("www.voorbeeld.nl"));
        QCOMPARE(shownPrompts(), QStringList());

        if (how == "refresh")
            return;
        QTest::keyClick(grid, Qt::Key_Down);
        QVERIFY(followed());
        QVERIFY(current() != QString::number(kOnALaterPage));
        QTRY_COMPARE(card->currentKey().value, current().toLongLong());
        QVERIFY(CardFixture::loaded(card));
        QCOMPARE(part<ZirbText>(card, "Titel")->text(), m_fixture->stored(current().toLongLong(), "Titel").toString());
        QVERIFY(m_fixture->stored(kOnALaterPage, "Titel").isNull());
    }

    // The salutation's list opened and left without a choice, by a click elsewhere or by Esc and then a click
    // elsewhere: the salutation stays what it was, and Opslaan stores that.
    void aSalutationLeftWithoutAChoiceStays_data() {
        QTest::addColumn<QString>("stored"); // Geslacht; empty for none
        QTest::addColumn<bool>("esc");
        QTest::newRow("none, clicked away") << "" << false;
        QTest::newRow("none, Esc") << "" << true;
        QTest::newRow("Mevrouw, clicked away") << "V" << false;
        QTest::newRow("Mevrouw, Esc") << "V" << true;
    }
    void aSalutationLeftWithoutAChoiceStays() {
        QFETCH(QString, stored);
        QFETCH(bool, esc);
        QVERIFY(m_fixture->db().execute("UPDATE tblAdres SET Geslacht=? WHERE AdresID=?",
                                        {stored.isEmpty() ? Variant::null() : Variant(stored), kOnALaterPage}));
        frmAdres* card = m_fixture->openPastFirstPage(kOnALaterPage);
        QVERIFY(card);
        ZirbDrop* salutation = part<ZirbDrop>(card, "ZirbDrop");
        QCOMPARE(salutation->text(), stored);
        const QString header = part<ZirbText>(card, "txtHuidigAdres")->text();

        CardFixture::focusTo(part<ZirbText>(card, "Titel"));
        QTest::mouseClick(salutation->cmdDropdown(), Qt::LeftButton);
        QTRY_VERIFY(salutation->isListOpen());
        if (esc) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QVERIFY(!salutation->isListOpen());
            QCOMPARE(card->isVisible(), true);
        }
        QTest::mouseClick(part<ZirbText>(card, "Titel")->txtInput(), Qt::LeftButton);
        QVERIFY(part<ZirbText>(card, "Titel")->txtInput()->hasFocus());
        QVERIFY(!salutation->isListOpen());
        QCOMPARE(salutation->text(), stored);
        QCOMPARE(part<ZirbText>(card, "txtHuidigAdres")->text(), header);

        CardFixture::typeKeys(part<ZirbText>(card, "Titel"), "Ir.");
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        QCOMPARE(shownPrompts(), QStringList());
        QCOMPARE(m_fixture->stored(kOnALaterPage, "Titel").toString(), QString("Ir."));
        QCOMPARE(m_fixture->stored(kOnALaterPage, "Geslacht").toString(), stored);
    }
};

QUORVEL_TEST_MAIN(TestAdresCardKept)

#include "tst_adrescard_kept.moc"
