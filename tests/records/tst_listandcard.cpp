#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/clsConfig.h"
#include "core/mdlMeldingen.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/DutchAddresses.h"
#include "mainwindow/support/ListDriver.h"
#include "mainwindow/support/MainControls.h"
#include "platform/db/Connection.h"
#include "platform/print/LabelWriter.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/VbTimer.h"
#include "records/ActionOpener.h"
#include "records/frmAdres.h"
#include "records/support/BoxAnswer.h"
#include "records/support/CardFixture.h"
#include "shared/LoadedList.h"
#include "shared/OtherScreen.h"
#include "shared/Screenshots.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"

#include "shared/CardParts.h"
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#endif

using CardParts::part;

using namespace ListDriver;

namespace {
// An address of the office's past the list's first page, and three before it in the list that share its place.
constexpr qint64 kPastTheFirstPage = 100000070;
const QList<qint64> kSamePlace{100000021, 100000034, 100000047};

// The labels the DYMO LabelWriter was given.
class ListedLabelWriter : public LabelWriter {
public:
    explicit ListedLabelWriter(QStringList& labels) : m_labels(labels) {}
    void AddAddress(const QString& labelText) override { m_labels << labelText; }
    void ShowPrintDlg(QWidget*, bool) override {}

private:
    QStringList& m_labels;
};
} // namespace

// The address list and the address card that shows an address with what the user typed on it, on a book whose
// address lies past the list's first page: what the list highlights is what its panel shows and its commands act
// on, on every column; no command and no reload of the list drops the typing without a question; the user's own
// move to another row loads that row, as ever.
class TestListAndCard : public QObject {
    Q_OBJECT

    std::unique_ptr<CardFixture> m_fixture;
    QStringList m_labels;

    mdiMain* main() const { return m_fixture->main(); }
    ZirbFlexPager* list() const { return MainControls::AdresZirbFlexPager(main()); }
    FlexGrid* grid() const { return list()->grid(); }
    qint64 current() const { return list()->recordIndex().toLongLong(); }
    QString stored(qint64 key, const QString& column) { return m_fixture->stored(key, column).toString(); }

    bool followed() {
        return QTest::qWaitFor([this] { return !MainControls::TimerRowChange(main())->isActive(); });
    }

    // The card on the address past the first page, with a title typed on it that is not stored.
    frmAdres* cardWithTyping() {
        frmAdres* card = m_fixture->openPastFirstPage(kPastTheFirstPage);
        if (!card)
            return nullptr;
        CardFixture::typeKeys(part<ZirbText>(card, "Titel"), "Dr.");
        return card;
    }

    // Onto the marks by Home or by a click in Markering, and a row down: the key of the row highlighted then, after
    // the card was given the time to follow, which it does not on the marks.
    qint64 downOnTheMarks(bool byHome) {
        CardFixture::focusTo(grid());
        if (byHome)
            QTest::keyClick(grid(), Qt::Key_Home);
        else
            clickCell(main(), grid()->row(), 2);
        if (grid()->col() != 2)
            return 0;
        QTest::keyClick(grid(), Qt::Key_Down);
        return followed() ? current() : 0;
    }

    static void marksReached() {
        QTest::addColumn<bool>("byHome");
        QTest::newRow("Home") << true;
        QTest::newRow("a click in Markering") << false;
    }

    bool keepsTyping(frmAdres* card) {
        return CardFixture::loaded(card) && card->currentKey().value == kPastTheFirstPage &&
               part<ZirbText>(card, "Titel")->text() == "Dr.";
    }

private slots:
    void init() {
        m_fixture = std::make_unique<CardFixture>();
        addDutchAddresses(m_fixture->db(), 70, 100000011);
        for (qint64 key : kSamePlace + QList<qint64>{kPastTheFirstPage})
            QVERIFY(m_fixture->db().execute("UPDATE tblAdres SET Plaats='Zeist' WHERE AdresID=?", {key}));
        m_labels.clear();
        LabelWriters::registerWriter(LabelWriters::Dymo,
                                     [this] { return std::make_unique<ListedLabelWriter>(m_labels); });
        m_fixture->open();
    }
    void cleanup() {
        LabelWriters::unregisterWriter(LabelWriters::Dymo);
        m_fixture.reset();
    }

    // On the marks, reached by Home or by a click, a move to another row leaves the card where it is, with what was
    // typed on it: the list's DYMO label is the highlighted address's all the same, and the card keeps the typing.
    void onTheMarksTheLabelIsTheHighlightedRowsAndTheTypingStays_data() { marksReached(); }
    void onTheMarksTheLabelIsTheHighlightedRowsAndTheTypingStays() {
        QFETCH(bool, byHome);
        frmAdres* card = cardWithTyping();
        QVERIFY(card);
        const qint64 highlighted = downOnTheMarks(byHome);
        QVERIFY(highlighted != kPastTheFirstPage);
        CardFixture::click(MainControls::cmdPrintLabel(main()));
        QCOMPARE(m_labels.size(), 1);
        QVERIFY2(m_labels.first().contains(stored(highlighted, "Adresnaam")), qPrintable(m_labels.first()));
        QVERIFY(followed());
        QVERIFY(keepsTyping(card));
        QCOMPARE(shownPrompts(), QStringList());
    }

    // In the same state the panel shows the highlighted row, Verwijderen asks for it by its name and place (the box
    // really shown and answered) and deletes it, leaving the card's address and typing; Open adres takes the row the
    // list then stands on, and asks before it lets the typing go, as the list's Nieuw does.
    void onTheMarksThePanelAndTheCommandsTakeTheHighlightedRow_data() { marksReached(); }
    void onTheMarksThePanelAndTheCommandsTakeTheHighlightedRow() {
        QFETCH(bool, byHome);
        frmAdres* card = cardWithTyping();
        QVERIFY(card);
        const qint64 highlighted = downOnTheMarks(byHome);
        QVERIFY(highlighted != kPastTheFirstPage);
        QCOMPARE(MainControls::txtNaam(main())->text(), stored(highlighted, "Adresnaam"));
        QCOMPARE(MainControls::txtPostcodePlaats(main())->text(),
                 stored(highlighted, "Postcode") + "  " + stored(highlighted, "Plaats"));

        const QString question = deleteQuestion(m_fixture->db(), highlighted);
        bool pictured = false;
        BoxAnswer yes({"Ja"}, [&] {
            // The question over the main window and the card, as the user sees it.
            pictured = pictured || OtherScreen::saveScreenPicture({card, main(), QApplication::activeModalWidget()},
                                                                  screenshotPath("mdiMain_adres_verwijderen.png"));
            return true;
        });
        CardFixture::click(MainControls::cmdDelete(main()));
        QTRY_VERIFY(yes.done());
        QCOMPARE(yes.answered(), QStringList{question});
        QVERIFY(pictured);
        QVERIFY(field(m_fixture->db(), "AdresID", highlighted).isEmpty());
        QCOMPARE(stored(kPastTheFirstPage, "AdresID"), QString::number(kPastTheFirstPage));
        const qint64 next = current();
        QVERIFY(next != kPastTheFirstPage && next != highlighted);
        QCOMPARE(MainControls::txtNaam(main())->text(), stored(next, "Adresnaam"));
        QVERIFY(keepsTyping(card));

        // Open adres on the row after it: the card asks before it lets the typing go; kept, it stays as it was.
        BoxAnswer keep({"Annuleren"});
        CardFixture::click(MainControls::cmdOpenActie(main()));
        QTRY_VERIFY(keep.done());
        QCOMPARE(keep.answered(), QStringList{g_sMsgWijzigingenOpslaan});
        QVERIFY(keepsTyping(card));
        BoxAnswer save({"Ja"});
        CardFixture::click(MainControls::cmdOpenActie(main()));
        QTRY_VERIFY(save.done());
        QCOMPARE(save.answered(), QStringList{g_sMsgWijzigingenOpslaan});
        QTRY_COMPARE(card->currentKey().value, qint64(next));
        QVERIFY(CardFixture::loaded(card));
        QCOMPARE(stored(kPastTheFirstPage, "Titel"), QString("Dr."));
        QCOMPARE(part<ZirbText>(card, "Adresnaam")->text(), stored(next, "Adresnaam"));

        // Nieuw of the list, with typing on the card: "Nee" lets it go.
        CardFixture::typeKeys(part<ZirbText>(card, "Titel"), "Prof.");
        BoxAnswer drop({"Nee"});
        CardFixture::click(MainControls::cmdNew(main()));
        QTRY_VERIFY(drop.done());
        QCOMPARE(drop.answered(), QStringList{g_sMsgWijzigingenOpslaan});
        QTRY_VERIFY(part<ZirbText>(card, "Adresnaam")->text().isEmpty());
        QVERIFY(field(m_fixture->db(), "Titel", next).toString() != "Prof.");
    }

    // An action of another address opened from a list of actions (the Actielijst, a reminder) shows that address
    // on the card: the card asks first, and kept, it stays on its address with the typing.
    void anActionOfAnotherAddressAsksFirst() {
        frmAdres* card = cardWithTyping();
        QVERIFY(card);
        const qint64 other = kSamePlace.first();
        QVERIFY(m_fixture->db().execute("INSERT INTO tblBijzondereDagen (BijzondereDagenID,AdresID,DatumAgendapunt,"
                                        "Omschrijving) VALUES (100000501,?,'2026-12-17 00:00:00','Offerte nabellen')",
                                        {other}));
        BoxAnswer keep({"Annuleren"});
        QVERIFY(!ActionOpener::open(ActionKey{100000501}));
        QVERIFY(keep.done());
        QCOMPARE(keep.answered(), QStringList{g_sMsgWijzigingenOpslaan});
        QVERIFY(keepsTyping(card));

        BoxAnswer drop({"Nee"});
        QVERIFY(ActionOpener::open(ActionKey{100000501}));
        QVERIFY(drop.done());
        QTRY_COMPARE(card->currentKey().value, qint64(other));
        QVERIFY(stored(kPastTheFirstPage, "Titel").isEmpty());
    }

    // Typed on the card, then the list read again while it still lists the card's address, which is not its first
    // row: the list stands on that address, the panel shows it and the card keeps what was typed. The user's own
    // move to another row then loads that row. A reload that no longer lists the address leaves the typing too,
    // and the list and its panel on the list's first row.
    void aReloadStandsOnTheCardsAddress_data() {
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("listed");
        QTest::newRow("Vernieuwen") << "refresh" << true;
        QTest::newRow("a typed search") << "typed" << true;
        QTest::newRow("a filter rule by its button") << "rule" << true;
        QTest::newRow("a rule on the marks") << "marks" << true;
        QTest::newRow("a search without the address") << "elsewhere" << false;
    }
    void aReloadStandsOnTheCardsAddress() {
        QFETCH(QString, road);
        QFETCH(bool, listed);
        const QString mark = "Markering_" + g_sComputerNaam;
        for (qint64 key : kSamePlace + QList<qint64>{kPastTheFirstPage})
            QVERIFY(m_fixture->db().execute("UPDATE tblAdres SET " + mark + "='X' WHERE AdresID=?", {key}));
        frmAdres* card = cardWithTyping();
        QVERIFY(card);
        CardFixture::focusTo(grid());
        QVERIFY(m_fixture->clickListRow(kPastTheFirstPage));
        clickCell(main(), grid()->row(), columnOf(main(), "Plaats"));
        QVERIFY(followed());

        if (road == "refresh") {
            QTest::mouseClick(MainControls::cmdRefresh(main()), Qt::LeftButton);
        } else if (road == "typed" || road == "elsewhere") {
            CardFixture::focusTo(grid());
            QTest::keyClicks(grid(), road == "typed" ? "Zeist" : "Utrecht"); // into the search box
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else if (road == "rule") {
            CardFixture::focusTo(MainControls::txtFilter(main()));
            QTest::keyClicks(MainControls::txtFilter(main())->txtInput(), "eist");
            CardFixture::click(MainControls::cmdAddFilterRegel(main()));
        } else {
            CardFixture::focusTo(grid());
            QTest::keyClick(grid(), Qt::Key_Home);
            QVERIFY(MainControls::chkSelectie(main())->isChecked() && !MainControls::chkSelectie(main())->isHidden());
            CardFixture::click(MainControls::cmdAddFilterRegel(main()));
        }
        QVERIFY(followed());
        QVERIFY(CardFixture::loaded(card));
        QVERIFY(keepsTyping(card));
        QCOMPARE(shownPrompts(), QStringList());
        QVERIFY(listsLoaded());
        if (road != "refresh")
            QCOMPARE(list()->recordCount(), listed ? 4 : MainControls::lblAantalRegels(main())->text().toInt());
        if (!listed) {
            const Variant first =
                m_fixture->db().scalar("SELECT min(AdresID) FROM tblAdres WHERE Plaats LIKE ?", {Variant("%Utrecht%")});
            QCOMPARE(current(), first.toLong());
            QCOMPARE(MainControls::txtNaam(main())->text(), stored(current(), "Adresnaam"));
            return;
        }
        QCOMPARE(current(), kPastTheFirstPage);
        QVERIFY(rowOf(main(), kPastTheFirstPage) > 3); // not the list's first row
        QCOMPARE(MainControls::txtNaam(main())->text(), stored(kPastTheFirstPage, "Adresnaam"));

        // The user's own move: onto a column of the address, and down a row.
        CardFixture::focusTo(grid());
        if (grid()->col() == 2)
            QTest::keyClick(grid(), Qt::Key_Right);
        QVERIFY(followed());
        QVERIFY(keepsTyping(card));
        QTest::keyClick(grid(), Qt::Key_Up);
        QVERIFY(followed());
        QTRY_COMPARE(card->currentKey().value, qint64(current()));
        QVERIFY(CardFixture::loaded(card));
        QCOMPARE(part<ZirbText>(card, "Titel")->text(), stored(current(), "Titel"));
        QVERIFY(stored(kPastTheFirstPage, "Titel").isEmpty());
    }
};

QUORVEL_TEST_MAIN(TestListAndCard)
#include "tst_listandcard.moc"
