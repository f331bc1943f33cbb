#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbText.h"
#include "framework/Forms.h"
#include "framework/WindowNames.h"
#include "framework/clsNavigation.h"
#include "mainwindow/frmSelectie.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/DutchAddresses.h"
#include "platform/ui/TabStrip.h"
#include "records/ChildCard.h"
#include "records/frmAdres.h"
#include "records/support/CardFixture.h"
#include "records/support/CardRows.h"
#include "shared/TestMain.h"

#include "shared/CardParts.h"
#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>
#endif

using CardParts::part;

namespace {
constexpr qint64 kOnASecondPage = 100000060;
} // namespace

// The windows of the address card and of the selection torn down while one of their controls holds the keyboard
// focus, as a window system leaves it when it hands the activation on only after the window is gone: the controls
// give up the focus as they go, and nothing of the window reaches the window then. The program runs on. CTest runs
// this with freed memory filled and not kept for reuse, so that a window reached while it is destroyed faults.
class TestWindowTeardown : public QObject {
    Q_OBJECT

    std::unique_ptr<CardFixture> m_fixture;

    // The window of that name, shown over the main window, its control of that name holding the focus.
    QWidget* shownWithFocus(const QString& window, const char* control) {
        QWidget* shown = Forms::find(window);
        if (!shown) {
            shown = Forms::load(window);
            Forms::show(shown, Forms::Modality::Modeless, m_fixture->main());
        }
        auto* focus = shown ? shown->findChild<QWidget*>(QLatin1String(control)) : nullptr;
        if (!focus)
            return nullptr;
        CardFixture::focusTo(focus);
        return QTest::qWaitFor(
                   [focus] { return focus->hasFocus() || focus->isAncestorOf(QApplication::focusWidget()); })
                   ? shown
                   : nullptr;
    }

private slots:
    void init() {
        m_fixture = std::make_unique<CardFixture>();
        addDutchAddresses(m_fixture->db(), 60, 100000011);
        QVERIFY(CardRows::addSome(m_fixture->db(), kOnASecondPage, 3001));
        m_fixture->open();
    }
    void cleanup() { m_fixture.reset(); }

    void aWindowGoneWhileItHoldsTheFocus_data() {
        QTest::addColumn<QString>("tab"); // the card's tab whose list opens the window; empty for none
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::newRow("contact-log entry, Opslaan") << "Contacten"
                                                    << "frmContact"
                                                    << "cmdSave";
        QTest::newRow("action, its description") << "Acties"
                                                 << "frmActie"
                                                 << "Omschrijving";
        QTest::newRow("contact person, first name") << "Contactpersonen"
                                                    << "frmContactpersoon"
                                                    << "Voornaam";
        QTest::newRow("address card, its name") << ""
                                                << "frmAdres"
                                                << "Adresnaam";
        QTest::newRow("selection, address fields") << ""
                                                   << "frmSelectie"
                                                   << "lvAdres";
    }
    void aWindowGoneWhileItHoldsTheFocus() {
        QFETCH(QString, tab);
        QFETCH(QString, window);
        QFETCH(QString, control);
        frmAdres* card = m_fixture->openPastFirstPage(kOnASecondPage);
        QVERIFY(card);
        if (!tab.isEmpty()) {
            part<TabStrip>(card, "tabAdres")->selectKey(tab);
            CardFixture::click(CardRows::listOf(card, tab).openButton);
            QVERIFY(CardFixture::loaded(qobject_cast<ChildCard*>(Forms::find(window))));
        }
        QWidget* shown = shownWithFocus(window, control.toLatin1().constData());
        QVERIFY(shown);
        QPointer<QWidget> gone(shown);
        delete shown;
        QVERIFY(!gone);
        QCoreApplication::processEvents();
        QVERIFY(m_fixture->main()->isVisible());
    }
};

QUORVEL_TEST_MAIN(TestWindowTeardown)

#include "tst_windowteardown.moc"
