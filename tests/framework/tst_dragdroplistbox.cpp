/*
 * Tests ZirbDragDropListBox joined to two list widgets on a FieldWindow. It covers the add,
 * delete, add-all, clear, up and down actions, and double-clicks. It covers left drags between
 * lists and right drags that reorder, including the empty landing entry shown during a drag. It
 * also covers saving MoveUpDownEnabled and the error reported when a list is missing. Scripted
 * drags run through a DragPlayer that stands at given points, while realDragsEndCleanly uses the
 * platform's own drag. Message boxes answer automatically and their record is cleared before each
 * test. The window is rebuilt for each test and destroyed afterwards.
 */
#include "framework/ListDrag.h"
#include "framework/ListHelpers.h"
#include "framework/ZirbDragDropListBox.h"
#include "framework/support/DragPlayer.h"
#include "framework/support/ThemeFixture.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertyBag.h"
#include "platform/ui/Twips.h"
#include "shared/ListTexts.h"
#include "shared/TestMain.h"

#include <QListWidget>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

namespace {

// Clears the list, then fills it and selects one row. With -1, setCurrentRow leaves no current row
// and clearSelection ensures nothing stays selected.
void fill(QListWidget* list, const QStringList& entries, int selected = -1) {
    list->clear();
    list->addItems(entries);
    list->setCurrentRow(selected);
    if (selected < 0)
        list->clearSelection();
}

QPoint pointOf(QListWidget* list, int index) {
    // The centre of the entry's rectangle in viewport coordinates. The row must exist when this is
    // called.
    return list->visualItemRect(list->item(index)).center();
}

class FieldWindow : public QWidget {
public:
    FieldWindow() {
        // All positions are in twips: the window, the two lists at lefts 240 and 4200, and the
        // control between them at 3600. The control is then given both lists.
        resize(twipsToPixelsX(7200), twipsToPixelsY(4200));
        lstBeschikbaar = list("lstBeschikbaar", 240);
        lstGekozen = list("lstGekozen", 4200);
        control = new ZirbDragDropListBox(this);
        control->move(twipsToPixelsX(3600), twipsToPixelsY(1200));
        control->setListBox1(lstBeschikbaar);
        control->setListBox2(lstGekozen);
    }
    QListWidget* list(const char* name, int left) {
        auto* l = new QListWidget(this);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(twipsToPixelsX(left), twipsToPixelsY(240), twipsToPixelsX(2760), twipsToPixelsY(3600));
        return l;
    }
    QListWidget* lstBeschikbaar;
    QListWidget* lstGekozen;
    ZirbDragDropListBox* control;
};

const QStringList kFields{"Adresnaam", "Plaats", "Postcode", "Telefoon"};
} // namespace

class TestDragDropListBox : public QObject {
    Q_OBJECT

    std::unique_ptr<FieldWindow> m_window;

    FieldWindow* open() {
        m_window = std::make_unique<FieldWindow>();
        // Returns null when the window could not be shown and activated, which the tests check
        // with QVERIFY before use.
        return showActive(m_window.get()) ? m_window.get() : nullptr;
    }

    // A right press on the entry and the pointer moved away with the button held, as a user starts a reorder.
    static void rightDrag(QListWidget* list, int index) {
        const QPoint start = pointOf(list, index);
        QTest::mousePress(list->viewport(), Qt::RightButton, {}, start);
        // Two pixels beyond the start-drag distance, so the move counts as a drag and not a
        // jitter.
        const QPoint to = start + QPoint(0, QApplication::startDragDistance() + 2);
        // Built by hand so the event's buttons carry the held right button while the move itself
        // reports none.
        QMouseEvent move(QEvent::MouseMove, to, list->viewport()->mapToGlobal(to), Qt::NoButton, Qt::RightButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &move);
        QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, to);
    }

private slots:
    void init() {
        // Message boxes answer on their own, and the record of shown boxes starts empty for each
        // test.
        MessageBoxSeam::setAutomatic(true);
        MessageBoxSeam::clear();
    }
    void cleanup() { m_window.reset(); }

    void addIsRefusedForAnEntryListTwoHolds_data() {
        QTest::addColumn<QStringList>("two");
        QTest::addColumn<int>("select");
        QTest::addColumn<bool>("added");
        QTest::newRow("new") << QStringList{"Email", "Voornaam"} << 1 << true;
        // "Plaats" is entry 1 of the fields. It is refused wherever list two already holds it, but
        // accepted when only "plaats" is present, so the check is case-sensitive.
        QTest::newRow("held first") << QStringList{"Plaats", "Email"} << 1 << false;
        QTest::newRow("held last") << QStringList{"Email", "Plaats"} << 1 << false;
        QTest::newRow("held in other case") << QStringList{"plaats"} << 1 << true;
        // With nothing selected in list one, nothing moves.
        QTest::newRow("no selection") << QStringList{} << -1 << false;
    }
    void addIsRefusedForAnEntryListTwoHolds() {
        QFETCH(QStringList, two);
        QFETCH(int, select);
        QFETCH(bool, added);
        FieldWindow* w = open();
        QVERIFY(w);
        fill(w->lstBeschikbaar, kFields, select);
        fill(w->lstGekozen, two);
        w->control->cmdAdd_Click();
        // An added entry goes to the end of list two, and list one drops from 4 to 3 entries.
        QCOMPARE(itemTexts(w->lstGekozen), added ? two + QStringList{"Plaats"} : two);
        QCOMPARE(w->lstBeschikbaar->count(), added ? 3 : 4);
    }

    void selectionAfterAddAndDelete_data() {
        QTest::addColumn<bool>("add");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("selectedAfter");
        // Adding from list one leaves the entry before the moved one selected, or entry 0 when the
        // first was moved. Deleting from list two leaves no selection for entries 0 and 1, and
        // entry 1 after deleting entry 2.
        QTest::newRow("add 0") << true << 0 << 0;
        QTest::newRow("add 1") << true << 1 << 0;
        QTest::newRow("add 2") << true << 2 << 1;
        QTest::newRow("delete 0") << false << 0 << -1;
        QTest::newRow("delete 1") << false << 1 << -1;
        QTest::newRow("delete 2") << false << 2 << 1;
    }
    void selectionAfterAddAndDelete() {
        QFETCH(bool, add);
        QFETCH(int, index);
        QFETCH(int, selectedAfter);
        FieldWindow* w = open();
        QVERIFY(w);
        QListWidget* from = add ? w->lstBeschikbaar : w->lstGekozen;
        QListWidget* to = add ? w->lstGekozen : w->lstBeschikbaar;
        fill(from, kFields, index);
        fill(to, {"Email"});
        if (add)
            w->control->cmdAdd_Click();
        else
            w->control->cmdDel_Click();
        // The moved entry always lands after the existing "Email".
        QCOMPARE(itemTexts(to), (QStringList{"Email", kFields.at(index)}));
        QCOMPARE(from->currentRow(), selectedAfter);
        QCOMPARE(from->selectedItems().size(), selectedAfter < 0 ? 0 : 1);
    }

    void addAllAndClearKeepEqualTexts() {
        FieldWindow* w = open();
        QVERIFY(w);
        fill(w->lstBeschikbaar, {"Plaats", "Email"});
        fill(w->lstGekozen, {"Email"});
        w->control->cmdAddAll_Click();
        QCOMPARE(itemTexts(w->lstGekozen), (QStringList{"Email", "Plaats", "Email"}));
        QCOMPARE(w->lstBeschikbaar->count(), 0);
        w->control->cmdClear_Click();
        QCOMPARE(itemTexts(w->lstBeschikbaar), (QStringList{"Email", "Plaats", "Email"}));
        QCOMPARE(w->lstGekozen->count(), 0);
    }

    void movingUpAndDown_data() {
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("select");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("selectedAfter");
        // Moving entry 2 up swaps "Plaats" and "Postcode" and selects row 1. The first entry
        // cannot go up, and without a selection nothing moves and row 0 becomes current.
        QTest::newRow("up") << true << 2 << QStringList{"Adresnaam", "Postcode", "Plaats", "Telefoon"} << 1;
        QTest::newRow("up of the first") << true << 0 << kFields << 0;
        QTest::newRow("up without a selection") << true << -1 << kFields << 0;
        QTest::newRow("down") << false << 1 << QStringList{"Adresnaam", "Postcode", "Plaats", "Telefoon"} << 2;
        QTest::newRow("down of the last") << false << 3 << kFields << 3;
        QTest::newRow("down without a selection") << false << -1 << kFields << 0;
    }
    void movingUpAndDown() {
        QFETCH(bool, up);
        QFETCH(int, select);
        QFETCH(QStringList, after);
        QFETCH(int, selectedAfter);
        FieldWindow* w = open();
        QVERIFY(w);
        w->control->setMoveUpDownEnabled(false); // governs the dragging only
        fill(w->lstGekozen, kFields, select);
        for (int i = 0; i < 4; ++i)
            w->lstGekozen->item(i)->setData(ListItemTagRole, i);
        if (up)
            w->control->ListBox2UP_Click();
        else
            w->control->ListBox2Down_Click();
        QCOMPARE(itemTexts(w->lstGekozen), after);
        QCOMPARE(w->lstGekozen->currentRow(), selectedAfter);
        for (int i = 0; i < 4; ++i) // the item data stays where it was
            QCOMPARE(w->lstGekozen->item(i)->data(ListItemTagRole).toInt(), i);
    }

    // A double-click as a platform delivers it: a click, then the double-click.
    static void doubleClick(QListWidget* list, int index) {
        // The single click comes before the double-click, matching the event order a platform
        // sends.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, pointOf(list, index));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, pointOf(list, index));
    }

    void doubleClicksMoveEntries() {
        FieldWindow* w = open();
        QVERIFY(w);
        fill(w->lstBeschikbaar, kFields);
        fill(w->lstGekozen, {"Email", "Voornaam"});
        // Double-clicking "Plaats" in list one moves it to the end of list two. Double-clicking
        // "Email" in list two then appends it to list one, which no longer holds "Plaats".
        doubleClick(w->lstBeschikbaar, 1);
        QCOMPARE(itemTexts(w->lstGekozen), (QStringList{"Email", "Voornaam", "Plaats"}));
        doubleClick(w->lstGekozen, 0);
        QCOMPARE(itemTexts(w->lstBeschikbaar), (QStringList{"Adresnaam", "Postcode", "Telefoon", "Email"}));
    }

    void leftDrags_data() {
        QTest::addColumn<bool>("ownList");
        QTest::addColumn<int>("selectTwo");
        QTest::addColumn<QStringList>("one");
        QTest::addColumn<QStringList>("two");
        // A drop on its own list changes nothing. A drop on list two adds "Plaats" even though
        // list two holds it, unless the selected entry there is "Plaats".
        QTest::newRow("onto its own list") << true << -1 << kFields << QStringList{"Email", "Plaats"};
        QTest::newRow("onto the other list") << false << 0 << QStringList{"Adresnaam", "Postcode", "Telefoon"}
                                             << QStringList{"Email", "Plaats", "Plaats"};
        QTest::newRow("onto the same text selected") << false << 1 << kFields << QStringList{"Email", "Plaats"};
    }
    void leftDrags() {
        QFETCH(bool, ownList);
        QFETCH(int, selectTwo);
        QFETCH(QStringList, one);
        QFETCH(QStringList, two);
        FieldWindow* w = open();
        QVERIFY(w);
        fill(w->lstBeschikbaar, kFields);
        fill(w->lstGekozen, {"Email", "Plaats"}, selectTwo);
        QListWidget* target = ownList ? w->lstBeschikbaar : w->lstGekozen;
        DragPlayer player;
        // The player drops at the first entry of the target once the drag begins.
        player.script({{target, pointOf(target, 0)}});
        // A left press alone starts the drag here, so no move is sent between press and release.
        QTest::mousePress(w->lstBeschikbaar->viewport(), Qt::LeftButton, {}, pointOf(w->lstBeschikbaar, 1));
        QTest::mouseRelease(w->lstBeschikbaar->viewport(), Qt::LeftButton, {}, pointOf(w->lstBeschikbaar, 1));
        QCOMPARE(player.drags, 1);
        // Left drags offer only a move.
        QCOMPARE(player.allowed, Qt::DropActions(Qt::MoveAction));
        QCOMPARE(itemTexts(w->lstBeschikbaar), one);
        QCOMPARE(itemTexts(w->lstGekozen), two);
    }

    void aTextFromAnotherProgramRemovesNothing() {
        FieldWindow* w = open();
        QVERIFY(w);
        fill(w->lstBeschikbaar, kFields, 1);
        fill(w->lstGekozen, {"Email"});
        QTest::mousePress(w->lstBeschikbaar->viewport(), Qt::LeftButton, {}, pointOf(w->lstBeschikbaar, 1));
        QMimeData data;
        data.setText(QStringLiteral("Notitie"));
        const QPoint point = pointOf(w->lstGekozen, 0);
        // The drag carries plain text from outside the lists. The press on list one must not lead
        // to its entry being removed.
        QDragEnterEvent enter(point, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w->lstGekozen->viewport(), &enter);
        QDropEvent drop(point, Qt::MoveAction, &data, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w->lstGekozen->viewport(), &drop);
        QCOMPARE(itemTexts(w->lstBeschikbaar), kFields);
        QCOMPARE(itemTexts(w->lstGekozen), QStringList{"Email"});
    }

    void rightDragsReorder_data() {
        QTest::addColumn<int>("dropOn");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("selected");
        // During the drag the list holds five rows, the fifth being an empty landing entry.
        // Dropping entry 1 on row 3 puts "Plaats" before "Telefoon".
        QTest::newRow("move") << 3 << int(Qt::NoModifier) << QStringList{"Adresnaam", "Postcode", "Plaats", "Telefoon"}
                              << "Plaats";
        QTest::newRow("copy with Shift") << 3 << int(Qt::ShiftModifier)
                                         << QStringList{"Adresnaam", "Plaats", "Postcode", "Plaats", "Telefoon"}
                                         << "Plaats";
        QTest::newRow("to the end") << 4 << int(Qt::NoModifier)
                                    << QStringList{"Adresnaam", "Postcode", "Telefoon", "Plaats"} << "Plaats";
        // Row 2 is "Postcode", directly below the dragged entry, so the drop does nothing.
        QTest::newRow("onto the entry below: no drop") << 2 << int(Qt::NoModifier) << kFields << "Plaats";
    }
    void rightDragsReorder() {
        QFETCH(int, dropOn);
        QFETCH(int, modifiers);
        QFETCH(QStringList, after);
        QFETCH(QString, selected);
        FieldWindow* w = open();
        QVERIFY(w);
        QListWidget* list = w->lstBeschikbaar;
        fill(list, kFields);
        DragPlayer player;
        QString landing;
        // Entry 4 is the landing place the drag adds behind the last entry.
        player.script({{list, pointOf(list, 0)}, {list, [list, dropOn] { return pointOf(list, dropOn); }}},
                      Qt::KeyboardModifiers(modifiers), [&] { landing = list->item(list->count() - 1)->text(); });
        rightDrag(list, 1);
        QCOMPARE(player.drags, 1);
        // Right drags offer both copy and move, with Shift choosing copy.
        QCOMPARE(player.allowed, Qt::CopyAction | Qt::MoveAction);
        // Five rows during the drag, plus one for a copy, minus the landing row afterwards: a move
        // leaves 4 rows and a copy leaves 5.
        QCOMPARE(list->count(), 5 + (modifiers ? 1 : 0) - 1);
        // The landing entry seen during the drag has empty text, and it is gone after the drop.
        QCOMPARE(landing, QString(""));
        QCOMPARE(itemTexts(list), after);
        QCOMPARE(list->currentItem()->text(), selected);
        QCOMPARE(list->selectedItems().size(), 1);
    }

    void moveUpDownDisabledStartsNoDrag() {
        FieldWindow* w = open();
        QVERIFY(w);
        fill(w->lstBeschikbaar, kFields);
        w->control->setMoveUpDownEnabled(false);
        DragPlayer player;
        player.script({{w->lstBeschikbaar, pointOf(w->lstBeschikbaar, 3)}});
        rightDrag(w->lstBeschikbaar, 1);
        // With moving off, a right drag never reaches the player and the order stays as filled.
        QCOMPARE(player.drags, 0);
        QCOMPARE(itemTexts(w->lstBeschikbaar), kFields);
    }

    void moveUpDownEnabledIsStoredOnlyWhenFalse() {
        ZirbDragDropListBox control;
        QSignalSpy changed(&control, &ZirbDragDropListBox::propertyChanged);
        PropertyBag bag;
        // At its default of true the property writes nothing, so the bag stays empty.
        control.writeProperties(bag);
        QVERIFY(bag.isEmpty());
        control.setMoveUpDownEnabled(false);
        QCOMPARE(changed.size(), 1);
        // propertyChanged carries the property's name as its first argument.
        QCOMPARE(changed.first().first().toString(), QString("MoveUpDownEnabled"));
        control.writeProperties(bag);
        QCOMPARE(bag.names(), QStringList{"MoveUpDownEnabled"});
        ZirbDragDropListBox saved;
        saved.readProperties(bag);
        QVERIFY(!saved.moveUpDownEnabled());
        control.setMoveUpDownEnabled(true);
        // Writing again with true leaves the bag empty. Reading that empty bag then gives the
        // default, true.
        control.writeProperties(bag);
        QVERIFY(bag.isEmpty());
        saved.readProperties(bag);
        QVERIFY(saved.moveUpDownEnabled());
    }

    // The offscreen platform ends a real drag at once, as cancelled: nothing moves and no landing entry stays.
    void realDragsEndCleanly() {
        FieldWindow* w = open();
        QVERIFY(w);
        fill(w->lstBeschikbaar, kFields);
        fill(w->lstGekozen, {"Email"}, 0);
        // A right drag through the platform leaves the order as it was, and the pressed entry 2
        // current.
        rightDrag(w->lstBeschikbaar, 2);
        QCOMPARE(itemTexts(w->lstBeschikbaar), kFields);
        QCOMPARE(w->lstBeschikbaar->currentRow(), 2);
        QTest::mousePress(w->lstBeschikbaar->viewport(), Qt::LeftButton, {}, pointOf(w->lstBeschikbaar, 1));
        QTest::mouseRelease(w->lstBeschikbaar->viewport(), Qt::LeftButton, {}, pointOf(w->lstBeschikbaar, 1));
        QCOMPARE(itemTexts(w->lstBeschikbaar), kFields);
        QCOMPARE(itemTexts(w->lstGekozen), QStringList{"Email"});
        // Both lists still accept drops after the cancelled drags.
        QVERIFY(w->lstBeschikbaar->acceptDrops() && w->lstGekozen->acceptDrops());
    }

    void aMissingListIsReported() {
        ZirbDragDropListBox control;
        QListWidget one;
        control.setListBox1(&one);
        // Only list one is set, so the add action reports error 91 through a message box. The seam
        // records its prompt.
        control.cmdAdd_Click();
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(
            MessageBoxSeam::shown().first().prompt,
            QString("Error 91 (Object variable or With block variable not set) in DragDropListBox -> cmdAdd_Click"));
    }
};

// Supplies main for this test class.
QUORVEL_TEST_MAIN(TestDragDropListBox)
#include "tst_dragdroplistbox.moc"
