/*
 * Tests clsResize twice over: first the pure arithmetic of scaled(), factors() and scaledLine() on
 * placements in twips, then a real QWidget window. In the window tests, SaveSizes records the
 * children, the window is resized, and ResizeControls lays them out again. In the data table an
 * invalid QVariant means "no factor" for an axis, or "left as it was" for a coordinate, and the
 * orKept and factor helpers translate between that and std::optional. The window tests also check
 * that a minimised window, an empty window and a window that was never recorded leave every
 * geometry untouched.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "framework/clsResize.h"
#include "platform/ui/Line.h"
#include "platform/ui/Twips.h"
#include "shared/TestMain.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#endif

namespace {
// An empty optional becomes an invalid QVariant, so a kept coordinate equals the table's "kept"
// column. A set value is widened to double so it compares equal to the QVariant(double) entries
// such as 2400.0.
QVariant orKept(const std::optional<float>& v) {
    return v ? QVariant(double(*v)) : QVariant();
}
// The same mapping for the integral placement fields, again widened to double to match the table.
QVariant orKept(const std::optional<qint16>& v) {
    return v ? QVariant(double(*v)) : QVariant();
}
// The reverse of orKept: an invalid QVariant in the fx or fy column becomes nullopt, which is an
// axis without a factor.
std::optional<float> factor(const QVariant& v) {
    return v.isValid() ? std::optional<float>(v.toFloat()) : std::nullopt;
}

// The widget is created as a child of parent, so Qt's parent ownership deletes it with the window.
// The geometry is given in pixels relative to that parent.
template <typename T> T* placed(QWidget* parent, int x, int y, int w, int h) {
    auto* widget = new T(parent);
    widget->setGeometry(x, y, w, h);
    return widget;
}
} // namespace

// Proportional resizing: the arithmetic in twips, then a real window.
class TestResize : public QObject {
    Q_OBJECT

private slots:
    // Every pixel expectation in the window tests relies on 15 twips per pixel; for example 8 px
    // is 120 twips, and doubled it is 16 px.
    void initTestCase() { QCOMPARE(twipsPerPixelX(), 15.0); }

    void arithmetic_data() {
        QTest::addColumn<ControlKind>("kind");
        QTest::addColumn<bool>("multiLine");
        QTest::addColumn<QRectF>("saved"); // Left, Top, Width, Height in twips
        QTest::addColumn<QVariant>("fx");  // invalid: the axis has no factor
        QTest::addColumn<QVariant>("fy");
        QTest::addColumn<QVariant>("left"); // invalid: kept
        QTest::addColumn<QVariant>("top");
        QTest::addColumn<QVariant>("width");
        QTest::addColumn<QVariant>("height");
        // The shared placement with fx 2 and fy 1.5 gives left 120×2=240, top 240×1.5=360, width
        // 1200×2=2400 and height 900×1.5=1350.
        const QRectF part(120, 240, 1200, 900);
        const QVariant kept;
        // Every row made by this lambda expects left 240 and top 360, so position always scales
        // and only width and height depend on the kind.
        auto row = [&](const char* name, ControlKind kind, bool multi, QVariant width, QVariant height) {
            QTest::newRow(name) << kind << multi << part << QVariant(2.0) << QVariant(1.5) << QVariant(240.0)
                                << QVariant(360.0) << width << height;
        };
        row("list view", ControlKind::ListView, false, 2400.0, 1350.0);
        // A label scales its width but keeps its height.
        row("label", ControlKind::Label, false, 2400.0, kept);
        // These two kinds keep both width and height; they are only moved.
        row("command button", ControlKind::CommandButton, false, kept, kept);
        row("month view", ControlKind::MonthView, false, kept, kept);
        row("flex grid", ControlKind::MSHFlexGrid, false, 2400.0, 1350.0);
        row("rich text box", ControlKind::RichTextBox, true, 2400.0, 1350.0);
        row("frame", ControlKind::Frame, false, 2400.0, 1350.0);
        row("picture box", ControlKind::PictureBox, false, 2400.0, 1350.0);
        row("vertical scroll bar", ControlKind::VScrollBar, false, 2400.0, 1350.0);
        row("list box", ControlKind::ListBox, false, 2400.0, 1350.0);
        row("paged grid", ControlKind::ZirbFlexPager, false, 2400.0, 1350.0);
        row("print preview", ControlKind::ZirbPrintPreview, false, 2400.0, 1350.0);
        // For TextBox the multiLine flag decides the height: a single-line box keeps it, a
        // multi-line box scales it to 1350.
        row("single-line text box", ControlKind::TextBox, false, 2400.0, kept);
        row("multi-line text box", ControlKind::TextBox, true, 2400.0, 1350.0);
        row("typed text box", ControlKind::ZirbText, false, 2400.0, kept);
        row("drop-down", ControlKind::ZirbDrop, false, 2400.0, kept);
        row("flat button", ControlKind::ZirbButton, false, 2400.0, kept);
        row("combo box", ControlKind::ComboBox, false, 2400.0, kept);
        row("horizontal scroll bar", ControlKind::HScrollBar, false, 2400.0, kept);
        row("shape", ControlKind::Shape, false, 2400.0, kept);
        // 1200.25 and 1200.75 are exact in float, so doubling gives a true half: 2400.5 rounds to
        // 2400 and 2401.5 to 2402, each to the even neighbour.
        QTest::newRow("half rounds down to even")
            << ControlKind::Label << false << QRectF(0, 0, 1200.25, 300) << QVariant(2.0) << QVariant(1.0)
            << QVariant(0.0) << QVariant(0.0) << QVariant(2400.0) << kept;
        QTest::newRow("half rounds up to even")
            << ControlKind::Label << false << QRectF(0, 0, 1200.75, 300) << QVariant(2.0) << QVariant(1.0)
            << QVariant(0.0) << QVariant(0.0) << QVariant(2402.0) << kept;
        // The width would be 20000×2=40000, beyond 32767, so only the width is left at its old
        // value; left 200, top 100 and height 1000 are still applied.
        QTest::newRow("above 32767 is not applied")
            << ControlKind::ListView << false << QRectF(100, 100, 20000, 1000) << QVariant(2.0) << QVariant(1.0)
            << QVariant(200.0) << QVariant(100.0) << kept << QVariant(1000.0);
        // Without fx, left and width stay as they were, while top 360 and height 1350 still use fy
        // 1.5.
        QTest::newRow("no factor across") << ControlKind::ListView << false << part << kept << QVariant(1.5) << kept
                                          << QVariant(360.0) << kept << QVariant(1350.0);
        // Without fy, top and height stay, while left 240 and width 2400 use fx 2.
        QTest::newRow("no factor down") << ControlKind::ListView << false << part << QVariant(2.0) << kept
                                        << QVariant(240.0) << kept << QVariant(2400.0) << kept;
    }

    void arithmetic() {
        QFETCH(ControlKind, kind);
        QFETCH(bool, multiLine);
        QFETCH(QRectF, saved);
        QFETCH(QVariant, fx);
        QFETCH(QVariant, fy);
        // The QRectF's x, y, width and height become Left, Top, Width and Height, in that order.
        const clsResize::ControlSize size{float(saved.x()), float(saved.y()), float(saved.width()),
                                          float(saved.height())};
        // The two optionals carry the factors across and down; either one may be empty.
        const clsResize::Placement p = clsResize::scaled(size, kind, multiLine, {factor(fx), factor(fy)});
        QTEST(orKept(p.left), "left");
        QTEST(orKept(p.top), "top");
        QTEST(orKept(p.width), "width");
        QTEST(orKept(p.height), "height");
    }

    void factorsAndLines() {
        // The expected factors are 4800/2400=2.0 across and 3000/2000=1.5 down.
        const clsResize::Factors f = clsResize::factors(4800, 3000, 2400, 2000);
        QCOMPARE(*f.x, 2.0f);
        QCOMPARE(*f.y, 1.5f);
        // A recorded width of zero yields no factor across instead of a division, while the factor
        // down is still computed.
        const clsResize::Factors none = clsResize::factors(4800, 3000, 0, 2000);
        QVERIFY(!none.x && none.y);

        // The first end scales as 100×2 and 100×1.5; the second end's 1200 and 600 equal
        // (100+500)×2 and (100+300)×1.5.
        const clsResize::LineEnds ends = clsResize::scaledLine({100, 100, 500, 300}, f);
        QCOMPARE(*ends.x1, 200.0f);
        QCOMPARE(*ends.y1, 150.0f);
        QCOMPARE(*ends.x2, 1200.0f);
        QCOMPARE(*ends.y2, 600.0f);
    }

    // The window goes from 400×300 to 800×450, so the factor is 2 across and 1.5 down for every
    // recorded control.
    void realWindowIsScaled() {
        QWidget window;
        window.resize(400, 300);
        // These three start from the same rectangle so that the kinds can be compared: the list
        // scales to 160×90, the label keeps height 60, and the button keeps 80×60.
        auto* list = placed<QTreeWidget>(&window, 8, 16, 80, 60);
        auto* label = placed<QLabel>(&window, 8, 16, 80, 60);
        label->setText("Plaats");
        auto* button = placed<QPushButton>(&window, 8, 16, 80, 60);
        button->setText("Opslaan");
        // The single-line edit keeps its 20 px height, while the multi-line one grows from 40 to
        // 60 px.
        auto* single = placed<QLineEdit>(&window, 100, 100, 100, 20);
        auto* multi = placed<QPlainTextEdit>(&window, 100, 130, 100, 40);
        auto* frame = placed<QGroupBox>(&window, 200, 20, 150, 100);
        // This label is placed relative to the frame and is scaled by the window's factors:
        // 10,20,60 becomes 20,30,120, and its height of 20 is kept.
        auto* inFrame = placed<QLabel>(frame, 10, 20, 60, 20);
        auto* line = new Line(&window);
        // The line's ends are expected to scale with the same factors, to 200,150 and 1200,600.
        line->setPoints(100, 100, 600, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        clsResize resize;
        // Only controls present at this call are recorded, together with the window's size at this
        // moment.
        resize.SaveSizes(&window);
        // This label is created after the record was made, and the check below shows that
        // ResizeControls leaves it where it was put.
        auto* later = placed<QLabel>(&window, 5, 5, 30, 10); // not in the record
        window.resize(800, 450);
        resize.ResizeControls(&window);

        QCOMPARE(list->geometry(), QRect(16, 24, 160, 90));
        QCOMPARE(label->geometry(), QRect(16, 24, 160, 60));
        QCOMPARE(button->geometry(), QRect(16, 24, 80, 60));
        QCOMPARE(single->geometry(), QRect(200, 150, 200, 20));
        QCOMPARE(multi->geometry(), QRect(200, 195, 200, 60));
        QCOMPARE(frame->geometry(), QRect(400, 30, 300, 150));
        QCOMPARE(inFrame->geometry(), QRect(20, 30, 120, 20));
        // The QRectF only carries the line's four end coordinates for one comparison; it is not a
        // rectangle.
        QCOMPARE(QRectF(line->x1(), line->y1(), line->x2(), line->y2()), QRectF(200, 150, 1200, 600));
        QCOMPARE(later->geometry(), QRect(5, 5, 30, 10));
        // Checks that the window's updates are on once ResizeControls has returned.
        QVERIFY(window.updatesEnabled());

        // Back to the recorded size gives the recorded layout.
        window.resize(400, 300);
        // At the recorded size the factors are 1, and the expected geometries equal the recorded
        // ones.
        resize.ResizeControls(&window);
        QCOMPARE(list->geometry(), QRect(8, 16, 80, 60));
        QCOMPARE(label->geometry(), QRect(8, 16, 80, 60));
    }

    // The record is made here while the window is 400×300; the later calls must neither change nor
    // lose it.
    void minimisedAndEmptyWindowsAreLeftAlone() {
        QWidget window;
        window.resize(400, 300);
        auto* list = placed<QTreeWidget>(&window, 8, 16, 80, 60);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        clsResize resize;
        resize.SaveSizes(&window);

        QWidget empty;
        empty.resize(100, 100);
        resize.SaveSizes(&empty); // keeps the record it has
        // Resizing a window without children must change nothing, and the record taken from the
        // first window survives.
        resize.ResizeControls(&empty);

        window.resize(800, 600);
        window.showMinimized();
        QVERIFY(window.isMinimized());
        // While the window is minimised, ResizeControls leaves the list at its recorded 8,16,80,60
        // even though the size has changed.
        resize.ResizeControls(&window);
        QCOMPARE(list->geometry(), QRect(8, 16, 80, 60));

        window.showNormal();
        window.resize(800, 600);
        resize.ResizeControls(&window);
        // Back in the normal state at 800×600 the factors are 2 and 2, so the list is placed from
        // the record made for the 400×300 window.
        QCOMPARE(list->geometry(), QRect(16, 32, 160, 120));
    }

    void nothingRecordedLeavesControlsAlone() {
        QWidget window;
        window.resize(400, 300);
        auto* list = placed<QTreeWidget>(&window, 8, 16, 80, 60);
        clsResize resize;
        // Without a SaveSizes call there is nothing to scale from, and the list keeps its
        // geometry.
        resize.ResizeControls(&window);
        QCOMPARE(list->geometry(), QRect(8, 16, 80, 60));
    }
};

QUORVEL_TEST_MAIN(TestResize)
#include "tst_resize.moc"
