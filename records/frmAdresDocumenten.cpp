// The address card's tab "Documenten": named folders per address, each with a numbered list of documents, which
// are references to files anywhere on disk opened with the desktop's program for them.
#include "controls/ZirbButton.h"
#include "core/AddressDocuments.h"
#include "core/SqlHelpers.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "framework/FormTranslation.h"
#include "framework/ListHelpers.h"
#include "framework/NotOpenedText.h"
#include "framework/RightRefusal.h"
#include "framework/ShowOutcome.h"
#include "framework/WindowControls.h"
#include "framework/WindowHelpers.h"
#include "framework/WindowNames.h"
#include "framework/cDLG.h"
#include "framework/clsNavigation.h"
#include "platform/db/Connection.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbFormat.h"
#include "records/CardControls.h"
#include "records/StoredDocument.h"
#include "records/StoredNames.h"
#include "records/frmAdres.h"

#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTreeWidget>
#include <cmath>

namespace {
const QString kFrmAdresDocumentenSource = WindowName::frmAdres;
// The menu's folder picture: the picture the folders were given first is the menu's help picture, a question mark.
constexpr int kFolderIcon = 0;
constexpr int kDocumentIcon = 1;
// What a delete leaves: the files themselves are never removed.
const QString kFilesStay = QStringLiteral("De bestanden zelf blijven bewaard.");
const QString kFileStays = QStringLiteral("Het bestand zelf blijft bewaard.");

// Folder list on the left, document list on the right; the add buttons above them, the deletes below.
constexpr int kCaptionTop = 60;
constexpr int kDocumentButtonTop = 360;
constexpr int kListTop = 780;
constexpr int kListHeight = 3495;
constexpr int kDeleteTop = kListTop + kListHeight + 120;
constexpr int kMapLeft = 0;
constexpr int kMapWidth = 2235;
constexpr int kDocumentLeft = 2400;
constexpr int kDocumentWidth = 6255;

ZirbButton* documentButton(QWidget* panel, const char* name, const QString& caption, const QRect& place,
                           const QString& tip, const QString& tag) {
    ZirbButton* b = CardControls::button(panel, name, caption, place, tip);
    if (!tag.isEmpty())
        b->setTag(tag);
    return b;
}

QTreeWidget* listView(QWidget* panel, const char* name, const QRect& place) {
    auto* list = new QTreeWidget(panel);
    list->setObjectName(QLatin1String(name));
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setAllColumnsShowFocus(true);
    list->setGeometry(place);
    return list;
}

QLabel* placeDocumentsCaption(QWidget* panel, const QString& text, int index, const QRect& place) {
    QLabel* label = placeLabel(QStringLiteral("LBL"), text, place, panel);
    label->setProperty("Index", index);
    return label;
}

// The headers and their shares of the list's width, made at a list's first load only, so that widths the user
// set stay while the card is open. True when they were made now.
bool makeColumnsOnce(QTreeWidget* list, const QList<QPair<const char*, double>>& columns) {
    if (list->property("ColumnsMade").toBool())
        return false;
    list->setProperty("ColumnsMade", true);
    QStringList headers;
    for (const auto& column : columns)
        headers << TranslateWord(QLatin1String(column.first));
    list->setColumnCount(int(headers.size()));
    list->setHeaderLabels(headers);
    for (int c = 0; c < columns.size(); ++c)
        list->setColumnWidth(c, int(list->width() * columns.at(c).second));
    return true;
}

// What a column of the list needs to show whole: its header's caption, and the text with the item's picture.
int neededWidth(const QTreeWidget* list, int column, const QString& widestText, bool picture) {
    const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    const int pictureWidth = picture ? list->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, list) + 4 : 0;
    return qMax(list->header()->sectionSizeHint(column),
                margin + pictureWidth + list->fontMetrics().horizontalAdvance(widestText) + margin);
}

void makeDocumentColumns(QTreeWidget* list) {
    if (!makeColumnsOnce(list, {{"Documentnummer", 0.1}, {"Document", 0.65}, {"Datum", 0.2}}))
        return;
    // The number with its picture and the date show whole in the user's font, however their shares fall; the
    // document's name takes what is left, so that no scroll bar is needed across. A name longer than its room
    // keeps its end in view: the file's own name.
    const int number = qMax(list->columnWidth(0), neededWidth(list, 0, QStringLiteral("9999"), true));
    const int date = neededWidth(list, 2, QStringLiteral("00-00-0000"), false);
    list->setTextElideMode(Qt::ElideLeft);
    const int room =
        list->width() - 2 * list->frameWidth() - list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    list->setColumnWidth(0, number);
    list->setColumnWidth(1, qMax(list->columnWidth(1) / 2, room - number - date));
    list->setColumnWidth(2, date);
}

QIcon menuPicture(int index) {
    const ImageList* pictures = MenuImageList();
    return pictures ? pictures->ListImage(index) : QIcon();
}

// The list keeps its items in ascending order of their text, compared without regard to case (so numbers sort as
// text: 1, 10, 2).
bool listsBefore(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

qint64 tagKey(const QTreeWidgetItem* item) {
    return qint64(std::llround(NzNum(Variant(item->data(0, ListItemTagRole).toString()), Variant(0)).toDouble()));
}

// A delete of the store as a write of a folder or document.
CoreOutcome<AddressDocuments::Written> deletedAsWritten(const CoreOutcome<>& deleted) {
    return {deleted.value ? AddressDocuments::Written::Yes : AddressDocuments::Written::Failed, {}, deleted.failure};
}

QTreeWidgetItem* selectedItem(const QTreeWidget* list) {
    QTreeWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? item : nullptr;
}
} // namespace

void frmAdres::buildDocumentPanel() {
    QWidget* p = fraDocument;
    placeDocumentsCaption(p, QStringLiteral("Mappenstructuur"), 23,
                          twipsRectToPixels(kMapLeft, kCaptionTop, kMapWidth, 255));
    placeDocumentsCaption(p, QStringLiteral("Documenten"), 24,
                          twipsRectToPixels(kDocumentLeft, kCaptionTop, kDocumentWidth, 255));
    cmdNewMap = documentButton(p, "cmdNewMap", QStringLiteral("Nieuw"),
                               twipsRectToPixels(kMapLeft, kDocumentButtonTop, 1080, 360),
                               QStringLiteral("Map toevoegen"), QStringLiteral("Vul naam van map in:"));
    cmdNewDocument = documentButton(p, "cmdNewDocument", QStringLiteral("Nieuw"),
                                    twipsRectToPixels(kDocumentLeft, kDocumentButtonTop, 1080, 360),
                                    QStringLiteral("Document toevoegen"), QStringLiteral("Kies document"));
    cmdOpenDocument = documentButton(p, "cmdOpenDocument", QStringLiteral("Openen"),
                                     twipsRectToPixels(kDocumentLeft + 1140, kDocumentButtonTop, 1080, 360),
                                     QStringLiteral("Document openen"), QString());
    lvDocMap = listView(p, "lvDocMap", twipsRectToPixels(kMapLeft, kListTop, kMapWidth, kListHeight));
    lvDocument = listView(p, "lvDocument", twipsRectToPixels(kDocumentLeft, kListTop, kDocumentWidth, kListHeight));
    cmdDeleteMap = documentButton(p, "cmdDeleteMap", QStringLiteral("Verwijderen"),
                                  twipsRectToPixels(kMapLeft, kDeleteTop, 1200, 360),
                                  QStringLiteral("Map en onderliggende documenten verwijderen"),
                                  QStringLiteral("Map en onderliggende documenten verwijderen?"));
    cmdDeleteDocument = documentButton(p, "cmdDeleteDocument", QStringLiteral("Verwijderen"),
                                       twipsRectToPixels(kDocumentLeft, kDeleteTop, 1200, 360),
                                       QStringLiteral("Document verwijderen"), QStringLiteral("Document verwijderen?"));
}

void frmAdres::connectDocuments() {
    connect(lvDocMap, &QTreeWidget::itemClicked, this, &frmAdres::lvDocMap_ItemClick);
    // A folder chosen with the keys is chosen as with the mouse; one selected from code is not.
    connect(lvDocMap, &QTreeWidget::currentItemChanged, this, [this] {
        if (lvDocMap->hasFocus())
            lvDocMap_ItemClick();
    });
    connect(lvDocMap, &QTreeWidget::itemDoubleClicked, this, &frmAdres::lvDocMap_DblClick);
    connect(lvDocument, &QTreeWidget::itemDoubleClicked, this, &frmAdres::lvDocument_DblClick);
    connect(cmdNewMap, &ZirbButton::Click, this, &frmAdres::cmdNewMap_Click);
    connect(cmdDeleteMap, &ZirbButton::Click, this, &frmAdres::cmdDeleteMap_Click);
    connect(cmdNewDocument, &ZirbButton::Click, this, &frmAdres::cmdNewDocument_Click);
    connect(cmdOpenDocument, &ZirbButton::Click, this, &frmAdres::cmdOpenDocument_Click);
    connect(cmdDeleteDocument, &ZirbButton::Click, this, &frmAdres::cmdDeleteDocument_Click);
}

// ---- Loading ----

void frmAdres::showDocumentRights() {
    cmdNewMap->writeEnabled(userMay(&clsUser::bNew));
    cmdDeleteMap->writeEnabled(userMay(&clsUser::bDelete));
    cmdNewDocument->writeEnabled(userMay(&clsUser::bNew));
    cmdDeleteDocument->writeEnabled(userMay(&clsUser::bDelete));
}

void frmAdres::LoadDocMap() {
    const QSignalBlocker quiet(lvDocMap);
    lvDocMap->clear();
    lvDocument->clear();
    makeColumnsOnce(lvDocMap, {{"Onderwerp", 0.95}});
    // The document list has its headers also while no folder lists its documents.
    makeDocumentColumns(lvDocument);
    showDocumentRights();
    // The folders of the address the card shows; none without a stored address.
    const AddressKey address = shownAddress();
    if (!address.isValid())
        return;
    const CoreOutcome<QList<DocumentFolderRecord>> read = documents().folders(address);
    if (ShowFailure(read, kFrmAdresDocumentenSource, QStringLiteral("LoadDocMap")))
        return;
    const QList<DocumentFolderRecord>& folders = read.value;
    QList<QTreeWidgetItem*> items;
    const QIcon folderIcon = menuPicture(kFolderIcon);
    for (const DocumentFolderRecord& folder : folders) {
        auto* item = new QTreeWidgetItem({folder.onderwerp()});
        item->setData(0, ListItemTagRole, QString::number(folder.key().value));
        item->setIcon(0, folderIcon);
        items.append(item);
    }
    QList<QTreeWidgetItem*> sorted = items;
    std::stable_sort(sorted.begin(), sorted.end(), [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return listsBefore(a->text(0), b->text(0));
    });
    lvDocMap->addTopLevelItems(sorted);
    // The first folder read is the selected one, and its documents are listed.
    if (items.isEmpty())
        return;
    lvDocMap->setCurrentItem(items.first());
    LoadDocumenten(DocumentFolderKey{tagKey(items.first())});
}

void frmAdres::LoadDocumenten(DocumentFolderKey folder) {
    lvDocument->clear();
    makeDocumentColumns(lvDocument);
    const CoreOutcome<QList<DocumentRecord>> read = documents().documents(folder);
    if (ShowFailure(read, kFrmAdresDocumentenSource, QStringLiteral("LoadDocumenten")))
        return;
    const QList<DocumentRecord>& stored = read.value;
    QList<QTreeWidgetItem*> items;
    items.reserve(stored.size());
    const QIcon documentIcon = menuPicture(kDocumentIcon);
    for (const DocumentRecord& document : stored) {
        const QString name = document.documentnaam();
        auto* item = new QTreeWidgetItem({document.documentnummer(), StoredDocument::shownName(name),
                                          Vb::Format(document.documentdatum(), QStringLiteral("dd-mm-yyyy"))});
        item->setData(0, ListItemTagRole, QString::number(document.key().value));
        item->setData(1, ListItemTagRole, name);
        item->setToolTip(1, name);
        item->setIcon(0, documentIcon);
        items.append(item);
    }
    std::stable_sort(items.begin(), items.end(), [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return listsBefore(a->text(0), b->text(0));
    });
    lvDocument->addTopLevelItems(items);
}

AddressDocuments frmAdres::documents() {
    return AddressDocuments(*ProgramConnection());
}

bool frmAdres::documentWritten(bool clsUser::*right, const char* notDone, const ReadRow& row, const char* procedure,
                               const std::function<CoreOutcome<AddressDocuments::Written>(AddressDocuments&)>& write) {
    // A refused write leaves the list as it was, unchanged on its reload.
    return writeChecked(right, notDone, {row}, procedure, [&](Connection& inTransaction) {
               AddressDocuments stored(inTransaction);
               const CoreOutcome<AddressDocuments::Written> written = write(stored);
               if (written.failure)
                   return WriteResult{WriteResult::Kind::Failed, written.failure->number, written.failure->description};
               switch (written.value) {
               case AddressDocuments::Written::Yes:
                   return WriteResult{WriteResult::Kind::Written, 0, QString()};
               case AddressDocuments::Written::Gone:
                   return WriteResult{WriteResult::Kind::RowDeleted, 0, QString()};
               case AddressDocuments::Written::Failed:
                   break;
               }
               return WriteResult{WriteResult::Kind::Failed, 0, QString()};
           }) == CheckedWrite::Kind::Written;
}

std::optional<DocumentFolderKey> frmAdres::selectedDocMap() const {
    const QTreeWidgetItem* item = selectedItem(lvDocMap);
    if (!item)
        return std::nullopt;
    return DocumentFolderKey{tagKey(item)};
}

void frmAdres::lvDocMap_ItemClick() {
    if (const std::optional<DocumentFolderKey> folder = selectedDocMap())
        LoadDocumenten(*folder);
}

// ---- Folders ----

// Each write asks for its right before its box opens, and again as it writes, after the box.
void frmAdres::cmdNewMap_Click() {
    const char* notDone = "Er is geen map toegevoegd.";
    // A folder hangs off a stored address.
    if (!shownAddress().isValid() || !mayOrSay(&clsUser::bNew, notDone))
        return;
    const ReadRow address = AddressStore::readRow(shownAddress(), oNav->readMark());
    const QString name = InputBox(this, cmdNewMap->tag(), g_sMelding, QString());
    if (name.isEmpty() || shownAddress().value != address.key)
        return;
    documentWritten(&clsUser::bNew, notDone, address, "cmdNewMap_Click",
                    [&](AddressDocuments& stored) { return stored.addFolder(AddressKey{address.key}, name); });
    LoadDocMap();
}

void frmAdres::lvDocMap_DblClick() {
    const char* notDone = "De map is niet hernoemd.";
    const std::optional<DocumentFolderKey> folder = selectedDocMap();
    if (!folder || !mayOrSay(&clsUser::bEdit, notDone))
        return;
    // The box opens empty, not on the current name.
    const QString name = InputBox(this, cmdNewMap->tag(), g_sMelding, QString());
    if (name.isEmpty())
        return;
    documentWritten(&clsUser::bEdit, notDone, AddressDocuments::readRow(*folder), "lvDocMap_DblClick",
                    [&](AddressDocuments& stored) { return stored.renameFolder(*folder, name); });
    LoadDocMap();
}

void frmAdres::cmdDeleteMap_Click() {
    const char* notDone = "De map is niet verwijderd.";
    const std::optional<DocumentFolderKey> folder = selectedDocMap();
    if (!folder || !mayOrSay(&clsUser::bDelete, notDone) ||
        !askDelete(cmdDeleteMap, {StoredNames::shownItem(selectedItem(lvDocMap)), TranslateWord(kFilesStay)}))
        return;
    documentWritten(&clsUser::bDelete, notDone, AddressDocuments::readRow(*folder), "cmdDeleteMap_Click",
                    [&](AddressDocuments& stored) { return deletedAsWritten(stored.removeFolder(*folder)); });
    LoadDocMap();
}

// ---- Documents ----

void frmAdres::cmdNewDocument_Click() {
    const char* notDone = "Er is geen document toegevoegd.";
    const std::optional<DocumentFolderKey> folder = selectedDocMap();
    if (!folder || !mayOrSay(&clsUser::bNew, notDone))
        return;
    cDLG dialog;
    QString fileName, fileTitle;
    QString filter = QStringLiteral("(*.*)|*.*");
    qint32 filterIndex = 1, flags = 0;
    bool readOnly = false;
    dialog.VBGetOpenFileName(fileName, fileTitle, true, false, readOnly, false, filter, filterIndex, QString(),
                             cmdNewDocument->tag(), QString(), nullptr, flags, false, nullptr);
    if (dialog.APIReturn() != 1)
        return;
    // The folder gives the number, whatever the list shows: another workstation may have filed one meanwhile.
    if (documentWritten(
            &clsUser::bNew, notDone, AddressDocuments::readRow(*folder), "cmdNewDocument_Click",
            [&](AddressDocuments& stored) { return stored.addDocument(*folder, fileName, Clock::today()); }))
        LoadDocumenten(*folder);
    else
        LoadDocMap();
}

void frmAdres::cmdOpenDocument_Click() {
    const QTreeWidgetItem* item = selectedItem(lvDocument);
    if (!item || !g_clsConfig)
        return;
    const QString stored = item->data(1, ListItemTagRole).toString();
    const QString file = StoredDocument::file(stored, g_clsConfig->Documentpad);
    NotOpened why = NotOpened::Missing;
    if (!OpenDocumentWithDesktop(file, &why))
        MsgBox(NotOpenedText(why, file.isEmpty() ? stored : file), Vb::Exclamation, g_sMelding);
}

void frmAdres::lvDocument_DblClick() {
    cmdOpenDocument_Click();
}

void frmAdres::cmdDeleteDocument_Click() {
    const char* notDone = "Het document is niet verwijderd.";
    const QTreeWidgetItem* item = selectedItem(lvDocument);
    if (!item || !mayOrSay(&clsUser::bDelete, notDone) ||
        !askDelete(cmdDeleteDocument, {StoredNames::shownItem(item), TranslateWord(kFileStays)}))
        return;
    // The file on disk stays.
    const DocumentKey document{tagKey(item)};
    documentWritten(&clsUser::bDelete, notDone, AddressDocuments::readRow(document), "cmdDeleteDocument_Click",
                    [&](AddressDocuments& stored) { return deletedAsWritten(stored.removeDocument(document)); });
    LoadDocumenten(selectedDocMap().value_or(DocumentFolderKey{}));
}
