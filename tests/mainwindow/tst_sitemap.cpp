/*
 * Tests the program map frmSitemap: which areas and functions its tree shows for the user's
 * rights, business use and the live-update setting, the pictures and help sentences of its items,
 * and its sorting under translation. It also covers closing, which hides the map, keeping its
 * placement when the program quits, a close request that arrives while the map opens, and the
 * map's layout beside the main window. Each test gets a fresh MainWindowFixture with business use
 * on, and cleanup resets translation. Small helpers find items by their key or tag role and read
 * captions, child counts and picture numbers.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/Globals.h"
#include "core/SettingKeys.h"
#include "core/clsConfig.h"
#include "core/clsUser.h"
#include "core/mdlText.h"
#include "framework/Forms.h"
#include "framework/RightsWatch.h"
#include "framework/ShowOutcome.h"
#include "mainwindow/frmSitemap.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/ListDriver.h"
#include "mainwindow/support/MainControls.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "platform/db/Connection.h"
#include "platform/ui/CloseReason.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbTimer.h"
#include "platform/ui/WindowPlacement.h"
#include "shared/CardParts.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#endif

using WindowPlacement::frameTwips;

namespace {
// The captions of an area's functions, in tree order.
QStringList functionsOf(const QTreeWidgetItem* area) {
    QStringList texts;
    for (int i = 0; i < area->childCount(); ++i)
        texts << area->child(i)->text(0);
    return texts;
}

// The map's tree and the help sentence under it.
QTreeWidget* treeOf(const QWidget* map) {
    return CardParts::part<QTreeWidget>(map, "SitemapTreeView");
}
QLabel* sentenceOf(const QWidget* map) {
    return CardParts::part<QLabel>(map, "lblInfo");
}

// The areas as shown, each with the number of its functions.
QStringList areas(const QTreeWidget* tree) {
    // Each line is "caption: function count", for example "Help: 2".
    QStringList lines;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        lines << QString("%1: %2").arg(tree->topLevelItem(i)->text(0)).arg(tree->topLevelItem(i)->childCount());
    return lines;
}

// Finds an area by its untranslated key role rather than its caption, so lookups still work under
// translation; returns null when absent.
QTreeWidgetItem* area(const QTreeWidget* tree, const QString& key) {
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->data(0, frmSitemap::KeyRole).toString() == key)
            return tree->topLevelItem(i);
    return nullptr;
}

// Searches every area's functions for the tag role; returns null when no function carries it.
QTreeWidgetItem* function(const QTreeWidget* tree, const QString& tag) {
    for (int a = 0; a < tree->topLevelItemCount(); ++a)
        for (int f = 0; f < tree->topLevelItem(a)->childCount(); ++f)
            if (tree->topLevelItem(a)->child(f)->data(0, frmSitemap::TagRole).toString() == tag)
                return tree->topLevelItem(a)->child(f);
    return nullptr;
}

// The number of the map's picture an item shows; 0 when none.
int pictureOf(const frmSitemap* map, const QTreeWidgetItem* item) {
    // Compares the icon's cache key with each of the 31 image-list pictures; a collapsed area
    // shows 1, an expanded one 2.
    for (int n = 1; n <= 31; ++n)
        if (CardParts::part<ImageList>(map, "imgList")->ListImage(n).cacheKey() == item->icon(0).cacheKey())
            return n;
    return 0;
}

void click(QTreeWidget* tree, QTreeWidgetItem* item) {
    // Scrolls first, since visualItemRect is empty for an item outside the viewport.
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

// The full tree for an administrator with business use: areas sorted by caption, each with its
// function count. Index 6 is the settings area, which the rows below change.
const QStringList kSorted = {"Adres: 11", "Agenda: 2",     "Bestand: 1",      "Etiketten/Enveloppen: 3",
                             "Help: 2",   "Importeren: 2", "Instellingen: 7", "Selecties: 1"};
} // namespace

// The program map: its tree by the user's rights and settings, its help sentences, hiding on close and its
// placement kept at quit.
class TestSitemap : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_fixture;

    // Loads the map through Forms, and each load builds the tree from the current rights and
    // settings.
    frmSitemap* loadMap() { return qobject_cast<frmSitemap*>(Forms::load("frmSitemap")); }

private slots:
    void init() {
        m_fixture = std::make_unique<MainWindowFixture>();
        // Business use is on by default; the private-use row turns it off.
        g_clsConfig->ZakelijkGebruik = true;
    }
    void cleanup() {
        m_fixture.reset();
        ClearVertaling();
        g_bVertalen = false;
    }

    void treeFollowsRightsAndSettings_data() {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<bool>("business");
        QTest::addColumn<QString>("disableLiveUpdate");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("settingsArea");

        const QStringList adminSettings = {"Adresboek...",    "Adressenlijst...", "Algemeen...", "Documenten...",
                                           "Extra velden...", "Gebruikers...",    "Vertaling..."};
        QTest::newRow("administrator, business use") << true << true << "False" << kSorted << adminSettings;
        // Private use removes only the users function, leaving 6 settings.
        QStringList privateUse = kSorted;
        privateUse[6] = "Instellingen: 6";
        QStringList privateSettings = adminSettings;
        privateSettings.removeAll("Gebruikers...");
        QTest::newRow("administrator, private use") << true << false << "False" << privateUse << privateSettings;
        QStringList user = kSorted;
        // A non-administrator sees 2 settings functions.
        user[6] = "Instellingen: 2";
        QTest::newRow("user") << false << true << "False" << user << QStringList{"Adresboek...", "Documenten..."};
        // Without its one function the area "Bestand" is not shown at all.
        QStringList noUpdate = kSorted;
        noUpdate.removeAll("Bestand: 1");
        QTest::newRow("live update off") << true << true << "True" << noUpdate << adminSettings;
        // An empty setting leaves the live-update function shown, just as "False" does; "True" or
        // "1" hide it.
        QTest::newRow("live update setting empty") << true << true << "" << kSorted << adminSettings;
        QTest::newRow("live update off as a number") << true << true << "1" << noUpdate << adminSettings;
    }
    void treeFollowsRightsAndSettings() {
        QFETCH(bool, admin);
        QFETCH(bool, business);
        QFETCH(QString, disableLiveUpdate);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, settingsArea);
        g_clsUser->bAdmin = admin;
        g_clsConfig->ZakelijkGebruik = business;
        // Written before the map loads, because the tree is built at load.
        ShowOutcome(WriteSetting(SettingKeys::DisableLiveUpdate(), disableLiveUpdate));
        frmSitemap* map = loadMap();
        QCOMPARE(areas(treeOf(map)), expected);
        QCOMPARE(functionsOf(area(treeOf(map), "Instellingen")), settingsArea);
        // No error box was raised while the tree was built.
        QCOMPARE(ListDriver::boxes(), QStringList());
        for (int i = 0; i < treeOf(map)->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = treeOf(map)->topLevelItem(i);
            QVERIFY(item->isExpanded());
            QCOMPARE(pictureOf(map, item), 2);
        }
        // A user's documents function has a picture of its own.
        QCOMPARE(pictureOf(map, function(treeOf(map), "Instellingen_Documenten")), admin ? 8 : 29);
    }

    // An administrator made or unmade on another workstation while the map shows gets or loses the administrator's
    // functions within a few seconds.
    void administratorsFunctionsFollowARightChangedElsewhere() {
        // A second connection to the same database stands for another workstation changing the
        // rights.
        Connection other; // an administrator's workstation
        QVERIFY(other.open(m_fixture->db().path()));
        QVERIFY(other.execute("UPDATE tblGebruiker SET Admin=0 WHERE Gebruikersnaam='Admin'"));
        // Reading the rights again now gives ordinary read rights, so the map opens with only 2
        // settings.
        QCOMPARE(int(g_clsUser->ReadRightsAgain()), int(clsUser::Rights::Read));
        frmSitemap* map = loadMap();
        const auto settingsShown = [map] { return area(treeOf(map), "Instellingen")->childCount(); };
        QCOMPARE(settingsShown(), 2);
        // Allows five read-again intervals of the rights watch for the tree to follow the change.
        constexpr int kFewSeconds = 5 * RightsWatch::kReadAgainMs;
        QVERIFY(other.execute("UPDATE tblGebruiker SET Admin=-1 WHERE Gebruikersnaam='Admin'"));
        QVERIFY(QTest::qWaitFor([&] { return settingsShown() == 7; }, kFewSeconds));
        QVERIFY(other.execute("UPDATE tblGebruiker SET Admin=0 WHERE Gebruikersnaam='Admin'"));
        QVERIFY(QTest::qWaitFor([&] { return settingsShown() == 2; }, kFewSeconds));
    }

    // A setting value that is not a boolean raises error 13 inside LoadTree, which is reported in
    // a box. The tree keeps what was built before the error.
    void aSettingThatIsNoBooleanStopsTheBuild() {
        ShowOutcome(WriteSetting(SettingKeys::DisableLiveUpdate(), "misschien"));
        frmSitemap* map = loadMap();
        QCOMPARE(ListDriver::boxes(), QStringList{QCoreApplication::applicationName() +
                                                  "|Error 13 (Type mismatch) in frmSitemap -> LoadTree"});
        // What was built stays, in the order it was made: the areas were never sorted.
        QCOMPARE(areas(treeOf(map)),
                 (QStringList{"Adres: 11", "Instellingen: 7", "Etiketten/Enveloppen: 3", "Selecties: 1",
                              "Importeren: 2", "Agenda: 2", "Help: 2", "Bestand: 0"}));
        // The settings dialog builds it again once the setting reads well.
        ShowOutcome(WriteSetting(SettingKeys::DisableLiveUpdate(), "False"));
        // Called through the meta-object system, which works only because LoadTree is invokable.
        QVERIFY(QMetaObject::invokeMethod(map, "LoadTree"));
        QCOMPARE(areas(treeOf(map)), kSorted);
    }

    // Under translation the areas and functions sort by their translated captions without regard
    // to case, so "address" comes before "Calendar". The map itself appends "..." to function
    // captions, and the help sentence is translated as well.
    void translatedTextsSortWithoutRegardToCase() {
        g_aVertaling = {{"Adres", "address"},
                        {"Agenda", "Calendar"},
                        {"Instellingen", "Settings"},
                        {"Etiketten/Enveloppen", "labels"},
                        {"Importeren", "Import"},
                        {"Selecties", "Selections"},
                        {"Bestand", "File"},
                        {"Zoeken", "Search"},
                        {"Toevoegen", "add"},
                        {"Adresinformatie", "Address information"},
                        {"Memo", "Notes"},
                        {"Contactpersonen", "Contact persons"},
                        {"Contacten", "contacts"},
                        {"Acties", "Actions"},
                        {"Documenten", "Documents"},
                        {"Extra velden", "extra fields"},
                        {"Wordkoppeling", "Letter"},
                        {"Zoek op de geselecteerde kolom in de adressenlijst naar een bepaald adres.",
                         "Search the selected column of the list."}};
        g_bVertalen = true;
        frmSitemap* map = loadMap();
        QTreeWidget* tree = treeOf(map);
        QStringList roots;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            roots << tree->topLevelItem(i)->text(0);
        QCOMPARE(roots,
                 (QStringList{"address", "Calendar", "File", "Help", "Import", "labels", "Selections", "Settings"}));
        QCOMPARE(
            functionsOf(area(tree, "Adres")),
            (QStringList{"Actions...", "add...", "Address information...", "Contact persons...", "contacts...",
                         "Documents...", "extra fields...", "Letter...", "Notes...", "Search...", "Selections..."}));
        // The table holds the captions without the dots.
        for (const tVertaling& entry : std::as_const(g_aVertaling))
            QVERIFY2(!entry.Standaard.endsWith("..."), qPrintable(entry.Standaard));
        // The map must be shown so the click can reach the tree's viewport.
        map->show();
        click(tree, function(tree, "Adres_Zoeken"));
        QCOMPARE(sentenceOf(map)->text(), QString("Search the selected column of the list."));
    }

    // A function shows its help sentence; an area, and a function with no sentence, clear the
    // text.
    void aClickShowsTheHelpSentence() {
        frmSitemap* map = loadMap();
        map->show();
        QTreeWidget* tree = treeOf(map);
        click(tree, function(tree, "Etiketten_Afdrukken"));
        QCOMPARE(sentenceOf(map)->text(), QString("Hier kunt u etiketten en enveloppen afdrukken."));
        click(tree, area(tree, "Help"));
        QCOMPARE(sentenceOf(map)->text(), QString());
        click(tree, function(tree, "Instellingen_Gebruikers"));
        QCOMPARE(sentenceOf(map)->text(), QString("Voor zakelijk gebruik kunnen hier gebruikers worden beheerd."));
        click(tree, function(tree, "Bestand_Online-update"));
        QCOMPARE(sentenceOf(map)->text(), QString());
    }

    void collapsingAnAreaShowsItClosed() {
        frmSitemap* map = loadMap();
        QTreeWidgetItem* help = area(treeOf(map), "Help");
        help->setExpanded(false);
        // Collapsing switches the area to picture 1 at once.
        QCOMPARE(pictureOf(map, help), 1);
        // Every build opens every area again.
        map->LoadTree();
        QVERIFY(area(treeOf(map), "Help")->isExpanded());
    }

    // Closing from the control menu is cancelled and hides the map instead. The same instance
    // comes back with its position, collapsed area and current item unchanged, and nothing is
    // stored, since only quitting stores the placement.
    void closingHidesTheMapAndKeepsItsTree() {
        mdiMain* main = m_fixture->open();
        main->ShowSiteMap();
        auto* map = qobject_cast<frmSitemap*>(Forms::find("frmSitemap"));
        QTreeWidget* tree = treeOf(map);
        area(tree, "Adres")->setExpanded(false);
        tree->setCurrentItem(function(tree, "Help_Info"));
        map->move(map->pos() + QPoint(40, 30));
        // The frame in twips after the move, compared after the map is shown again.
        const QRect place = frameTwips(map);

        QVERIFY(!closeWindow(map, UnloadMode::ControlMenu));
        QVERIFY(map->isHidden());
        QCOMPARE(Forms::find("frmSitemap"), map);
        main->ShowSiteMap();
        QVERIFY(map->isVisible());
        QCOMPARE(frameTwips(map), place);
        QVERIFY(!area(tree, "Adres")->isExpanded());
        QCOMPARE(tree->currentItem(), function(tree, "Help_Info"));
        // Hiding is no quit: the place is not kept.
        QVERIFY(!m_fixture->storedSettings().join('\n').contains("settings/sitemap"));
    }

    void thePlaceIsKeptAtQuit() {
        mdiMain* main = m_fixture->open();
        main->ShowSiteMap();
        QPointer<QWidget> map = Forms::find("frmSitemap");
        // Hidden beforehand: quitting still destroys the map and stores its place.
        map->hide(); // closed by the user earlier: it still closes and keeps its place
        WindowPlacement::setFrame(map, QRect(13200, 450, 2850, 7800));
        main->TimerQuit_Timer();
        QTRY_VERIFY(!map);
        // The stored value is left|top|width|height in twips, the same as the frame that was set.
        QVERIFY(m_fixture->storedSettings().contains("settings/sitemap=13200|450|2850|7800"));
    }

    // A replaced factory queues a close of mdiMain when the map is created. Because the first
    // activation lets events run after it shows the map, the close runs in the middle of the
    // activation; the program must end cleanly without opening the address window or showing an
    // error box.
    void aCloseRequestWhileTheMapOpensEndsTheProgram() {
        // The session asks the program to close while the first activation lets events run after showing the map.
        Forms::registerForm("frmSitemap", [] {
            QTimer::singleShot(0, [] {
                if (QWidget* main = Forms::find("mdiMain"))
                    closeWindow(main, UnloadMode::AppWindows);
            });
            return new frmSitemap;
        });
        // Makes the activation below take the first-activation path that shows the map.
        g_bFirstActivate = true;
        QPointer<mdiMain> main = m_fixture->open();
        main->activateWindow();
        // The QPointer becomes null once mdiMain is destroyed.
        QTRY_VERIFY(!main);
        QVERIFY(g_bAfsluiten);
        QVERIFY(!MainWindowFixture::shownWindows().join('\n').contains("frmAdres"));
        QCOMPARE(ListDriver::boxes(), QStringList());
    }

    // The map opens directly right of the main window, widened beyond its 2700 twips when its
    // captions need it. The tree takes nine tenths of the height and the sentence sits below it.
    // Both windows are then painted into one picture.
    void mapBesideTheMainWindow() {
        g_clsUser->Gebruikersnaam = "Admin";
        mdiMain* main = m_fixture->open();
        WindowPlacement::setFrame(main, QRect(0, 0, 12000, 8850));
        Forms::find("frmToolbar")->setEnabled(true); // as after the first activation
        m_fixture->showAddresses(main);
        main->ShowSiteMap();
        auto* map = qobject_cast<frmSitemap*>(Forms::find("frmSitemap"));
        // Waits for the mouse timer to stop so the picture is taken in a settled state.
        QTRY_VERIFY(!MainControls::tTimerMouse(main)->isActive());
        QTreeWidget* tree = treeOf(map);
        click(tree, function(tree, "Adres_ContactpersonenTab"));
        // The tree takes nine tenths of the window, the sentence the rest, 60 twips in from the left.
        QCOMPARE(tree->geometry(), QRect(0, 0, map->width(), map->height() * 9 / 10));
        QCOMPARE(sentenceOf(map)->y(), tree->height());
        QCOMPARE(sentenceOf(map)->x(), twipsToPixelsX(60));
        // Wider than its 2700 twips where its captions need it, so that none of them is cut; the main window gave
        // up as much at the screen's edge.
        QVERIFY(frameTwips(map).width() > 2700);
        QVERIFY(tree->header()->sectionSize(0) <= tree->viewport()->width());
        // The map's frame starts at the pixel right after the main window's frame.
        QCOMPARE(main->frameGeometry().right() + 1, map->frameGeometry().left());

        const QRect both = main->frameGeometry().united(map->frameGeometry());
        // The dark grey fill shows where neither window covers the combined rectangle.
        QImage shot(both.size(), QImage::Format_RGB32);
        shot.fill(Qt::darkGray);
        QPainter painter(&shot);
        painter.drawPixmap(main->geometry().topLeft() - both.topLeft(), main->grab());
        painter.drawPixmap(map->geometry().topLeft() - both.topLeft(), map->grab());
        painter.end();
        QVERIFY(shot.save(screenshotPath("frmSitemap.png")));
    }
};

QUORVEL_TEST_MAIN(TestSitemap)
#include "tst_sitemap.moc"
