/*
 * Checks the ZirbText control's frame, through a TextboxHost or a bare control. It covers the
 * layout of the text and sign boxes per kind and scale, mouse positions and colours, clicks, and
 * that a right-click opens no menu. It also covers the propertyChanged report of each write, the
 * defaults, the PropertyBag round trip, the dispatch table, and the rows that registering and
 * unregistering write to the settings database. Lengths are compared in twips, within a pixel,
 * through aboutTwips.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "platform/db/Connection.h"
#include "platform/ui/Twips.h"
#include "shared/TestMain.h"
#include "textbox/LibraryEntryPoints.h"
#include "textbox/ZirbText.h"
#include "textbox/support/TextboxHost.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#endif

using namespace ZirbTextbox;

namespace {
// Within a pixel of a length in twips.
bool aboutTwips(int pixels, double twips) {
    // Converts twips to pixels and allows a pixel either way: at 15 twips a pixel, 1455 twips is
    // 97 pixels, and 96 to 98 pass.
    return qAbs(pixels - twips / twipsPerPixelX()) <= 1.0;
}

// A right-click through the window system, as a user gives it; true when it opened a menu.
bool rightClickOpensMenu(QWidget* target) {
    QWindow* window = target->window()->windowHandle();
    const QPoint at = target->mapTo(target->window(), QPoint(5, 5));
    // Press and release go to the QWindow at window coordinates, so the target gets them as it
    // gets a user's click, context-menu handling included.
    QTest::mousePress(window, Qt::RightButton, {}, at);
    QTest::mouseRelease(window, Qt::RightButton, {}, at);
    QWidget* popup = QApplication::activePopupWidget();
    // Closing the popup keeps it from taking the mouse during the later checks.
    if (popup)
        popup->close();
    return popup != nullptr;
}
} // namespace

// The control's frame: its boxes, look, published members, persistence and registration.
class TestTextboxFrame : public QObject {
    Q_OBJECT

private slots:
    void layoutAndShow_data() {
        QTest::addColumn<QVariant>("kind");
        QTest::addColumn<QString>("sign");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("signShown");
        QTest::addColumn<double>("signWidth"); // twips
        QTest::addColumn<double>("txtLeft");
        QTest::addColumn<double>("txtWidth");
        QTest::addColumn<int>("alignment"); // the host set 2 (centred) and a maximum length of 5 before
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("shownText");

        // Expected widths follow the sign: "€" and "$" are 200 twips, "Fr" 320 and "fl." 480. The
        // text box starts 20 twips inside the sign box and is 1455 less the sign's width, for
        // example 1455 - 200 = 1255.
        QTest::newRow("standard") << QVariant(0) << "€"
                                  << "Jansen" << false << 0.0 << 0.0 << 1455.0 << 2 << 5 << "Jansen";
        // A kind keeps or replaces the host's alignment and length: standard keeps 2 and 5,
        // numbers gives 0 and 0, date 0 and 10, and currency 1 and 0.
        QTest::newRow("numbers") << QVariant(1) << "€"
                                 << "1250" << false << 0.0 << 0.0 << 1455.0 << 0 << 0 << "1250";
        // An empty date box shows ZirbText::DateTemplate as its text.
        QTest::newRow("date") << QVariant(2) << "€"
                              << "" << false << 0.0 << 0.0 << 1455.0 << 0 << 10 << ZirbText::DateTemplate;
        QTest::newRow("currency €") << QVariant(3) << "€"
                                    << "1250,50" << true << 200.0 << 180.0 << 1255.0 << 1 << 0 << "1250,50";
        QTest::newRow("currency $") << QVariant(3) << "$"
                                    << "99,95" << true << 200.0 << 180.0 << 1255.0 << 1 << 0 << "99,95";
        QTest::newRow("currency Fr") << QVariant(3) << "Fr"
                                     << "99,95" << true << 320.0 << 300.0 << 1135.0 << 1 << 0 << "99,95";
        QTest::newRow("currency fl.") << QVariant(3) << "fl."
                                      << "12,5" << true << 480.0 << 460.0 << 975.0 << 1 << 0 << "12,5";
        // An unknown kind, 7, lays out as standard.
        QTest::newRow("kind 7 is standard") << QVariant(7) << "€"
                                            << "x" << false << 0.0 << 0.0 << 1455.0 << 2 << 5 << "x";
        // A kind given as the string "3" acts as the number 3, currency.
        QTest::newRow("kind as text") << QVariant("3") << "$"
                                      << "7" << true << 200.0 << 180.0 << 1255.0 << 1 << 0 << "7";
    }

    void layoutAndShow() {
        QFETCH(QVariant, kind);
        QFETCH(QString, sign);
        QFETCH(QString, text);
        QFETCH(double, signWidth);
        QFETCH(double, txtLeft);
        QFETCH(double, txtWidth);
        TextboxHost host;
        // The box is made standard first, so the alignment and length set next are the host's,
        // which the kind set afterwards may replace.
        ZirbText* box = host.addBox(0, text, sign);
        box->setAlignment(2);
        box->setMaxLength(5);
        box->setLValidation(kind);
        // A kind set from code shows no layout until UserControl_Resize runs, as
        // kindFromCodeWaitsForTheLayout checks.
        box->UserControl_Resize();
        QVERIFY(host.showActive());
        QTEST(box->Valuta()->isVisible(), "signShown");
        if (box->Valuta()->isVisible()) {
            // When the check fails, the message gives the pixel width found.
            QVERIFY2(aboutTwips(box->Valuta()->width(), signWidth),
                     qPrintable(QString::number(box->Valuta()->width())));
            QCOMPARE(box->Valuta()->text(), sign);
            QCOMPARE(box->Valuta()->y(), box->TXT()->y());
            QCOMPARE(box->Valuta()->height(), box->TXT()->height());
        }
        QVERIFY2(aboutTwips(box->TXT()->x(), txtLeft), qPrintable(QString::number(box->TXT()->x())));
        QVERIFY2(aboutTwips(box->TXT()->width(), txtWidth), qPrintable(QString::number(box->TXT()->width())));
        QCOMPARE(box->TXT()->height(), box->height());
        QTEST(box->alignment(), "alignment");
        QTEST(box->maxLength(), "maxLength");
        QTEST(box->text(), "shownText");
    }

    void kindFromCodeWaitsForTheLayout() {
        TextboxHost host;
        ZirbText* box = host.addBox(Standard, "12,5");
        QVERIFY(host.showActive());
        box->setLValidation(Currency);
        QVERIFY(!box->Valuta()->isVisible());
        QCOMPARE(box->TXT()->x(), 0);
        box->UserControl_Resize();
        QVERIFY(box->Valuta()->isVisible());
        QVERIFY(box->TXT()->x() > 0);
        QCOMPARE(box->alignment(), 0); // the Show table waits for the next Show
        // Hiding and showing again runs the Show handling, which applies the currency alignment 1.
        host.hide();
        QVERIFY(host.showActive());
        QCOMPARE(box->alignment(), 1);
    }

    void layoutFollowsTheControlsScale() {
        TextboxHost host;
        ZirbText* box = host.addBox(Currency, "5");
        QVERIFY(host.showActive());
        box->resize(300, 22);
        box->setScaleMode(3); // pixels: the sign box is 200 pixels wide
        box->UserControl_Resize();
        QCOMPARE(box->Valuta()->width(), 200);
        // The text box starts 20 units inside the sign box, at 180, and takes the 300 - 200 = 100
        // pixels left over.
        QCOMPARE(box->TXT()->x(), 180);
        QCOMPARE(box->TXT()->width(), 100);
        box->setScaleWidth(600); // a user scale: two units a pixel
        box->UserControl_Resize();
        // At two units a pixel, the 200 units of the sign box make 100 pixels, and a left edge of
        // 180 units makes 90.
        QCOMPARE(box->Valuta()->width(), 100);
        QCOMPARE(box->TXT()->x(), 90);
        box->resize(600, 22); // the user scale stretches with the control
        // No layout call is made here: the resize alone redoes the layout, and with 600 units over
        // 600 pixels the sign box is 200 pixels again.
        QCOMPARE(box->scaleWidth(), 600.0f);
        QCOMPARE(box->Valuta()->width(), 200);
    }

    void mousePositionsInTheControlsScale() {
        TextboxHost host;
        ZirbText* box = host.addBox(Standard, "Jansen");
        QList<float> seen;
        connect(box, &ZirbText::MouseDown, box,
                [&](int& button, int& shift, float& x, float& y) { seen << float(button) << float(shift) << x << y; });
        QVERIFY(host.showActive());
        QTest::mousePress(box->TXT(), Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 5));
        // The left button is 1 and Shift is 1; the point (10, 5) in pixels comes out in twips, the
        // control's default scale.
        QCOMPARE(seen, QList<float>({1, 1, float(10 * twipsPerPixelX()), float(5 * twipsPerPixelY())}));
    }

    void colours() {
        TextboxHost host;
        ZirbText* box = host.addBox(Currency, "12,5");
        // The sign's text colour before any ForeColor is set, to show that the write leaves it
        // alone.
        const QColor sign = box->Valuta()->palette().color(QPalette::Text);
        box->setBackColor(vbRgb(253, 254, 211));
        QCOMPARE(box->TXT()->palette().color(QPalette::Base), QColor(253, 254, 211));
        // The back colour reaches both boxes at once.
        QCOMPARE(box->Valuta()->palette().color(QPalette::Base), QColor(253, 254, 211));
        box->setForeColor(vbRgb(128, 0, 0));
        QCOMPARE(box->TXT()->palette().color(QPalette::Text), QColor(128, 0, 0));
        // The fore colour reaches only the text box; the sign keeps its old colour until the next
        // layout.
        QCOMPARE(box->Valuta()->palette().color(QPalette::Text), sign);
        box->UserControl_Resize(); // the amount layout copies it
        QCOMPARE(box->Valuta()->palette().color(QPalette::Text), QColor(128, 0, 0));
        QCOMPARE(box->backColor(), vbRgb(253, 254, 211));
    }

    void rightClickShowsNoMenu() {
        TextboxHost host;
        ZirbText* box = host.addBox(Standard, "Jansen");
        QVERIFY(host.showActive());
        // Checked first on the plain box, so a failure on the next line comes from the control
        // rather than from the way of clicking.
        QVERIFY(rightClickOpensMenu(host.other())); // a plain box does
        QVERIFY(!rightClickOpensMenu(box->TXT()));
        // Typing and selecting stay as they were.
        TextboxHost::enter(box);
        // The caret goes to the end of "Jansen", so the keys are appended; the double-click then
        // selects the first word.
        box->setSelStart(6);
        QTest::keyClicks(box->TXT(), " BV");
        QTest::mouseDClick(box->TXT(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(box->text(), QString("Jansen BV"));
        QCOMPARE(box->selText(), QString("Jansen"));
    }

    void clickOnTheSignKeepsTheFocusInTheText() {
        TextboxHost host;
        ZirbText* box = host.addBox(Currency, "12,5");
        QVERIFY(host.showActive());
        // The focus is moved away first, so the click itself must bring it back.
        host.leave();
        QTest::mouseClick(box->Valuta(), Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(QApplication::focusWidget(), box->TXT());
        QCOMPARE(box->maxLength(), 10); // the box had the focus
    }

    void clicksAreRaised() {
        TextboxHost host;
        ZirbText* box = host.addBox(Standard, "Jansen");
        QVERIFY(host.showActive());
        // Mapped to window coordinates because the clicks go through the window.
        const QPoint at = box->TXT()->mapTo(&host, QPoint(5, 5));
        QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(host.windowHandle(), Qt::LeftButton, {}, at); // the release after it is no click
        bool ok = false;
        box->dispatchCall(0x60030013, {}, &ok); // TXT_Click
        QVERIFY(ok);
        // One Click comes from mouseClick; the first press of mouseDClick gives the second Click
        // and its double-click the DblClick; the handler called through the dispatch table gives
        // the last Click.
        QCOMPARE(host.events, QStringList({"Click", "Click", "DblClick", "Click"}));
    }

    void everyWriteIsReported() {
        ZirbText box;
        QSignalSpy changed(&box, &UserControl::propertyChanged);
        const QList<QPair<const char*, QVariant>> writes = {
            {"BackColor", 255u}, {"ForeColor", 0u},      {"Font", QFont("DejaVu Sans")},
            {"BorderStyle", 0},  {"lValidation", 2},     {"Text", "12-03-2005"},
            {"MaxLength", 10},   {"Alignment", 1},       {"ValutaSign", "$"},
            {"Locked", true},    {"SelText", "x"},       {"SelStart", 1},
            {"SelLength", 1},    {"BackStyle", true},    {"ScaleLeft", 1.0f},
            {"ScaleTop", 1.0f},  {"ScaleWidth", 100.0f}, {"ScaleHeight", 10.0f},
            {"ScaleMode", 1},
        };
        QStringList expected;
        for (const auto& [name, value] : writes) {
            // setProperty is false when the name is not a property, so a misspelt or absent member
            // fails with its name.
            QVERIFY2(box.setProperty(name, value), name);
            expected << QString::fromLatin1(name);
        }
        // Neither a layout nor a refresh may report a change, since the names must match the
        // writes exactly.
        QVERIFY(QMetaObject::invokeMethod(&box, "UserControl_Resize"));
        QVERIFY(QMetaObject::invokeMethod(&box, "Refresh"));
        QStringList names;
        for (const QList<QVariant>& call : changed)
            names << call.at(0).toString();
        QCOMPARE(names, expected);

        changed.clear();
        box.initProperties();
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), QString("lValidation"));
    }

    void newControlDefaults() {
        QWidget window;
        window.setFont(QFont("DejaVu Serif", 11));
        ZirbText box(&window);
        PropertyBag bag;
        box.writeProperties(bag);
        QCOMPARE(bag.names(), QStringList()); // everything at its default
        QCOMPARE(box.kind(), Standard);
        QCOMPARE(box.valutaSign(), QString("€"));
        // isVisibleTo the window, because the window is never shown: a standard box keeps its sign
        // box hidden.
        QVERIFY(!box.Valuta()->isVisibleTo(&window));
        QCOMPARE(box.borderStyle(), 1);
        QCOMPARE(box.scaleMode(), 1);
        // The default user scale spans 1455 by 330, the full text-box width that the standard rows
        // of layoutAndShow expect.
        QCOMPARE(box.scaleWidth(), 1455.0f);
        QCOMPARE(box.scaleHeight(), 330.0f);

        // With an empty bag, each member takes its default, and the font comes from the parent
        // window set above.
        box.readProperties(PropertyBag());
        QCOMPARE(box.textFont().family(), QString("DejaVu Serif")); // the host's font
        QCOMPARE(box.backColor(), VbSystemColor::WindowBackground);
        QCOMPARE(box.foreColor(), VbSystemColor::WindowText);
        QCOMPARE(box.lValidation().toInt(), 0);
    }

    void settingsRoundTrip() {
        ZirbText box;
        box.setBackColor(vbRgb(253, 254, 211));
        box.setForeColor(vbRgb(0, 0, 128));
        box.setTextFont(QFont("DejaVu Sans Mono", 12));
        box.setBorderStyle(0);
        box.setLValidation(3);
        box.setText("Kantoor Utrecht");
        box.setMaxLength(40);
        box.setAlignment(2);
        box.setValutaSign("fl.");
        box.setLocked(true);
        // Selecting 7 characters from position 8 of "Kantoor Utrecht" gives "Utrecht", which is
        // stored as SelText.
        box.setSelStart(8);
        box.setSelLength(7);
        box.setBackStyle(true);
        box.setScaleMode(6);
        PropertyBag bag;
        box.writeProperties(bag);
        QCOMPARE(bag.read("SelText", QString()).toString(), QString("Utrecht"));

        ZirbText loaded;
        // The bag goes through toMap and fromMap, so only what the map holds reaches the new
        // control.
        loaded.readProperties(PropertyBag::fromMap(bag.toMap()));
        QCOMPARE(loaded.backColor(), vbRgb(253, 254, 211));
        QCOMPARE(loaded.foreColor(), vbRgb(0, 0, 128));
        QCOMPARE(loaded.textFont().family(), QString("DejaVu Sans Mono"));
        QCOMPARE(loaded.borderStyle(), 0);
        QCOMPARE(loaded.kind(), Currency);
        // The stored selection goes back in its place, not a second time into the text.
        QCOMPARE(loaded.text(), QString("Kantoor Utrecht"));
        QCOMPARE(loaded.selText(), QString("Utrecht"));
        QCOMPARE(loaded.maxLength(), 40);
        QCOMPARE(loaded.alignment(), 2);
        QCOMPARE(loaded.valutaSign(), QString("fl."));
        QVERIFY(loaded.locked());
        QVERIFY(loaded.backStyle());
        QCOMPARE(loaded.scaleMode(), 6); // set last, after the stored user scale
        QCOMPARE(loaded.scaleWidth(), box.scaleWidth());

        PropertyBag user;
        // A user scale, mode 0, keeps the ScaleWidth read with it: 100 instead of the default
        // 1455.
        user.write("ScaleWidth", 100.0f, 1455.0f);
        user.write("ScaleMode", 0, 1);
        loaded.readProperties(user);
        QCOMPARE(loaded.scaleMode(), 0);
        QCOMPARE(loaded.scaleWidth(), 100.0f);
    }

    void dispatchTable() {
        ZirbText box;
        // Every entry of the table matches a member of the meta-object, so the list of mismatches
        // is empty.
        QCOMPARE(box.dispatchTable().mismatches(box.metaObject()), QStringList());
        // Written and read back by dispid alone, with no name.
        QVERIFY(box.dispatchPut(0x6803000D, "Jansen"));
        QCOMPARE(box.dispatchGet(0x6803000D).toString(), QString("Jansen"));
        QVERIFY(box.dispatchPut(0x6803000E, 3));
        QVERIFY(box.dispatchPut(0x6803000A, "$"));
        bool ok = false;
        box.dispatchCall(0x60030024, {}, &ok); // UserControl_Resize
        QVERIFY(ok);
        // After the puts and the layout call through the table, the sign box shows; the check is
        // made against the box because no window is shown.
        QVERIFY(box.Valuta()->isVisibleTo(&box));
        QCOMPARE(box.dispatchGet(0x68030000).toInt(), 1); // ScaleMode
        // Events are looked up by index, and members by dispid.
        QCOMPARE(box.dispatchTable().event(1)->name, "DatePicked");
        QCOMPARE(box.dispatchTable().event(9)->name, "MouseUp");
        QCOMPARE(box.dispatchTable().member(DispidFont)->name, "Font");
    }

    void registration() {
        const QString store = ControlRegistry::settingsDatabase();
        // Removing the store first makes the counts below start from an empty database.
        QFile::remove(store);
        QCOMPARE(DllRegisterServer(), 0);
        QCOMPARE(DllRegisterServer(), 0); // again: one row per value
        {
            Connection c;
            QVERIFY(c.open(store));
            // Three keys, each with a Library and a Version value, make the 6 rows.
            QCOMPARE(c.scalar("SELECT COUNT(*) FROM RegSettings").toLong(), 6);
            for (const char* key :
                 {"Software\\Classes\\ZirbTextbox.ZirbText", "Software\\Classes\\ZirbTextbox.Property1",
                  "Software\\Classes\\TypeLib\\ZirbTextbox"}) {
                const QString library =
                    c.scalar("SELECT ValueSetting FROM RegSettings WHERE KeyName = ? AND ValueName = 'Library'",
                             {Variant(QString::fromLatin1(key))})
                        .toString();
                // Only the file name is fixed; the folder in front of it depends on where the
                // library lives.
                QVERIFY2(library.endsWith("/libZirbTextbox.so"), qPrintable(library));
                QCOMPARE(c.scalar("SELECT ValueSetting FROM RegSettings WHERE KeyName = ? AND ValueName = 'Version'",
                                  {Variant(QString::fromLatin1(key))})
                             .toString(),
                         QString("1.00"));
            }
            QVERIFY(c.execute("INSERT INTO RegSettings (KeyName, ValueName, ValueSetting) VALUES ('Other', 'a', 'b')"));
        }
        QCOMPARE(DllUnregisterServer(), 0);
        // The first connection ended with its block, before unregistering; a fresh one reads the
        // result.
        Connection c;
        QVERIFY(c.open(store));
        QCOMPARE(c.scalar("SELECT COUNT(*) FROM RegSettings").toLong(), 1); // only the library's own rows go
    }
};

// Registers the test in the shared test program under its file's name, tst_textbox_frame.
QUORVEL_TEST_MAIN(TestTextboxFrame)
#include "tst_textbox_frame.moc"
