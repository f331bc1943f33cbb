/*
 * Tests the window registry: names registered with a factory are loaded, found, unloaded and shown
 * through Forms, and every wrong name or missing interface must log exactly the expected warning.
 * Each test starts with recording off, an empty show log and three registered windows. Cleanup
 * unloads every window, so no test sees windows left loaded by another.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "framework/Forms.h"
#include "shared/TestMain.h"

#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#endif

namespace {
// What one window asks of another, and the window that answers it.
class Greeter {
public:
    virtual QString greeting() const = 0;

protected:
    // The protected destructor stops code from deleting a window through a Greeter pointer.
    ~Greeter() = default;
};

// Of the three registered windows only this one implements Greeter, so loadedAs<Greeter> can find
// something only while frmGroet is loaded.
class GreetingWindow : public QWidget, public Greeter {
public:
    QString greeting() const override { return QStringLiteral("Goedendag"); }
};
} // namespace

class TestForms : public QObject {
    Q_OBJECT

private slots:
    void init() {
        ShowSeam::setRecording(false);
        // Clearing here keeps entries from earlier tests out of the log;
        // recordingShowsNoModalWindow expects exactly two.
        ShowSeam::clear();
        Forms::registerForm("frmEigenaar", [] { return new QWidget; });
        Forms::registerForm("frmVenster", [] { return new QWidget; });
        Forms::registerForm("frmGroet", [] { return new GreetingWindow; });
    }
    void cleanup() { Forms::unloadAll(); }

    void aNameNothingRegisteredLoadsNothingAndSaysSo() {
        // The test fails if this warning is not emitted, so the message text must match word for
        // word.
        QTest::ignoreMessage(QtWarningMsg, "No window is registered as frmNergens");
        QVERIFY(!Forms::load("frmNergens"));
    }

    void aWrongNameOrAMissingInterfaceIsLogged_data() {
        // Each row holds a call that returns true only when it wrongly succeeded, plus the exact
        // warning it must log; an empty text means the call must stay silent.
        QTest::addColumn<std::function<bool()>>("reach");
        QTest::addColumn<QString>("logged");
        QTest::newRow("find, no such window")
            << std::function<bool()>([] { return Forms::find("frmNergens") != nullptr; })
            << "No window is registered as frmNergens";
        QTest::newRow("unload, no such window") << std::function<bool()>([] { return !Forms::unload("frmNergens"); })
                                                << "No window is registered as frmNergens";
        QTest::newRow("find, registered but not loaded")
            << std::function<bool()>([] { return Forms::find("frmVenster") != nullptr; }) << QString();
        QTest::newRow("hand-over the window does not give")
            << std::function<bool()>([] { return Forms::handover<Greeter>(Forms::load("frmVenster")) != nullptr; })
            << "frmVenster does not implement " + QString::fromLatin1(typeid(Greeter).name());
        QTest::newRow("hand-over of no window")
            << std::function<bool()>([] { return Forms::handover<Greeter>(nullptr) != nullptr; }) << QString();
    }
    void aWrongNameOrAMissingInterfaceIsLogged() {
        QFETCH(std::function<bool()>, reach);
        QFETCH(QString, logged);
        // With no expected text, any warning at all fails the row, so a null hand-over and a
        // registered but unloaded window must not log.
        if (logged.isEmpty())
            QTest::failOnWarning(QRegularExpression("."));
        else
            QTest::ignoreMessage(QtWarningMsg, logged.toUtf8().constData());
        QVERIFY(!reach());
    }

    void aHandOverIsThereWhileItsWindowIsLoaded() {
        // Before anything is loaded there is no Greeter to hand over.
        QVERIFY(!Forms::loadedAs<Greeter>());
        QWidget* window = Forms::load("frmGroet");
        Greeter* greeter = Forms::loadedAs<Greeter>();
        QVERIFY(greeter);
        QCOMPARE(greeter->greeting(), QString("Goedendag"));
        QCOMPARE(Forms::handover<Greeter>(window), greeter);
        QVERIFY(Forms::unload(window));
        // Gone at once, though the window itself is released later.
        QVERIFY(!Forms::loadedAs<Greeter>());
    }

    void modalWindowWaitsUntilHiddenInFrontOfItsOwner() {
        QWidget* owner = Forms::load("frmEigenaar");
        owner->show();
        QWidget* window = Forms::load("frmVenster");
        bool sawItOpen = false;
        // A zero-delay timer fires inside the modal wait of Forms::show, so these checks run while
        // the window is still open.
        QTimer::singleShot(0, window, [&] {
            sawItOpen = window->isVisible() && window->isModal() && window->isWindow();
            QCOMPARE(window->windowHandle()->transientParent(), owner->windowHandle());
            // Disabling the owner leaves the owned window usable: it is no Qt child of it.
            owner->setEnabled(false);
            QVERIFY(window->isEnabled());
            window->hide();
        });
        // Returns only after the timer hides the window; the window stays loaded but is no longer
        // modal.
        Forms::show(window, Forms::Modality::Modal, owner);
        QVERIFY(sawItOpen);
        QVERIFY(Forms::find("frmVenster"));
        QVERIFY(!window->isModal());
    }

    void recordingShowsNoModalWindow() {
        // With recording on, a modal show only records the window and its owner without displaying
        // it, while a modeless show still makes the window visible.
        ShowSeam::setRecording(true);
        QWidget* owner = Forms::load("frmEigenaar");
        Forms::show(Forms::load("frmVenster"), Forms::Modality::Modal, owner);
        QVERIFY(!Forms::find("frmVenster")->isVisible());
        Forms::show(owner, Forms::Modality::Modeless);
        QVERIFY(owner->isVisible());
        const QList<ShowSeam::Shown> shown = ShowSeam::shown();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0].name, QString("frmVenster"));
        QVERIFY(shown[0].modal);
        QCOMPARE(shown[0].owner, QString("frmEigenaar"));
        QCOMPARE(shown[1].name, QString("frmEigenaar"));
        QVERIFY(!shown[1].modal);
        QCOMPARE(shown[1].owner, QString());
    }
};

QUORVEL_TEST_MAIN(TestForms)
#include "tst_forms.moc"
