/*
 * Tests clsGradientWindow, which paints a two-colour gradient as a texture brush in a widget's
 * background palette, and clsMousePointer, which sets a program-wide override cursor and restores
 * the earlier one when destroyed. Each gradient test attaches the object to a form, and in some
 * tests to a picture widget on it, with SetGradient. It then paints with DrawGradient or
 * ChangeDirection, and most tests read the texture back through fillOf. Colours go in as OleColor
 * values and are checked as QColor pixels. The pointer test nests objects in scopes to show which
 * cursor each one leaves behind.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "framework/clsGradientWindow.h"
#include "framework/clsMousePointer.h"
#include "platform/ui/Twips.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#endif

namespace {
// OleColor keeps red in the low byte and blue in the high byte, so these two paint as Qt::red and
// Qt::blue in the checks below.
constexpr OleColor Red = 0x0000FF;
constexpr OleColor Blue = 0xFF0000;

// The fill a target shows.
QImage fillOf(const QWidget* target) {
    // The gradient is read back as the texture of the background-role brush, so the pixels can be
    // checked without showing or painting the widget.
    return target->palette().brush(target->backgroundRole()).textureImage();
}
QColor at(const QImage& image, int x, int y) {
    // Shorthand for one pixel of a fill; callers pass coordinates inside the fill's size, such as
    // 199 for the last column of a 200-wide form.
    return image.pixelColor(x, y);
}
} // namespace

// Gradient backgrounds and the program-wide mouse pointer.
class TestGradient : public QObject {
    Q_OBJECT

private slots:
    // The first DrawGradient after SetGradient paints black at both ends, while the getters
    // already report the defaults 255 (red) and 16777215 (white); the second DrawGradient paints
    // red to white.
    void newObjectPaintsBlackThenItsDefaults() {
        QWidget form;
        form.resize(200, 100);
        clsGradientWindow gradient;
        gradient.SetGradient(nullptr, &form);
        gradient.DrawGradient();
        QCOMPARE(at(fillOf(&form), 0, 50), QColor(Qt::black));
        QCOMPARE(at(fillOf(&form), 199, 50), QColor(Qt::black));
        QCOMPARE(gradient.gradientColor1(), OleColor(255));
        QCOMPARE(gradient.gradientColor2(), OleColor(16777215));

        gradient.DrawGradient();
        QCOMPARE(at(fillOf(&form), 0, 50), QColor(Qt::red));
        QCOMPARE(at(fillOf(&form), 199, 50), QColor(Qt::white));
        // The window shows it.
        QCOMPARE(form.grab().toImage().pixelColor(0, 50), QColor(Qt::red));
    }

    // fillDirection 0 runs left to right and -1 top to bottom; ChangeDirection repaints by itself,
    // because the fill is read again with no DrawGradient after it.
    void directionSwitchesBetweenAcrossAndDown() {
        QWidget form;
        form.resize(200, 100);
        clsGradientWindow gradient;
        gradient.setGradientColor1(Red);
        gradient.setGradientColor2(Blue);
        gradient.SetGradient(nullptr, &form);
        gradient.DrawGradient();
        QImage fill = fillOf(&form);
        QCOMPARE(at(fill, 0, 0), QColor(Qt::red));
        QCOMPARE(at(fill, 0, 99), QColor(Qt::red));
        QCOMPARE(at(fill, 199, 0), QColor(Qt::blue));
        // Half-way across, both channels are well above zero, which shows a blend rather than a
        // hard edge between the colours.
        QVERIFY(at(fill, 100, 50).red() > 100 && at(fill, 100, 50).blue() > 100);

        gradient.ChangeDirection();
        QCOMPARE(gradient.fillDirection(), -1);
        fill = fillOf(&form);
        QCOMPARE(at(fill, 0, 0), QColor(Qt::red));
        QCOMPARE(at(fill, 199, 0), QColor(Qt::red));
        QCOMPARE(at(fill, 0, 99), QColor(Qt::blue));
        QCOMPARE(at(fill, 199, 99), QColor(Qt::blue));

        gradient.ChangeDirection();
        QCOMPARE(gradient.fillDirection(), 0);
        QCOMPARE(at(fillOf(&form), 199, 0), QColor(Qt::blue));
    }

    void pictureBoxIsFilledInItsPixelSize() {
        // Precondition for the sizes below: at 15 twips per pixel, 3000 twips give 200 pixels and
        // 1500 give 100.
        QCOMPARE(twipsPerPixelX(), 15.0);
        QWidget form;
        form.resize(400, 300);
        QWidget picture(&form);
        picture.setGeometry(10, 10, twipsToPixelsX(3000), twipsToPixelsY(1500));
        clsGradientWindow gradient;
        gradient.setGradientColor1(Red);
        gradient.setGradientColor2(Blue);
        gradient.SetGradient(&picture, &form);
        gradient.DrawGradient();
        // The picture gets its own fill at its pixel size, and the form keeps a fill of its full
        // 400 by 300.
        QCOMPARE(fillOf(&picture).size(), QSize(200, 100));
        QCOMPARE(fillOf(&form).size(), QSize(400, 300));
        QCOMPARE(picture.grab().toImage().pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(picture.grab().toImage().pixelColor(199, 99), QColor(Qt::blue));
    }

    void resizeRepaintsWhileAttached() {
        QWidget form;
        form.resize(200, 100);
        // The form is shown so that resize events are delivered; the QTRY checks let the event
        // loop run until the repaint arrives.
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        {
            clsGradientWindow gradient;
            gradient.SetGradient(nullptr, &form);
            gradient.DrawGradient();
            form.resize(300, 120);
            // While the object exists, each resize of the form repaints the fill at the new size.
            QTRY_COMPARE(fillOf(&form).size(), QSize(300, 120));
        }
        // Released: the last fill stays until someone paints again.
        form.resize(320, 140);
        // Waiting for the size first makes sure the resize was handled before the unchanged 300 by
        // 120 fill is checked.
        QTRY_COMPARE(form.size(), QSize(320, 140));
        QCOMPARE(fillOf(&form).size(), QSize(300, 120));
    }

    void screenshotsOfBothDirections() {
        QWidget form;
        form.setWindowTitle("Adreskaart");
        form.resize(460, 260);
        auto* layout = new QVBoxLayout(&form);
        auto* header = new QWidget;
        header->setFixedHeight(40);
        auto* title = new QLabel("<b>Bakkerij Van der Meulen B.V.</b>", header);
        title->move(12, 12);
        layout->addWidget(header);
        auto* fields = new QFormLayout;
        const QList<QPair<QString, QString>> rows = {{"Adresnaam", "Bakkerij Van der Meulen B.V."},
                                                     {"Straat", "Oudegracht 231"},
                                                     {"Postcode", "3511 NK"},
                                                     {"Plaats", "Utrecht"},
                                                     {"Telefoon", "030 - 231 44 87"}};
        for (const auto& row : rows)
            fields->addRow(row.first, new QLineEdit(row.second));
        layout->addLayout(fields);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        // One screenshot per direction, each with a fresh object; the header widget is the picture
        // target and the form the window.
        for (const bool vertical : {false, true}) {
            clsGradientWindow gradient;
            gradient.setGradientColor1(0xDCD5CE); // the theme's first and second colour
            gradient.setGradientColor2(0xF9F6F1);
            gradient.SetGradient(header, &form);
            // For the vertical shot ChangeDirection alone paints, as in the direction test, so no
            // DrawGradient is needed.
            if (vertical)
                gradient.ChangeDirection();
            else
                gradient.DrawGradient();
            QVERIFY(saveScreenshot(&form, vertical ? "clsGradientWindow_vertical.png" : "clsGradientWindow.png"));
        }
    }

    void pointerComesBackAfterTwoChanges() {
        // Nothing is set at the start: current() reports 0 before any object has changed the
        // pointer.
        QCOMPARE(clsMousePointer::current(), qint16(0));
        {
            clsMousePointer outer;
            outer.SetPointer(11);
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
            {
                // This object changes the pointer twice; on leaving the scope both changes are
                // undone together, back to 11 rather than to 2.
                clsMousePointer pointer;
                pointer.SetPointer(2);
                pointer.SetPointer(3);
                QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::IBeamCursor);
            }
            QCOMPARE(clsMousePointer::current(), qint16(11));
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
            // An object that never calls SetPointer changes nothing when destroyed, so only
            // outer's destruction brings back 0 and removes the override cursor.
            clsMousePointer untouched;
        }
        QCOMPARE(clsMousePointer::current(), qint16(0));
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

        clsMousePointer pointer;
        // 40000 is above 32767, the largest qint16, so SetPointer throws instead of storing a
        // wrapped value.
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, pointer.SetPointer(40000));
    }
};

QUORVEL_TEST_MAIN(TestGradient)
#include "tst_gradient.moc"
