/*
 * Tests the control framework shared by the button and the text box: dispatch tables checked
 * against the meta-objects and used to reach members by number, the propertyChanged signal, saving
 * and loading through a property bag that drops defaults, the call back from a control to its
 * window's edit host, the error box of a guarded procedure, and registration of the library's
 * classes in a settings database. initTestCase makes message boxes automatic and init clears their
 * record before each test, so every test counts only the boxes it raised itself.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ControlRegistration.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "controls/support/HostWindow.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "shared/TestMain.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#endif

using namespace ZirbControls;

namespace {
// A control that fails inside a guarded procedure.
class FailingControl : public ZirbControl {
public:
    // The name ZirbTest is the control name that errorBoxNamesControlAndProcedure expects to see
    // in the error box.
    FailingControl() : ZirbControl("ZirbTest", nullptr) {}
    // Returns the button's table; this control adds no members of its own.
    const DispatchTable& dispatchTable() const override { return ZirbButton::table(); }
    void initProperties() override {}
    void readProperties(const PropertyBag&) override {}
    void writeProperties(PropertyBag&) const override {}
    // Returns what guarded returns; with error 91 thrown inside, the test expects false and one
    // box naming the control and the procedure.
    bool run() {
        return guarded("LoadData", [] { throw VbError(91, "Object variable or With block variable not set"); });
    }
};

// A host whose announcement fails.
class ThrowingHost : public ControlEditHost {
public:
    int calls = 0;
    // The count is raised before the throw, so hostCallBack can prove the host was reached even
    // though its call failed.
    void controlEditing() override {
        ++calls;
        throw VbError(91, "Object variable or With block variable not set");
    }
};
} // namespace

class TestControlFrame : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { MessageBoxSeam::setAutomatic(true); }
    void init() { MessageBoxSeam::clear(); }

    // Both real tables must report no mismatches against their meta-objects; then a table built by
    // hand must report one problem of each kind.
    void dispatchTablesAgreeWithMetaObjects() {
        ZirbButton button;
        QCOMPARE(button.dispatchTable().mismatches(button.metaObject(), {"Index"}), QStringList());
        ZirbText text;
        QCOMPARE(text.dispatchTable().mismatches(text.metaObject()), QStringList());
        // This table gives one number to two entries and files Text under a number that the check
        // rejects for its kind; Mask, a published property of the text box, is left out and so is
        // reported as not published.
        const DispatchTable wrong{{0x68030004, "NoSuchMember", DispatchKind::Property},
                                  {0x60030004, "Text", DispatchKind::Property},
                                  {0x68030004, "Locked", DispatchKind::Property}};
        const QStringList problems = wrong.mismatches(text.metaObject());
        for (const char* problem : {"NoSuchMember: no such member", "Text: identifier outside its kind's range",
                                    "Locked: identifier used twice", "Mask: not published"})
            QVERIFY2(problems.contains(problem), problem);
        // event() looks an event up by its number in the table: for the button 1 is Click, for the
        // text box 8 is DateChanged.
        QCOMPARE(button.dispatchTable().event(1)->name, "Click");
        QCOMPARE(text.dispatchTable().event(8)->name, "DateChanged");
    }

    void membersAreReachedByIdentifier() {
        ZirbButton button;
        ZirbText text;
        // The same number is a different member in each control.
        QVERIFY(button.dispatchPut(0x68030002, false));
        QCOMPARE(button.borderVisible(), false);
        QVERIFY(text.dispatchPut(0x68030002, 8));
        QCOMPARE(text.maxLength(), 8);
        QVERIFY(text.dispatchPut(0x68030004, "abc"));
        QCOMPARE(text.dispatchGet(0x68030004).toString(), QString("abc"));
        // Enum values pass through dispatchPut as plain int and come back as the enum.
        QVERIFY(button.dispatchPut(0x68030005, int(TextOnly)));
        QCOMPARE(button.btnType(), TextOnly);
        QVERIFY(text.dispatchPut(0x68030000, int(zmCurrency)));
        QCOMPARE(text.mask(), zmCurrency);
        QVERIFY(!button.dispatchPut(0x12345678, 1)); // no such member
        // A number that is not in the table reads as an invalid QVariant.
        QVERIFY(!button.dispatchGet(0x68030010).isValid());

        bool ok = false;
        // The spy proves that the call with this number emits DateChanged exactly once.
        QSignalSpy dateChanged(&text, &ZirbText::DateChanged);
        text.dispatchCall(0x6003000E, {}, &ok);
        QVERIFY(ok);
        QCOMPARE(dateChanged.size(), 1);
        // An index of -1 puts the button outside any array; after the click call it must still be
        // unselected.
        button.setIndex(-1);
        button.dispatchCall(0x6003001A, {}, &ok); // ClickEvent outside an array
        QVERIFY(ok);
        QVERIFY(!button.selected());
        text.dispatchCall(0x6003001A, {}, &ok); // the button's method number means nothing to the text box
        QVERIFY(!ok);
        QCOMPARE(text.dispatchCall(0x60030024, {0, 0}, &ok).toInt(), 0); // SetOwner of no window
        QVERIFY(ok);
    }

    // Each of the two property writes must emit propertyChanged once, with the property name as
    // the first argument.
    void propertyWritesAreReported() {
        ZirbButton button;
        QSignalSpy changed(&button, &ZirbControl::propertyChanged);
        button.setProperty("Caption", "Opslaan");
        button.setProperty("BorderColor", 255);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed.at(0).at(0).toString(), QString("Caption"));
    }

    // A control left at its defaults writes no entry; the same bag is reused, so the second check
    // also proves the text box adds nothing.
    void emptyBagWritesNothing() {
        ZirbButton button;
        ZirbText text;
        PropertyBag bag;
        button.writeProperties(bag);
        QCOMPARE(bag.names(), QStringList());
        text.writeProperties(bag);
        QCOMPARE(bag.names(), QStringList());
    }

    // Five settings changed from their defaults must give five entries; the copy goes through
    // toMap and fromMap, so the round trip covers the bag's map form too.
    void settingsRoundTrip() {
        ZirbButton button;
        button.setCaption("Sluiten");
        button.setBorderColor(123);
        button.setBtnType(ImageOnly);
        button.setBorderVisible(false);
        button.setTag("x");
        PropertyBag bag;
        button.writeProperties(bag);
        QCOMPARE(bag.names().size(), 5);
        ZirbButton loaded;
        loaded.readProperties(PropertyBag::fromMap(bag.toMap()));
        QCOMPARE(loaded.caption(), QString("Sluiten"));
        QCOMPARE(loaded.borderColor(), OleColor(123));
        QCOMPARE(loaded.btnType(), ImageOnly);
        QCOMPARE(loaded.borderVisible(), false);
        QCOMPARE(loaded.tag(), QString("x"));
        // A setting that was never written reads back as the control's default.
        QCOMPARE(loaded.captionForeColor(), ZirbButton::DefaultCaptionColor);

        ZirbText text;
        text.setMask(zmDateMask);
        text.setBorderStyle(1);
        text.setText("12-05-2024");
        text.setColorGotFocus(99);
        PropertyBag textBag;
        text.writeProperties(textBag);
        // Four changed text box settings give four entries; this time the bag is read directly,
        // without the map round trip.
        QCOMPARE(textBag.names().size(), 4);
        ZirbText loadedText;
        loadedText.readProperties(textBag);
        QCOMPARE(loadedText.mask(), zmDateMask);
        QCOMPARE(loadedText.borderStyle(), 1);
        QCOMPARE(loadedText.text(), QString("12-05-2024"));
        QCOMPARE(loadedText.colorGotFocus(), OleColor(99));
        QCOMPARE(loadedText.backColor(), VbSystemColor::WindowBackground);
    }

    // Names match without regard to case, and writing a value equal to the given default removes
    // the entry instead of storing it, so a later read returns the default passed to it.
    void bagIgnoresCaseAndDropsDefaults() {
        PropertyBag bag;
        bag.write("StripeColor", 5, 0xFBEED7);
        QCOMPARE(bag.read("stripecolor", 0xFBEED7).toInt(), 5);
        bag.write("STRIPECOLOR", 0xFBEED7, 0xFBEED7); // back to the default: no entry
        QVERIFY(!bag.contains("StripeColor"));
        QCOMPARE(bag.read("StripeColor", 0xFBEED7).toInt(), 0xFBEED7);
    }

    // notifyHostEdit goes from the control up through its parents to the first window and calls
    // the host attached there; the recorder logs that call as -1.
    void hostCallBack() {
        HostWindow window;
        auto* inner = new QWidget(&window);
        auto* box = new ZirbText(inner);
        ZirbControl::notifyHostEdit(box);
        QCOMPARE(window.recorder()->keys, QList<int>{-1});

        // A window of its own inside the host window has its own host, or none.
        auto* inside = new QWidget(&window, Qt::Window);
        ZirbControl::notifyHostEdit(new ZirbText(inside));
        QCOMPARE(window.recorder()->keys, QList<int>{-1});

        HostWindow empty(false); // no navigator bound yet
        // Neither a window without a host nor a null control raises an error or records a key, as
        // the empty box list at the end shows.
        ZirbControl::notifyHostEdit(new ZirbText(&empty));
        ZirbControl::notifyHostEdit(nullptr);

        // A host detached, or gone with its window, hears nothing more; a failing host is no concern of the control.
        NavRecorder detached;
        auto throwing = std::make_unique<ThrowingHost>();
        const QWidget* gone = nullptr;
        {
            QWidget plain;
            gone = &plain;
            auto* box = new ZirbText(&plain);
            // Attaching and then detaching leaves the window with no host, so the notification
            // that follows reaches nobody.
            ControlEditHost::attach(&plain, &detached);
            ControlEditHost::detach(&plain, &detached);
            ZirbControl::notifyHostEdit(box);
            // The throwing host is attached after the detach; its throw stays inside
            // notifyHostEdit, and the test later checks that no box was shown.
            ControlEditHost::attach(&plain, throwing.get());
            ZirbControl::notifyHostEdit(box);
            // of() still returns the throwing host, so the failed call did not detach it.
            QCOMPARE(ControlEditHost::of(&plain), throwing.get());
        }
        // The detached recorder heard nothing, and the throwing host was called once, by the
        // notification made while it was attached.
        QVERIFY(detached.keys.isEmpty());
        QCOMPARE(throwing->calls, 1);
        QVERIFY(!ControlEditHost::of(gone)); // only the address is compared
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }

    // guarded catches the VbError and shows one box whose prompt gives the error number, its text,
    // the control name and the procedure, with an OK button only.
    void errorBoxNamesControlAndProcedure() {
        FailingControl control;
        QVERIFY(!control.run());
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::shown().at(0).prompt,
                 QString("Error 91 (Object variable or With block variable not set) in ZirbTest -> LoadData"));
        QCOMPARE(MessageBoxSeam::shown().at(0).buttons, int(Vb::OKOnly));
    }

    // Registration writes into the program's settings database, which is deleted first so the
    // counts start from nothing.
    void registrationRecordsAndRemovesTheClasses() {
        const QString store = ControlRegistry::settingsDatabase();
        QFile::remove(store);
        // 0 is the result the test expects from each call; running registration twice checks that
        // its rows are not duplicated.
        QCOMPARE(DllRegisterServer(), 0);
        QCOMPARE(DllRegisterServer(), 0); // again: still one row per value
        {
            Connection c;
            QVERIFY(c.open(store));
            // The count stays at 10 after two registrations.
            QCOMPARE(c.scalar("SELECT COUNT(*) FROM RegSettings").toLong(), 10);
            const Variant library = c.scalar("SELECT ValueSetting FROM RegSettings WHERE KeyName = ? AND ValueName = "
                                             "'Library'",
                                             {Variant(ControlRegistry::registryKey("ZirbControls.ZirbText"))});
            // The Library value under the text box's key ends with the name of the built shared
            // library.
            QVERIFY2(library.toString().endsWith("libZirbControls.so"), qPrintable(library.toString()));
            QVERIFY(!c.scalar("SELECT COUNT(*) FROM IniSettings").isEmpty()); // the store's other table exists
            // A row under an unrelated key is added so the unregistration below can be shown to
            // leave it alone.
            QVERIFY(c.execute("INSERT INTO RegSettings (KeyName, ValueName, ValueSetting) VALUES ('Other', 'a', 'b')"));
        }
        // Unregistering removes the library's rows, and the row added above is the only one left.
        QCOMPARE(DllUnregisterServer(), 0);
        Connection c;
        QVERIFY(c.open(store));
        QCOMPARE(c.scalar("SELECT COUNT(*) FROM RegSettings").toLong(), 1); // only the library's own rows go
    }
};

QUORVEL_TEST_MAIN(TestControlFrame)
#include "tst_controlframe.moc"
