/*
 * Builds the page that chooses which address-table columns this workstation's list shows: two
 * lists, arrow buttons and a save button, laid out in twips. The hidden ZirbDragListView does
 * every move between and within the lists once bindLists has handed it both lists, and each arrow
 * click or double-click only forwards to it. LoadVeldindeling fills the lists from the stored
 * layout, or from the table's text columns when that layout is empty, and records their Tags in
 * m_stored. cmdSaveVeldindeling_Click writes the Tags back and records them again, so holdsTyping
 * reports only moves made since then. offerField and dropField change a list and save at once.
 */
#include "config/FieldLayoutPage.h"

#include "config/ConfigControls.h"
#include "config/frmConfig.h"
#include "controls/ZirbButton.h"
#include "core/AddressStore.h"
#include "core/FieldLayoutStore.h"
#include "core/LayoutTokens.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "framework/FormTranslation.h"
#include "framework/ListHelpers.h"
#include "framework/WindowControls.h"
#include "framework/ZirbDragListView.h"
#include "platform/db/Connection.h"
#include "platform/ui/Twips.h"

#include <QTreeWidget>

using namespace ConfigControls;

namespace {
// All sizes are in twips, turned into pixels by twipsRectToPixels. List A ends at 120 + 4200 =
// 4320 and the arrows span 4560 to 4920, so list B starts at 5160 with a 240-twip gap on either
// side of the arrow column.
constexpr int kListTop = 420;
constexpr int kListHeight = 5055;
constexpr int kListWidth = 4200;
constexpr int kLeftA = 120;
constexpr int kLeftB = 5160;
constexpr int kArrowsLeft = 4560;
constexpr int kArrowWidth = 360;

// A flat list with no header and no expand markers, so it reads as a plain one-column list; each
// row's Tag is set later by addRow.
QTreeWidget* fieldList(QWidget* frame, const char* name, int left) {
    auto* list = new QTreeWidget(frame);
    list->setObjectName(QLatin1String(name));
    list->setRootIsDecorated(false);
    list->setHeaderHidden(true);
    list->setGeometry(twipsRectToPixels(left, kListTop, kListWidth, kListHeight));
    return list;
}

// Arrow buttons are kArrowWidth wide and one kRowHeight high; the caller gives their place in
// twips.
ZirbButton* arrow(QWidget* frame, const char* name, Arrow direction, const QString& tip, int left, int top) {
    return placeArrowButton(QLatin1String(name), direction, tip, twipsRectToPixels(left, top, kArrowWidth, kRowHeight),
                            frame);
}

// The first row of the list whose Tag is the name, compared with case; null when none.
QTreeWidgetItem* rowWithTag(QTreeWidget* list, const QString& name) {
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->data(0, ListItemTagRole).toString() == name)
            return list->topLevelItem(i);
    }
    return nullptr;
}

// Any name containing "markering" in any letter case counts, such as "Markering2" or "MARKERING";
// LoadVeldindeling leaves these columns out of a new layout.
bool isMarkColumn(const QString& name) {
    return name.toLower().contains(QLatin1String("markering"));
}
} // namespace

// Only builds and connects the controls; the lists get no rows here. A double-click in the
// available list acts like the single right arrow, and one in the visible list like the single
// left arrow.
FieldLayoutPage::FieldLayoutPage(frmConfig& dialog, QWidget* frame) : QObject(&dialog), m_dialog(dialog) {
    label(frame, "lblVeldenAdresboek", QStringLiteral("Beschikbare velden adresboek"), kLeftA, 120, kListWidth);
    listVeldenAdresboek = fieldList(frame, "listVeldenAdresboek", kLeftA);
    // The available list is kept sorted by its text, while the visible list keeps the order the
    // user gives it, because that order is stored as the column order.
    listVeldenAdresboek->setSortingEnabled(true);
    label(frame, "lblHoofdvenster", QStringLiteral("Zichtbare velden in adressenlijst"), kLeftB, 120, kListWidth);
    ListHoofdvenster = fieldList(frame, "ListHoofdvenster", kLeftB);

    cmdAddAll = arrow(frame, "cmdAddAll", Arrow::DoubleRight, QStringLiteral("Alle toevoegen"), kArrowsLeft, 1500);
    cmdAdd = arrow(frame, "cmdAdd", Arrow::Right, QStringLiteral("Toevoegen"), kArrowsLeft, 1860);
    cmdDel = arrow(frame, "cmdDel", Arrow::Left, QStringLiteral("Verwijderen"), kArrowsLeft, 2220);
    cmdClear = arrow(frame, "cmdClear", Arrow::DoubleLeft, QStringLiteral("Alle verwijderen"), kArrowsLeft, 2580);
    // The move arrows stand 120 twips right of list B, at 5160 + 4200 + 120 = 9480. The save
    // button's right edge lines up with list B's, and its top is 120 twips below the lists, at 420
    // + 5055 + 120 = 5595.
    const int rightArrows = kLeftB + kListWidth + 120;
    Up = arrow(frame, "Up", Arrow::Up, QStringLiteral("Omhoog verschuiven"), rightArrows, 1860);
    Down = arrow(frame, "Down", Arrow::Down, QStringLiteral("Omlaag verschuiven"), rightArrows, 2220);
    cmdSaveVeldindeling = button(frame, "cmdSaveVeldindeling", QStringLiteral("Opslaan"), kLeftB + kListWidth - 1800,
                                 kListTop + kListHeight + 120, 1800);

    // A control of the window that shows nothing of itself while the program runs.
    ZirbDragListView1 = new ZirbDragListView(frame);
    ZirbDragListView1->setObjectName(QStringLiteral("ZirbDragListView1"));
    ZirbDragListView1->hide();

    connect(cmdAdd, &ZirbButton::Click, this, &FieldLayoutPage::cmdAdd_Click);
    connect(cmdAddAll, &ZirbButton::Click, this, &FieldLayoutPage::cmdAddAll_Click);
    connect(cmdDel, &ZirbButton::Click, this, &FieldLayoutPage::cmdDel_Click);
    connect(cmdClear, &ZirbButton::Click, this, &FieldLayoutPage::cmdClear_Click);
    connect(Up, &ZirbButton::Click, this, &FieldLayoutPage::Up_Click);
    connect(Down, &ZirbButton::Click, this, &FieldLayoutPage::Down_Click);
    connect(cmdSaveVeldindeling, &ZirbButton::Click, this, &FieldLayoutPage::cmdSaveVeldindeling_Click);
    connect(listVeldenAdresboek, &QTreeWidget::itemDoubleClicked, this, &FieldLayoutPage::cmdAdd_Click);
    connect(ListHoofdvenster, &QTreeWidget::itemDoubleClicked, this, &FieldLayoutPage::cmdDel_Click);
}

void FieldLayoutPage::bindLists() {
    ZirbDragListView1->SetListViews(listVeldenAdresboek, ListHoofdvenster);
}

// Reads ListItemTagRole of column 0, so a row without a Tag gives an empty string.
QStringList FieldLayoutPage::tags(const QTreeWidget* list) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->data(0, ListItemTagRole).toString();
    return out;
}

void FieldLayoutPage::addRow(QTreeWidget* list, const QString& text, const QString& tag) {
    auto* item = new QTreeWidgetItem(list, {text});
    item->setData(0, ListItemTagRole, tag);
}

// Sorting is off while rows go in, so they land in the order they were read. m_stored is set to
// the two empty lists before any early return, so a failed read leaves the page reporting no
// unsaved moves.
void FieldLayoutPage::LoadVeldindeling() {
    const QString procedure = QStringLiteral("LoadVeldindeling");
    listVeldenAdresboek->setSortingEnabled(false);
    listVeldenAdresboek->clear();
    ListHoofdvenster->clear();
    m_stored = shownLists();
    Connection* db = programConnection(procedure);
    if (!db)
        return;
    // The layout is found by this workstation's computer name. An empty optional means the read
    // failed; a failure without details falls back to a default Failure for the message.
    const CoreOutcome<std::optional<FieldLayout>> read = FieldLayoutStore(*db).read(GetComputerNaam());
    const std::optional<FieldLayout>& layout = read.value;
    if (!layout) {
        showDatabaseError(read.failure.value_or(Failure()).description, procedure);
        return;
    }
    // A workstation that made every field visible keeps its own order: only a layout without any field is new.
    if (!layout->available.isEmpty() || !layout->visible.isEmpty()) {
        // LayoutTokens::names splits each stored string into column names. The row text is the
        // translated name, while the Tag keeps the raw name, which is what gets saved.
        for (const QString& name : LayoutTokens::names(layout->available))
            addRow(listVeldenAdresboek, TranslateWord(name), name);
        for (const QString& name : LayoutTokens::names(layout->visible))
            addRow(ListHoofdvenster, TranslateWord(name), name);
    } else {
        // A new layout is built from the address table's columns; when they cannot be read, the
        // error is shown and both lists stay empty.
        const CoreOutcome<QList<Field>> columns = AddressStore(*db).columns();
        if (columns.failed()) {
            showDatabaseError(columns.failure->description, procedure);
            return;
        }
        for (const Field& field : columns.value) {
            // Only wide-text (VarWChar) columns that are not mark columns become visible. Every
            // other column stays unlisted, and the available list stays empty.
            if (field.type == AdoType::VarWChar && !isMarkColumn(field.name))
                addRow(ListHoofdvenster, TranslateWord(field.name), field.name);
        }
    }
    // Each list's single column is as wide as its visible area, so long names use the full width.
    for (QTreeWidget* list : {listVeldenAdresboek, ListHoofdvenster})
        list->setColumnWidth(0, list->viewport()->width());
    listVeldenAdresboek->setSortingEnabled(true);
    listVeldenAdresboek->sortByColumn(0, Qt::AscendingOrder);
    // Taken after the sort, so the sorted order counts as the stored state even when the database
    // held another order.
    m_stored = shownLists();
}

// Non-administrators get the message and nothing is written. Otherwise the Tags of both lists, in
// list order, are joined by LayoutTokens into one FieldLayout, available first.
void FieldLayoutPage::cmdSaveVeldindeling_Click() {
    if (!administratorMayOrSay("De veldindeling is niet opgeslagen."))
        return;
    const QString procedure = QStringLiteral("cmdSaveVeldindeling_Click");
    const FieldLayout layout{LayoutTokens::join(tags(listVeldenAdresboek)), LayoutTokens::join(tags(ListHoofdvenster))};
    Connection* db = programConnection(procedure);
    if (!db)
        return;
    // m_stored changes only after a successful write, so a failed save leaves holdsTyping true.
    const CoreOutcome<> saved = FieldLayoutStore(*db).save(GetComputerNaam(), layout);
    if (!saved.value) {
        showDatabaseError(saved.failure.value_or(Failure()).description, procedure);
        return;
    }
    m_stored = shownLists();
}

QList<QStringList> FieldLayoutPage::shownLists() const {
    return {tags(listVeldenAdresboek), tags(ListHoofdvenster)};
}

bool FieldLayoutPage::holdsTyping() const {
    return shownLists() != m_stored;
}

// True only when the save went through: a refusal or a database error leaves the lists different
// from m_stored.
bool FieldLayoutPage::saveTyping() {
    cmdSaveVeldindeling_Click();
    return !holdsTyping();
}

// The row's text is the raw name rather than a translated one. The save that follows stores the
// whole layout, including any moves not yet saved.
void FieldLayoutPage::offerField(const QString& name) {
    addRow(listVeldenAdresboek, name, name);
    cmdSaveVeldindeling_Click();
}

// Deletes the first row with that Tag in each list; deleting a null pointer does nothing, so a
// list without the field is left as it is.
void FieldLayoutPage::dropField(const QString& name) {
    for (QTreeWidget* list : {ListHoofdvenster, listVeldenAdresboek})
        delete rowWithTag(list, name);
    cmdSaveVeldindeling_Click();
}

// Each button handler forwards to the drag-list control, which moves rows between or within the
// two lists bound in bindLists.
void FieldLayoutPage::cmdAdd_Click() {
    ZirbDragListView1->cmdAdd_Click();
}

void FieldLayoutPage::cmdAddAll_Click() {
    ZirbDragListView1->cmdAddAll_Click();
}

void FieldLayoutPage::cmdDel_Click() {
    ZirbDragListView1->cmdDel_Click();
}

void FieldLayoutPage::cmdClear_Click() {
    ZirbDragListView1->cmdClear_Click();
}

void FieldLayoutPage::Up_Click() {
    ZirbDragListView1->LvBUP_Click();
}

void FieldLayoutPage::Down_Click() {
    ZirbDragListView1->LvBDown_Click();
}

#include "moc_FieldLayoutPage.cpp"
