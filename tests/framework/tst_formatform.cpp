/*
 * Tests the ControlFormatting rules on TestCard windows set up by the framework. It checks the
 * colours the window actually shows, the lock and border state, the fonts, the button and
 * paged-grid colours, and how a drop-down's list query is read from its Tag. init builds a
 * ThemeFixture before each test and cleanup removes it, so each test is checked against the
 * fixture's colours and font. FormatWindow adds controls to the card; controls() looks them up by
 * name and reads their state through ControlProperty, seenColour and flatness.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "framework/ControlFormatting.h"
#include "framework/support/TestCard.h"
#include "framework/support/ThemeFixture.h"
#include "platform/db/Connection.h"
#include "platform/ui/ControlKind.h"
#include "platform/ui/ControlProperty.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Line.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Twips.h"
#include "shared/GridQueryForTests.h"
#include "shared/LoadedList.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#endif

using namespace ControlFormatting;

namespace {
// Also used as the "no value" entry in the int columns of controls_data.
constexpr int NotApplicable = -1;

// The card with one control of every further kind the rules name.
struct FormatWindow {
    TestCard card;
    FormatWindow() {
        // Taller than default, so the controls added at y 500 to 590 lie inside the card.
        card.resize(card.width(), 600);
        auto* both = new QLineEdit(&card);
        both->setObjectName("txtBeide");
        // Carries both markers. The expected result is that Locked wins and the box ends
        // read-only.
        both->setProperty("Tag", "|Code|*Verplicht**Locked*");
        both->setGeometry(20, 500, 120, 20);
        auto* rtf = new QTextEdit(&card);
        rtf->setObjectName("rtfNotitie");
        rtf->setGeometry(160, 500, 120, 40);
        auto* list = new QTreeWidget(&card);
        list->setObjectName("lvLijst");
        list->setGeometry(300, 500, 120, 40);
        auto* grid = new FlexGrid(&card);
        grid->setObjectName("grdLos");
        grid->setGeometry(440, 500, 150, 90);
        auto* bar = new QScrollBar(Qt::Vertical, &card);
        bar->setObjectName("vsbRegels");
        bar->setGeometry(600, 500, 16, 60);
        auto* line = new Line(&card);
        line->setObjectName("linScheiding");
        line->setPoints(300, 8700, 9000, 8700);
        auto* shape = new Shape(&card);
        shape->setObjectName("shpKader");
        shape->setGeometry(20, 560, 100, 20);
    }
    // findChild by objectName returns nullptr for an unknown name, which controls() checks with
    // QVERIFY.
    QWidget* control(const QString& name) { return card.findChild<QWidget*>(name); }
};

QFont fontOf(const QWidget* control) {
    // A control that declares a "Font" property keeps its font there, so that property is
    // preferred over QWidget::font.
    if (ControlProperty::declares(control, "Font"))
        return control->property("Font").value<QFont>();
    return control->font();
}

// The colour the window shows at a point of the control, given as parts of its width and height.
OleColor seenColour(QWidget* window, QWidget* control, const QPointF& at) {
    // Grabs the whole window, so what counts is what is drawn, including any parent's background
    // showing through.
    const QImage shot = window->grab().toImage();
    // The fractions scale to the control's size. For example, (0.95, 0.5) on a 120 by 20 box gives
    // the point (114, 10).
    const QPoint point(int(control->width() * at.x()), int(control->height() * at.y()));
    return qColorToVbColor(shot.pixelColor(control->mapTo(window, point)));
}

// Returns 1 for flat and 0 for framed, because bool converts to int, and -1 for kinds other than
// the three edit kinds.
int flatness(const QWidget* control) {
    const ControlKind kind = controlKind(control);
    if (kind != ControlKind::TextBox && kind != ControlKind::ZirbText && kind != ControlKind::RichTextBox)
        return NotApplicable;
    // A declared BorderStyle property takes precedence over the widget's own frame, and 0 means
    // flat.
    if (ControlProperty::declares(control, "BorderStyle"))
        return control->property("BorderStyle").toInt() == 0;
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return !edit->hasFrame();
    if (auto* frame = qobject_cast<const QFrame*>(control))
        return frame->frameShape() == QFrame::NoFrame;
    return NotApplicable;
}
} // namespace

class TestFormatForm : public QObject {
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;

private slots:
    void init() { m_theme = std::make_unique<ThemeFixture>(); }
    void cleanup() { m_theme.reset(); }

    // Kind by tag: the colour the window shows, the lock, the border and the font.
    void controls_data() {
        QTest::addColumn<QString>("name");
        // Compared as hexadecimal strings, so a mismatch prints both colours readably.
        QTest::addColumn<qint64>("colour"); // -1: not looked at
        // Sample points chosen to avoid text, frames and buttons. For example, (0.6, 0.8) is used
        // for controls that are taller than one line.
        QTest::addColumn<QPointF>("at");    // where, clear of text, frames and buttons
        QTest::addColumn<int>("locked");
        QTest::addColumn<int>("flat");
        QTest::addColumn<bool>("bold");
        const qint64 skip = -1;
        const QPointF right(0.6, 0.8);
        QTest::newRow("label, transparent")
            << "lblNaam" << qint64(ThemeFixture::Back1) << QPointF(0.95, 0.5) << NotApplicable << NotApplicable << true;
        QTest::newRow("text box *Verplicht*")
            << "txtNaam" << qint64(RequiredYellow) << QPointF(0.95, 0.5) << 0 << 1 << false;
        QTest::newRow("text box, no marker") << "txtAdres" << qint64(0xFFFFFF) << QPointF(0.95, 0.5) << 0 << 1 << false;
        QTest::newRow("typed text box *Locked*")
            << "txtGewijzigd" << qint64(ThemeFixture::ReadOnly) << QPointF(0.95, 0.5) << 1 << 1 << false;
        // Both markers set: the read-only colour and locked 1, not the required yellow.
        QTest::newRow("both markers end read-only")
            << "txtBeide" << qint64(ThemeFixture::ReadOnly) << QPointF(0.95, 0.5) << 1 << 1 << false;
        QTest::newRow("drop-down *Verplicht*")
            << "cmbAanhef" << qint64(RequiredYellow) << QPointF(0.6, 0.5) << 0 << NotApplicable << false;
        QTest::newRow("multi-line text box") << "txtOpmerking" << skip << right << 0 << 1 << false;
        QTest::newRow("multi-line text box *Locked*")
            << "txtHistorie" << qint64(ThemeFixture::ReadOnly) << right << 1 << 1 << false;
        QTest::newRow("rich text box") << "rtfNotitie" << skip << right << 0 << 1 << false;
        // Sampled near the frame's top-right corner, where the window's colour should show.
        QTest::newRow("frame: the window's colour") << "fraVoorkeuren" << qint64(ThemeFixture::Back1)
                                                    << QPointF(0.98, 0.02) << NotApplicable << NotApplicable << false;
        QTest::newRow("list view with check boxes")
            << "lvContactpersonen" << qint64(ThemeFixture::Back1) << right << NotApplicable << NotApplicable << false;
        QTest::newRow("list view without")
            << "lvLijst" << qint64(0xFFFFFF) << right << NotApplicable << NotApplicable << false;
        // Sampled below the grid's cells, where the grid is expected to show white.
        QTest::newRow("flex grid: white beyond its cells")
            << "grdLos" << qint64(0xFFFFFF) << QPointF(0.5, 0.6) << NotApplicable << NotApplicable << false;
        QTest::newRow("button") << "cmdOpslaan" << skip << right << NotApplicable << NotApplicable << false;
    }
    void controls() {
        QFETCH(QString, name);
        QFETCH(qint64, colour);
        QFETCH(QPointF, at);
        QFETCH(int, locked);
        QFETCH(int, flat);
        QFETCH(bool, bold);
        FormatWindow w;
        w.card.setUp(false, false, false);
        QWidget* control = w.control(name);
        QVERIFY(control);
        // A colour of -1 skips the look at the screen for this row.
        if (colour >= 0)
            QCOMPARE(QString::number(seenColour(&w.card, control, at), 16), QString::number(colour, 16));
        // A control without a lock state reads as NotApplicable, so rows can expect "no lock" as
        // well as 0 or 1.
        QCOMPARE(ControlProperty::locked(control).has_value() ? int(*ControlProperty::locked(control)) : NotApplicable,
                 locked);
        QCOMPARE(flatness(control), flat);
        // Every control takes the theme's family and size, and none is italic.
        QCOMPARE(fontOf(control).family(), ThemeFixture::Font);
        QCOMPARE(fontOf(control).pointSizeF(), ThemeFixture::FontSize);
        QCOMPARE(fontOf(control).bold(), bold);
        QVERIFY(!fontOf(control).italic());
    }

    void windowAndLinesTakeTheTheme() {
        FormatWindow w;
        w.card.setUp(false, false, false);
        QCOMPARE(ControlProperty::backColor(&w.card), ThemeFixture::Back1);
        QVERIFY(w.card.autoFillBackground());
        // The label's text takes the theme's Text colour. Without autofill, it shows the window's
        // background behind it.
        QCOMPARE(w.card.lblNaam->palette().color(QPalette::WindowText), vbColorToQColor(ThemeFixture::Text));
        QVERIFY(!w.card.lblNaam->autoFillBackground());
        QCOMPARE(static_cast<Line*>(w.control("linScheiding"))->borderColor(), ThemeFixture::Text);
        QCOMPARE(static_cast<Shape*>(w.control("shpKader"))->borderColor(), ThemeFixture::Text);
        // The scroll bar takes no focus, so tabbing skips it.
        QCOMPARE(w.control("vsbRegels")->focusPolicy(), Qt::NoFocus);
        QCOMPARE(static_cast<FlexGrid*>(w.control("grdLos"))->fontFixed().family(), ThemeFixture::Font);
    }

    // Labels are bold exactly when the configured font is not; every other control follows the setting.
    void boldFollowsTheConfiguration_data() {
        QTest::addColumn<bool>("fontBold");
        QTest::newRow("configured not bold") << false;
        QTest::newRow("configured bold") << true;
    }
    void boldFollowsTheConfiguration() {
        QFETCH(bool, fontBold);
        // Written into the global configuration before the card is set up, so the formatting sees
        // it.
        g_clsConfig->bFontBold = fontBold;
        TestCard card;
        card.setUp(false, false, false);
        // A label is bold exactly when the setting is off.
        QCOMPARE(card.lblNaam->font().bold(), !fontBold);
        for (QWidget* other : {static_cast<QWidget*>(card.txtNaam), static_cast<QWidget*>(card.txtPostcode),
                               static_cast<QWidget*>(card.cmbAanhef), static_cast<QWidget*>(card.cmdOpslaan),
                               static_cast<QWidget*>(card.chkNieuwsbrief)})
            QCOMPARE(fontOf(other).bold(), fontBold);
    }

    void checkBoxIsTheBoxAloneInTheWindowsColour() {
        TestCard card;
        // A frame of another colour around it: the box still takes the window's.
        QPalette red = card.fraVoorkeuren->palette();
        red.setColor(QPalette::Window, Qt::red);
        card.fraVoorkeuren->setPalette(red);
        card.setUp(false, false, false);
        // 200 twips, or the width the style draws the box in when that is more: the box is never cut.
        QCOMPARE(card.chkNieuwsbrief->width(), qMax(twipsToPixelsX(200), card.chkNieuwsbrief->sizeHint().width()));
        // The caption is removed, leaving only the box.
        QCOMPARE(card.chkNieuwsbrief->text(), QString());
        QVERIFY(card.chkNieuwsbrief->autoFillBackground());
        QCOMPARE(card.chkNieuwsbrief->palette().color(QPalette::Window), vbColorToQColor(ThemeFixture::Back1));
        QVERIFY(card.chkNieuwsbrief->isChecked());
    }

    void buttonsAndPagedGrids() {
        TestCard card;
        card.setUp(false, false, false);
        ZirbButton* b = card.cmdOpslaan;
        // Fixed colours such as White and LightGrey appear next to the theme's Back1 and Back2, so
        // only the latter follow the theme.
        QVERIFY(!b->borderVisible());
        QCOMPARE(b->gradientColor1(), ThemeFixture::Back1);
        QCOMPARE(b->gradientColor2(), White);
        QCOMPARE(b->bgColor(), ThemeFixture::Back2);
        QCOMPARE(b->borderColor(), ThemeFixture::Back1);
        QCOMPARE(b->downColor(), LightGrey);
        QCOMPARE(b->downBorderColor(), LightGrey);
        QCOMPARE(b->overColor(), LightGrey);
        QCOMPARE(b->captionForeColor(), ButtonCaptionBlue);

        ZirbFlexPager* pager = card.grdActies;
        FlexGrid* grid = pager->grid();
        QCOMPARE(grid->backColorBkg(), White);
        QCOMPARE(grid->fontFixed().family(), ThemeFixture::Font);
        QCOMPARE(grid->backColor(), ThemeFixture::Back2);
        QCOMPARE(grid->gridLines(), 0);
        QVERIFY(!grid->showGrid());
        QCOMPARE(grid->borderStyle(), 0);
        // backColorFixed is a QColor and is converted before the comparison with the theme value.
        QCOMPARE(qColorToVbColor(grid->backColorFixed()), ThemeFixture::Back1);
        QCOMPARE(pager->stripeColor(), ThemeFixture::Back1);
        // The grid's Tag is expected to be the pager's name.
        QCOMPARE(grid->property("Tag").toString(), QString("grdActies"));
        // The pager is expected to use the shared connection.
        QCOMPARE(pager->cnn(), g_clsConnection->Connection());
    }

    // The list query of a drop-down: from its tag between the first two "#", or as it was; with a query it gets
    // the shared connection string.
    void dropDownQuery_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("designQuery");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("connected");
        QTest::newRow("query alone") << "#SELECT Selectie FROM tblSelecties#"
                                     << ""
                                     << "SELECT Selectie FROM tblSelecties" << true;
        QTest::newRow("after a binding") << "|Geslacht|#SELECT Aanhef FROM tblAanhef WHERE NOT Aanhef Is Null#"
                                         << ""
                                         << "SELECT Aanhef FROM tblAanhef WHERE NOT Aanhef Is Null" << true;
        // With only one "#" there is no query and no connection string.
        QTest::newRow("a single #") << "|Plaats|#SELECT Plaats FROM tblAdres"
                                    << ""
                                    << "" << false;
        // The query is cut at the second "#", even when that "#" belongs to a literal inside the
        // SQL.
        QTest::newRow("cut at a # inside the query") << "#SELECT * FROM tblActie WHERE Datum > #2025-01-01##"
                                                     << ""
                                                     << "SELECT * FROM tblActie WHERE Datum > " << true;
        QTest::newRow("design query, no tag") << ""
                                              << "SELECT Plaats FROM tblAdres"
                                              << "SELECT Plaats FROM tblAdres" << true;
        // A tag with a single "#" keeps the design query and still gets connected.
        QTest::newRow("a single # keeps the design query") << "#SELECT Land"
                                                           << "SELECT Land FROM tblLand"
                                                           << "SELECT Land FROM tblLand" << true;
        QTest::newRow("no query") << "|Aanhef|"
                                  << ""
                                  << "" << false;
    }
    void dropDownQuery() {
        QFETCH(QString, tag);
        QFETCH(QString, designQuery);
        QFETCH(QString, query);
        QFETCH(bool, connected);
        QWidget window;
        auto* drop = new ZirbDrop(&window);
        drop->setObjectName("cmbLijst");
        drop->setProperty("Tag", tag);
        // These values are set opposite to the expected outcome, so the checks below prove that
        // SetForm changed each one.
        drop->setSqlSearch(designQuery);
        drop->setHugeAmountOfRecords(true);
        drop->setDropdownlist(false);
        clsForm form;
        // The drop-down's window goes through clsForm::SetForm directly, without a TestCard, and
        // all four flags are off.
        form.SetForm(&window, false, false, false, false);
        QCOMPARE(drop->sqlSearch().toString(), query);
        QCOMPARE(drop->connectionString(), connected ? g_clsConnection->ConnectionString : QString());
        // After setup, the drop-down is never in huge-amount mode, sorts automatically, is a
        // drop-down list, uses ";" as separator and has a white background.
        QVERIFY(!drop->hugeAmountOfRecords());
        QVERIFY(drop->autoSort());
        QVERIFY(drop->dropdownlist());
        QCOMPARE(drop->seperator().toString(), QString(";"));
        QCOMPARE(drop->backColor(), White);
    }

    void screenshotOfAWindowSetUpByTheFramework() {
        makeActions();
        TestCard card;
        card.setUp(true, true, false);
        // The screenshot shows the actions grid loaded, and the test expects exactly six rows.
        loadList(card.grdActies,
                 gridQuery("SELECT ActieID, Datum, Omschrijving FROM tblActie ORDER BY Datum", "ActieID"));
        card.cmbAanhef->setText("Firma");
        QVERIFY(showActive(&card));
        // The focus goes to the address box before the screenshot, so the focused state is drawn.
        card.txtAdres->setFocus();
        QCOMPARE(card.grdActies->recordCount(), 6);
        QVERIFY(saveScreenshot(&card, "framework_card.png"));
    }
};

QUORVEL_TEST_MAIN(TestFormatForm)
#include "tst_formatform.moc"
