/*
 * Tests for clsForm, driven through TestCard windows. Each test loads a card, moves it to a fixed
 * design place, and may first write a placement under the window's state setting. It then calls
 * setUp and checks one of these: the frame geometry, the stored text after unload, the Resized
 * signal count, painted pixels, the window mask or the help context. The tests pass resizing as
 * the first setUp flag, the gradient as the second and restoring the stored placement as the
 * third. A fresh ThemeFixture exists for each test function, and placements move between pixels
 * and twips through the helpers below.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/SettingKeys.h"
#include "core/clsConfig.h"
#include "framework/Forms.h"
#include "framework/ShowOutcome.h"
#include "framework/support/TestCard.h"
#include "framework/support/ThemeFixture.h"
#include "platform/ui/ControlProperty.h"
#include "platform/ui/Twips.h"
#include "shared/TestMain.h"

#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#endif

namespace {
// A placement as the settings keep it: Left, Top, Width, Height in twips (stored Left|Top|Height|Width).
QRect inPixels(const QRect& twips) {
    // Converts each part on its own axis: x and width with the X factor, y and height with the Y
    // factor. At the 15 twips per pixel these tests expect, QRect(1200, 900, 9000, 7500) becomes
    // QRect(80, 60, 600, 500).
    return QRect(twipsToPixelsX(twips.x()), twipsToPixelsY(twips.y()), twipsToPixelsX(twips.width()),
                 twipsToPixelsY(twips.height()));
}

QString stored(const QString& window) {
    // Reads back the raw text kept under the window's state key, so a test can compare exactly
    // what unload wrote.
    return ShowOutcome(ReadSetting(SettingKeys::WindowState(window)));
}

QRect available() {
    // The primary screen's area that windows may use. A restored or maximised frame is expected to
    // fit within it.
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Every loaded card is moved here before setUp, so a case that restores nothing can compare
// against a known frame.
const QPoint kDesignPlace(40, 30);

// Places the window's frame (its position and outer size).
void setFrame(QWidget* window, const QRect& frame) {
    // The geometry is the inner rectangle and the frame geometry the outer one. Their edge
    // differences are used to widen the requested frame inward.
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    // With an inner area 8 px right of and 30 px below the outer edge, a requested frame at (80,
    // 60) gives setGeometry a top-left of (88, 90). The right and bottom edges shrink by the same
    // kind of offset.
    window->setGeometry(frame.adjusted(inner.left() - outer.left(), inner.top() - outer.top(),
                                       inner.right() - outer.right(), inner.bottom() - outer.bottom()));
}

QString twipsText(const QRect& frame) {
    // Height comes before width here, matching the stored order. QRect(80, 60, 600, 500) is
    // written as "1200|900|7500|9000".
    return QStringList{QString::number(pixelsToTwipsX(frame.x())), QString::number(pixelsToTwipsY(frame.y())),
                       QString::number(pixelsToTwipsY(frame.height())), QString::number(pixelsToTwipsX(frame.width()))}
        .join('|');
}
} // namespace

// The framework object on a window: set-up, saved placement, resizing with its gradient, help context.
class TestClsForm : public QObject {
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;

    // A card loaded by name, at its design place.
    TestCard* load(const QString& name = QStringLiteral("frmAdres")) {
        // The card's own set-up may place it anywhere, so the move that follows fixes the starting
        // frame for comparison.
        TestCard* card = loadCard(name);
        card->move(kDesignPlace);
        return card;
    }

private slots:
    // A new theme fixture before each test function and its release in cleanup keep theme colours
    // from carrying over between tests.
    void init() { m_theme = std::make_unique<ThemeFixture>(); }
    void cleanup() { m_theme.reset(); }

    // The stored placement, Left|Top|Height|Width in twips, and where the address card opens.
    void placement_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QRect>("twips"); // Left, Top, Width, Height; empty: the design place
        // The text "100|200|3000|4000" holds Left 100, Top 200, Height 3000 and Width 4000, so the
        // expected twips rectangle is QRect(100, 200, 4000, 3000).
        QTest::newRow("four numbers") << "100|200|3000|4000" << QRect(100, 200, 4000, 3000);
        // A wrong number of parts, no separators or empty text are all expected to leave the card
        // where it was designed.
        QTest::newRow("three parts") << "100|200|3000" << QRect();
        QTest::newRow("five parts") << "100|200|3000|4000|5" << QRect();
        QTest::newRow("no bar") << "abc" << QRect();
        QTest::newRow("empty") << "" << QRect();
        // A Left that is not a number is expected to count as 0 while the other three parts still
        // apply.
        QTest::newRow("Left not a number") << "x|200|3000|4000" << QRect(0, 200, 4000, 3000);
        // A zero width and height are refused as a whole, leaving the design place.
        QTest::newRow("no size") << "100|200|0|0" << QRect();
    }
    void placement() {
        QFETCH(QString, value);
        QFETCH(QRect, twips);
        ShowOutcome(WriteSetting(SettingKeys::WindowState("frmAdres"), value));
        TestCard* card = load();
        // Taken before setUp, so the rows that restore nothing can compare against the untouched
        // frame.
        const QRect design = card->frameGeometry();
        card->setUp(false, false, true);
        QCOMPARE(card->frameGeometry(), twips.isEmpty() ? design : inPixels(twips));
    }

    // With resizing on, setUp ignores the stored placement and puts the card at the origin with
    // its design size. Moving and resizing by hand writes nothing until the card is unloaded.
    void resizingStartsAtTheOriginAndOnlyWritesThePlacement() {
        ShowOutcome(WriteSetting(SettingKeys::WindowState("frmAdres"), "100|200|3000|4000"));
        TestCard* card = load();
        const QSize designSize = card->frameGeometry().size();
        card->setUp(true, false, true);
        QCOMPARE(card->frameGeometry(), QRect(QPoint(0, 0), designSize));
        QVERIFY(showActive(card));
        setFrame(card, QRect(80, 60, 600, 500));
        QCOMPARE(stored("frmAdres"), QString("100|200|3000|4000")); // nothing written before the release
        Forms::unload(card);
        // The frame QRect(80, 60, 600, 500) is stored as Left 1200, Top 900, Height 7500, Width
        // 9000.
        QCOMPARE(stored("frmAdres"), QString("1200|900|7500|9000"));
    }

    void placementRoundTrips() {
        TestCard* card = load();
        card->setUp(false, false, true);
        QVERIFY(showActive(card));
        setFrame(card, QRect(80, 60, 600, 500));
        QVERIFY(Forms::unload(card));
        QCOMPARE(stored("frmAdres"), QString("1200|900|7500|9000"));
        // QTRY_VERIFY retries while events are processed, so the card may leave the forms list
        // only after unload has returned.
        QTRY_VERIFY(!Forms::find("frmAdres"));

        // A new card loaded after the first has gone must pick up the placement written on unload
        // and come back at the same frame.
        TestCard* again = load();
        again->setUp(false, false, true);
        QCOMPARE(again->frameGeometry(), QRect(80, 60, 600, 500));
    }

    // A card closed minimised or maximised keeps its normal placement.
    void closedInAnotherStateKeepsTheNormalPlacement_data() {
        QTest::addColumn<bool>("maximised");
        // The false row minimises the card and then moves it far off the screen. The true row
        // maximises it.
        QTest::newRow("minimised, moved out of sight") << false;
        QTest::newRow("maximised") << true;
    }
    void closedInAnotherStateKeepsTheNormalPlacement() {
        QFETCH(bool, maximised);
        TestCard* card = load();
        card->setUp(false, false, true);
        QVERIFY(showActive(card));
        setFrame(card, QRect(80, 60, 600, 500));
        if (maximised) {
            card->showMaximized();
            // Maximising may take effect only after events are processed, hence the retrying
            // compare. The maximised frame fills the available area.
            QTRY_COMPARE(card->frameGeometry(), available());
        } else {
            card->showMinimized();
            QTRY_VERIFY(card->isMinimized());
            card->move(-32000, -32000); // where a minimised window may be kept
        }
        Forms::unload(card);
        // Whatever state the card closed in, the text written is that of the normal frame set
        // earlier, not the maximised or off-screen one.
        QCOMPARE(stored("frmAdres"), QString("1200|900|7500|9000"));
    }

    // A placement from another arrangement of screens comes back within reach: moved in, shrunk to fit.
    void restoredPlacementStaysOnTheScreen_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("edge"); // where it ends: "bottom right" or "top left"
        // Width 4000 twips is 267 px (266.67 rounded) and height 3000 twips is 200 px, so the size
        // survives and only the position is pulled in.
        QTest::newRow("beyond every screen") << "90000|90000|3000|4000" << QSize(267, 200) << "bottom right";
        QTest::newRow("before every screen") << "-90000|-90000|3000|4000" << QSize(267, 200) << "top left";
        // A stored size larger than the screen is cut to the available size, which leaves the
        // frame at the available area's top-left.
        QTest::newRow("larger than the screen") << "0|0|90000|90000" << available().size() << "top left";
    }
    void restoredPlacementStaysOnTheScreen() {
        QFETCH(QString, value);
        QFETCH(QSize, size);
        QFETCH(QString, edge);
        ShowOutcome(WriteSetting(SettingKeys::WindowState("frmAdres"), value));
        TestCard* card = load();
        card->setUp(false, false, true);
        const QRect frame = card->frameGeometry();
        QCOMPARE(frame.size(), size);
        QVERIFY(available().contains(frame));
        // The data's edge names the corner that must touch the matching corner of the available
        // area.
        QCOMPARE(edge == "top left" ? frame.topLeft() : frame.bottomRight(),
                 edge == "top left" ? available().topLeft() : available().bottomRight());
    }

    void resizingScalesTheControlsAndRaisesResized() {
        TestCard* card = load("frmTestKaart");
        card->setUp(true, false, false);
        // The spy is attached after setUp, so it counts only signals from showing and resizing.
        QSignalSpy afterSetUp(card->oForm.get(), &clsForm::Resized);
        const QRect name = card->txtNaam->geometry();
        QVERIFY(showActive(card));
        // The first show raises Resized once, even though the size was not changed by hand.
        QCOMPARE(afterSetUp.count(), 1); // the first showing counts as a resize
        card->resize(card->width() * 3 / 2, card->height() * 3 / 2);
        QCOMPARE(afterSetUp.count(), 2);
        // The expected geometry uses integer arithmetic, so an x of 15 is expected at 22. The
        // height is deliberately left unscaled.
        QCOMPARE(card->txtNaam->geometry(), QRect(name.x() * 3 / 2, name.y() * 3 / 2, name.width() * 3 / 2,
                                                  name.height())); // a single-line box keeps its height
    }

    void restoredPlacementScalesTheControls() {
        TestCard* card = load();
        const QRect name = card->txtNaam->geometry();
        // 1.2 times the design size inside.
        const QSize inner = card->size() * 1.2;
        // Adds the frame's thickness (outer size minus inner size) so the stored outer size yields
        // exactly the wanted inner size.
        const QSize frame = inner + (card->frameGeometry().size() - card->size());
        ShowOutcome(WriteSetting(SettingKeys::WindowState("frmAdres"), twipsText(QRect(QPoint(0, 0), frame))));
        // A fresh clsForm is placed on the card, and the spy attaches to it before setUp runs.
        card->oForm = std::make_unique<clsForm>();
        QSignalSpy resized(card->oForm.get(), &clsForm::Resized);
        card->setUp(false, false, true);
        // Restoring a placement larger than the design size raises Resized exactly once, before
        // any show.
        QCOMPARE(resized.count(), 1);
        QCOMPARE(card->size(), inner);
        // The 1.2 factor uses qRound, unlike the integer 3/2 of the resize test. A single-line
        // text box again keeps its height.
        QCOMPARE(card->txtNaam->geometry(),
                 QRect(qRound(name.x() * 1.2), qRound(name.y() * 1.2), qRound(name.width() * 1.2), name.height()));
    }

    // The gradient is painted only while resizing is on: from theme colour 1 at the left to 2 at the right.
    void gradient_data() {
        QTest::addColumn<bool>("resizing");
        QTest::addColumn<qint64>("right");
        // Without resizing, the right edge is expected in theme colour 1 as well, so no gradient
        // shows. With resizing, it ends in colour 2.
        QTest::newRow("gradient without resizing") << false << qint64(ThemeFixture::Back1);
        QTest::newRow("gradient with resizing") << true << qint64(ThemeFixture::Back2);
    }
    void gradient() {
        QFETCH(bool, resizing);
        QFETCH(qint64, right);
        TestCard* card = load("frmTestKaart");
        card->setUp(resizing, true, false);
        QVERIFY(showActive(card));
        const QImage shot = card->grab().toImage();
        // Both sides are sampled on the same row, two pixels above the bottom, before and after
        // widening.
        const int bottom = shot.height() - 2;
        QCOMPARE(qColorToVbColor(shot.pixelColor(0, bottom)), ThemeFixture::Back1);
        QCOMPARE(qColorToVbColor(shot.pixelColor(shot.width() - 1, bottom)), OleColor(right));
        // Resized, the window shows the gradient across its new width at once.
        card->resize(card->width() * 6 / 5, card->height());
        const QImage wider = card->grab().toImage();
        // The grab is as wide as the resized card, so the right-edge sample lies on the new width.
        QCOMPARE(wider.width(), card->width());
        QCOMPARE(qColorToVbColor(wider.pixelColor(0, bottom)), ThemeFixture::Back1);
        QCOMPARE(qColorToVbColor(wider.pixelColor(wider.width() - 1, bottom)), OleColor(right));
        // A second set-up, with other colours, paints them at once.
        g_clsConfig->lBackColor = long(vbRgb(255, 255, 255));
        card->setUp(resizing, true, false);
        QCOMPARE(qColorToVbColor(card->grab().toImage().pixelColor(0, bottom)), OleColor(0xFFFFFF));
    }

    void roundedCorners() {
        TestCard* card = load("frmTestKaart");
        card->oForm = std::make_unique<clsForm>();
        // SetForm is called directly on a fresh clsForm with only its first flag set. In this
        // test, that flag gives the window a mask.
        card->oForm->SetForm(card, true, false, false, false);
        QVERIFY(showActive(card));
        const QRegion shape = card->mask();
        QVERIFY(shape.contains(QPoint(card->width() / 2, card->height() / 2)));
        QVERIFY(shape.contains(QPoint(card->width() / 2, 0)));
        // Opposite corners lie outside the mask while the middle of the top edge lies inside, as
        // rounded corners would leave them.
        QVERIFY(!shape.contains(QPoint(0, 0)));
        QVERIFY(!shape.contains(QPoint(card->width() - 1, card->height() - 1)));
        card->resize(card->width() + 100, card->height());
        // A point 60 px from the new right edge is 40 px beyond the old width, so the mask must
        // have been rebuilt on resize.
        QVERIFY(card->mask().contains(QPoint(card->width() - 60, card->height() / 2)));
    }

    void helpContext_data() {
        QTest::addColumn<int>("design");
        QTest::addColumn<int>("context");
        // A card designed with no help context is given 10. One with its own context keeps it, for
        // example 7.
        QTest::newRow("none") << 0 << 10;
        QTest::newRow("one of its own") << 7 << 7;
    }
    void helpContext() {
        QFETCH(int, design);
        QFETCH(int, context);
        // Set up directly on the stack, without loadCard or a design place.
        TestCard card;
        card.setProperty("HelpContextID", design);
        card.setUp(false, false, false);
        QCOMPARE(card.property("HelpContextID").toInt(), context);
    }

    void theMainWindowGivesItsIconAndFollowsTheLayout() {
        // The main window owns a timer named tTimerMouse. It must stay idle until a card with
        // resizing on has been set up.
        QWidget* main = Forms::load("mdiMain");
        auto* follower = main->findChild<QTimer*>("tTimerMouse");
        TestCard fixed("frmVast");
        fixed.setUp(false, false, false);
        // Equal cache keys show the card received the main window's icon rather than a copy drawn
        // separately.
        QCOMPARE(fixed.windowIcon().cacheKey(), main->windowIcon().cacheKey());
        QVERIFY(!follower->isActive());
        TestCard resizing("frmMee");
        resizing.setUp(true, false, false);
        QVERIFY(follower->isActive());
    }
};

// Supplies main for this test class.
QUORVEL_TEST_MAIN(TestClsForm)
#include "tst_clsform.moc"
