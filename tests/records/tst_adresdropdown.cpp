#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/mdlMeldingen.h"
#include "framework/clsNavigation.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/DutchAddresses.h"
#include "mainwindow/support/MainControls.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/VbTimer.h"
#include "platform/vb/RefusalMessages.h"
#include "records/frmAdres.h"
#include "records/support/BoxAnswer.h"
#include "records/support/CardFixture.h"
#include "shared/BoxRoads.h"
#include "shared/Screenshots.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"

#include "shared/CardParts.h"
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#endif

using CardParts::part;

namespace {
// An address of the office's past the list's first page, without a salutation.
constexpr qint64 kSalutationsAddress = 100000070;

// The row of the open list that shows the text; -1 when none does.
int listRowOf(ZirbDrop* drop, const QString& text) {
    FlexGrid* grid = drop->MSHFlexGrid1();
    for (int r = grid->fixedRows(); r < grid->rows(); ++r)
        if (grid->textMatrix(r, 0) == text)
            return r;
    return -1;
}

// Clicks the row of the open list that shows the text, scrolled into view first as the user scrolls to it.
void clickListRow(ZirbDrop* drop, const QString& text) {
    FlexGrid* grid = drop->MSHFlexGrid1();
    const QModelIndex cell = grid->model()->index(listRowOf(drop, text) - grid->fixedRows(), 0);
    static_cast<QAbstractItemView*>(grid)->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
}

// What the user reads down the open list, top to bottom: each piece of the window under it once, in order (a
// caption, a row of the list, or whatever lies over the list).
QStringList readDown(ZirbDrop* drop) {
    FlexGrid* grid = drop->MSHFlexGrid1();
    QWidget* window = grid->window();
    QStringList seen;
    QList<QPair<QWidget*, int>> pieces;
    for (int y = 1; y < grid->height() - grid->horizontalScrollBar()->height(); y += 3) {
        const QPoint at = grid->mapTo(window, QPoint(grid->viewport()->width() / 3, y));
        QWidget* under = window->childAt(at);
        int row = -1;
        QString text;
        if (auto* box = qobject_cast<QLineEdit*>(under)) {
            text = box->text();
        } else if (under == grid->viewport()) {
            row = grid->rowAt(grid->viewport()->mapFrom(window, at).y());
            text = row < 0 ? QString() : grid->textMatrix(row + grid->fixedRows(), 0);
        } else if (under && grid->isAncestorOf(under) && qobject_cast<QHeaderView*>(under->parentWidget())) {
            text = "[" + grid->textMatrix(grid->fixedRows() - 1, 0) + "]";
        } else {
            continue;
        }
        if (!pieces.contains(qMakePair(under, row))) {
            pieces.append(qMakePair(under, row));
            if (!text.isEmpty())
                seen << text;
        }
    }
    return seen;
}
} // namespace

// The salutation's drop-down on the address card as the user meets it: its list is for the field and the address
// being edited, and a click on one of its rows chooses that row.
class TestAdresDropdown : public QObject {
    Q_OBJECT

    std::unique_ptr<CardFixture> m_fixture;
    mdiMain* main() const { return m_fixture->main(); }

    bool followed() {
        return QTest::qWaitFor([this] { return !MainControls::TimerRowChange(main())->isActive(); });
    }

private slots:
    void init() {
        m_fixture = std::make_unique<CardFixture>();
        addDutchAddresses(m_fixture->db(), 70, 100000011);
        QVERIFY(m_fixture->db().execute("UPDATE tblAdres SET Geslacht=Null WHERE AdresID=?", {kSalutationsAddress}));
        m_fixture->open();
    }
    void cleanup() { m_fixture.reset(); }

    // The list opened, then left as a user leaves it: through the window's own Esc question answered Nee and on to
    // the next address, or by the card turning to a company as the action list and the reminders make it. The list
    // closes, stays closed as the card shows the other address, and nothing is stored on an address the user did not
    // choose a salutation for.
    void theListIsForTheFieldAndAddressBeingEdited_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Esc question, Nee") << "Esc";
        QTest::newRow("card turned to a company") << "card";
    }
    void theListIsForTheFieldAndAddressBeingEdited() {
        QFETCH(QString, how);
        frmAdres* card = m_fixture->openPastFirstPage(kSalutationsAddress);
        QVERIFY(card);
        ZirbDrop* salutation = part<ZirbDrop>(card, "ZirbDrop");
        CardFixture::focusTo(part<ZirbText>(card, "Titel"));
        QTest::mouseClick(salutation->cmdDropdown(), Qt::LeftButton);
        QTRY_VERIFY(salutation->isListOpen());

        if (how == "Esc") {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QVERIFY(!salutation->isListOpen());
            BoxAnswer nee({"Nee"});
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QVERIFY(nee.done());
            QCOMPARE(nee.answered(), QStringList{g_sMsgAfsluiten});
            QVERIFY(!salutation->isListOpen());
            QTest::mouseClick(part<ZirbText>(card, "Titel")->txtInput(), Qt::LeftButton);
            QVERIFY(!salutation->isListOpen());
            // On to the next address of the list, which the card follows.
            QVERIFY(m_fixture->clickListRow(kSalutationsAddress));
            QTest::keyClick(MainControls::AdresZirbFlexPager(main())->grid(), Qt::Key_Down);
            QVERIFY(followed());
        } else {
            card->showAddress(AddressKey{kBakkerij});
        }
        const qint64 other =
            how == "Esc" ? MainControls::AdresZirbFlexPager(main())->recordIndex().toLongLong() : kBakkerij;
        QVERIFY(other != kSalutationsAddress);
        const QString otherSalutation = m_fixture->stored(other, "Geslacht").toString();
        QVERIFY(otherSalutation != "M");
        QTRY_COMPARE(card->currentKey().value, qint64(other));
        QVERIFY(CardFixture::loaded(card));
        QCOMPARE(salutation->text(), otherSalutation);
        QVERIFY(!salutation->isListOpen());
        // What the user can click: a list that still stood open.
        if (salutation->MSHFlexGrid1()->isVisible())
            clickListRow(salutation, "M");
        QCOMPARE(salutation->text(), otherSalutation);
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        QCOMPARE(shownPrompts(), how == "Esc" ? QStringList{g_sMsgAfsluiten} : QStringList());
        QCOMPARE(m_fixture->stored(other, "Geslacht").toString(), otherSalutation);
        QVERIFY(m_fixture->stored(kSalutationsAddress, "Geslacht").isNull());
    }

    // Down the open list the user reads each salutation once, under the list's caption; a click on any of its rows
    // chooses that row, the last one scrolled to included, and Opslaan stores it.
    void aClickChoosesTheRowClicked() {
        frmAdres* card = m_fixture->openPastFirstPage(kSalutationsAddress);
        QVERIFY(card);
        ZirbDrop* salutation = part<ZirbDrop>(card, "ZirbDrop");
        FlexGrid* grid = salutation->MSHFlexGrid1();
        QTest::mouseClick(salutation->cmdDropdown(), Qt::LeftButton);
        QTRY_VERIFY(salutation->isListOpen());
        QStringList items;
        for (int r = grid->fixedRows(); r < grid->rows(); ++r)
            items << grid->textMatrix(r, 0);
        QCOMPARE(items, QStringList({"A", "F", "H", "M", "MV", "V"}));
        QVERIFY(saveScreenshot(card, "frmAdres_aanhef_open.png"));
        const QStringList read = readDown(salutation);
        QCOMPARE(read.value(0), QString("[Aanhef]"));
        QCOMPARE(read.mid(1), items.mid(0, read.size() - 1)); // as far as the list shows without scrolling
        QTest::mouseClick(salutation->cmdUp(), Qt::LeftButton);

        for (const QString& item : {"M", "A", "V", "F", "MV", "H", "M"}) {
            // Emptied, the box opens the whole list.
            CardFixture::focusTo(salutation->txtInput());
            QTest::keyClick(salutation->txtInput(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(salutation->txtInput(), Qt::Key_Delete);
            QTRY_VERIFY(salutation->isListOpen() && !salutation->TimerChange()->isActive());
            QCOMPARE(grid->rows() - grid->fixedRows(), 6);
            clickListRow(salutation, item);
            QCOMPARE(salutation->text(), QString(item));
            QVERIFY(!salutation->isListOpen());
        }
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        QCOMPARE(shownPrompts(), QStringList());
        QCOMPARE(m_fixture->stored(kSalutationsAddress, "Geslacht").toString(), QString("M"));
    }

    // A text typed into the box that names no salutation is refused with the rule when the box is left, whichever
    // way its box is answered: the box gets its salutation back (it was emptied, and the save removed the stored
    // one) and the keys typed next choose another.
    void aTextNotInTheListIsRefused_data() { BoxRoad::addRows(); }
    void aTextNotInTheListIsRefused() {
        QFETCH(QString, road);
        QVERIFY(m_fixture->db().execute("UPDATE tblAdres SET Geslacht='M' WHERE AdresID=?", {kSalutationsAddress}));
        frmAdres* card = m_fixture->openPastFirstPage(kSalutationsAddress);
        QVERIFY(card);
        ZirbDrop* salutation = part<ZirbDrop>(card, "ZirbDrop");
        QCOMPARE(salutation->text(), QString("M"));
        CardFixture::focusTo(salutation->txtInput());
        QTest::keyClick(salutation->txtInput(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(card->windowHandle(), 'Q');
        QCOMPARE(salutation->text(), QString("Q"));
        {
            BoxRoad user(road, road == "Return" ? "frmAdres_aanhef_niet_in_lijst.png" : QString());
            QTest::keyClick(card->windowHandle(), Qt::Key_Tab);
            QTRY_COMPARE(user.answered(), QStringList{RefusalMessages::notInList("Q")});
            QTRY_VERIFY(user.settled());
        }
        QCOMPARE(salutation->text(), QString("M"));
        QTRY_VERIFY(salutation->isAncestorOf(QApplication::focusWidget()));
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        QTRY_VERIFY(card->isEnabled());
        QCOMPARE(m_fixture->stored(kSalutationsAddress, "Geslacht").toString(), QString("M"));
        // The keys go on in the box: the salutation they name is taken, not "MV", which holds it and comes first.
        CardFixture::focusTo(salutation->txtInput());
        QTest::keyClick(salutation->txtInput(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(card->windowHandle(), 'V');
        QTRY_VERIFY(!salutation->TimerChange()->isActive());
        QTest::keyClick(card->windowHandle(), Qt::Key_Tab);
        QCOMPARE(salutation->text(), QString("V"));
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        QTRY_VERIFY(card->isEnabled());
        QCOMPARE(m_fixture->stored(kSalutationsAddress, "Geslacht").toString(), QString("V"));
    }
};

QUORVEL_TEST_MAIN(TestAdresDropdown)

#include "tst_adresdropdown.moc"
