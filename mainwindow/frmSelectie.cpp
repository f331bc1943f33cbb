/*
 * Lets the user compose selection criteria from address and contact-person fields and shows the
 * matching rows in a paging grid. Criteria live in two parallel lists. The hidden lvSelecties
 * holds each criterion's condition. The visible lvSelectiesUser holds its readable line, with the
 * connective in the tag role. Rows at the same index belong together, and add, delete and clear
 * change both lists. Every change to the criteria calls LoadResult, which has SelectionQuery build
 * a query from the field lists, the criteria and the mark columns and loads it into the pager, or
 * hides the pager. The constructor builds the controls, connects them and then runs Form_Load, in
 * that order; a close is refused while g_bBezig is set.
 */
#include "mainwindow/frmSelectie.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/AddressStore.h"
#include "core/Globals.h"
#include "core/SavedSelectionStore.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "framework/FormTranslation.h"
#include "framework/Forms.h"
#include "framework/ListHelpers.h"
#include "framework/WindowControls.h"
#include "framework/WindowNames.h"
#include "mainwindow/ListSupport.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QRadioButton>
#include <QTreeWidget>

// The log category for criteria that cannot be read, written by tellUnreadable.
Q_LOGGING_CATEGORY(lcSelectie, "quorvel.mainwindow.selectie")

namespace {

// Creates a child of parent, which owns it, then names it and sets its geometry; several controls
// share one name and differ by their "Index" property.
template <typename T> T* place(QWidget* parent, const char* name, const QRect& where) {
    auto* w = new T(parent);
    w->setObjectName(QLatin1String(name));
    w->setGeometry(where);
    return w;
}

// The zero width and height are only a start: adjustSize fits the width to the caption, and the
// height is then fixed at 255 twips.
QLabel* label(QWidget* parent, const char* name, const QString& caption, int left, int top) {
    auto* l = place<QLabel>(parent, name, twipsRectToPixels(left, top, 0, 0));
    l->setText(caption);
    l->adjustSize();
    l->resize(l->width(), twipsToPixelsY(255));
    return l;
}

// An empty tag or tip leaves that property as the button had it.
ZirbButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& where,
                   const QString& tag = QString(), const QString& tip = QString()) {
    ZirbButton* b = placeButton(QLatin1String(name), caption, where, parent);
    if (!tag.isEmpty())
        b->setTag(tag);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

// A single-column list with a hidden header, no root decoration and one selected row at most; it
// is used for both the field lists and the criteria lists.
QTreeWidget* listView(QWidget* parent, const char* name, const QRect& where) {
    auto* list = place<QTreeWidget>(parent, name, where);
    list->setColumnCount(1);
    list->setHeaderLabels({QString()});
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// A word of a criterion's readable line in the user's language, spelt as it is written here. The translation table
// matches a text whatever its case, so "BEVAT" would come back as the "bevat" of the window's own label beside
// "BEVAT NIET", which has no entry of another case.
QString criterionWord(const QString& dutch) {
    const QString word = TranslateWord(dutch);
    // When a translation does differ, for example a language whose word for "BEVAT" is spelt
    // differently, the translated word is used.
    return word.compare(dutch, Qt::CaseInsensitive) == 0 ? dutch : word;
}

// Runs `handler` when the list loses the focus, as VB's Validate does when the user moves on.
class FocusOutFilter : public QObject {
public:
    // The filter's parent is the list it watches, so it also goes if the list is deleted.
    FocusOutFilter(QObject* parent, std::function<void()> handler) : QObject(parent), m_handler(std::move(handler)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusOut)
            m_handler();
        // Returning false lets the focus-out event still reach the list.
        return false;
    }

private:
    std::function<void()> m_handler;
};

} // namespace

frmSelectie::frmSelectie(QWidget* parent) : OwnedDialog(parent) {
    setObjectName(WindowName::frmSelectie);
    setWindowTitle(QStringLiteral("Selecties exporteren"));
    // Design size 10875 by 7125 twips.
    setFixedDesignSize(10875, 7125);
    buildControls();
    connectControls();
    Form_Load();
}

frmSelectie::~frmSelectie() {
    // The lists give up the focus as they are destroyed after this: their leaving must not reach a window half gone.
    qDeleteAll(m_leavingFilters);
}

void frmSelectie::buildControls() {
    // Only indexes 0, 3, 6, 8, 9 and 10 of LBL are filled; the loop at the end of buildControls
    // gives an "Index" property only to these.
    LBL[0] = label(this, "LBL", QStringLiteral("Velden relaties"), 135, 180);
    LBL[9] = label(this, "LBL", QStringLiteral("Velden contactpersonen"), 2490, 180);
    lvAdres = listView(this, "lvAdres", twipsRectToPixels(120, 420, 2235, 2000));
    lvContactpersoon = listView(this, "lvContactpersoon", twipsRectToPixels(2475, 420, 2055, 2000));

    LBL[8] = label(this, "LBL", QStringLiteral("Criteria"), 120, 2520);
    // txtVeldUser shows the field as the user reads it, while txtVeld, hidden at the same place,
    // holds the column name that criteria are built from.
    txtVeldUser = place<ZirbText>(this, "txtVeldUser", twipsRectToPixels(120, 2760, 2145, 285));
    txtVeldUser->setProperty("Tag", QStringLiteral("*Locked*"));
    txtVeld = place<ZirbText>(this, "txtVeld", twipsRectToPixels(120, 2760, 2145, 285));
    txtVeld->hide();
    lblBevat = label(this, "lblBevat", QStringLiteral("bevat"), 2460, 2520);
    lblWel = label(this, "lblWel", QStringLiteral("wel"), 2460, 2760);
    lblNiet = label(this, "lblNiet", QStringLiteral("niet"), 2460, 3060);
    // Index 0 is "wel" (contains) and index 1 is "niet"; editor.contains reads index 0.
    optBevat[0] = place<QRadioButton>(this, "optBevat", twipsRectToPixels(3000, 2760, 255, 255));
    optBevat[1] = place<QRadioButton>(this, "optBevat", twipsRectToPixels(3000, 3060, 255, 255));
    for (int i = 0; i < 2; ++i)
        optBevat[size_t(i)]->setProperty("Index", i);
    LBL[3] = label(this, "LBL", QStringLiteral("en/of"), 3420, 2520);
    // Items are written as "index;word;". The first column is the record index, so recordIndex 1
    // means "en" and 2 means "of".
    cmbEnOf = place<ZirbDrop>(this, "cmbEnOf", twipsRectToPixels(3420, 2760, 795, 285));
    cmbEnOf->setFirstColumnIndex(true);
    cmbEnOf->setSeperator(QStringLiteral(";"));
    cmbEnOf->setAantalRijen(3);
    txtInput = place<ZirbText>(this, "txtInput", twipsRectToPixels(4380, 2760, 2235, 285));
    // Shares its place with txtInput; GetVeldNaam shows one or the other depending on the field's
    // size.
    chkBool = place<QCheckBox>(this, "chkBool", twipsRectToPixels(4380, 2760, 300, 285));
    chkBool->hide();
    cmdResetCriteria = button(this, "cmdResetCriteria", QStringLiteral("Reset criteria"),
                              twipsRectToPixels(120, 3120, 2145, 285), QStringLiteral("Deze selectie bestaat al."));
    cmdAddCriteria =
        button(this, "cmdAddCriteria", QStringLiteral("Criteria toevoegen"), twipsRectToPixels(3420, 3120, 3195, 285),
               QString(), QStringLiteral("Selectiecriteria toevoegen"));

    LBL[10] = label(this, "LBL", QStringLiteral("Selectie"), 6780, 120);
    cmbSelecties = place<ZirbDrop>(this, "cmbSelecties", twipsRectToPixels(6780, 420, 2220, 285));
    cmbSelecties->setProperty("Tag", SavedSelectionStore::namesListTag());
    cmdSaveFilter = button(this, "cmdSaveFilter", QStringLiteral("Selectie opslaan"),
                           twipsRectToPixels(6780, 780, 2220, 285), QStringLiteral("Geef de naam van de selectie op:"));
    cmdSelectieDelete = button(this, "cmdSelectieDelete", QStringLiteral("Selectie verwijderen"),
                               twipsRectToPixels(6780, 1140, 2220, 285), QStringLiteral("Selectie verwijderen?"));
    LBL[6] = label(this, "LBL", QStringLiteral("Selecties"), 6780, 2520);
    lvSelectiesUser = listView(this, "lvSelectiesUser", twipsRectToPixels(6780, 2760, 3960, 975));
    // Hidden at the same place as lvSelectiesUser; it holds the conditions that pair by row index
    // with the visible lines.
    lvSelecties = listView(this, "lvSelecties", twipsRectToPixels(6780, 2760, 3960, 975));
    lvSelecties->hide();
    cmdDelRow = button(this, "cmdDelRow", QStringLiteral("Criteria verwijderen"),
                       twipsRectToPixels(6780, 3780, 2220, 285), QStringLiteral("Criteria verwijderen?"));
    cmdDymo = button(this, "cmdDymo", QStringLiteral("Dymo LabelWriter"), twipsRectToPixels(3420, 3780, 2220, 285),
                     QString(), QStringLiteral("Print op Dymo LabelWriter"));

    lblZoekresultaten = label(this, "lblZoekresultaten", QStringLiteral("Zoekresultaten:"), 120, 3900);
    lblNoTranslation = label(this, "lblNoTranslation", QStringLiteral("0"), 1815, 3900);
    lblNoTranslation->resize(twipsToPixelsX(1500), lblNoTranslation->height());
    ZirbFlexPager1 = place<ZirbFlexPager>(this, "ZirbFlexPager1", twipsRectToPixels(120, 4200, 10620, 2385));
    ZirbFlexPager1->setAllowColumnSort(false);
    // A result row is an address with one of its contact persons: the person's key tells the rows of one address
    // apart when the grid pages.
    ZirbFlexPager1->setRowKey(QStringLiteral("tblPersoon.PersoonID"));
    // Hidden until LoadResult has something to show.
    ZirbFlexPager1->hide();

    cmdExportExcel =
        button(this, "cmdExportExcel", QStringLiteral("Export Excel"), twipsRectToPixels(120, 6720, 2000, 285),
               QStringLiteral("Er zijn geen adressen geselecteerd."), QStringLiteral("Exporteer adressen naar Excel"));
    cmdPrintLabel =
        button(this, "cmdPrintLabel", QStringLiteral("Etiket/envelop"), twipsRectToPixels(2220, 6720, 1995, 285),
               QString(), QStringLiteral("Open afdrukmogelijkheden voor etiketten"));
    cmdMail = button(this, "cmdMail", QStringLiteral("Export Email"), twipsRectToPixels(4320, 6720, 2000, 285),
                     QString(), QStringLiteral("Open mailscherm"));
    cmdWord = button(this, "cmdWord", QStringLiteral("Export Word"), twipsRectToPixels(6420, 6720, 1995, 285),
                     QString(), QStringLiteral("Open Wordkoppeling"));
    cmdClose = button(this, "cmdClose", QStringLiteral("Sluiten"), twipsRectToPixels(8940, 6720, 1800, 285),
                      QStringLiteral("Selectie opgeslagen."));
    for (size_t i = 0; i < LBL.size(); ++i)
        if (LBL[i])
            LBL[i]->setProperty("Index", int(i));
}

void frmSelectie::connectControls() {
    // A field is chosen by a click and by the keys (arrows, typing) that select it alike.
    for (QTreeWidget* list : {lvAdres, lvContactpersoon}) {
        // A member-function pointer chosen per list, so clicks and selection changes of each list
        // reach that list's handler.
        const auto chosen =
            list == lvAdres ? &frmSelectie::lvAdres_ItemClick : &frmSelectie::lvContactpersoon_ItemClick;
        connect(list, &QTreeWidget::itemClicked, this, chosen);
        connect(list, &QTreeWidget::itemSelectionChanged, this, [this, list, chosen] {
            // A selection change that leaves nothing selected, such as the clearSelection of a
            // Validate handler, chooses nothing.
            if (!list->selectedItems().isEmpty())
                (this->*chosen)();
        });
    }
    // Kept so that the destructor can delete them before the lists go.
    m_leavingFilters = {new FocusOutFilter(lvAdres, [this] { lvAdres_Validate(); }),
                        new FocusOutFilter(lvContactpersoon, [this] { lvContactpersoon_Validate(); })};
    lvAdres->installEventFilter(m_leavingFilters.at(0));
    lvContactpersoon->installEventFilter(m_leavingFilters.at(1));
    connect(txtVeldUser, &ZirbText::Change, this, &frmSelectie::txtVeldUser_Change);
    // Enter (KeyAscii 13) in the value box adds the criterion, just as the button does.
    connect(txtInput, &ZirbText::KeyPress, this, &frmSelectie::txtInput_KeyPress);
    connect(cmdAddCriteria, &ZirbButton::Click, this, &frmSelectie::cmdAddCriteria_Click);
    connect(cmbEnOf, &ZirbDrop::Changed, this, &frmSelectie::cmbEnOf_Changed);
    connect(cmdDelRow, &ZirbButton::Click, this, &frmSelectie::cmdDelRow_Click);
    connect(cmdResetCriteria, &ZirbButton::Click, this, &frmSelectie::cmdResetCriteria_Click);
    connect(cmbSelecties, &ZirbDrop::Changed, this, &frmSelectie::cmbSelecties_Changed);
    connect(cmdSaveFilter, &ZirbButton::Click, this, &frmSelectie::cmdSaveFilter_Click);
    connect(cmdSelectieDelete, &ZirbButton::Click, this, &frmSelectie::cmdSelectieDelete_Click);
    connect(cmdExportExcel, &ZirbButton::Click, this, &frmSelectie::cmdExportExcel_Click);
    connect(cmdMail, &ZirbButton::Click, this, &frmSelectie::cmdMail_Click);
    connect(cmdPrintLabel, &ZirbButton::Click, this, &frmSelectie::cmdPrintLabel_Click);
    connect(cmdWord, &ZirbButton::Click, this, &frmSelectie::cmdWord_Click);
    connect(cmdDymo, &ZirbButton::Click, this, &frmSelectie::cmdDymo_Click);
}

void frmSelectie::Form_Load() {
    // The main window was disabled as the window began to load.
    guarded("Form_Load", [&] {
        // Throws if the connection is missing or closed; the throw leaves the lambda given to
        // guarded before anything else is loaded.
        const QList<Field> columns = addressColumns();
        LoadListViewField(columns, lvAdres);
        // Must follow the loading of lvAdres, because offerOwnMarks reads that list's items.
        offerOwnMarks(SelectionQuery::markColumnsOf(columns));
        const BoundQuery personColumns = SelectionQuery::personColumnsQuery();
        LoadListViewField(personColumns.sql, personColumns.params, lvContactpersoon);
        for (QTreeWidget* list : {lvAdres, lvContactpersoon})
            list->setHeaderHidden(true);
        // Each item is "index;word;", with the word translated; index 1 is and, index 2 is or.
        cmbEnOf->AddItem(QStringLiteral("1;") + TranslateWord(QStringLiteral("en")) + QLatin1Char(';'));
        cmbEnOf->AddItem(QStringLiteral("2;") + TranslateWord(QStringLiteral("of")) + QLatin1Char(';'));

        // The framework object first: the navigator takes the window's keys through it.
        oForm = std::make_unique<clsForm>();
        oForm->SetForm(this, false, false, true, false);
        oNav = std::make_unique<clsNavigation>();
        oNav->SetNavigation(this, {.cmdClose = cmdClose}, {}, QString(), false, false, false);
        // Without a program connection the pager gets none here.
        if (g_clsConnection)
            ZirbFlexPager1->setCnn(g_clsConnection->Connection());

        // Starts on "en" with record index 1, and on "contains".
        cmbEnOf->setText(TranslateWord(QStringLiteral("en")));
        cmbEnOf->setRecordIndex(1);
        optBevat[0]->setChecked(true);
    });
}

void frmSelectie::closeEvent(QCloseEvent* event) {
    // VB-style Cancel flag: Form_QueryUnload sets it to keep the window open.
    bool cancel = false;
    Form_QueryUnload(cancel);
    if (cancel)
        event->ignore();
    else
        OwnedDialog::closeEvent(event);
}

void frmSelectie::Form_QueryUnload(bool& Cancel) {
    guarded("Form_QueryUnload", [&] {
        // A long job of a window opened from here is still running.
        if (g_bBezig) {
            // Refuses the close and brings this window forward, so the user sees what is still
            // busy.
            Cancel = true;
            activateWindow();
        }
    });
}

// The main window is enabled again after this.
void frmSelectie::Form_Unload() {
    // Drops the framework object first, then hands the navigator to the event loop, so a close
    // started by its own button does not delete it while it is running.
    oForm.reset();
    // The navigator may be the caller (its close button): it goes once its step is over.
    if (oNav)
        oNav.release()->deleteLater();
    // Only acts if a menu bar window is loaded.
    if (auto* bar = Forms::loadedAs<MenuBarWindow>())
        bar->closeMdiForm();
}

Connection& frmSelectie::database() {
    Connection* connection = ProgramConnection();
    if (!connection || !connection->isOpen())
        throw VbError(3704, QStringLiteral("Operation is not allowed when the object is closed."));
    return *connection;
}

QList<Field> frmSelectie::addressColumns() {
    // valueOrThrow turns a failed read of the columns into a throw.
    return AddressStore(database()).columns().valueOrThrow();
}

// ---- Choosing a field ----

QString frmSelectie::GetVeldNaam(const QString& tag) {
    QString column;
    guarded("GetVeldNaam", [&] {
        // A tag without a tab gives an empty column and leaves the input controls as they were.
        if (!tag.contains(QLatin1Char('\t')))
            return;
        const SelectionQuery::TagParts parts = SelectionQuery::partsOfTag(tag);
        // A check-mark-sized field swaps the value box and the contains/not options for the check
        // box; any other size swaps them back.
        const bool checkMark = SelectionQuery::isCheckMarkSize(parts.size);
        chkBool->setVisible(checkMark);
        for (QWidget* w :
             std::initializer_list<QWidget*>{txtInput, optBevat[0], optBevat[1], lblBevat, lblWel, lblNiet})
            w->setVisible(!checkMark);
        column = parts.column;
    });
    return column;
}

void frmSelectie::fieldChosen(QTreeWidget* list) {
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    // Falls back to the current item when nothing is selected.
    QTreeWidgetItem* item = selected.isEmpty() ? list->currentItem() : selected.first();
    if (!item)
        return;
    // The tag yields the column name and the type role gives the field type later passed to
    // SelectionQuery.
    txtVeld->setText(GetVeldNaam(item->data(0, ListItemTagRole).toString()));
    m_fieldType = item->data(0, ListItemTypeRole).toInt();
    txtVeldUser->setText(item->text(0));
}

void frmSelectie::lvAdres_ItemClick() {
    fieldChosen(lvAdres);
}

void frmSelectie::lvContactpersoon_ItemClick() {
    fieldChosen(lvContactpersoon);
}

void frmSelectie::lvAdres_Validate() {
    // Clearing the selection when the list loses focus means that coming back to the same field
    // selects it afresh and fires itemSelectionChanged again.
    lvAdres->clearSelection();
}

void frmSelectie::lvContactpersoon_Validate() {
    lvContactpersoon->clearSelection();
}

void frmSelectie::txtVeldUser_Change() {
    // Any change of the shown field clears the value, so a value typed for one field is not added
    // under another.
    txtInput->setText(QString());
}

void frmSelectie::txtInput_KeyPress(int& KeyAscii) {
    if (KeyAscii == 13)
        cmdAddCriteria_Click();
}

// ---- Criteria ----

void frmSelectie::cmdAddCriteria_Click() {
    guarded("cmdAddCriteria_Click", [&] {
        // The field Markering stands for this workstation's own mark column, from this criterion on.
        if (!txtVeld->text().isEmpty())
            txtVeld->setText(SelectionQuery::criterionColumn(txtVeld->text(), ListSupport::markColumn()));
        SelectionQuery::Editor editor;
        editor.column = txtVeld->text();
        editor.fieldText = txtVeldUser->text();
        // Derived from what GetVeldNaam showed: a hidden value box means a check-mark field.
        editor.checkMark = txtInput->isHidden();
        editor.type = m_fieldType;
        editor.contains = optBevat[0]->isChecked();
        editor.ticked = chkBool->isChecked();
        editor.value = txtInput->text();
        // Record index 1 is "en"; any other index, in practice 2, joins with "of".
        editor.orJoin = cmbEnOf->recordIndex().toInt() != 1;
        const SelectionQuery::Words words{criterionWord(QStringLiteral("BEVAT")),
                                          criterionWord(QStringLiteral("BEVAT NIET"))};
        // When no criterion results, nothing is added, but the selection name is still cleared and
        // the result is read again.
        if (const std::optional<SelectionQuery::Criterion> criterion = SelectionQuery::criterionOf(editor, words)) {
            addCriterion(*criterion);
            sizeCriterionColumns();
        }
        // The criteria are no longer the saved selection they may have come from.
        cmbSelecties->setText(QString());
        LoadResult();
    });
}

void frmSelectie::addCriterion(const SelectionQuery::Criterion& criterion) {
    // The condition goes to the hidden list and the line with its connective to the visible one,
    // both at the same index.
    new QTreeWidgetItem(lvSelecties, {criterion.condition});
    addLine(criterion.line, criterion.connective);
}

void frmSelectie::addLine(const QString& line, const QString& connective) {
    auto* item = new QTreeWidgetItem(lvSelectiesUser, {line});
    item->setData(0, ListItemTagRole, connective);
}

void frmSelectie::clearCriteria() {
    lvSelecties->clear();
    lvSelectiesUser->clear();
}

void frmSelectie::sizeCriterionColumns() {
    // The list width less 100 twips: for a 3960-twip list the column is 3860 twips wide, converted
    // back to pixels.
    const int width = twipsToPixelsX(pixelsToTwipsX(lvSelecties->width()) - 100);
    lvSelecties->setColumnWidth(0, width);
    lvSelectiesUser->setColumnWidth(0, width);
}

void frmSelectie::cmbEnOf_Changed() {
    guarded("cmbEnOf_Changed", [&] {
        // Record index 0 means nothing is chosen; it is set back to 1, "en", so a criterion always
        // has a connective.
        if (cmbEnOf->recordIndex().toInt() == 0) {
            cmbEnOf->setRecordIndex(QStringLiteral("1"));
            cmbEnOf->setText(TranslateWord(QStringLiteral("en")));
        }
    });
}

void frmSelectie::cmdDelRow_Click() {
    guarded("cmdDelRow_Click", [&] {
        const QList<QTreeWidgetItem*> selected = lvSelectiesUser->selectedItems();
        if (selected.isEmpty())
            return;
        // The visible row's index removes the same index from the hidden list, which keeps the
        // pairs aligned.
        const int index = lvSelectiesUser->indexOfTopLevelItem(selected.first());
        delete lvSelecties->takeTopLevelItem(index);
        delete lvSelectiesUser->takeTopLevelItem(index);
        cmbSelecties->setText(QString());
        LoadResult();
    });
}

void frmSelectie::cmdResetCriteria_Click() {
    guarded("cmdResetCriteria_Click", [&] {
        txtVeld->setText(QString());
        txtInput->setText(QString());
        clearCriteria();
        cmbSelecties->setText(QString());
        LoadResult();
        // What is built next is a selection of its own.
        criteriaSaved();
    });
}

QList<SelectionQuery::Criterion> frmSelectie::criteria() const {
    QList<SelectionQuery::Criterion> list;
    // Counts by the hidden list; a missing visible row gives an empty line and connective.
    for (int i = 0; i < lvSelecties->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* line = lvSelectiesUser->topLevelItem(i);
        list.append({lvSelecties->topLevelItem(i)->text(0), line ? line->text(0) : QString(),
                     line ? line->data(0, ListItemTagRole).toString() : QString()});
    }
    return list;
}

void frmSelectie::offerOwnMarks(const QStringList& markColumns) {
    const std::optional<SelectionQuery::FieldItem> marks = SelectionQuery::ownMarksItem(
        fieldItems(lvAdres), markColumns, ListSupport::markColumn(), TranslateWord(QStringLiteral("Markering")));
    // When SelectionQuery offers no own-marks item, the list stays as loaded.
    if (!marks)
        return;
    auto* item = new QTreeWidgetItem(lvAdres, {marks->text});
    item->setData(0, ListItemTagRole, marks->tag);
}

QList<SelectionQuery::FieldItem> frmSelectie::fieldItems(const QTreeWidget* list) {
    QList<SelectionQuery::FieldItem> items;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        items.append({item->text(0), item->data(0, ListItemTagRole).toString()});
    }
    return items;
}

void frmSelectie::LoadResult() {
    guarded("LoadResult", [&] {
        // With no criteria the grid is hidden and no query is run.
        if (lvSelectiesUser->topLevelItemCount() == 0) {
            ZirbFlexPager1->hide();
            return;
        }
        const SelectionQuery::Result result =
            SelectionQuery::resultQuery(fieldItems(lvAdres), fieldItems(lvContactpersoon), criteria(),
                                        SelectionQuery::markColumnsOf(addressColumns()));
        // An unreadable criterion hides the grid rather than showing a result without it.
        if (!result.unreadable.isEmpty()) {
            ZirbFlexPager1->hide();
            tellUnreadable(result);
            return;
        }
        // Keeps the bound query text of the result that is shown.
        sSQL_RESULT = result.query.bound();
        ZirbFlexPager1->setFirstColumnIndex(true);
        ZirbFlexPager1->setAllowColumnSort(false);
        ZirbFlexPager1->LoadData(result.query);
        if (oForm && oForm->resizer())
            oForm->resizer()->SaveSizes(this);
        // The count label copies the text of the pager's own record-count box.
        lblNoTranslation->setText(ZirbFlexPager1->infoBoxRecordCount()->text());
        ZirbFlexPager1->show();
    });
}

// What the user can do about a criterion that does not read: remove it, or the field it names is gone. The
// condition itself goes to the log.
void frmSelectie::tellUnreadable(const SelectionQuery::Result& result) {
    qCWarning(lcSelectie).noquote() << "Unreadable selection criterion:" << result.unreadable;
    // A missing column is named, and no line is shown.
    if (!result.missingColumn.isEmpty()) {
        MsgBox(g_sMsgSelectieVeldOntbreekt + QLatin1Char(' ') + result.missingColumn, Vb::Exclamation, g_sMelding);
        return;
    }
    // The line the user reads beside the condition that does not read.
    QString line;
    // Finds the line by matching condition; if none matches, the message ends with an empty line.
    for (const SelectionQuery::Criterion& criterion : criteria())
        if (criterion.condition == result.unreadable)
            line = criterion.line;
    MsgBox(g_sMsgSelectieOnleesbaar + QLatin1Char(' ') + line, Vb::Exclamation, g_sMelding);
}

int frmSelectie::resultCount() const {
    // The pager's count of records for the current result.
    return ZirbFlexPager1->recordCount();
}

#include "moc_frmSelectie.cpp"
