#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "controls/frmDatePicker.h"
#include "framework/Forms.h"
#include "framework/FrameworkForms.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/DutchAddresses.h"
#include "office/OfficeForms.h"
#include "printing/PrintingForms.h"
#include "records/frmActie.h"
#include "records/frmActielijst.h"
#include "records/frmAdres.h"
#include "records/support/CardFixture.h"
#include "records/support/CardRows.h"
#include "shared/OtherScreen.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include "shared/CardParts.h"
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#endif

using CardParts::part;

// The windows on the screens an office has, from 1024x768 up: each opens wholly on its screen, over the main window
// at its first placement, also a window wider than the main window and the date picker at its first opening.
class TestScreenPlacement : public QObject {
    Q_OBJECT

    static QString onScreen(const QWidget* window) {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect frame = window->frameGeometry();
        if (available.contains(frame))
            return QString();
        return QString("%1 at %2,%3 %4x%5 is not wholly on the screen's %6,%7 %8x%9")
            .arg(window->objectName())
            .arg(frame.x())
            .arg(frame.y())
            .arg(frame.width())
            .arg(frame.height())
            .arg(available.x())
            .arg(available.y())
            .arg(available.width())
            .arg(available.height());
    }

private slots:
    void windowsOpenWhollyOnTheScreen_data() {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1366x768") << QSize(1366, 768);
    }
    void windowsOpenWhollyOnTheScreen() {
        QFETCH(QSize, screen);
        QUORVEL_CASE_ON_SCREEN(screen);
        const QString size = OtherScreen::sizeText(screen);
        CardFixture fixture;
        registerFrameworkForms();
        registerOfficeForms();
        registerPrintingForms();
        addDutchAddresses(fixture.db(), 40, 100000101);
        const char* const subjects[] = {"Offerte kerstpakketten bespreken", "Terugbellen over de levering",
                                        "Jaargesprek contract schoonmaak", "Monteur langs voor de cv-ketel"};
        for (int i = 0; i < 8; ++i)
            QVERIFY(CardRows::addAction(fixture.db(), 7001 + i, 100000101 + i * 3,
                                        QString("%1 %2:00").arg(QDate::currentDate().toString("yyyy-MM-dd")).arg(9 + i),
                                        QString("%1 %2:30").arg(QDate::currentDate().toString("yyyy-MM-dd")).arg(9 + i),
                                        subjects[i % 4]));
        mdiMain* main = fixture.open();
        QTRY_VERIFY2(onScreen(main).isEmpty(), qPrintable(onScreen(main)));

        // The action list is wider than the main window at its first placement.
        main->cmdToolbar_Click(4);
        auto* list = qobject_cast<frmActielijst*>(Forms::find("frmActielijst"));
        QVERIFY(list);
        QTRY_VERIFY(list->isVisible());
        QVERIFY(list->frameGeometry().width() > main->frameGeometry().width());
        QTRY_VERIFY2(onScreen(list).isEmpty(), qPrintable(onScreen(list)));
        QVERIFY(OtherScreen::saveScreenPicture({main, list}, screenshotPath("frmActielijst_" + size + ".png")));
        QVERIFY(Forms::unload(list));

        // The date picker of an action card, opened for the first time in this run.
        frmAdres* card = fixture.openOn(kBakkerij, "Acties");
        QVERIFY(card);
        CardFixture::click(part<ZirbButton>(card, "cmdNewActie"));
        auto* action = qobject_cast<frmActie*>(Forms::find("frmActie"));
        QVERIFY(CardFixture::loaded(action));
        QTRY_VERIFY2(onScreen(card).isEmpty(), qPrintable(onScreen(card)));
        QTRY_VERIFY2(onScreen(action).isEmpty(), qPrintable(onScreen(action)));
        QVERIFY(!frmDatePicker::isLoaded() || !frmDatePicker::instance()->isVisible());
        // Half-way down the screen: room under the box, not above it, for the picker as large as it shows.
        action->move(action->x(), 340);
        QTest::mouseClick(part<ZirbText>(action, "Datum")->cmdDatePicker(), Qt::LeftButton);
        frmDatePicker* picker = frmDatePicker::instance();
        QTRY_VERIFY(picker->isVisible());
        QVERIFY2(onScreen(picker).isEmpty(), qPrintable(onScreen(picker)));
        QVERIFY(OtherScreen::saveScreenPicture({main, card, action, picker},
                                               screenshotPath("frmDatePicker_" + size + ".png")));
        picker->close();

        // An action card at the screen's bottom: the picker opens above its box, on the screen.
        action->move(action->x(),
                     QGuiApplication::primaryScreen()->availableGeometry().bottom() - action->frameGeometry().height());
        QTest::mouseClick(part<ZirbText>(action, "Einddatum")->cmdDatePicker(), Qt::LeftButton);
        QTRY_VERIFY(picker->isVisible());
        QVERIFY2(onScreen(picker).isEmpty(), qPrintable(onScreen(picker)));
        picker->close();
        QVERIFY(Forms::unload(action));
        QVERIFY(Forms::unload(card));

        // The windows shown over the main window, each as large as it is designed.
        for (const char* name :
             {"frmMail", "frmSelectie", "frmZoekRecord", "frmImportXLS", "frmExcel", "frmPrintEtiket",
              "frmEtiketFormaat", "frmEtiketindeling", "frmAbout", "frmCopySelectie"}) {
            QWidget* window = Forms::load(name);
            QVERIFY2(window, name);
            Forms::show(window, Forms::Modality::Modeless, main);
            QTRY_VERIFY(window->isVisible());
            QTRY_VERIFY2(onScreen(window).isEmpty(), qPrintable(onScreen(window)));
            QVERIFY(Forms::unload(window));
        }
    }
};

QUORVEL_TEST_MAIN(TestScreenPlacement)
#include "tst_screenplacement.moc"
