/*
 * Tests the information window and the start-up window, each with a fresh MainWindowFixture from
 * init. informationText is data-driven over locale and translation: the Dutch and English locales
 * expect identical text, and only the row with a translation table expects English words. The link
 * tests check what the desktop seam recorded, or the box that appears when no program can open it.
 * cleanup restores the decimal separator and translation globals, because the fixture's
 * constructor sets neither.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "core/Globals.h"
#include "core/mdlText.h"
#include "framework/Forms.h"
#include "mainwindow/frmAbout.h"
#include "mainwindow/frmIntro.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "office/support/SpreadsheetHandler.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/MessageBox.h"
#include "records/support/BoxAnswer.h"
#include "shared/CardParts.h"
#include "shared/ScopedLocale.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include <QLabel>
#include <QPointer>
#include <QTest>
#endif

// The information window and the start-up window.
class TestAboutIntro : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_fixture;
    // Empty unless a Dutch row installs a locale; cleanup resets it so the next test runs with the
    // default locale.
    std::optional<ScopedLocale> m_locale;

    // No null check: the load is expected to give an frmAbout.
    frmAbout* openAbout() {
        auto* about = qobject_cast<frmAbout*>(Forms::load("frmAbout"));
        about->show();
        return about;
    }

private slots:
    void init() { m_fixture = std::make_unique<MainWindowFixture>(); }
    void cleanup() {
        m_fixture.reset();
        // The Dutch locale and decimal separator are undone together, and the translation table is
        // cleared.
        m_locale.reset();
        g_sDecimalSeparator = ".";
        ClearVertaling();
        g_bVertalen = false;
    }

    void informationText_data() {
        QTest::addColumn<bool>("dutch");
        QTest::addColumn<bool>("translated");
        QTest::addColumn<QStringList>("lines");
        const QString closing = "Gemaakt door het Quorvel2-project";
        QTest::newRow("Dutch locale")
            << true << false
            << QStringList{"Quorvel 3.0 Pro", "", "Versie: 3.15", "", "Uitgavedatum: 17-03-2008 (1)", "", "", closing};
        QTest::newRow("English locale")
            << false << false
            << QStringList{"Quorvel 3.0 Pro", "", "Versie: 3.15", "", "Uitgavedatum: 17-03-2008 (1)", "", "", closing};
        QTest::newRow("translated")
            << true << true
            << QStringList{"Quorvel 3.0 Pro", "", "Version: 3.15", "", "Release date: 17-03-2008 (1)", "", "", closing};
    }
    void informationText() {
        QFETCH(bool, dutch);
        QFETCH(bool, translated);
        QFETCH(QStringList, lines);
        if (dutch) {
            m_locale.emplace(ScopedLocale::dutch());
            g_sDecimalSeparator = ",";
        }
        if (translated) {
            // Each pair maps a Dutch text to the one shown instead, which covers the button
            // caption "Sluiten" as well.
            g_aVertaling = {{"Versie:", "Version:"}, {"Uitgavedatum:", "Release date:"}, {"Sluiten", "Close"}};
            g_bVertalen = true;
        }
        frmAbout* about = openAbout();
        // The label separates its lines with "\r\n", so splitting on it gives the eight lines
        // compared against the expected list.
        QCOMPARE(CardParts::part<QLabel>(about, "lblTekst")->text().split("\r\n"), lines);
        QCOMPARE(CardParts::part<ZirbButton>(about, "cmdClose")->caption(),
                 translated ? QString("Close") : QString("Sluiten"));
        QCOMPARE(MessageBoxSeam::shown().size(), 0);
    }

    void theLinkOpensTheWebSite() {
        frmAbout* about = openAbout();
        // The seam records the address instead of opening anything.
        QTest::mouseClick(CardParts::part(about, "lblWWWBrenvik"), Qt::LeftButton);
        QCOMPARE(DesktopOpenerSeam::opened(), QStringList{"https://www.quorvel.nl"});
        QCOMPARE(MessageBoxSeam::shown().size(), 0);
    }

    // Without a browser the link says so, in a box answered in its own loop.
    void theLinkWithoutABrowser() {
        const DesktopWithoutPrograms desktop;
        frmAbout* about = openAbout();
        // Created before the click, because the box blocks in its own event loop until BoxAnswer
        // presses OK.
        BoxAnswer answer({"OK"});
        QTest::mouseClick(CardParts::part(about, "lblWWWBrenvik"), Qt::LeftButton);
        QTRY_VERIFY(answer.done());
        QCOMPARE(answer.answered(),
                 QStringList{"Er is geen programma gevonden om dit te openen: https://www.quorvel.nl"});
    }

    void closeUnloads() {
        // QPointer goes null when the window is destroyed, so QTRY_VERIFY waits for the deferred
        // deletion.
        QPointer<frmAbout> about = openAbout();
        QTest::mouseClick(CardParts::part(about, "cmdClose"), Qt::LeftButton);
        QTRY_VERIFY(!about);
        QVERIFY(!Forms::find("frmAbout"));
    }

    void screenshots() {
        frmAbout* about = openAbout();
        // On the light theme the link is dark, and reads on the window's pale background.
        const QLabel* link = CardParts::part<QLabel>(about, "lblWWWBrenvik");
        // Lightness runs from 0 to 255, so below 100 means a dark colour.
        QVERIFY(link->palette().color(link->foregroundRole()).lightness() < 100);
        QVERIFY(saveScreenshot(about, "frmAbout.png"));

        auto* intro = qobject_cast<frmIntro*>(Forms::load("frmIntro"));
        intro->show();
        QVERIFY(CardParts::part(intro, "imgBackPro")->isVisible());
        // The second LBL label, at index 1, shows the loading text in the red checked here.
        QCOMPARE(CardParts::part(intro, "LBL", 1)->palette().color(QPalette::WindowText), QColor(230, 33, 42));
        QCOMPARE(CardParts::part<QLabel>(intro, "LBL", 1)->text(), QString("Laden..."));
        QVERIFY(intro->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(saveScreenshot(intro, "frmIntro.png"));
    }
};

QUORVEL_TEST_MAIN(TestAboutIntro)
#include "tst_aboutintro.moc"
