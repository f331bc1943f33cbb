/*
 * Tests ZirbPrintPreview, a pane that shows one sheet of labels drawn by LabelSheetEngine. The
 * pane puts the sheet's picture in a scrolled container and pages through the sheets with buttons
 * and a page box. open() builds a host window, places the preview in twips, selects the 3 x 8
 * format and the settings through changeSettings, and shows the window. Only then does it call
 * PrintPreview, which draws. The tests reach the preview's inner controls by object name through
 * CardParts::part and watch the engine's drawn signal to count redraws.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/mdlText.h"
#include "platform/print/PrintDevice.h"
#include "platform/print/PrinterCatalog.h"
#include "platform/ui/Twips.h"
#include "printing/ZirbPrintPreview.h"
#include "printing/support/DutchAddresses.h"
#include "printing/support/LabelSheetFixture.h"
#include "shared/CardParts.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#endif

using CardParts::part;

class TestZirbPrintPreview : public QObject {
    Q_OBJECT

    std::unique_ptr<LabelSheetFixture> m_fixture;
    std::unique_ptr<QWidget> m_window;
    // A child of m_window, which deletes it.
    ZirbPrintPreview* m_preview = nullptr;

    LabelSheetEngine& engine() { return m_preview->engine(); }
    // Each accessor looks its control up by object name on every call.
    ZirbText* page() const { return part<ZirbText>(m_preview, "CurrentPage"); }
    QLabel* picture() const { return part<QLabel>(m_preview, "picPreview"); }
    QScrollBar* bar(const char* name) const { return part<QScrollBar>(m_preview, name); }

    // The dialog's preview, 4875 x 4995 twips, over 30 marked addresses on the template's 3 x 8 sheet from
    // position 5: two sheets.
    void open(const QSize& twipsSize = QSize(4875, 4995)) {
        m_window = std::make_unique<QWidget>();
        // The host is 600 twips larger each way, which leaves a 300-twip margin around the preview
        // placed at (300, 300).
        m_window->resize(twipsRectToPixels(0, 0, twipsSize.width() + 600, twipsSize.height() + 600).size());
        m_preview = new ZirbPrintPreview(m_window.get());
        m_preview->setGeometry(twipsRectToPixels(300, 300, twipsSize.width(), twipsSize.height()));
        QVERIFY(m_fixture->useFormat(engine(), kFormat3x8));
        // From position 5 on a 24-label sheet, the first sheet holds labels 5 to 24, which is 20
        // addresses. The remaining 10 go on the second sheet.
        changeSettings(engine(), [&](LabelSheetSettings& s) {
            s.sUitlijning = "Links";
            s.sSelectie = "Kerstkaart";
            s.lStart = 5;
            s.lPaddingTop = 10;
            s.sLettertype = "MS Sans Serif";
            s.sFontSize = "8";
        });
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        // Drawing happens only after the host window is shown and active.
        m_preview->PrintPreview();
    }

private slots:
    void init() {
        m_fixture = std::make_unique<LabelSheetFixture>();
        // Marks 30 addresses with the selection name that open() selects.
        QVERIFY(DutchAddresses::add(m_fixture->db(), 30, "Kerstkaart"));
    }
    void cleanup() {
        m_window.reset();
        m_fixture.reset();
    }

    // An emptied box goes to sheet 1, and 99 is held to the last sheet, 2.
    void typedPageNumberShowsThatSheet_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<long>("sheet");
        QTest::addColumn<QString>("shown");
        QTest::newRow("emptied") << "" << 1L << "1";
        QTest::newRow("99 of 2") << "99" << 2L << "2";
        QTest::newRow("1") << "1" << 1L << "1";
    }
    void typedPageNumberShowsThatSheet() {
        QFETCH(QString, typed);
        QFETCH(long, sheet);
        QFETCH(QString, shown);
        open();
        QCOMPARE(page()->text(), QString("1"));
        // A click on cmdNext moves to sheet 2, and the box follows.
        QTest::mouseClick(part<ZirbButton>(m_preview, "cmdNext"), Qt::LeftButton);
        QCOMPARE(engine().currentSheet(), 2L);
        QCOMPARE(page()->text(), QString("2"));
        // A number written by code while the box has no focus draws nothing.
        page()->setText("1");
        // Without focus, setText leaves the sheet unchanged. The box is then set back to 2 so that
        // it matches the sheet again.
        QCOMPARE(engine().currentSheet(), 2L);
        page()->setText("2");

        QLineEdit* box = page()->txtInput();
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        // Selecting everything makes the typed text replace the old number.
        box->selectAll();
        if (typed.isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, typed);
        QCOMPARE(engine().currentSheet(), sheet);
        QCOMPARE(page()->text(), shown);
        // The number shown is left fully selected after the sheet changes.
        QCOMPARE(page()->selLength(), int(shown.size()));
    }

    void scrollBarsOnlyWhileThePictureIsLargerAndScrollingDrawsNothing() {
        open();
        QVERIFY(bar("VScroll")->isVisible());
        QVERIFY(bar("HScroll")->isVisible());
        // At the default size, the picture is larger than its container, so both bars show.
        QCOMPARE(picture()->size(), engine().preview().size());
        // Every redraw of the sheet emits drawn, so the spy counts the redraws.
        QSignalSpy drawings(&engine(), &LabelSheetEngine::drawn);
        bar("VScroll")->setValue(900);
        // The picture moves up by the bar's value, converted from twips to pixels.
        QCOMPARE(picture()->y(), -twipsToPixelsY(900));
        bar("HScroll")->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(picture()->x(), -twipsToPixelsX(bar("HScroll")->value()));
        QVERIFY(bar("HScroll")->value() > 0);
        // Scrolling only moves the picture and never redraws it.
        QCOMPARE(drawings.size(), 0);
        // The bars' ranges are the hidden part of the picture, in twips.
        QCOMPARE(bar("VScroll")->maximum(),
                 pixelsToTwipsY(picture()->height()) - pixelsToTwipsY(part(m_preview, "picContainer")->height()));

        // Larger than the sheet: no bars, and a resize draws the sheet again.
        m_preview->resize(twipsRectToPixels(0, 0, 13000, 18000).size());
        // Growing the preview to 13000 x 18000 twips redraws the sheet exactly once.
        QCOMPARE(drawings.size(), 1);
        QVERIFY(!bar("VScroll")->isVisible());
        QVERIFY(!bar("HScroll")->isVisible());
        QCOMPARE(picture()->pos(), QPoint(0, 0));
    }

    // Printing a sheet leaves the preview as it was: the sheet it showed, with its frames, and its number.
    void printingLeavesThePreviewAsItWas() {
        open();
        // Kept so that the preview can be compared after printing.
        const QImage framed = engine().preview();
        QVERIFY(dark(framed, 27, 100));
        // An empty name is passed for the printer.
        m_preview->SetPrinter(QString());
        QVERIFY(PrinterCatalog::printer().print(QString()));
        // Sheet 2 is printed between print and EndDoc, while the preview shows sheet 1.
        QVERIFY(m_preview->DrukPaginaAf(2));
        QVERIFY(PrinterCatalog::printer().EndDoc());
        // The engine's image, the displayed pixmap, the box and the current sheet must all be the
        // same as before the print.
        QCOMPARE(engine().preview(), framed);
        QCOMPARE(picture()->pixmap().toImage().convertToFormat(framed.format()), framed);
        QCOMPARE(page()->text(), QString("1"));
        QCOMPARE(engine().currentSheet(), 1L);
    }

    void previewOfASourceWithoutAddressesIsEmpty() {
        open();
        // No address carries this selection, so no labels are drawn.
        changeSettings(engine(), [&](LabelSheetSettings& s) { s.sSelectie = "Markering"; });
        m_preview->PrintPreview();
        const QImage shown = picture()->pixmap().toImage();
        QVERIFY(!shown.isNull());
        // A white pixel where a label would otherwise be drawn shows that the sheet is empty.
        QCOMPARE(shown.pixel(27, 100), qRgb(255, 255, 255));
    }

    void captionsTranslatedAtEveryShow() {
        // Translation is driven by global tables, and g_bVertalen switches it on.
        g_aVertaling = {{"Vorige", "Previous"}, {"Volgende", "Next"}};
        g_bVertalen = true;
        open();
        QCOMPARE(part<ZirbButton>(m_preview, "cmdVorige")->caption(), QString("Previous"));
        QCOMPARE(part<ZirbButton>(m_preview, "cmdNext")->caption(), QString("Next"));
        m_preview->hide();
        g_aVertaling = {{"Vorige", "Zurück"}, {"Volgende", "Weiter"}};
        // Showing the preview again applies the table as it is now, so the changed translations
        // appear.
        m_preview->show();
        QCOMPARE(part<ZirbButton>(m_preview, "cmdVorige")->caption(), QString("Zurück"));
        QCOMPARE(part<ZirbButton>(m_preview, "cmdNext")->caption(), QString("Weiter"));
        // The globals are reset so that later tests see untranslated captions.
        g_bVertalen = false;
        ClearVertaling();
    }

    void screenshotOfTheFirstSheet() {
        // A larger preview is used so the screenshot shows the whole sheet.
        open(QSize(12000, 9000));
        QVERIFY(saveScreenshot(m_window.get(), "ZirbPrintPreview.png"));
    }
};

QUORVEL_TEST_MAIN(TestZirbPrintPreview)
#include "tst_zirbprintpreview.moc"
