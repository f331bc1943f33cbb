/*
 * Opens the property page host over chosen ZirbText boxes and drives its pages with real clicks
 * and keys. The host shows a colour page, a font page and the settings page in tabs 0 to 2. Tests
 * reach a page by pages().at(i) and bring it forward before using it. Apply applies and turns
 * itself off until the page changes again, while Cancel keeps what was already applied. The
 * settings page writes kind, currency sign and text to the first selected control only, whereas
 * the colour and font pages write to each selected one.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "shared/TestMain.h"
#include "textbox/Property1.h"
#include "textbox/PropertyPageHost.h"
#include "textbox/StandardColor.h"
#include "textbox/StandardFont.h"
#include "textbox/ZirbText.h"
#include "textbox/support/TextboxHost.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#endif

using namespace ZirbTextbox;

namespace {
// Chooses an item of a list the way the author does: the list opens and the item is clicked.
void choose(QComboBox* list, int index) {
    // Opening the popup gives the items a place on screen, so visualRect can give the centre of
    // the row to click.
    list->showPopup();
    QAbstractItemView* items = list->view();
    QTest::mouseClick(items->viewport(), Qt::LeftButton, {},
                      items->visualRect(items->model()->index(index, 0)).center());
}
} // namespace

// The settings page and the standard pages, through the page host as a designer shows them.
class TestTextboxPages : public QObject {
    Q_OBJECT

private slots:
    // The choice is an index into the kind list, which the rows also use as the kind: choosing 3
    // gives kindAfter 3.
    void settingsPage_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("sign");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("choice");     // -1: none
        QTest::addColumn<QString>("typed");  // into the sign field, all of it selected first
        QTest::addColumn<bool>("signShown"); // once opened and chosen
        QTest::addColumn<QString>("signText");
        QTest::addColumn<int>("kindAfter"); // of the first control after OK
        QTest::addColumn<QString>("signAfter");
        QTest::addColumn<QString>("textAfter");

        QTest::newRow("currency opens with its own sign") << 3 << "$"
                                                          << "12,5" << -1 << "" << true << "$" << 3 << "$"
                                                          << "";
        QTest::newRow("another kind hides the sign") << 1 << "$"
                                                     << "12" << -1 << "" << false << "$" << 1 << "$"
                                                     << "";
        // Going from standard to currency replaces the fl. sign with €, and OK stores €.
        QTest::newRow("choosing currency offers the euro") << 0 << "fl."
                                                           << "Jansen" << 3 << "" << true << "€" << 3 << "€"
                                                           << "";
        // Going from date to standard empties the text on OK; going to date, in the next row,
        // keeps it.
        QTest::newRow("applying standard empties the text") << 2 << "€"
                                                            << "12-03-2005" << 0 << "" << false << "€" << 0 << "€"
                                                            << "";
        QTest::newRow("applying date keeps the text") << 0 << "€"
                                                      << "12-03-2005" << 2 << "" << false << "€" << 2 << "€"
                                                      << "12-03-2005";
        // With all selected, the E replaces the old sign and U and R follow. The O is refused as a
        // fourth character, and Backspace takes the R, leaving EU.
        QTest::newRow("a fourth character is refused") << 3 << "€"
                                                       << "5" << -1 << "EURO\b" << true << "EU" << 3 << "EU"
                                                       << "";
        // Kind 7 is not in the list, so the page shows standard and OK stores 0.
        QTest::newRow("a kind outside the list shows standard") << 7 << "€"
                                                                << "x" << -1 << "" << false << "€" << 0 << "€"
                                                                << "";
    }

    void settingsPage() {
        QFETCH(int, kind);
        QFETCH(QString, sign);
        QFETCH(QString, text);
        QFETCH(int, choice);
        QFETCH(QString, typed);
        TextboxHost form;
        ZirbText* first = form.addBox(kind, text, sign);
        // A second control with other values, to show that the settings page leaves it alone.
        ZirbText* second = form.addBox(Date, "01-01-2001", "$");
        PropertyPageHost host({first, second});
        // Tab 2 is the settings page, whose tab text standardPagesReachEverySelectedControl
        // checks.
        auto* page = qobject_cast<Property1*>(host.pages().at(2));
        QVERIFY(page);
        host.tabs()->setCurrentWidget(page);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QVERIFY(page->changed()); // filling the kind list already marks the page
        // Because the page starts changed, Apply is on before anything is chosen.
        QVERIFY(host.cmdApply()->isEnabled());
        if (choice >= 0)
            choose(page->cmbValidate(), choice);
        if (!typed.isEmpty()) {
            // Selecting all first lets the first typed key replace the whole sign.
            page->ValutaSign()->lineEdit()->selectAll();
            typeKeys(page->ValutaSign()->lineEdit(), typed.left(1));
            typeKeys(page->ValutaSign()->lineEdit(), typed.mid(1));
        }
        QTEST(page->ValutaSign()->isVisible(), "signShown");
        QTEST(page->ValutaSign()->currentText(), "signText");
        QTest::mouseClick(host.cmdOK(), Qt::LeftButton);
        QTEST(int(first->kind()), "kindAfter");
        QTEST(first->valutaSign(), "signAfter");
        QTEST(first->text(), "textAfter");
        QCOMPARE(first->Valuta()->isVisibleTo(first), first->kind() == Currency); // laid out at once
        // Only the first selected control takes the values.
        QCOMPARE(second->kind(), Date);
        QCOMPARE(second->valutaSign(), QString("$"));
        QCOMPARE(second->text(), QString("01-01-2001"));
    }

    void applyAndCancel() {
        TextboxHost form;
        ZirbText* box = form.addBox(Numbers, "12");
        {
            // The block ends the page host before the last check, so that check sees what stays
            // after Cancel.
            PropertyPageHost host({box});
            host.show();
            auto* page = qobject_cast<Property1*>(host.pages().at(2));
            host.tabs()->setCurrentWidget(page);
            // Currency works as a list index because the list is in kind order.
            choose(page->cmbValidate(), Currency);
            QTest::mouseClick(host.cmdApply(), Qt::LeftButton);
            QCOMPARE(box->kind(), Currency);
            // Applying clears the changed mark, and the next choice turns Apply on again.
            QVERIFY(!host.cmdApply()->isEnabled());
            choose(page->cmbValidate(), Date);
            QVERIFY(host.cmdApply()->isEnabled());
            QTest::mouseClick(host.cmdCancel(), Qt::LeftButton);
        }
        // Cancel dropped the Date choice, and the applied Currency stays.
        QCOMPARE(box->kind(), Currency);
    }

    void standardPagesReachEverySelectedControl() {
        TextboxHost form;
        ZirbText* first = form.addBox(Standard, "Jansen");
        ZirbText* second = form.addBox(Currency, "12,5");
        PropertyPageHost host({first, second});
        host.show();
        QCOMPARE(host.tabs()->count(), 3);
        QCOMPARE(host.tabs()->tabText(0), QString("Kleur"));
        QCOMPARE(host.tabs()->tabText(1), QString("Lettertype"));
        QCOMPARE(host.tabs()->tabText(2), QString("Settings"));

        auto* colour = qobject_cast<StandardColor*>(host.pages().at(0));
        host.tabs()->setCurrentWidget(colour);
        QCOMPARE(colour->cmbProperty()->currentText(), QString("BackColor"));
        // The item is found by its shown text; the QVERIFY fails if the list lacks it.
        QListWidgetItem* lightYellow = colour->lstColors()->findItems("Lichtgeel", Qt::MatchExactly).value(0);
        QVERIFY(lightYellow);
        QTest::mouseClick(colour->lstColors()->viewport(), Qt::LeftButton, {},
                          colour->lstColors()->visualItemRect(lightYellow).center());
        auto* font = qobject_cast<StandardFont*>(host.pages().at(1));
        host.tabs()->setCurrentWidget(font);
        // Clicks near the left edge, half way down, to toggle the bold box.
        QTest::mouseClick(font->chkBold(), Qt::LeftButton, {}, QPoint(5, font->chkBold()->height() / 2));
        QTest::mouseClick(host.cmdOK(), Qt::LeftButton);

        // Both controls take the colour and bold, not only the first. The fore colour stays
        // WindowText, as only BackColor was chosen.
        for (ZirbText* box : {first, second}) {
            QCOMPARE(box->backColor(), vbRgb(253, 254, 211));
            QCOMPARE(box->foreColor(), VbSystemColor::WindowText);
            QVERIFY(box->textFont().bold());
        }
    }
};

QUORVEL_TEST_MAIN(TestTextboxPages)
#include "tst_textbox_pages.moc"
