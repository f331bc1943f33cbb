/*
 * Drives a button in a host window with QTest mouse and key events and checks its Click,
 * MouseEnter and MouseLeave signals and the colour of its painted face. The areas covered are
 * press and release, Space, Alt access keys shared between buttons, the enabled switch, hover,
 * control-array selection and the placement of icon and caption by button type. The fixture sets
 * the background, down and over colours to pure red, blue and green, so the face colour alone
 * tells which look is painted. Most tests show the window active before sending any event.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "controls/support/HostWindow.h"
#include "platform/ui/Twips.h"
#include "shared/TestMain.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#endif

using namespace ZirbControls;

namespace {
// The face colour in the middle of the top row, where neither caption nor border is painted.
QColor faceTop(ZirbButton* b) {
    // grab renders the button as its current state paints it, so the face colour can be read
    // straight after a state change.
    return b->grab().toImage().pixelColor(b->width() / 2, 1);
}

// Converts the OLE colour first and allows 6 per channel, so a face shaded a few steps off the set
// colour still counts as that colour.
bool near(const QColor& a, OleColor b) {
    const QColor c = vbColorToQColor(b);
    return qAbs(a.red() - c.red()) <= 6 && qAbs(a.green() - c.green()) <= 6 && qAbs(a.blue() - c.blue()) <= 6;
}

struct ButtonFixture {
    HostWindow window;
    ZirbButton* button;
    ButtonFixture() {
        button = new ZirbButton(&window);
        button->move(20, 20);
        button->setCaption("&Opslaan");
        button->setBgColor(vbRgb(255, 0, 0));
        button->setDownColor(vbRgb(0, 0, 255));
        button->setOverColor(vbRgb(0, 255, 0));
    }
};
} // namespace

class TestZirbButton : public QObject {
    Q_OBJECT

private slots:
    void pressAndReleaseInside() {
        ButtonFixture f;
        QVERIFY(showActive(&f.window));
        // The slot connected after the spy runs while Click is emitted, so faceAtClick holds the
        // look painted at the moment of the click.
        QSignalSpy click(f.button, &ZirbButton::Click);
        QColor faceAtClick;
        connect(f.button, &ZirbButton::Click, f.button, [&] { faceAtClick = faceTop(f.button); });
        QTest::mousePress(f.button, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(f.button->isPressed());
        QVERIFY(near(faceTop(f.button), f.button->downColor()));
        QCOMPARE(click.size(), 0);
        QTest::mouseRelease(f.button, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(click.size(), 1);
        // At click time the mouse is still over the button, so the face shows the over colour;
        // afterwards the normal gradient returns.
        QVERIFY(near(faceAtClick, f.button->overColor()));
        QVERIFY(!f.button->isPressed());
        QVERIFY(near(faceTop(f.button), f.button->gradientColor1())); // the normal look is back
    }

    void releaseOutsideStillClicks() {
        ButtonFixture f;
        QVERIFY(showActive(&f.window));
        QSignalSpy click(f.button, &ZirbButton::Click);
        QColor faceAtClick;
        connect(f.button, &ZirbButton::Click, f.button, [&] { faceAtClick = faceTop(f.button); });
        QTest::mousePress(f.button, Qt::LeftButton, {}, QPoint(10, 10));
        // A release far outside the button still gives one click, but the face at that moment is
        // the background colour, not the over colour.
        QTest::mouseRelease(f.button, Qt::LeftButton, {}, QPoint(-30, 200));
        QCOMPARE(click.size(), 1);
        QVERIFY(near(faceAtClick, f.button->bgColor()));
    }

    void spaceClicks() {
        ButtonFixture f;
        QVERIFY(showActive(&f.window));
        f.button->setFocus();
        QSignalSpy click(f.button, &ZirbButton::Click);
        QTest::keyPress(f.button, Qt::Key_Space);
        QVERIFY(f.button->isPressed());
        QCOMPARE(click.size(), 0);
        QTest::keyRelease(f.button, Qt::Key_Space);
        QCOMPARE(click.size(), 1);
        QTest::keyClick(f.button, Qt::Key_A); // any other key does nothing
        QCOMPARE(click.size(), 1);
    }

    // Alt and the key of the caption's second character press the button, wherever the focus is, and type nothing
    // into the box that has it; any other Alt and character types nothing either.
    void altAccessKeyClicks_data() {
        // Rows give the caption, the key pressed with Alt and whether it clicks: an & marks the
        // key, otherwise only the caption's second character counts, and only when it is a letter
        // or a figure.
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("clicks");
        QTest::newRow("marked letter") << "&Opslaan" << int(Qt::Key_O) << true;
        QTest::newRow("second letter") << "Toevoegen" << int(Qt::Key_O) << true;
        QTest::newRow("second letter, not the first") << "Opslaan" << int(Qt::Key_P) << true;
        QTest::newRow("the first letter is not it") << "Opslaan" << int(Qt::Key_O) << false;
        QTest::newRow("a figure") << "F1 help" << int(Qt::Key_1) << true;
        QTest::newRow("second character no letter") << "K." << int(Qt::Key_Period) << false;
        QTest::newRow("one character") << "X" << int(Qt::Key_X) << false;
    }
    void altAccessKeyClicks() {
        QFETCH(QString, caption);
        QFETCH(int, key);
        QFETCH(bool, clicks);
        ButtonFixture f;
        f.button->setCaption(caption);
        auto* box = new ZirbText(&f.window);
        box->move(20, 80);
        QVERIFY(showActive(&f.window));
        box->setFocus();
        // The box is given text first, so the check below shows the Alt key typed nothing into it.
        QTest::keyClicks(QApplication::focusWidget(), "Heren K1");
        QSignalSpy click(f.button, &ZirbButton::Click);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::AltModifier);
        QCOMPARE(click.size(), clicks ? 1 : 0);
        QCOMPARE(box->text(), QString("Heren K1"));
        // A click by access key also moves the focus to the button.
        QCOMPARE(f.button->hasFocus(), clicks);
    }

    // Buttons of one window that share an access key: Alt and the key only move the focus from one to the next, and
    // Space presses the one it is on. A disabled button has no access key.
    void aSharedAccessKeyMovesTheFocus() {
        // "Opslaan", "Open" and "Apart" all have p as their second character, so Alt+P matches
        // three buttons, of which the disabled one takes no part.
        ButtonFixture f;
        f.button->setCaption("Opslaan");
        auto* open = new ZirbButton(&f.window);
        open->setCaption("Open");
        open->move(20, 60);
        auto* off = new ZirbButton(&f.window);
        off->setCaption("Apart");
        off->move(20, 100);
        off->writeEnabled(false);
        auto* box = new ZirbText(&f.window);
        box->move(20, 140);
        QVERIFY(showActive(&f.window));
        box->setFocus();
        QSignalSpy saved(f.button, &ZirbButton::Click);
        QSignalSpy opened(open, &ZirbButton::Click);
        QSignalSpy apart(off, &ZirbButton::Click);
        // The first Alt+P focuses one of the two enabled buttons and the second moves the focus to
        // the other; neither press clicks.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
        QWidget* first = QApplication::focusWidget();
        QVERIFY(first == f.button || first == open);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
        QWidget* second = QApplication::focusWidget();
        QVERIFY((second == f.button || second == open) && second != first);
        QCOMPARE(saved.size() + opened.size() + apart.size(), 0);
        // Space then clicks only the button that holds the focus.
        QTest::keyClick(second, Qt::Key_Space);
        QCOMPARE(second == open ? opened.size() : saved.size(), 1);
        QCOMPARE(box->text(), QString());
    }

    void disabledIgnoresEverything() {
        ButtonFixture f;
        f.button->setDisabled(true);
        QVERIFY(showActive(&f.window));
        QSignalSpy click(f.button, &ZirbButton::Click);
        QSignalSpy enter(f.button, &ZirbButton::MouseEnter);
        QTest::mouseMove(f.button, QPoint(10, 10));
        QTest::mouseClick(f.button, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::keyClick(f.button, Qt::Key_Space);
        QCOMPARE(click.size(), 0);
        QCOMPARE(enter.size(), 0);
        QVERIFY(near(faceTop(f.button), ZirbButton::DisabledTop));
        f.button->setBackColorLocked(vbRgb(1, 2, 3)); // kept, but no look uses it
        // A further state change keeps the disabled look.
        f.button->DisableState();
        QVERIFY(near(faceTop(f.button), ZirbButton::DisabledTop));
    }

    // However the button is switched off, through its Enabled or as any widget is, it shows the disabled look, and
    // a later read of Enabled keeps it off.
    void enabledFollowsIntoDisabled_data() {
        QTest::addColumn<bool>("asWidget");
        QTest::newRow("Enabled") << false;
        QTest::newRow("the widget's own switch") << true;
    }
    void enabledFollowsIntoDisabled() {
        QFETCH(bool, asWidget);
        ButtonFixture f;
        // Switches the button through QWidget::setEnabled or through the Enabled property,
        // depending on the row; the checks that follow are the same either way.
        const auto enable = [&](bool on) {
            if (asWidget)
                f.button->setEnabled(on);
            else
                f.button->setProperty("Enabled", on);
        };
        enable(false);
        QVERIFY(f.button->disabled());
        QVERIFY(!f.button->property("Enabled").toBool());
        QVERIFY(!f.button->isEnabled());
        QVERIFY(near(faceTop(f.button), ZirbButton::DisabledTop));
        enable(true);
        QVERIFY(!f.button->disabled());
        QVERIFY(f.button->property("Enabled").toBool());
        QVERIFY(near(faceTop(f.button), f.button->gradientColor1()));
    }

    void hoverEntersOnEveryMoveAndLeavesOnce() {
        ButtonFixture f;
        QVERIFY(showActive(&f.window));
        QSignalSpy enter(f.button, &ZirbButton::MouseEnter);
        QSignalSpy leave(f.button, &ZirbButton::MouseLeave);
        // Moving to a far point of the window first puts the mouse outside the button, so the next
        // move is an entry.
        QTest::mouseMove(&f.window, QPoint(300, 150));
        QTest::mouseMove(f.button, QPoint(10, 10));
        QTest::mouseMove(f.button, QPoint(12, 10));
        // Each move over the button emits MouseEnter, so two moves give two signals.
        QCOMPARE(enter.size(), 2);
        QVERIFY(near(faceTop(f.button), ZirbButton::HoverTop));
        QTest::mouseMove(&f.window, QPoint(300, 150));
        // The leave is reported only once the button notices the mouse is gone, so the test waits
        // for the signal rather than reading it at once.
        QVERIFY(leave.wait(2000));
        QVERIFY(near(faceTop(f.button), f.button->gradientColor1()));
        // The button looks for the mouse every 100 ms until it saw it leave. A timer of twice that, started now, comes
        // due after the look that would follow, and timers that are due come in the order they fell due.
        QTimer later;
        later.setSingleShot(true);
        later.setTimerType(Qt::PreciseTimer);
        QSignalSpy lookedAgain(&later, &QTimer::timeout);
        later.start(200);
        QVERIFY(lookedAgain.wait());
        QCOMPARE(leave.size(), 1);
    }

    void emptyCaptionReadsAsTwoBlanks() {
        ButtonFixture f;
        f.button->setCaption(QString());
        QVERIFY(showActive(&f.window));
        QTest::mouseClick(f.button, Qt::LeftButton, {}, QPoint(5, 5));
        // After a click, a button given an empty caption reads its caption back as two spaces.
        QCOMPARE(f.button->caption(), QString("  "));
    }

    void controlArraySelectsOneMember() {
        HostWindow window;
        QList<ZirbButton*> tabs;
        for (int i = 0; i < 3; ++i) {
            auto* b = new ZirbButton(&window);
            b->setObjectName("cmdTab");
            b->setIndex(i);
            b->move(10, 10 + i * 40);
            tabs.append(b);
        }
        auto* single = new ZirbButton(&window); // not in an array: its clicks select nothing
        single->move(200, 10);
        QVERIFY(showActive(&window));
        // Clicking member 1 selects it and clears the other members; the selected member shows the
        // hover face.
        QTest::mouseClick(tabs[1], Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(tabs[0]->selected(), false);
        QCOMPARE(tabs[1]->selected(), true);
        QCOMPARE(tabs[2]->selected(), false);
        QVERIFY(near(faceTop(tabs[1]), ZirbButton::HoverTop));
        QVERIFY(near(faceTop(tabs[0]), tabs[0]->gradientColor1()));
        // The selected member keeps its look through moves, but still reports them.
        QSignalSpy enter(tabs[1], &ZirbButton::MouseEnter);
        QTest::mouseMove(tabs[1], QPoint(6, 6));
        QCOMPARE(enter.size(), 1);
        QVERIFY(near(faceTop(tabs[1]), ZirbButton::HoverTop));
        // The selected member keeps its hover face through a state change as well.
        tabs[1]->DisableState();
        QVERIFY(near(faceTop(tabs[1]), ZirbButton::HoverTop));

        // A click on a button outside the array leaves the selection alone; a click on another
        // member moves it.
        QTest::mouseClick(single, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(tabs[1]->selected(), true);
        QTest::mouseClick(tabs[2], Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(tabs[1]->selected(), false);
        QCOMPARE(tabs[2]->selected(), true);
    }

    void layoutByType_data() {
        QTest::addColumn<int>("type");
        // Rows give the button type and whether the icon is painted; text only hides it.
        QTest::addColumn<bool>("iconShown");
        QTest::newRow("text and image") << int(TextImage) << true;
        QTest::newRow("image only") << int(ImageOnly) << true;
        QTest::newRow("text only") << int(TextOnly) << false;
    }

    void layoutByType() {
        QFETCH(int, type);
        ZirbButton b;
        // The button is 1650 by 390 twips and the icon 300 by 300 twips, filled red so that its
        // centre pixel shows whether it was drawn.
        b.resize(twipsToPixelsX(1650), twipsToPixelsY(390));
        QPixmap icon(twipsToPixelsX(300), twipsToPixelsY(300));
        icon.fill(Qt::red);
        b.setIcon(icon);
        b.setCaption("Sluiten");
        b.setBtnType(enmbtnType(type));
        const int width = pixelsToTwipsX(b.width());
        // With text and image, the icon starts 45 twips from the left and the caption at 420,
        // which leaves 75 twips after the 300-twip icon. Otherwise the icon is centred to within a
        // pixel and the caption to within 15 twips.
        if (type == TextImage) {
            QCOMPARE(pixelsToTwipsX(b.iconRect().left()), 45);
            QCOMPARE(pixelsToTwipsX(b.captionRect().left()), 420);
        } else {
            QVERIFY(qAbs(b.iconRect().center().x() - b.width() / 2) <= 1);
            QVERIFY(qAbs(pixelsToTwipsX(b.captionRect().left()) -
                         (width - pixelsToTwipsX(b.captionRect().width())) / 2) <= 15);
        }
        const QImage shot = b.grab().toImage();
        // The icon rectangle is still read in text-only mode, but no red may be painted at its
        // centre.
        QTEST(shot.pixelColor(b.iconRect().center()) == QColor(Qt::red), "iconShown");
    }

    void withoutGradientTheFaceIsWhite() {
        ZirbButton b;
        // Without the gradient, and after DisableState, the top of the face is plain white and the
        // left edge at half height is black.
        b.setDrawGradient(false);
        b.DisableState();
        QCOMPARE(faceTop(&b), QColor(Qt::white));
        QCOMPARE(b.grab().toImage().pixelColor(0, b.height() / 2), QColor(Qt::black)); // the border shape
    }
};

QUORVEL_TEST_MAIN(TestZirbButton)
#include "tst_zirbbutton.moc"
