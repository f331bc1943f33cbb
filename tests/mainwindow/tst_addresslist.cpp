#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/Forms.h"
#include "core/Globals.h"
#include "core/clsConfig.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/AddressCardDouble.h"
#include "mainwindow/support/DutchAddresses.h"
#include "mainwindow/support/ListDriver.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "platform/db/Connection.h"
#include "platform/os/Clock.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/VbTimer.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest>

using namespace ListDriver;

class TestAddressList : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_fixture;

    mdiMain* open() {
        mdiMain* main = m_fixture->open();
        if (!QTest::qWaitFor([main] { return !main->tTimerMouse->isActive(); }))
            QTest::qFail("the layout after showing did not run", __FILE__, __LINE__);
        return main;
    }

private slots:
    void init() {
        m_fixture = std::make_unique<MainWindowFixture>();
        AddressCardDouble::install();
    }
    void cleanup() { m_fixture.reset(); }

    void screenshotWith300AddressesOneRuleAndMarks() {
        Clock::set(QDateTime(QDate(2027, 1, 5), QTime(9, 5)));
        Connection& db = m_fixture->db();
        addDutchAddresses(db, 300);
        db.execute("UPDATE tblAdres SET Markering_" + g_sComputerNaam + "='X' WHERE AdresID % 4 = 1");
        storeLayout(db, "[Adresnaam],[Postadres],[Postcode],[Plaats],[Telefoon1],[Email]");
        g_bFirstActivate = true;
        mdiMain* main = open();
        main->activateWindow();
        QTRY_VERIFY(Forms::find("frmToolbar")->isEnabled()); // the first activation enables the menu
        main->resize(1366, 768);
        QTRY_VERIFY(!main->tTimerMouse->isActive());
        clickCell(main, 3, columnOf(main, "Plaats"));
        QTest::keyClicks(main->txtFilter->txtInput(), "e");
        QTest::keyClick(main->txtFilter->txtInput(), Qt::Key_Return);
        clickCell(main, 5, columnOf(main, "Adresnaam"));
        const QString folder = qEnvironmentVariable("QUORVEL_SHOTS_DIR", QDir::tempPath());
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(main->grab().save(folder + "/mdiMain_adreslijst.png"));
    }
};

QTEST_MAIN(TestAddressList)
#include "tst_addresslist.moc"
