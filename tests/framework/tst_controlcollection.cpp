/*
 * Tests the control collection helpers. These list a window's controls in order, find one by name
 * and index, and classify each widget. One test builds a window that mixes plain widgets, a group
 * box, tab pages, a separate dialog, a control array and a drop-down whose list moves onto the
 * window at run time. It then checks which of them count as controls and in what order. A
 * data-driven test builds one widget per row and checks its kind, whether it is a library control
 * and whether it holds several lines. Message boxes are set to answer automatically once, before
 * any test runs.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/ControlKind.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Line.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Shape.h"
#include "shared/TestMain.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#endif

namespace {
// The parent owns the widget through Qt's parent ownership. Widgets made with a null parent become
// owned once added as a tab or central widget.
template <typename T> T* named(QWidget* parent, const QString& name) {
    auto* w = new T(parent);
    w->setObjectName(name);
    return w;
}

QStringList names(const QList<QWidget*>& controls) {
    QStringList out;
    for (QWidget* control : controls) {
        const int index = controlIndex(control);
        // A control with an index is named with it in brackets, for example "TextInput(1)". One
        // with an index of -1 or lower keeps its plain name.
        out << (index >= 0 ? QString("%1(%2)").arg(control->objectName()).arg(index) : control->objectName());
    }
    return out;
}
} // namespace

// The control collection of a window and the kind of each control.
class TestControlCollection : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { MessageBoxSeam::setAutomatic(true); }

    void controlsInCreationOrderIntoContainersOnly() {
        QWidget window;
        window.resize(600, 400);
        named<QLabel>(&window, "lblNaam");
        named<QLineEdit>(&window, "txtNaam");
        auto* frame = named<QGroupBox>(&window, "fraAdres");
        named<QLineEdit>(frame, "txtStraat");
        // An editable combo box creates an inner line edit of its own. That child is absent from
        // the expected list below.
        named<QComboBox>(frame, "cmbLand")->setEditable(true);
        auto* drop = named<ZirbDrop>(&window, "drpAanhef");
        drop->setGeometry(10, 200, 160, 22);
        named<QTreeWidget>(&window, "lvPersonen");
        auto* tabs = named<QTabWidget>(&window, "tabKaart");
        auto* page1 = named<QWidget>(nullptr, "picAlgemeen");
        named<QCheckBox>(page1, "chkActief");
        tabs->addTab(page1, "Algemeen");
        auto* page2 = named<QWidget>(nullptr, "picOpmerking");
        named<QPlainTextEdit>(page2, "txtOpmerking");
        tabs->addTab(page2, "Opmerking");
        // A dialog is a separate window, so neither it nor anything in it belongs to this window's
        // collection.
        named<QDialog>(&window, "dlgZoeken"); // a window of its own
        for (int i = 0; i < 3; ++i)
            named<ZirbText>(&window, "TextInput")->setProperty("Index", i);
        auto* line = named<Line>(&window, "linScheiding");
        line->setPoints(100, 100, 600, 400);

        window.show();
        // The window must be exposed before the drop-down button can be clicked.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        drop->AddItem("Heer");
        drop->AddItem("Mevrouw");
        // Opening the drop-down moves its grid out of the drop-down and onto the window itself.
        QTest::mouseClick(drop->cmdDropdown(), Qt::LeftButton);
        QCOMPARE(drop->MSHFlexGrid1()->parentWidget(), &window); // the list moved onto the window

        // The expected order is creation order, with each container followed by its children. Tab
        // pages come after their tab widget. The dialog, the combo box's inner edit and the moved
        // grid are all absent.
        QCOMPARE(names(controlsInOrder(&window)),
                 (QStringList{"lblNaam", "txtNaam", "fraAdres", "txtStraat", "cmbLand", "drpAanhef", "lvPersonen",
                              "tabKaart", "picAlgemeen", "chkActief", "picOpmerking", "txtOpmerking", "TextInput(0)",
                              "TextInput(1)", "TextInput(2)", "linScheiding"}));

        // findChildren returns the array in creation order, so its second element is the one with
        // Index 1.
        QCOMPARE(findControl(&window, "TextInput", 1), window.findChildren<ZirbText*>("TextInput").at(1));
        QCOMPARE(findControl(&window, "TextInput"), nullptr); // an array needs its element
        QCOMPARE(findControl(&window, "txtStraat")->parentWidget(), frame);
        // A control that is not part of an array is not found when an index is given.
        QCOMPARE(findControl(&window, "txtStraat", 0), nullptr);
        // The grid now sits on the window, yet it is not reachable by name as a control.
        QCOMPARE(findControl(&window, "MSHFlexGrid1"), nullptr);
    }

    void mainWindowControlsAreThoseOfItsCentralArea() {
        QMainWindow main;
        auto* central = named<QWidget>(nullptr, "central");
        main.setCentralWidget(central);
        auto* pane = named<QWidget>(central, "picMenu");
        named<QLabel>(pane, "lblTitel");
        // Only the central widget's children are listed. The central widget itself and the main
        // window's own bars are not.
        QCOMPARE(names(controlsInOrder(&main)), (QStringList{"picMenu", "lblTitel"}));
    }

    void kindOfEachWidget_data() {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<ControlKind>("kind");
        QTest::addColumn<bool>("library");
        QTest::addColumn<bool>("multiLine");
        QTest::newRow("label") << "QLabel" << ControlKind::Label << false << false;
        QTest::newRow("line edit") << "QLineEdit" << ControlKind::TextBox << false << false;
        QTest::newRow("plain text edit") << "QPlainTextEdit" << ControlKind::TextBox << false << true;
        QTest::newRow("text edit") << "QTextEdit" << ControlKind::RichTextBox << false << true;
        QTest::newRow("push button") << "QPushButton" << ControlKind::CommandButton << false << false;
        QTest::newRow("tool button") << "QToolButton" << ControlKind::Other << false << false;
        QTest::newRow("check box") << "QCheckBox" << ControlKind::CheckBox << false << false;
        QTest::newRow("radio button") << "QRadioButton" << ControlKind::OptionButton << false << false;
        QTest::newRow("combo box") << "QComboBox" << ControlKind::ComboBox << false << false;
        QTest::newRow("list widget") << "QListWidget" << ControlKind::ListBox << false << false;
        QTest::newRow("tree widget") << "QTreeWidget" << ControlKind::ListView << false << false;
        QTest::newRow("flex grid") << "FlexGrid" << ControlKind::MSHFlexGrid << false << false;
        QTest::newRow("group box") << "QGroupBox" << ControlKind::Frame << false << false;
        // A plain QWidget or QFrame counts as a picture box only when it holds another widget. An
        // empty QWidget is Other.
        QTest::newRow("widget holding controls") << "QWidget+" << ControlKind::PictureBox << false << false;
        QTest::newRow("frame holding controls") << "QFrame+" << ControlKind::PictureBox << false << false;
        QTest::newRow("empty widget") << "QWidget" << ControlKind::Other << false << false;
        // The trailing "|" or "-" in the key selects a vertical or horizontal scroll bar in the
        // factory below.
        QTest::newRow("vertical scroll bar") << "QScrollBar|" << ControlKind::VScrollBar << false << false;
        QTest::newRow("horizontal scroll bar") << "QScrollBar-" << ControlKind::HScrollBar << false << false;
        QTest::newRow("calendar") << "QCalendarWidget" << ControlKind::MonthView << false << false;
        QTest::newRow("line") << "Line" << ControlKind::Line << false << false;
        QTest::newRow("shape") << "Shape" << ControlKind::Shape << false << false;
        // Only the four library controls report true for library, and only the two multi-line
        // editors report multiLine.
        QTest::newRow("typed text box") << "ZirbText" << ControlKind::ZirbText << true << false;
        QTest::newRow("drop-down") << "ZirbDrop" << ControlKind::ZirbDrop << true << false;
        QTest::newRow("button") << "ZirbButton" << ControlKind::ZirbButton << true << false;
        QTest::newRow("paged grid") << "ZirbFlexPager" << ControlKind::ZirbFlexPager << true << false;
    }

    void kindOfEachWidget() {
        QFETCH(QString, widget);
        // Each data key maps to a maker for a new, parentless widget. The "+" keys also give the
        // widget a child label.
        const QHash<QString, std::function<QWidget*()>> make = {
            {"QLabel", [] { return new QLabel; }},
            {"QLineEdit", [] { return new QLineEdit; }},
            {"QPlainTextEdit", [] { return new QPlainTextEdit; }},
            {"QTextEdit", [] { return new QTextEdit; }},
            {"QPushButton", [] { return new QPushButton; }},
            {"QToolButton", [] { return new QToolButton; }},
            {"QCheckBox", [] { return new QCheckBox; }},
            {"QRadioButton", [] { return new QRadioButton; }},
            {"QComboBox", [] { return new QComboBox; }},
            {"QListWidget", [] { return new QListWidget; }},
            {"QTreeWidget", [] { return new QTreeWidget; }},
            {"FlexGrid", [] { return new FlexGrid; }},
            {"QGroupBox", [] { return new QGroupBox; }},
            {"QWidget+",
             [] {
                 auto* w = new QWidget;
                 new QLabel(w);
                 return w;
             }},
            {"QFrame+",
             [] {
                 auto* w = new QFrame;
                 new QLabel(w);
                 return static_cast<QWidget*>(w);
             }},
            {"QWidget", [] { return new QWidget; }},
            {"QScrollBar|", [] { return new QScrollBar(Qt::Vertical); }},
            {"QScrollBar-", [] { return new QScrollBar(Qt::Horizontal); }},
            {"QCalendarWidget", [] { return new QCalendarWidget; }},
            {"Line", [] { return new Line; }},
            {"Shape", [] { return new Shape; }},
            {"ZirbText", [] { return new ZirbText; }},
            {"ZirbDrop", [] { return new ZirbDrop; }},
            {"ZirbButton", [] { return new ZirbButton; }},
            {"ZirbFlexPager", [] { return new ZirbFlexPager; }},
        };
        // Every data row has a key in the table, so the lookup finds a maker. The unique_ptr
        // deletes the widget and its children at the end.
        std::unique_ptr<QWidget> w(make.value(widget)());
        // QTEST compares each result with the current row's column of the same name.
        QTEST(controlKind(w.get()), "kind");
        QTEST(isLibraryControl(w.get()), "library");
        QTEST(isMultiLine(w.get()), "multiLine");
    }
};

QUORVEL_TEST_MAIN(TestControlCollection)
#include "tst_controlcollection.moc"
