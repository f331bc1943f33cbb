/*
 * Saves pictures of a text box of each kind, of the date pop-up over a date box and of the
 * property pages, for a person to look at. Each test builds a form, shows it, grabs it into a
 * pixmap and writes it through save. For the pop-up picture, a zero-delay timer is queued before
 * the double-click, so the grab runs while the modal pop-up is open.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "shared/Screenshots.h"
#include "shared/TestMain.h"
#include "textbox/Property1.h"
#include "textbox/PropertyPageHost.h"
#include "textbox/ZirbText.h"
#include "textbox/frmDate.h"
#include "textbox/support/TextboxHost.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#endif

using namespace ZirbTextbox;

// Pictures of the text box of every kind, its pop-up and its settings, for a person to look at.
class TestTextboxScreenshots : public QObject {
    Q_OBJECT

    void save(const QPixmap& picture, const QString& name) {
        // An empty grab or a failed write fails the test.
        QVERIFY(!picture.isNull());
        QVERIFY(picture.save(screenshotPath(name)));
    }

    // A form with a labelled box of each kind.
    static ZirbText* addRow(TextboxHost& form, int row, const QString& label, int kind, const QString& text,
                            const QString& sign = QString()) {
        auto* caption = new QLabel(label, &form);
        // Rows are 32 pixels apart starting at y 14, so row 5 sits at y 174; each box starts at x
        // 140, beside its 120-wide label, and is made 60 pixels wider for longer text.
        caption->setGeometry(12, 14 + row * 32, 120, 22);
        ZirbText* box = form.addBox(kind, text, sign);
        box->move(140, 14 + row * 32);
        box->resize(box->width() + 60, box->height());
        return box;
    }

private slots:
    void everyKind() {
        TextboxHost form;
        form.setWindowTitle("Tekstvakken");
        form.other()->hide();
        addRow(form, 0, "Naam", Standard, "Jansen & Zn. B.V.");
        addRow(form, 1, "Aantal", Numbers, "1250");
        addRow(form, 2, "Datum", Date, "12-03-2005");
        addRow(form, 3, "Bedrag (euro)", Currency, "1250,50", "€");
        addRow(form, 4, "Bedrag (dollar)", Currency, "99,95", "$");
        addRow(form, 5, "Bedrag (gulden)", Currency, "12,50", "fl.");
        // 14 + 6 * 32 + 8 = 214 pixels high: six rows of 32 with 14 above and 8 below.
        form.resize(320, 14 + 6 * 32 + 8);
        QVERIFY(form.showActive());
        save(form.grab(), "textbox_kinds.png");
    }

    void popupOverADateBox() {
        TextboxHost form;
        form.setWindowTitle("Afspraak");
        form.other()->hide();
        ZirbText* box = addRow(form, 0, "Datum afspraak", Date, "07-05-2006");
        addRow(form, 1, "Omschrijving", Standard, "Bezoek De Vries");
        form.resize(420, 300);
        QVERIFY(form.showActive());
        QPixmap picture;
        QCursor::setPos(box->mapToGlobal(QPoint(5, 5)));
        QTimer::singleShot(0, box, [&] {
            frmDate* popup = frmDate::loaded();
            // Without a pop-up the picture stays null, and save then fails the test.
            if (!popup)
                return;
            picture = form.grab();
            QPainter p(&picture);
            // The pop-up is its own window, so the form's grab lacks it; its own grab is drawn
            // where its screen position falls in the form.
            p.drawPixmap(form.mapFromGlobal(popup->pos()), popup->grab());
            p.end();
            // Closing the pop-up lets mouseDClick return, so that save runs.
            popup->reject();
        });
        QTest::mouseDClick(box->TXT(), Qt::LeftButton, {}, QPoint(5, 5));
        save(picture, "textbox_popup.png");
    }

    void settingsWithCurrency() {
        TextboxHost form;
        ZirbText* box = form.addBox(Currency, "99,95", "$");
        PropertyPageHost host({box});
        // The third page is the Property1 page, which holds the validation combo and the currency
        // sign.
        auto* page = qobject_cast<Property1*>(host.pages().at(2));
        host.tabs()->setCurrentWidget(page);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // A currency box shows "Currency" as its validation and makes the sign field visible.
        QCOMPARE(page->cmbValidate()->currentText(), QString("Currency"));
        QVERIFY(page->ValutaSign()->isVisible());
        save(host.grab(), "textbox_settings.png");
        host.tabs()->setCurrentIndex(0);
        save(host.grab(), "textbox_settings_colour.png");
        host.tabs()->setCurrentIndex(1);
        save(host.grab(), "textbox_settings_font.png");
    }
};

QUORVEL_TEST_MAIN(TestTextboxScreenshots)
#include "tst_textbox_screenshots.moc"
