/*
 * Lets the user build the label layout from two lists: lijst1 holds the address table's columns
 * not yet used plus the two pseudo fields, and lijst2 holds the layout in order. Form_Load fills
 * both lists from the stored layout text, split into "[name]," tokens. The add, remove, move and
 * drag handlers keep three rules. A column is in only one of the two lists at a time. The pseudo
 * fields never leave lijst1 and may repeat in lijst2. After each change VoorbeeldIndeling rebuilds
 * the sample from lijst2. cmdSave_Click writes lijst2 back as the same token text through
 * LabelLayout::store and closes the window.
 */
#include "printing/frmEtiketindeling.h"

#include "controls/ZirbButton.h"
#include "core/AddressStore.h"
#include "core/clsConnection.h"
#include "framework/FormTranslation.h"
#include "framework/Forms.h"
#include "framework/ListHelpers.h"
#include "framework/RightRefusal.h"
#include "framework/ShowOutcome.h"
#include "framework/WindowControls.h"
#include "framework/WindowNames.h"
#include "platform/db/AdoError.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/OleDragListBox.h"
#include "platform/ui/SortedListBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"
#include "platform/ui/VirtualKey.h"
#include "platform/vb/VbText.h"
#include "printing/LabelLayout.h"
#include "printing/LabelWindowControls.h"

#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>

using namespace LabelWindowControls;

namespace {
const QString kFrmEtiketindelingSource = WindowName::frmEtiketindeling;
// The private drag format of the layout list's reordering.
constexpr int kDragFormat = 7777;
// Matched by exact text only; callers use this to copy rather than move these items, and to leave
// them out of the sample's first position.
bool isPseudoField(const QString& item) {
    return item == LabelLayout::Return || item == LabelLayout::Spatie;
}

// The default layout as this window reads it: without its last comma, which reads the same.
QString editorDefault() {
    QString text = LabelLayout::defaultText();
    text.chop(1);
    return text;
}

// A layout token without its brackets.
QString itemOf(const QString& token) {
    // Trimming first lets the brackets be found behind spaces, e.g. " [Naam] " gives "Naam"; only
    // one bracket at each end is removed.
    QString item = Vb::Trim(token);
    if (item.startsWith(QLatin1Char('[')))
        item.remove(0, 1);
    if (item.endsWith(QLatin1Char(']')))
        item.chop(1);
    return Vb::Trim(item);
}

// -1 both when there is no current item and when the current item is not selected (after
// selectRow's clearSelection), so the buttons act only on a visibly selected row.
int listIndex(const QListWidget* list) {
    return list->currentItem() && list->currentItem()->isSelected() ? list->currentRow() : -1;
}

void selectRow(QListWidget* list, int row) {
    // Any row outside the list, -1 included and every row of an empty list, leaves nothing current
    // and nothing selected, which listIndex then reads as -1.
    if (row < 0 || row >= list->count()) {
        list->setCurrentRow(-1);
        list->clearSelection();
        return;
    }
    list->setCurrentRow(row);
}
} // namespace

frmEtiketindeling::frmEtiketindeling(QWidget* parent) : OwnedDialog(parent) {
    setObjectName(WindowName::frmEtiketindeling);
    setWindowTitle(QStringLiteral("Etiketindeling"));
    setFixedDesignSize(7560, 7335);
    setFont(designFont(false));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, vbColorToQColor(vbRgb(0, 0, 128)));
    setPalette(palette);
    setAutoFillBackground(true);

    lblBeschikbareVelden = whiteLabel(this, "lblBeschikbareVelden", QStringLiteral("Beschikbare velden"),
                                      twipsRectToPixels(480, 240, 2640, 240));
    lijst1 = new SortedListBox(this);
    lijst1->setObjectName(QStringLiteral("lijst1"));
    lijst1->setGeometry(twipsRectToPixels(480, 480, 2640, 3765));
    lblGeselecteerdeVelden = whiteLabel(this, "lblGeselecteerdeVelden", QStringLiteral("Geselecteerde velden"),
                                        twipsRectToPixels(4080, 240, 2640, 240));
    lijst2 = new OleDragListBox(this);
    lijst2->setObjectName(QStringLiteral("lijst2"));
    lijst2->setGeometry(twipsRectToPixels(4080, 480, 2640, 3765));

    cmdAddAll = placeArrowButton(QStringLiteral("cmdAddAll"), Arrow::DoubleRight, QStringLiteral("Alle toevoegen"),
                                 twipsRectToPixels(3420, 1500, 360, 285), this);
    cmdAdd = placeArrowButton(QStringLiteral("cmdAdd"), Arrow::Right, QStringLiteral("Toevoegen"),
                              twipsRectToPixels(3420, 1860, 360, 285), this);
    cmdDel = placeArrowButton(QStringLiteral("cmdDel"), Arrow::Left, QStringLiteral("Verwijderen"),
                              twipsRectToPixels(3420, 2220, 360, 285), this);
    cmdClear = placeArrowButton(QStringLiteral("cmdClear"), Arrow::DoubleLeft, QStringLiteral("Alle verwijderen"),
                                twipsRectToPixels(3420, 2580, 360, 285), this);
    Up = placeArrowButton(QStringLiteral("Up"), Arrow::Up, QStringLiteral("Omhoog verschuiven"),
                          twipsRectToPixels(6840, 480, 360, 285), this);
    Down = placeArrowButton(QStringLiteral("Down"), Arrow::Down, QStringLiteral("Omlaag verschuiven"),
                            twipsRectToPixels(6840, 840, 360, 285), this);

    lblIndeling =
        whiteLabel(this, "lblIndeling", QStringLiteral("Indeling Etiket"), twipsRectToPixels(480, 4560, 2640, 240));
    txtIndeling = new QPlainTextEdit(this);
    txtIndeling->setObjectName(QStringLiteral("txtIndeling"));
    txtIndeling->setReadOnly(true);
    txtIndeling->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtIndeling->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtIndeling->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtIndeling->setGeometry(twipsRectToPixels(480, 4800, 6255, 1935));

    cmdSave = button(this, "cmdSave", QStringLiteral("Opslaan en sluiten"), twipsRectToPixels(480, 6900, 2415, 285));
    cmdClose = button(this, "cmdClose", QStringLiteral("Sluiten"), twipsRectToPixels(4920, 6900, 1800, 285));

    connect(cmdAdd, &ZirbButton::Click, this, &frmEtiketindeling::cmdAdd_Click);
    connect(cmdAddAll, &ZirbButton::Click, this, &frmEtiketindeling::cmdAddAll_Click);
    connect(cmdDel, &ZirbButton::Click, this, &frmEtiketindeling::cmdDel_Click);
    connect(cmdClear, &ZirbButton::Click, this, &frmEtiketindeling::cmdClear_Click);
    connect(Up, &ZirbButton::Click, this, &frmEtiketindeling::Up_Click);
    connect(Down, &ZirbButton::Click, this, &frmEtiketindeling::Down_Click);
    connect(cmdSave, &ZirbButton::Click, this, &frmEtiketindeling::cmdSave_Click);
    connect(cmdClose, &ZirbButton::Click, this, &frmEtiketindeling::cmdClose_Click);
    // A double click does what the arrow buttons do: in lijst1 it adds, in lijst2 it removes.
    connect(lijst1, &QListWidget::itemDoubleClicked, this, &frmEtiketindeling::cmdAdd_Click);
    connect(lijst2, &QListWidget::itemDoubleClicked, this, &frmEtiketindeling::cmdDel_Click);
    // The drag slots write their answers into the int& arguments that the list box reads back
    // after emitting, so they must run inside the emit.
    connect(lijst2, &OleDragListBox::OLEStartDrag, this, &frmEtiketindeling::lijst2_OLEStartDrag, Qt::DirectConnection);
    connect(lijst2, &OleDragListBox::OLEDragOver, this, &frmEtiketindeling::lijst2_OLEDragOver, Qt::DirectConnection);
    connect(lijst2, &OleDragListBox::OLEDragDrop, this, &frmEtiketindeling::lijst2_OLEDragDrop, Qt::DirectConnection);
    // Not direct: this slot only rebuilds the sample once the drop has reordered lijst2.
    connect(lijst2, &OleDragListBox::OLECompleteDrag, this, &frmEtiketindeling::lijst2_OLECompleteDrag);

    // Runs last, once every control exists and every signal is connected.
    Form_Load();
}

frmEtiketindeling::~frmEtiketindeling() = default;

// The main window was disabled when the window loaded (OwnedDialog).
void frmEtiketindeling::Form_Load() {
    lijst1->clear();
    lijst2->clear();

    // No stored layout yet: the default is shown and checked like a stored one.
    QString layout = LabelLayout::storedText();
    if (layout.isEmpty())
        layout = editorDefault();

    // Checked before the column read, so a closed connection gives its own error box and leaves
    // both lists empty.
    Connection* connection = ProgramConnection();
    if (!connection || !connection->isOpen()) {
        ShowErrorBox(AdoError::kClosedConnection, QStringLiteral("The connection is closed"), kFrmEtiketindelingSource,
                     QStringLiteral("Form_Load"));
        return;
    }
    const CoreOutcome<QList<Field>> read = AddressStore(*connection).columns();
    if (ShowFailure(read, kFrmEtiketindelingSource, QStringLiteral("Form_Load")))
        return;
    const QList<Field>& columns = read.value;
    // The key stays out, and so does every workstation's mark column.
    for (qsizetype i = 1; i < columns.size(); ++i) {
        const QString& name = columns.at(i).name;
        // A column counts as used when the text holds it in brackets, e.g. "[Plaats]"; such a
        // column is kept out of lijst1 because it will appear in lijst2.
        if (name.contains(QLatin1String("Markering")) || layout.contains(QLatin1Char('[') + name + QLatin1Char(']')))
            continue;
        lijst1->AddItem(name);
    }
    addPseudoFields();
    // Row 0 so Enter or an add button has a selection to work on.
    selectRow(lijst1, 0);

    if (!layoutPassesCheck(layout, columns))
        return;

    // "[Naam],[Return],[Plaats]," splits into four pieces, the last one empty; that empty piece is
    // dropped. The default without its last comma ends on a real token, which is kept.
    QStringList pieces = layout.split(QLatin1Char(','));
    const QString last = pieces.takeLast();
    if (!last.isEmpty())
        pieces.append(last);
    for (const QString& token : std::as_const(pieces)) {
        const QString item = itemOf(token);
        // Mark columns are shown in neither list, whatever the stored text holds.
        if (!item.contains(QLatin1String("Markering")))
            lijst2->addItem(item);
    }
    if (lijst2->count() > 0)
        selectRow(lijst2, 0);
    VoorbeeldIndeling();

    // Made only here, so a failed load leaves oForm empty.
    oForm = std::make_unique<clsForm>();
    oForm->SetForm(this, false, false, true, false);
}

void frmEtiketindeling::addPseudoFields() {
    lijst1->AddItem(LabelLayout::Spatie);
    lijst1->AddItem(LabelLayout::Return);
}

// The check reads the schema rather than running the stored text as SQL: whatever the text holds, nothing of it
// reaches the database.
bool frmEtiketindeling::layoutPassesCheck(const QString& layout, const QList<Field>& columns) {
    // Trace: "[Return],[Naam],[Spatie]," loses both pseudo tokens with their commas, leaving
    // "[Naam],", then "[Naam]". A layout of pseudo fields alone ends empty and fails, and so does
    // any "[]".
    QString rest = layout;
    rest.remove(QLatin1Char('[') + LabelLayout::Return + QLatin1String("],"));
    rest.remove(QLatin1Char('[') + LabelLayout::Spatie + QLatin1String("],"));
    if (rest.endsWith(QLatin1Char(',')))
        rest.chop(1);
    if (rest.contains(QLatin1String("[]")) || rest.isEmpty())
        return false;
    for (const QString& piece : rest.split(QLatin1Char(','))) {
        const QString name = itemOf(piece);
        // Unlike the fill of lijst1, every column is compared here, the key column and the mark
        // columns included, using SameSqlName rather than exact text.
        const bool known = std::any_of(columns.cbegin(), columns.cend(),
                                       [&name](const Field& column) { return SameSqlName(column.name, name); });
        if (!known) {
            ShowErrorBox(AdoError::kUnknownName, QStringLiteral("no such column: ") + name, kFrmEtiketindelingSource,
                         QStringLiteral("Form_Load"));
            return false;
        }
    }
    return true;
}

// Trace: Return, Naam, Return, Plaats gives "" (the first Return is skipped), then "Naam", then
// "Naam\n", then "Naam\nPlaats".
void frmEtiketindeling::VoorbeeldIndeling() {
    QString sample;
    for (int i = 0; i < lijst2->count(); ++i) {
        const QString item = lijst2->item(i)->text();
        // A line break or space in front of everything else does not show.
        if (i == 0) {
            if (!isPseudoField(item))
                sample = item;
            continue;
        }
        if (item == LabelLayout::Return)
            sample += QLatin1Char('\n');
        else if (item == LabelLayout::Spatie)
            sample += QLatin1Char(' ');
        else
            sample += item;
    }
    txtIndeling->setPlainText(sample);
}

// A pseudo field is copied and stays in lijst1. A column is moved, and after that the row above it
// is selected, e.g. removing row 3 selects row 2, while removing row 0 selects the new row 0.
void frmEtiketindeling::cmdAdd_Click() {
    const int selected = listIndex(lijst1);
    if (lijst1->count() == 0 || selected < 0)
        return;
    const QString item = lijst1->item(selected)->text();
    if (isPseudoField(item)) {
        lijst2->addItem(item);
        VoorbeeldIndeling();
        return;
    }
    // A column already in the layout, matched case-sensitively, is not added a second time; it
    // stays in lijst1.
    if (!lijst2->findItems(item, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty())
        return;
    lijst2->addItem(item);
    delete lijst1->takeItem(selected);
    selectRow(lijst1, selected == 0 ? 0 : selected - 1);
    VoorbeeldIndeling();
}

// Moves every column in lijst1's order and no pseudo field. lijst1 is then rebuilt with only the
// two pseudo fields and nothing selected.
void frmEtiketindeling::cmdAddAll_Click() {
    for (int i = 0; i < lijst1->count(); ++i) {
        const QString item = lijst1->item(i)->text();
        if (!isPseudoField(item))
            lijst2->addItem(item);
    }
    lijst1->clear();
    addPseudoFields();
    selectRow(lijst1, -1);
    VoorbeeldIndeling();
}

// A pseudo field is simply dropped, since lijst1 still holds it, and the selection is cleared. A
// column goes back to lijst1, and the row above it is selected (row 0 when row 0 went; none if
// lijst2 is now empty).
void frmEtiketindeling::cmdDel_Click() {
    const int selected = listIndex(lijst2);
    if (selected < 0 || lijst2->count() == 0)
        return;
    const QString item = lijst2->item(selected)->text();
    delete lijst2->takeItem(selected);
    if (isPseudoField(item)) {
        selectRow(lijst2, -1);
    } else {
        lijst1->AddItem(item);
        selectRow(lijst2, selected == 0 ? 0 : selected - 1);
    }
    VoorbeeldIndeling();
}

// Columns go back to lijst1; pseudo fields are dropped, because lijst1 already has them.
void frmEtiketindeling::cmdClear_Click() {
    for (int i = 0; i < lijst2->count(); ++i) {
        const QString item = lijst2->item(i)->text();
        if (!isPseudoField(item))
            lijst1->AddItem(item);
    }
    lijst2->clear();
    VoorbeeldIndeling();
}

// With nothing selected, or row 0 selected, row 0 is only selected and nothing moves.
void frmEtiketindeling::Up_Click() {
    if (lijst2->count() == 0)
        return;
    const int selected = listIndex(lijst2);
    if (selected <= 0) {
        selectRow(lijst2, 0);
    } else {
        lijst2->insertItem(selected - 1, lijst2->takeItem(selected));
        selectRow(lijst2, selected - 1);
    }
    VoorbeeldIndeling();
}

void frmEtiketindeling::Down_Click() {
    if (lijst2->count() == 0)
        return;
    const int selected = listIndex(lijst2);
    // The last row cannot move down; in that case the sample is not rebuilt either.
    if (selected == lijst2->count() - 1)
        return;
    if (selected < 0) {
        selectRow(lijst2, 0);
    } else {
        lijst2->insertItem(selected + 1, lijst2->takeItem(selected));
        selectRow(lijst2, selected + 1);
    }
    VoorbeeldIndeling();
}

// The same kDragFormat is given at the start of the drag and on drag-over, so both handlers work
// with one private format.
void frmEtiketindeling::lijst2_OLEStartDrag(QMimeData* Data, int& AllowedEffects) {
    ListItemOLEStartDrag(lijst2, Data, false, kDragFormat, AllowedEffects);
}

void frmEtiketindeling::lijst2_OLEDragOver(const QMimeData* Data, int& Effect, int Shift) {
    ListItemOLEDragOver(lijst2, Data, Effect, Shift, kDragFormat);
}

void frmEtiketindeling::lijst2_OLEDragDrop(const QMimeData* Data, int Shift) {
    ListItemOLEDragDrop(lijst2, Data, Shift);
}

// The effect is not looked at; the sample is rebuilt after every drag.
void frmEtiketindeling::lijst2_OLECompleteDrag(int) {
    ListItemOLECompleteDrag(lijst2);
    VoorbeeldIndeling();
}

void frmEtiketindeling::cmdSave_Click() {
    // Every workstation prints with this layout. The window stays open: what was put together is not lost.
    if (!RightRefusal::mayOrSay({&clsUser::bEdit},
                                TranslateWord(QStringLiteral("De etiketindeling is niet opgeslagen."))))
        return;
    QString text;
    for (int i = 0; i < lijst2->count(); ++i)
        text += QLatin1Char('[') + lijst2->item(i)->text() + QLatin1String("],");
    // On a failed store the error box shows and the window stays open with the layout still in
    // lijst2.
    if (const CoreOutcome<> stored = LabelLayout::store(text); stored.failed()) {
        ShowErrorBox(AdoError::kProviderFailed, stored.failure->description, kFrmEtiketindelingSource,
                     QStringLiteral("cmdSave_Click"));
        return;
    }
    Forms::unload(this);
}

void frmEtiketindeling::cmdClose_Click() {
    Forms::unload(this);
}

void frmEtiketindeling::Form_KeyDown(int& KeyCode, int) {
    if (KeyCode != VirtualKey::Enter && KeyCode != VirtualKey::Space)
        return;
    // Row 0 of lijst1 for Enter and row 1 for Space is selected and added through cmdAdd_Click.
    // Zeroing KeyCode keeps the focused control from acting on the key.
    selectRow(lijst1, KeyCode == VirtualKey::Enter ? 0 : 1);
    KeyCode = 0;
    cmdAdd_Click();
}

// Space was used on its way down: a button with the focus must not take its release for a click.
void frmEtiketindeling::Form_KeyUp(int& KeyCode, int) {
    if (KeyCode == VirtualKey::Space)
        KeyCode = 0;
}

void frmEtiketindeling::Form_Unload() {
    // oForm may already be empty here, because Form_Load returns before making it when the
    // connection, the column read or the layout check fails.
    oForm.reset();
}

#include "moc_frmEtiketindeling.cpp"
