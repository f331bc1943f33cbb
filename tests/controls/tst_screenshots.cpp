/*
 * Builds one window with a label and a button for each button state and look in the first two
 * columns, and a label and a text box for each mask in the last two. After the window is shown it
 * hovers, presses, disables and selects buttons and puts the focus in an empty date box. It then
 * probes the colours of the normal button's face and saves the whole window to controls.png. The
 * pressed button is released only after the picture is saved, so the image shows it held down.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "controls/frmDatePicker.h"
#include "controls/support/HostWindow.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#endif

using namespace ZirbControls;

// Pictures of every button look and every text-box mask, for a person to look at.
class TestScreenshots : public QObject {
    Q_OBJECT

private slots:
    void controls() {
        HostWindow window;
        QPalette white = window.palette();
        white.setColor(QPalette::Window, Qt::white);
        window.setPalette(white);
        auto* grid = new QGridLayout(&window);
        // One icon, scaled to 20 by 20 pixels, is shared by every button so that their sizes can
        // be compared in the picture.
        QPixmap icon = frmDatePicker::pickerIcon().scaled(20, 20);
        auto addButton = [&](int row, const QString& label, const QString& caption) {
            grid->addWidget(new QLabel(label), row, 0);
            auto* b = new ZirbButton(&window);
            b->setCaption(caption);
            b->setIcon(icon);
            // Fixing each button at the size it has once its caption and icon are set keeps the
            // grid layout from stretching it.
            b->setFixedSize(b->size());
            grid->addWidget(b, row, 1);
            return b;
        };
        ZirbButton* normal = addButton(0, "normal", "&Opslaan");
        ZirbButton* hover = addButton(1, "hover", "&Opslaan");
        ZirbButton* pressed = addButton(2, "pressed", "&Opslaan");
        ZirbButton* disabled = addButton(3, "disabled", "&Opslaan");
        QList<ZirbButton*> array;
        // Both members share the object name cmdTab with indexes 0 and 1, so they form one control
        // array; clicking member 0 later selects it, as its label says.
        for (int i = 0; i < 2; ++i) {
            ZirbButton* b = addButton(4 + i, i ? "array member" : "array, selected", QString("Tab %1").arg(i + 1));
            b->setObjectName("cmdTab");
            b->setIndex(i);
            array.append(b);
        }
        addButton(6, "image only", "Beeld")->setBtnType(ImageOnly);
        addButton(7, "text only", "Alleen tekst")->setBtnType(TextOnly);

        auto addText = [&](int row, const QString& label, ZirbMask mask, const QString& text) {
            grid->addWidget(new QLabel(label), row, 2);
            auto* t = new ZirbText(&window);
            t->setBorderStyle(1);
            t->setMask(mask);
            t->setText(text);
            t->setFixedSize(t->size());
            grid->addWidget(t, row, 3);
            return t;
        };
        addText(0, "no mask", zmNoMask, "Jansen");
        addText(1, "date", zmDateMask, "12-05-2024");
        addText(2, "numeric", zmNumeric, "1234,5");
        addText(3, "currency", zmCurrency, "99,95");
        addText(4, "time", zmTime, "09:30");
        ZirbText* focused = addText(5, "date, focused", zmDateMask, "");
        addText(6, "locked", zmNoMask, "Alleen lezen")->setLocked(true);
        addText(7, "password", zmNoMask, "geheim")->setPasswordChar("*");

        // Hover, press and focus only take effect on a shown, active window, so every state is set
        // after this point.
        QVERIFY(showActive(&window));
        QTest::mouseMove(hover, QPoint(5, 5));
        QTest::mousePress(pressed, Qt::LeftButton, {}, QPoint(5, 5));
        disabled->setDisabled(true);
        QTest::mouseClick(array[0], Qt::LeftButton, {}, QPoint(5, 5));
        focused->txtInput()->setFocus(Qt::TabFocusReason);

        // One probe of the gradient: the normal face runs from the first colour at the top to the second.
        const QImage face = normal->grab().toImage();
        // In the middle column, one pixel below the top the face must be strongly blue with little
        // red; two pixels above the bottom its red must be nearly full.
        QVERIFY(face.pixelColor(face.width() / 2, 1).blue() > 240);
        QVERIFY(face.pixelColor(face.width() / 2, 1).red() < 220);
        QVERIFY(face.pixelColor(face.width() / 2, face.height() - 2).red() > 245);

        QVERIFY(saveScreenshot(&window, "controls.png"));
        // The button is released only after the save, so the picture shows it held down and no
        // press is left pending when the window closes.
        QTest::mouseRelease(pressed, Qt::LeftButton, {}, QPoint(5, 5));
    }
};

QUORVEL_TEST_MAIN(TestScreenshots)
#include "tst_screenshots.moc"
