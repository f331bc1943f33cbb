/*
 * A three-step wizard that imports a spreadsheet into the address book. Three frames share the
 * window, and showStep shows one of them at a time: step 1 picks the workbook, step 2 links
 * address columns to the workbook's header fields, and step 3 runs the import with a progress bar
 * and a cancel button. The three lists hold their data in item roles. When the window loads, they
 * are refilled from the link file. RunImport gathers their state into a SpreadsheetImport request.
 * A completed import unloads the window, and unloading reloads the main window's address list.
 */
#include "office/frmImportXLS.h"

#include "controls/ZirbButton.h"
#include "core/AddressStore.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/clsConnection.h"
#include "framework/BarProgress.h"
#include "framework/FormTranslation.h"
#include "framework/Forms.h"
#include "framework/MainListWindow.h"
#include "framework/ShowOutcome.h"
#include "framework/WindowControls.h"
#include "framework/WindowNames.h"
#include "framework/cDLG.h"
#include "office/ImportLinkFile.h"
#include "office/ImportRun.h"
#include "office/SpreadsheetImport.h"
#include "platform/formats/Workbook.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WorkerWait.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>

namespace {
const QString kFrmImportXLSMain = WindowName::mdiMain;
// The module name passed to ShowFailure and ShowErrorBox to say where a failure came from.
const QString kFrmImportXLSModule = WindowName::frmImportXLS;
// The spreadsheet program's number for a workbook it cannot open.
constexpr long kFrmImportXLSCannotOpenWorkbook = 1004;

// What a list entry keeps beside its text: an address column's name; for a link also its spreadsheet field, the
// column's text in the list and the link as the link file writes it.
constexpr int ColumnRole = Qt::UserRole;
constexpr int FieldRole = Qt::UserRole + 1;
constexpr int ColumnTextRole = Qt::UserRole + 2;
// For example, column "Achternaam" linked to field "naam" keeps LinkRole "achternaam=naam": the
// column is lowercased, the field is kept as listed.
constexpr int LinkRole = Qt::UserRole + 3;

// Every step frame covers the whole design size given to setFixedDesignSize, so the three frames
// lie on top of each other and only visibility tells them apart.
QFrame* placeFrame(const QString& name, QWidget* parent) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::NoFrame);
    f->setGeometry(twipsRectToPixels(0, 0, 11415, 6045));
    return f;
}

// All these labels share the object name "lbl"; the Index property (0 to 6 here) tells them apart.
QLabel* placeIndexedLabel(int index, const QString& caption, const QRect& place, QWidget* parent) {
    QLabel* l = placeLabel(QStringLiteral("lbl"), caption, place, parent);
    l->setProperty("Index", index);
    return l;
}

// The two source lists sort themselves, so an item put back lands in order; lstImport is unsorted
// and keeps links in the order they were made.
QListWidget* placeListBox(const QString& name, bool sorted, const QRect& place, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setGeometry(place);
    list->setSortingEnabled(sorted);
    return list;
}

// The shown text can be a translated, lowercased form, while ColumnRole keeps the column's real
// name for matching and for the import.
QListWidgetItem* columnItem(const QString& text, const QString& column) {
    auto* item = new QListWidgetItem(text);
    item->setData(ColumnRole, column);
    return item;
}

// Only the first selected item counts; null when nothing is selected, which callers treat as "do
// nothing".
QListWidgetItem* selected(const QListWidget* list) {
    const QList<QListWidgetItem*> items = list->selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}
} // namespace

// Builds all three steps up front and hides steps 2 and 3; Form_Load runs last because it fills
// lists that must already exist.
frmImportXLS::frmImportXLS(QWidget* parent) : OwnedDialog(parent) {
    setObjectName(WindowName::frmImportXLS);
    setWindowTitle(QStringLiteral("Import Microsoft Excel"));
    setFixedDesignSize(11415, 6045);
    keepOpenWhileBusy();
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    setFont(tahoma);
    QFont stepFont = tahoma;
    stepFont.setBold(true);
    stepFont.setPointSizeF(9.75);

    Stap1 = placeFrame(QStringLiteral("Stap1"), this);
    lbl_1 = placeIndexedLabel(1, QStringLiteral("STAP 1/3  (kies excelbestand)"),
                              twipsRectToPixels(360, 240, 8000, 330), Stap1);
    lbl_0 = placeIndexedLabel(0, QStringLiteral("Kies excelbestand  (op eerste regel moeten de veldnamen staan)"),
                              twipsRectToPixels(360, 1080, 10000, 255), Stap1);
    cmdExcelbestand = placeButton(QStringLiteral("cmdExcelbestand"), QStringLiteral("Excelbestand"),
                                  twipsRectToPixels(360, 1440, 1800, 315), Stap1);
    cmdExcelbestand->setToolTip(QStringLiteral("Kies excelbestand"));
    Excelbestand = new QLineEdit(Stap1);
    Excelbestand->setObjectName(QStringLiteral("Excelbestand"));
    Excelbestand->setProperty("Tag", QStringLiteral("*Locked*"));
    Excelbestand->setReadOnly(true);
    Excelbestand->setGeometry(twipsRectToPixels(2280, 1440, 8775, 315));
    cmdStap2 = placeButton(QStringLiteral("cmdStap2"), QStringLiteral("Stap 2"),
                           twipsRectToPixels(9375, 5340, 1680, 375), Stap1);

    Stap2 = placeFrame(QStringLiteral("Stap2"), this);
    lbl_2 =
        placeIndexedLabel(2, QStringLiteral("STAP 2/3  (link velden)"), twipsRectToPixels(360, 240, 8000, 330), Stap2);
    lbl_3 = placeIndexedLabel(3, QStringLiteral("Programmavelden"), twipsRectToPixels(360, 780, 3000, 255), Stap2);
    lstDBVelden = placeListBox(QStringLiteral("lstDBVelden"), true, twipsRectToPixels(360, 1035, 3000, 4065), Stap2);
    lbl_4 =
        placeIndexedLabel(4, QStringLiteral("Velden van Excelbestand"), twipsRectToPixels(3480, 780, 3000, 255), Stap2);
    lstExcelVelden =
        placeListBox(QStringLiteral("lstExcelVelden"), true, twipsRectToPixels(3480, 1035, 3000, 4065), Stap2);
    cmdLink = placeButton(QStringLiteral("cmdLink"), QStringLiteral("Link veld"),
                          twipsRectToPixels(6600, 1035, 1440, 375), Stap2);
    cmdSmartLink = placeButton(QStringLiteral("cmdSmartLink"), QStringLiteral("Smartlink"),
                               twipsRectToPixels(6600, 1530, 1440, 375), Stap2);
    cmdSmartLink->setToolTip(QStringLiteral("Probeer velden te linken."));
    cmdDeleteLink = placeButton(QStringLiteral("cmdDeleteLink"), QStringLiteral("Verwijder link"),
                                twipsRectToPixels(6600, 2025, 1440, 375), Stap2);
    cmdDeleteLink->setToolTip(QStringLiteral("Link verwijderen"));
    cmdResetImport = placeButton(QStringLiteral("cmdResetImport"), QStringLiteral("Reset"),
                                 twipsRectToPixels(6600, 4725, 1440, 375), Stap2);
    cmdResetImport->setToolTip(QStringLiteral("Standaard waarden"));
    lbl_5 = placeIndexedLabel(5, QStringLiteral("Gelinkte velden"), twipsRectToPixels(8160, 780, 2895, 255), Stap2);
    lstImport = placeListBox(QStringLiteral("lstImport"), false, twipsRectToPixels(8160, 1035, 2895, 4065), Stap2);
    cmdStap1 = placeButton(QStringLiteral("cmdStap1"), QStringLiteral("Vorige"),
                           twipsRectToPixels(7575, 5340, 1680, 375), Stap2);
    cmdStap3 = placeButton(QStringLiteral("cmdStap3"), QStringLiteral("Stap 3"),
                           twipsRectToPixels(9375, 5340, 1680, 375), Stap2);
    // The tag holds the message for a finished import; RunImport passes it on as
    // request.completedMessage.
    cmdStap3->setTag(QStringLiteral("Import voltooid."));

    Stap3 = placeFrame(QStringLiteral("Stap3"), this);
    lbl_6 = placeIndexedLabel(6, QStringLiteral("STAP 3/3  (bezig met importeren...)"),
                              twipsRectToPixels(360, 240, 8000, 330), Stap3);
    Progress = new QProgressBar(Stap3);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setRange(0, 100);
    Progress->setValue(0);
    Progress->setTextVisible(false);
    Progress->setGeometry(twipsRectToPixels(360, 2640, 10695, 375));
    cmdCancelImport = placeButton(QStringLiteral("cmdCancelImport"), QStringLiteral("Annuleren"),
                                  twipsRectToPixels(9375, 5340, 1680, 375), Stap3);

    for (QLabel* step : {lbl_1, lbl_2, lbl_6})
        step->setFont(stepFont);
    Stap2->hide();
    Stap3->hide();

    connect(cmdExcelbestand, &ZirbButton::Click, this, &frmImportXLS::cmdExcelbestand_Click);
    connect(cmdStap1, &ZirbButton::Click, this, &frmImportXLS::cmdStap1_Click);
    connect(cmdStap2, &ZirbButton::Click, this, &frmImportXLS::cmdStap2_Click);
    connect(cmdStap3, &ZirbButton::Click, this, &frmImportXLS::cmdStap3_Click);
    connect(cmdLink, &ZirbButton::Click, this, &frmImportXLS::cmdLink_Click);
    connect(cmdSmartLink, &ZirbButton::Click, this, &frmImportXLS::cmdSmartLink_Click);
    connect(cmdDeleteLink, &ZirbButton::Click, this, &frmImportXLS::cmdDeleteLink_Click);
    connect(cmdResetImport, &ZirbButton::Click, this, &frmImportXLS::cmdResetImport_Click);
    connect(cmdCancelImport, &ZirbButton::Click, this, &frmImportXLS::cmdCancelImport_Click);
    // A double click in either source list tries to link, but cmdLink_Click acts only when both
    // lists have a selection.
    connect(lstDBVelden, &QListWidget::itemDoubleClicked, this, &frmImportXLS::cmdLink_Click);
    connect(lstExcelVelden, &QListWidget::itemDoubleClicked, this, &frmImportXLS::cmdLink_Click);
    connect(lstImport, &QListWidget::itemDoubleClicked, this, &frmImportXLS::cmdDeleteLink_Click);

    Form_Load();
}

frmImportXLS::~frmImportXLS() = default;

// lstDBVelden_Load must run before LoadLastImport, which matches saved links against these columns
// and removes the linked ones from the list.
void frmImportXLS::Form_Load() {
    lstDBVelden_Load();
    LoadLastImport();
    oForm = std::make_unique<clsForm>();
    oForm->SetForm(this, false, false, true, false);
}

void frmImportXLS::showStep(QFrame* step) {
    for (QFrame* frame : {Stap1, Stap2, Stap3})
        frame->setVisible(frame == step);
}

// Offers only VarWChar columns whose name does not contain "markering" and that
// ImportRun::isLinkable accepts. Without a connection, or when reading the columns fails, the list
// stays empty.
void frmImportXLS::lstDBVelden_Load() {
    lstDBVelden->clear();
    if (!g_clsConnection || !g_clsConnection->Connection())
        return;
    const CoreOutcome<QList<Field>> columns = AddressStore(*g_clsConnection->Connection()).columns();
    if (ShowFailure(columns, kFrmImportXLSModule, QStringLiteral("lstDBVelden_Load")))
        return;
    for (const Field& field : columns.value) {
        if (field.type == AdoType::VarWChar && !field.name.toLower().contains(QLatin1String("markering")) &&
            ImportRun::isLinkable(field.name))
            lstDBVelden->addItem(columnItem(TranslateWord(field.name).toLower(), field.name));
    }
}

// Does nothing when there is no link file. Otherwise it restores the workbook path (only when the
// file names one), the unlinked spreadsheet fields and the links. It also takes the columns that
// are already linked out of lstDBVelden.
void frmImportXLS::LoadLastImport() {
    const QString path = ImportLinkFile::path();
    if (!QFileInfo::exists(path))
        return;
    lstImport->clear();
    const CoreOutcome<ImportLinkFile> read = ImportLinkFile::read(path);
    const ImportLinkFile& file = read.value;
    if (!file.workbook.isNull())
        Excelbestand->setText(file.workbook);
    // Added without clearing first; the list is empty at this point only because nothing has
    // filled it yet.
    lstExcelVelden->addItems(file.excelFields);
    // The address columns that links name leave the list of columns.
    QStringList columns;
    for (int i = 0; i < lstDBVelden->count(); ++i)
        columns << lstDBVelden->item(i)->data(ColumnRole).toString();
    const QStringList unlinked = file.unlinkedColumns(columns);
    // Walks backwards so that removing an item does not shift the indices still to be visited.
    for (int i = lstDBVelden->count() - 1; i >= 0; --i)
        if (!unlinked.contains(lstDBVelden->item(i)->data(ColumnRole).toString()))
            delete lstDBVelden->takeItem(i);
    for (const QString& line : file.links) {
        const QString part = ImportLinkFile::columnOf(line);
        QString column = part;
        QString text = part; // a column the table no longer has keeps its name as the link file wrote it
        for (const QString& c : columns) {
            // Saved links name the column in lowercase. For a saved line "achternaam=naam", the
            // column "Achternaam" matches, so the link gets back its real name and its translated
            // text.
            if (c.toLower() == part) {
                column = c;
                text = TranslateWord(c).toLower();
            }
        }
        const QString field = ImportLinkFile::excelFieldOf(line);
        // A saved line without '=' is shown as the column text alone.
        auto* item = new QListWidgetItem(line.contains(QLatin1Char('=')) ? text + QLatin1Char('=') + field : text);
        item->setData(ColumnRole, column);
        item->setData(FieldRole, field);
        item->setData(ColumnTextRole, text);
        item->setData(LinkRole, line);
        lstImport->addItem(item);
    }
    // Any read failure is reported only after whatever the read returned has been listed.
    ShowFailure(read, kFrmImportXLSModule, QStringLiteral("LoadLastImport"));
}

void frmImportXLS::LoadExcelVelden(const QString& sPath) {
    readHeader(sPath, false);
}

// With quiet set, an unreadable workbook shows no error box. A missing file returns before the
// list is cleared, so the old fields stay.
void frmImportXLS::readHeader(const QString& sPath, bool quiet) {
    if (!FileExists(sPath))
        return;
    lstExcelVelden->clear();
    // A large workbook takes a moment to read; the window keeps painting meanwhile.
    Workbook book;
    bool read = false;
    RunWhileWaiting([&] { read = book.readHeader(sPath); });
    if (!read) {
        if (!quiet)
            ShowErrorBox(kFrmImportXLSCannotOpenWorkbook, book.error(), kFrmImportXLSModule,
                         QStringLiteral("LoadExcelVelden"));
        return;
    }
    // Row 1 holds the field names. Columns 1 to Workbook::kColumns are read, empty cells are
    // skipped, and names are lowercased so they compare with the lowercased column texts.
    for (int column = 1; column <= Workbook::kColumns; ++column) {
        const QString text = book.text(1, column);
        if (!text.isEmpty())
            lstExcelVelden->addItem(text.toLower());
    }
}

void frmImportXLS::cmdExcelbestand_Click() {
    cDLG dlg;
    QString filename, title;
    QString filter = QStringLiteral("(*.xlsx;*.xls;*.csv)|*.xlsx;*.xls;*.csv");
    qint32 filterIndex = 1, flags = 0;
    bool readOnly = false;
    dlg.VBGetOpenFileName(filename, title, true, false, readOnly, true, filter, filterIndex, QString(), QString(),
                          QString(), nullptr, flags, false, nullptr);
    // An APIReturn of 1 is taken as a file chosen; the path is set only when it differs from the
    // current one.
    if (dlg.APIReturn() == 1 && filename != Excelbestand->text())
        Excelbestand->setText(filename);
}

void frmImportXLS::cmdStap1_Click() {
    showStep(Stap1);
}

// Step 2 needs an existing workbook. The header is read only when there is no link file, because
// otherwise LoadLastImport has already filled the fields. The button stays disabled while reading
// so a second click cannot start another read.
void frmImportXLS::cmdStap2_Click() {
    const QString path = Excelbestand->text();
    if (!FileExists(path))
        return;
    cmdStap2->setEnabled(false);
    if (!QFileInfo::exists(ImportLinkFile::path()))
        LoadExcelVelden(path);
    showStep(Stap2);
    cmdStap2->setEnabled(true);
}

void frmImportXLS::cmdStap3_Click() {
    // Step 3 is shown before the run so the progress bar is visible while the import works.
    showStep(Stap3);
    RunImport(Excelbestand->text());
}

// Builds the link item. Its text is "column text=field", and it carries all four roles that
// RunImport and cmdDeleteLink_Click read back.
void frmImportXLS::addLink(const QListWidgetItem* column, const QString& field) {
    const QString name = column->data(ColumnRole).toString();
    auto* link = new QListWidgetItem(column->text() + QLatin1Char('=') + field);
    link->setData(ColumnRole, name);
    link->setData(FieldRole, field);
    link->setData(ColumnTextRole, column->text());
    link->setData(LinkRole, name.toLower() + QLatin1Char('=') + field);
    lstImport->addItem(link);
}

void frmImportXLS::cmdLink_Click() {
    QListWidgetItem* column = selected(lstDBVelden);
    QListWidgetItem* field = selected(lstExcelVelden);
    if (!column || !field)
        return;
    addLink(column, field->text());
    // Deleting a QListWidgetItem takes it out of its list, so the linked column and field leave
    // both source lists.
    delete column;
    delete field;
}

void frmImportXLS::cmdDeleteLink_Click() {
    QListWidgetItem* link = selected(lstImport);
    if (!link)
        return;
    // Reverses cmdLink_Click: the column, with its shown text and real name, and the field go back
    // to their sorted lists.
    lstDBVelden->addItem(columnItem(link->data(ColumnTextRole).toString(), link->data(ColumnRole).toString()));
    lstExcelVelden->addItem(link->data(FieldRole).toString());
    delete link;
}

// Compares each column's shown text with each field case-insensitively. Both loops run backwards
// because matched items are deleted. The break ends the inner loop once the column is gone, so
// each column links to at most one field and a linked field cannot match again.
void frmImportXLS::cmdSmartLink_Click() {
    for (int i = lstDBVelden->count() - 1; i >= 0; --i) {
        QListWidgetItem* column = lstDBVelden->item(i);
        for (int j = lstExcelVelden->count() - 1; j >= 0; --j) {
            QListWidgetItem* field = lstExcelVelden->item(j);
            if (column->text().compare(field->text(), Qt::CaseInsensitive) == 0) {
                addLink(column, field->text());
                delete column;
                delete field;
                break;
            }
        }
    }
    lstImport->update();
}

// Works only when links exist. It deletes the link file and rebuilds both source lists from the
// database and the workbook header. If the workbook is missing, the field list stays empty.
void frmImportXLS::cmdResetImport_Click() {
    if (lstImport->count() == 0)
        return;
    QFile::remove(ImportLinkFile::path());
    lstDBVelden->clear();
    lstExcelVelden->clear();
    lstImport->clear();
    lstDBVelden_Load();
    readHeader(Excelbestand->text(), true);
}

// The request carries the remaining columns (lowercased), the remaining fields and every link,
// both as a column/field pair and as its link text, in request.linkFile.
void frmImportXLS::RunImport(const QString& sPath) {
    SpreadsheetImport::Request request;
    request.workbook = sPath;
    request.linkFile.workbook = Excelbestand->text();
    for (int i = 0; i < lstDBVelden->count(); ++i)
        request.linkFile.databaseFields << lstDBVelden->item(i)->data(ColumnRole).toString().toLower();
    for (int i = 0; i < lstExcelVelden->count(); ++i)
        request.linkFile.excelFields << lstExcelVelden->item(i)->text();
    for (int i = 0; i < lstImport->count(); ++i) {
        const QListWidgetItem* link = lstImport->item(i);
        request.links.append({link->data(ColumnRole).toString(), link->data(FieldRole).toString()});
        request.linkFile.links << link->data(LinkRole).toString();
    }
    request.completedMessage = cmdStap3->tag();
    // progress lives on the stack, so request.progress points to it only while
    // SpreadsheetImport::run is running.
    BarProgress progress(Progress);
    request.progress = &progress;
    // cmdCancelImport_Click sets bAnnuleren, and the run sees it through this pointer. When a
    // cancel is refused, the button is enabled again so the user can ask once more.
    request.cancel = &bAnnuleren;
    request.cancelRefused = [this] { cmdCancelImport->setEnabled(true); };
    request.afterRow = [this](int row) { emit rowImported(row); };
    switch (SpreadsheetImport::run(request)) {
    case SpreadsheetImport::End::Completed:
        Forms::unload(this);
        break;
    // Going back to the links keeps the lists as they are and enables the cancel button again for
    // the next run. With NotStarted the window stays on step 3.
    case SpreadsheetImport::End::BackToLinks:
        showStep(Stap2);
        cmdCancelImport->setEnabled(true);
        break;
    case SpreadsheetImport::End::NotStarted:
        break;
    }
}

// Cancelling counts only while g_bBezig is set. The button is disabled so one click makes one
// request.
void frmImportXLS::cmdCancelImport_Click() {
    if (!g_bBezig)
        return;
    cmdCancelImport->setEnabled(false);
    bAnnuleren = true;
}

// Reloads the main window's address list when it is loaded, so imported contacts show up, then
// releases oForm.
void frmImportXLS::Form_Unload() {
    if (MainListWindow* main = MainListWindow::loaded())
        main->reloadList();
    oForm.reset();
}

#include "moc_frmImportXLS.cpp"
