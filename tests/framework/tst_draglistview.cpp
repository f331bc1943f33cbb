/*
 * Tests a drag-and-drop list controller that links two tree-widget lists, and optionally a third,
 * in a window laid out in twips. Each test builds an ExportWindow, hands its lists to the control
 * through SetListViews in open, and then either calls the control's button slots directly or plays
 * a scripted drag with DragPlayer. Afterwards it compares the lists' texts. texts() also checks
 * that each item still carries the Tag that fillList gave it, so a move that drops the item data
 * shows up as a trailing "!". cleanup destroys the window after each test, so every test starts
 * from the same fixed contents.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "framework/ListDrag.h"
#include "framework/ListHelpers.h"
#include "framework/ZirbDragListView.h"
#include "framework/support/DragPlayer.h"
#include "framework/support/ThemeFixture.h"
#include "platform/ui/Twips.h"
#include "shared/TestMain.h"

#include <QDropEvent>
#include <QHash>
#include <QMimeData>
#include <QTest>
#include <QTreeWidget>
#endif

namespace {
// The Tag each field's item carries, as LoadListViewField gives it.
QString tagOf(const QString& text) {
    // For example, tagOf("Plaats") gives "tblAdres.Plaats", a tab and "50". texts() checks items
    // against this same function, so fillList and the check always agree on the format.
    return QStringLiteral("tblAdres.") + text + QStringLiteral("\t50");
}

// Replaces the list's items. Each item stores its tagOf value under ListItemTagRole in column 0,
// the role texts() reads back.
void fillList(QTreeWidget* list, const QStringList& texts) {
    // Clearing first means a second call replaces the items instead of appending to them.
    list->clear();
    for (const QString& text : texts) {
        // Giving the list as parent appends the item at the end, so the list's order is the order
        // of texts.
        auto* item = new QTreeWidgetItem(list, {text});
        item->setData(0, ListItemTagRole, tagOf(text));
    }
}

// The list's texts, each checked to carry its own Tag ("!" marks one that does not).
QStringList texts(const QTreeWidget* list) {
    QStringList out;
    // Only top-level items are read, in display order, so a reorder by the control shows as a
    // changed list.
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        // An item "Email" whose role data was lost or replaced becomes "Email!", which fails any
        // QCOMPARE against the plain expected names.
        out << item->text(0) + (item->data(0, ListItemTagRole).toString() == tagOf(item->text(0)) ? "" : "!");
    }
    return out;
}

QString selected(const QTreeWidget* list) {
    const QList<QTreeWidgetItem*> items = list->selectedItems();
    // Only the first selected item counts. With nothing selected the result is an empty QString,
    // so tests can compare against "".
    return items.isEmpty() ? QString() : items.first()->text(0);
}

void select(QTreeWidget* list, int index) {
    // Clearing first makes sure an earlier selection does not stay next to the new current item.
    list->clearSelection();
    // An index of -1 sets no current item, which leaves the list with no selection.
    list->setCurrentItem(index < 0 ? nullptr : list->topLevelItem(index));
}

// The middle of the item in the list's viewport; below the last item for -1.
QPoint rowPoint(QTreeWidget* list, int index) {
    if (index < 0)
        return QPoint(10, list->viewport()->height() - 5);
    // The point is in viewport coordinates, which is what the QTest mouse calls and the drop
    // events sent to list->viewport() expect.
    return list->visualItemRect(list->topLevelItem(index)).center();
}

// The spreadsheet export window's two lists and, for reordering, a third.
class ExportWindow : public QWidget {
public:
    ExportWindow() {
        // The window is 9600 by 4800 twips. The three lists sit at left 240, 4800 and 7200 twips,
        // and the control sits at 4440, just left of lvExport.
        resize(twipsToPixelsX(9600), twipsToPixelsY(4800));
        lvFields = list("lvFields", 240);
        lvExport = list("lvExport", 4800);
        lvVolgorde = list("lvVolgorde", 7200);
        control = new ZirbDragListView(this);
        control->move(twipsToPixelsX(4440), twipsToPixelsY(1200));
        // Fixed contents that the expected lists in every test restate.
        fillList(lvFields, {"Adresnaam", "Postcode", "Plaats", "Telefoon"});
        fillList(lvExport, {"Voornaam", "Email"});
        fillList(lvVolgorde, {"1", "2", "3", "4"});
    }
    QTreeWidget* list(const char* name, int left) {
        // Each list is parented to the window, which owns and deletes it. All lists are 2160 by
        // 4200 twips, with their top at 240.
        auto* l = new QTreeWidget(this);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(twipsToPixelsX(left), twipsToPixelsY(240), twipsToPixelsX(2160), twipsToPixelsY(4200));
        return l;
    }
    QTreeWidget* lvFields;
    QTreeWidget* lvExport;
    QTreeWidget* lvVolgorde;
    ZirbDragListView* control;
};

// Sends one drop to a list as another program would, with data and actions of its own.
void foreignDrop(QTreeWidget* list, QMimeData* data, Qt::DropActions actions) {
    const QPoint point = rowPoint(list, 0);
    QCursor::setPos(list->viewport()->mapToGlobal(point));
    // The enter event reports the left button held, while the drop reports no button, as at the
    // moment of release.
    QDragEnterEvent enter(point, actions, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &enter);
    QDropEvent drop(point, actions, data, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &drop);
}
} // namespace

class TestDragListView : public QObject {
    Q_OBJECT

    std::unique_ptr<ExportWindow> m_window;

    // Replacing m_window destroys any earlier window first. With withC false the third list is
    // passed as nullptr, so the control runs with only two lists.
    ExportWindow* open(bool withC) {
        m_window = std::make_unique<ExportWindow>();
        m_window->control->SetListViews(m_window->lvFields, m_window->lvExport, withC ? m_window->lvVolgorde : nullptr);
        // Returns nullptr when the window cannot be shown active, so each test's QVERIFY(w) stops
        // before touching the lists.
        return showActive(m_window.get()) ? m_window.get() : nullptr;
    }

    // A press and release at the row's centre. With a DragPlayer scripted, the tests expect this
    // press to start exactly one drag.
    static void press(QTreeWidget* list, int index) {
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, rowPoint(list, index));
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, rowPoint(list, index));
    }

private slots:
    // Runs after every test function and data row, so no window survives into the next one.
    void cleanup() { m_window.reset(); }

    // Index -1 means "select nothing" in that list. The a and b columns are the expected texts
    // afterwards, with a equal to lvFields and b equal to lvExport.
    void buttons_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("selectA");
        QTest::addColumn<int>("selectB");
        QTest::addColumn<QStringList>("a");
        QTest::addColumn<QStringList>("b");
        QTest::addColumn<QString>("selectedAfter"); // in the list the button works on
        const QStringList a{"Adresnaam", "Postcode", "Plaats", "Telefoon"};
        const QStringList b{"Voornaam", "Email"};
        // With Postcode (A index 1) selected, add moves it to the end of B and keeps its Tag.
        QTest::newRow("add") << "cmdAdd_Click" << 1 << -1 << QStringList{"Adresnaam", "Plaats", "Telefoon"}
                             << QStringList{"Voornaam", "Email", "Postcode"} << "";
        // Add needs a selection in A; a selection in B alone changes nothing.
        QTest::newRow("add without a selection") << "cmdAdd_Click" << -1 << 0 << a << b << "";
        QTest::newRow("add all") << "cmdAddAll_Click" << -1 << -1 << QStringList{} << a + b << "";
        // Deleting B's first item appends it to the end of A.
        QTest::newRow("delete") << "cmdDel_Click" << -1 << 0 << a + QStringList{"Voornaam"} << QStringList{"Email"}
                                << "";
        QTest::newRow("delete without a selection") << "cmdDel_Click" << 2 << -1 << a << b << "";
        // Clear puts B's items back before A's own, in B's order.
        QTest::newRow("clear") << "cmdClear_Click" << -1 << -1 << b + a << QStringList{} << "";
        QTest::newRow("B up") << "LvBUP_Click" << -1 << 1 << a << QStringList{"Email", "Voornaam"} << "Email";
        // Moving the first item up keeps both the order and the selection.
        QTest::newRow("B up on the first") << "LvBUP_Click" << -1 << 0 << a << b << "Voornaam";
        QTest::newRow("B down") << "LvBDown_Click" << -1 << 0 << a << QStringList{"Email", "Voornaam"} << "Voornaam";
        QTest::newRow("B down on the last") << "LvBDown_Click" << -1 << 1 << a << b << "Email";
        QTest::newRow("A up") << "LvAUP_Click" << 3 << -1 << QStringList{"Adresnaam", "Postcode", "Telefoon", "Plaats"}
                              << b << "Telefoon";
        // With nothing selected in A, the move does nothing and is not expected to fail.
        QTest::newRow("A down without a selection") << "LvADown_Click" << -1 << -1 << a << b << "";
    }
    void buttons() {
        QFETCH(QString, button);
        QFETCH(int, selectA);
        QFETCH(int, selectB);
        QFETCH(QStringList, a);
        QFETCH(QStringList, b);
        QFETCH(QString, selectedAfter);
        // No third list, so only A and B can be affected.
        ExportWindow* w = open(false);
        QVERIFY(w);
        select(w->lvFields, selectA);
        select(w->lvExport, selectB);
        // What the host window's buttons call.
        const QHash<QString, void (ZirbDragListView::*)()> commands{
            {"cmdAdd_Click", &ZirbDragListView::cmdAdd_Click}, {"cmdAddAll_Click", &ZirbDragListView::cmdAddAll_Click},
            {"cmdDel_Click", &ZirbDragListView::cmdDel_Click}, {"cmdClear_Click", &ZirbDragListView::cmdClear_Click},
            {"LvAUP_Click", &ZirbDragListView::LvAUP_Click},   {"LvADown_Click", &ZirbDragListView::LvADown_Click},
            {"LvBUP_Click", &ZirbDragListView::LvBUP_Click},   {"LvBDown_Click", &ZirbDragListView::LvBDown_Click}};
        // An unknown name fails here instead of calling through a null member pointer.
        QVERIFY(commands.contains(button));
        // The control first: GCC 12's sanitizer checks a call through a member pointer on `w->control` against another
        // address than w's, and reports a window that is there as none.
        ZirbDragListView* control = w->control;
        (control->*commands.value(button))();
        // Both lists are checked, including each item's Tag, so an operation that touched the
        // wrong list or lost data fails.
        QCOMPARE(texts(w->lvFields), a);
        QCOMPARE(texts(w->lvExport), b);
        // An empty selectedAfter skips the check. LvA buttons act on lvFields, and all others on
        // lvExport.
        if (!selectedAfter.isEmpty())
            QCOMPARE(selected(button.startsWith("LvA") ? w->lvFields : w->lvExport), selectedAfter);
    }

    // For the 3000-twip width, column 0 is expected at the width minus 60 twips. For 60 twips that
    // would be 0, and the width is expected to stay as it was.
    void listsGetOneColumn_data() {
        QTest::addColumn<int>("widthTwips");
        QTest::addColumn<bool>("sized");
        QTest::newRow("wide") << 3000 << true;
        QTest::newRow("60 twips") << 60 << false;
    }
    void listsGetOneColumn() {
        QFETCH(int, widthTwips);
        QFETCH(bool, sized);
        QWidget window;
        auto* a = new QTreeWidget(&window);
        // Three columns before SetListViews, so the test shows that the control reduces them to
        // one.
        a->setColumnCount(3);
        a->resize(twipsToPixelsX(widthTwips), 200);
        auto* b = new QTreeWidget(&window);
        // Recorded before SetListViews so the unsized case can be compared with the untouched
        // width.
        const int before = a->columnWidth(0);
        // The control is declared after window, so it is destroyed first and removes itself from
        // its parent, and the window does not delete it again.
        ZirbDragListView control(&window);
        control.SetListViews(a, b);
        QCOMPARE(a->columnCount(), 1);
        QCOMPARE(a->headerItem()->text(0), QString());
        QCOMPARE(a->columnWidth(0), sized ? twipsToPixelsX(widthTwips - 60) : before);
        // The control itself is expected at 240 by 240 twips whatever the list's width.
        QCOMPARE(control.size(), QSize(twipsToPixelsX(240), twipsToPixelsY(240)));
    }

    // Plaats (A index 2) is dragged into B. With no selection and a drop below the items it lands
    // first. With Email selected, or when dropped over Email, it lands before Email.
    void dropPositionsInB_data() {
        QTest::addColumn<int>("selectB");
        QTest::addColumn<int>("dropOver");
        QTest::addColumn<QStringList>("b");
        QTest::newRow("no selection, below the items") << -1 << -1 << QStringList{"Plaats", "Voornaam", "Email"};
        QTest::newRow("a selection, below the items") << 1 << -1 << QStringList{"Voornaam", "Plaats", "Email"};
        QTest::newRow("over an item") << -1 << 1 << QStringList{"Voornaam", "Plaats", "Email"};
    }
    void dropPositionsInB() {
        QFETCH(int, selectB);
        QFETCH(int, dropOver);
        QFETCH(QStringList, b);
        ExportWindow* w = open(false);
        QVERIFY(w);
        select(w->lvExport, selectB);
        DragPlayer player;
        // The script names a point in lvFields' row 3 and then the drop point in lvExport, where
        // dropOver -1 means below the items.
        player.script({{w->lvFields, rowPoint(w->lvFields, 3)}, {w->lvExport, rowPoint(w->lvExport, dropOver)}});
        // The press on A's row 2 starts the drag of Plaats.
        press(w->lvFields, 2);
        QCOMPARE(player.drags, 1);
        // The drag must offer both copy and move and carry plain text.
        QCOMPARE(player.allowed, Qt::CopyAction | Qt::MoveAction);
        QVERIFY(player.formats.contains("text/plain"));
        QCOMPARE(texts(w->lvExport), b); // with the dragged item's Tag
        // The dragged item leaves lvFields; it is not copied.
        QCOMPARE(texts(w->lvFields), (QStringList{"Adresnaam", "Postcode", "Telefoon"}));
    }

    // While a drag runs, the expected state is that only the other of A and B accepts drops, and
    // that C accepts only its own items for reordering.
    void dropAcceptanceDuringAndAfterDrags_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("accepting"); // the lists that accept drops while the drag runs
        QTest::newRow("from A") << "lvFields"
                                << "B";
        QTest::newRow("from B") << "lvExport"
                                << "A";
        QTest::newRow("from C") << "lvVolgorde"
                                << "C";
    }
    void dropAcceptanceDuringAndAfterDrags() {
        QFETCH(QString, from);
        QFETCH(QString, accepting);
        ExportWindow* w = open(true);
        QVERIFY(w);
        // Builds "ABC" from the lists that currently accept drops, for example "B" when only
        // lvExport does.
        const auto accepts = [w] {
            return QString(w->lvFields->acceptDrops() ? "A" : "") + (w->lvExport->acceptDrops() ? "B" : "") +
                   (w->lvVolgorde->acceptDrops() ? "C" : "");
        };
        QString during;
        DragPlayer player;
        // There are no scripted points. The callback runs during the drag and records which lists
        // accept drops at that moment.
        player.script({}, Qt::NoModifier, [&] { during = accepts(); });
        // Looked up by the objectName that list() set, so the data rows can name lists as strings.
        press(w->findChild<QTreeWidget*>(from), 0);
        QCOMPARE(during, accepting);
        // Once the drag ends, every list is expected to accept drops again.
        QCOMPARE(accepts(), QString("ABC"));
    }

    // Dragging index 1 onto index 3 swaps "2" and "4". The selection follows the dragged item to
    // its new row: 3 in the first row, 1 in the second.
    void reorderingC_data() {
        QTest::addColumn<int>("dragged");
        QTest::addColumn<int>("target");
        QTest::addColumn<QStringList>("c");
        QTest::addColumn<int>("selectedAt");
        QTest::newRow("2 onto 4") << 1 << 3 << QStringList{"1", "4", "3", "2"} << 3;
        QTest::newRow("4 onto 2") << 3 << 1 << QStringList{"1", "4", "3", "2"} << 1;
        // Dropping an item on itself changes neither the order nor the selection.
        QTest::newRow("onto itself") << 2 << 2 << QStringList{"1", "2", "3", "4"} << 2;
    }
    void reorderingC() {
        QFETCH(int, dragged);
        QFETCH(int, target);
        QFETCH(QStringList, c);
        QFETCH(int, selectedAt);
        ExportWindow* w = open(true);
        QVERIFY(w);
        DragPlayer player;
        // A single scripted point, the drop target inside lvVolgorde itself.
        player.script({{w->lvVolgorde, rowPoint(w->lvVolgorde, target)}});
        press(w->lvVolgorde, dragged);
        QCOMPARE(texts(w->lvVolgorde), c);
        QCOMPARE(w->lvVolgorde->selectedItems().size(), 1);
        QCOMPARE(w->lvVolgorde->indexOfTopLevelItem(w->lvVolgorde->selectedItems().first()), selectedAt);
        // Reordering C must not reach into A.
        QCOMPARE(texts(w->lvFields), (QStringList{"Adresnaam", "Postcode", "Plaats", "Telefoon"}));
    }

    // Each row differs from a valid drop in one way: it has no text, allows only a move, or lacks
    // the control's own format, as a drop from another program would.
    void dropsThatChangeNothing_data() {
        QTest::addColumn<bool>("text");
        QTest::addColumn<bool>("own");
        QTest::addColumn<int>("actions");
        QTest::newRow("no text") << false << true << int(Qt::CopyAction | Qt::MoveAction);
        QTest::newRow("a move only") << true << true << int(Qt::MoveAction);
        QTest::newRow("from another program") << true << false << int(Qt::CopyAction | Qt::MoveAction);
    }
    void dropsThatChangeNothing() {
        QFETCH(bool, text);
        QFETCH(bool, own);
        QFETCH(int, actions);
        ExportWindow* w = open(true);
        QVERIFY(w);
        // Acceptance is switched on for every list, so only the data and the actions decide
        // whether a drop is taken.
        for (QTreeWidget* list : {w->lvExport, w->lvFields, w->lvVolgorde})
            ListDrag::setAcceptsDrops(list, true);
        press(w->lvVolgorde, 1); // a real drag, which the platform cancels: item 2 of C stays the dragged item
        // Plaats is selected in A and matches the dropped text, so a drop that wrongly used the
        // selection would show as a change.
        select(w->lvFields, 2);
        QMimeData data;
        if (text)
            data.setText(QStringLiteral("Plaats"));
        if (own)
            data.setData(ZirbDragListView::mimeType(), QByteArray());
        // Every list receives the same drop in turn.
        for (QTreeWidget* list : {w->lvExport, w->lvFields, w->lvVolgorde})
            foreignDrop(list, &data, Qt::DropActions(actions));
        // All three lists must keep their contents and Tags.
        QCOMPARE(texts(w->lvFields), (QStringList{"Adresnaam", "Postcode", "Plaats", "Telefoon"}));
        QCOMPARE(texts(w->lvExport), (QStringList{"Voornaam", "Email"}));
        QCOMPARE(texts(w->lvVolgorde), (QStringList{"1", "2", "3", "4"}));
    }

    // The offscreen platform ends a real drag at once, as cancelled: nothing moves, and the lists accept drops
    // again.
    void aRealDragEndsCleanly() {
        ExportWindow* w = open(true);
        QVERIFY(w);
        // B starts out refusing drops, so the final check shows that the end of the drag turns
        // acceptance back on, not just leaves it as it was.
        w->lvExport->setAcceptDrops(false);
        press(w->lvFields, 1);
        // The press still selects the row even though the drag ends at once.
        QCOMPARE(selected(w->lvFields), QString("Postcode"));
        QCOMPARE(texts(w->lvFields), (QStringList{"Adresnaam", "Postcode", "Plaats", "Telefoon"}));
        QCOMPARE(texts(w->lvExport), (QStringList{"Voornaam", "Email"}));
        QVERIFY(w->lvFields->acceptDrops() && w->lvExport->acceptDrops() && w->lvVolgorde->acceptDrops());
    }
};

QUORVEL_TEST_MAIN(TestDragListView)
#include "tst_draglistview.moc"
