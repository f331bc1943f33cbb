/*
 * Checks that Forms builds windows by name from registered factories and shows them modal or
 * modeless in front of an owner. It also checks that, while ShowSeam records, each show is logged
 * in call order and no modal window opens. init turns recording off, clears the log and registers
 * the two names before every test. cleanup unloads every loaded form, so each test loads fresh
 * windows.
 */
#include "core/Forms.h"
#include "shared/TestMain.h"

#include <QDialog>
#include <QWindow>
#include <QtTest>

class TestForms : public QObject {
    Q_OBJECT

private slots:
    void init() {
        ShowSeam::setRecording(false);
        ShowSeam::clear();
        Forms::registerForm("frmEigenaar", [] { return new QWidget; });
        Forms::registerForm("frmVenster", [] { return new QWidget; });
    }
    void cleanup() { Forms::unloadAll(); }

    void aNameNothingRegisteredLoadsNothingAndSaysSo() {
        // An unregistered name gives a null widget, and the test fails unless exactly this warning
        // is emitted.
        QTest::ignoreMessage(QtWarningMsg, "No window is registered as frmNergens");
        QVERIFY(!Forms::load("frmNergens"));
    }

    void modalWindowWaitsUntilHiddenInFrontOfItsOwner() {
        QWidget* owner = Forms::load("frmEigenaar");
        owner->show();
        QWidget* window = Forms::load("frmVenster");
        bool sawItOpen = false;
        // The zero-delay timer fires inside the wait that the modal show starts; hiding the window
        // there is what lets Forms::show return.
        QTimer::singleShot(0, window, [&] {
            sawItOpen = window->isVisible() && window->isModal() && window->isWindow();
            QCOMPARE(window->windowHandle()->transientParent(), owner->windowHandle());
            // Disabling the owner leaves the owned window usable: it is no Qt child of it.
            owner->setEnabled(false);
            QVERIFY(window->isEnabled());
            window->hide();
        });
        Forms::show(window, Forms::Modality::Modal, owner);
        QVERIFY(sawItOpen);
        QVERIFY(Forms::find("frmVenster"));
        // After show returns, the window is no longer modal but stays loaded, so find still
        // returns it.
        QVERIFY(!window->isModal());
    }

    void recordingShowsNoModalWindow() {
        ShowSeam::setRecording(true);
        QWidget* owner = Forms::load("frmEigenaar");
        Forms::show(Forms::load("frmVenster"), Forms::Modality::Modal, owner);
        // While recording, the modal show leaves the window hidden, yet the modeless show below
        // does show the owner.
        QVERIFY(!Forms::find("frmVenster")->isVisible());
        Forms::show(owner, Forms::Modality::Modeless);
        QVERIFY(owner->isVisible());
        // Both shows are logged in call order; a show without an owner logs an empty owner name.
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
