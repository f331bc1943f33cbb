#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "framework/Forms.h"
#include "mainwindow/PaneSplitter.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/DutchAddresses.h"
#include "mainwindow/support/MainControls.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbTimer.h"
#include "shared/OtherScreen.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>
#endif

// The main window beside the program map on the screens an office has, and at every width it can take: every button
// of its button bar and of its list pane shows whole with its caption, and so do the search and the filter rules.
class TestMainWindowWidth : public QObject {
    Q_OBJECT

    // What of the main window is not wholly in view: a control outside its pane or the window, a button narrower
    // than its caption needs, a label narrower than its text. One line each; empty when all is whole.
    static QStringList cut(mdiMain* main) {
        QStringList found;
        const auto name = [](const QWidget* control) {
            QString text = control->objectName();
            if (const auto* button = qobject_cast<const ZirbButton*>(control); button && button->index() >= 0)
                text += QString("(%1)").arg(button->index());
            return text;
        };
        // The list pane's room ends where its splitter begins.
        const QRect paneRoom(0, 0, MainControls::fraHorSplit(main)->x(), MainControls::picMenu(main)->height());
        QList<QWidget*> controls{MainControls::lblZoekenWat(main),    MainControls::lblZoekenNaar(main),
                                 MainControls::txtFilter(main),       MainControls::cmdAddFilterRegel(main),
                                 MainControls::chkMultiFilter(main),  MainControls::lblMeedereFilterRegels(main),
                                 MainControls::lblFilterregels(main), MainControls::cmdDel_Filterregel(main),
                                 MainControls::lvFilter(main),        MainControls::txtNaam(main),
                                 MainControls::txtEmail(main),        MainControls::cmdOpenActie(main),
                                 MainControls::cmdNew(main),          MainControls::cmdDelete(main),
                                 MainControls::cmdRefresh(main),      MainControls::cmdExcel(main),
                                 MainControls::cmdDelSort(main),      MainControls::cmdPrintLabel(main)};
        for (ZirbButton* button : MainControls::cmdToolbar(main))
            controls << button;
        for (QWidget* control : controls) {
            const QWidget* pane = control->parentWidget();
            const QRect room = pane == MainControls::picMenu(main) ? paneRoom : pane->rect();
            const QRect inWindow(pane->mapTo(main, QPoint(0, 0)), pane->size());
            if (!room.contains(control->geometry()) || !main->rect().contains(inWindow))
                found << QString("%1 at %2,%3 %4x%5 lies outside its pane or the window")
                             .arg(name(control))
                             .arg(control->x())
                             .arg(control->y())
                             .arg(control->width())
                             .arg(control->height());
            // A button's caption, or its picture where it shows none, as it lays them out.
            if (const auto* button = qobject_cast<const ZirbButton*>(control)) {
                const QRect drawn =
                    button->btnType() == ZirbControls::ImageOnly ? button->iconRect() : button->captionRect();
                if (!button->rect().contains(drawn))
                    found << QString("%1 is %2 wide, what it shows lies at %3 to %4")
                                 .arg(name(control))
                                 .arg(button->width())
                                 .arg(drawn.left())
                                 .arg(drawn.right());
            }
            if (const auto* label = qobject_cast<const QLabel*>(control);
                label && label->fontMetrics().horizontalAdvance(label->text()) > label->width())
                found << QString("%1 is %2 wide, \"%3\" needs %4")
                             .arg(name(control))
                             .arg(label->width())
                             .arg(label->text())
                             .arg(label->fontMetrics().horizontalAdvance(label->text()));
        }
        return found;
    }

    static bool laidOut(mdiMain* main) {
        return QTest::qWaitFor([main] { return !MainControls::tTimerMouse(main)->isActive(); });
    }

private slots:
    void everyButtonIsWhole_data() {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1366x768") << QSize(1366, 768);
    }
    void everyButtonIsWhole() {
        QFETCH(QSize, screen);
        QUORVEL_CASE_ON_SCREEN(screen);
        MainWindowFixture fixture;
        addDutchAddresses(fixture.db(), 300);
        mdiMain* main = fixture.openLaidOut();
        // As wide as the screen, the main window gives up what it can, not more than its buttons allow.
        main->setLeft(0);
        main->setWidth(pixelsToTwipsX(screen.width()));
        QVERIFY(laidOut(main));
        // At its first start the program map opens beside the main window, which gives up its room; the map is
        // never over it and stays on the screen.
        main->ShowSiteMap();
        QWidget* map = Forms::find("frmSitemap");
        QVERIFY(map && map->isVisible());
        QVERIFY(laidOut(main));
        QVERIFY(QGuiApplication::primaryScreen()->geometry().contains(map->frameGeometry()));
        QVERIFY2(main->frameGeometry().right() <= map->frameGeometry().left(),
                 qPrintable(QString("main %1+%2, min %3, map at %4")
                                .arg(main->frameGeometry().x())
                                .arg(main->frameGeometry().width())
                                .arg(main->minimumWidth())
                                .arg(map->frameGeometry().x())));
        QVERIFY2(cut(main).isEmpty(), qPrintable(cut(main).join('\n')));
        QVERIFY(OtherScreen::saveScreenPicture({main, map},
                                               screenshotPath("mdiMain_" + OtherScreen::sizeText(screen) + ".png")));

        // Narrower step by step as a user drags its border, down to the narrowest it takes, and wide again: each
        // width is laid out again once the drag ends.
        const int height = main->height();
        const int narrowest = main->minimumWidth();
        QVERIFY(narrowest > 0 && narrowest < main->width());
        for (int width = main->width() - 25; width > narrowest - 60; width -= 45) {
            main->resize(width, height);
            QVERIFY(laidOut(main));
            QVERIFY(main->width() >= narrowest);
            QVERIFY2(cut(main).isEmpty(), qPrintable(QString("at %1 px:\n").arg(main->width()) + cut(main).join('\n')));
        }
        QCOMPARE(main->width(), narrowest);
        QVERIFY(saveScreenshot(main, "mdiMain_narrowest_" + OtherScreen::sizeText(screen) + ".png"));

        // Captions as long as another language makes them: the bar takes a second row, and the list stays above it.
        const QStringList longer{"Exporter les sélections", "Paramètres",      "Imprimer les étiquettes",
                                 "Publipostage Word",       "Liste d'actions", "Rappels"};
        for (int index = 0; index < longer.size(); ++index)
            MainControls::cmdToolbar(main)[index]->setCaption(longer[index]);
        main->ResizeControls();
        QVERIFY2(cut(main).isEmpty(), qPrintable(cut(main).join('\n')));
        QVERIFY(MainControls::cmdToolbar(main).last()->y() > MainControls::cmdToolbar(main).first()->y());
        QVERIFY(MainControls::AdresZirbFlexPager(main)->geometry().bottom() < MainControls::picMenu(main)->height());
        QVERIFY(saveScreenshot(main, "mdiMain_narrowest_long_captions.png"));
        main->resize(screen.width() - 20, height);
        QVERIFY(laidOut(main));
        QVERIFY2(cut(main).isEmpty(), qPrintable(cut(main).join('\n')));
        QCOMPARE(MainControls::picToolbar(main)->height(),
                 MainControls::cmdToolbar(main)[0]->y() * 2 + MainControls::cmdToolbar(main)[0]->height());
    }
};

QUORVEL_TEST_MAIN(TestMainWindowWidth)
#include "tst_mainwindowwidth.moc"
