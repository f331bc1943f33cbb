#include "office/frmImportOutlook.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/Globals.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "framework/FormTranslation.h"
#include "framework/Forms.h"
#include "framework/MainListWindow.h"
#include "framework/WindowControls.h"
#include "framework/WindowNames.h"
#include "office/ContactAddress.h"
#include "office/ContactImport.h"
#include "office/mdlOutlook.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RedrawLock.h"
#include "platform/ui/Twips.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

namespace {
const QString kMain = WindowName::mdiMain;

// The list's columns; column n (from 1) shows field kColumnFields[n - 1] of the contact record.
const char* const kHeaders[] = {
    "Adresnaam",     "Email",        "Voornaam",       "Tussenvoegsel", "Achternaam",     "Functie",
    "Naam volledig", "Adres prive",  "Postcode prive", "Plaats prive",  "Adres werk",     "Postcode werk",
    "Plaats werk",   "Adres overig", "Postcode prive", "Plaats overig", "Telefoon prive", "Telefoon werk",
    "Fax",           "Mobiel"};
const int kColumnFields[] = {6, 7, 2, 4, 3, 9, 1, 15, 18, 21, 14, 17, 20, 16, 19, 22, 10, 11, 12, 13};
constexpr int kColumns = 20;

} // namespace

frmImportOutlook::frmImportOutlook(QWidget* parent) : OwnedDialog(parent) {
    setObjectName(WindowName::frmImportOutlook);
    setWindowTitle(QStringLiteral("Import contactpersonen"));
    setFixedDesignSize(9075, 4620);
    keepOpenWhileBusy();
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    setFont(tahoma);

    cmdDeSelectAll = placeButton(QStringLiteral("cmdDeSelectAll"), QStringLiteral("Alle deselecteren"),
                                 twipsRectToPixels(240, 180, 3180, 285), this);
    Label1_0 = placeLabel(QStringLiteral("Label1"), QStringLiteral("Contactpersonen"),
                          twipsRectToPixels(240, 600, 2655, 255), this);
    Label1_0->setProperty("Index", 0);
    lvContacts = new QTreeWidget(this);
    lvContacts->setObjectName(QStringLiteral("lvContacts"));
    lvContacts->setProperty("Checkboxes", true);
    lvContacts->setRootIsDecorated(false);
    lvContacts->setUniformRowHeights(true);
    lvContacts->setSelectionMode(QAbstractItemView::SingleSelection);
    lvContacts->setGeometry(twipsRectToPixels(180, 840, 8715, 2415));
    lvContacts->header()->setSectionsClickable(true);
    lvContacts->header()->setStretchLastSection(false);
    Label1_1 =
        placeLabel(QStringLiteral("Label1"), QStringLiteral("Folder"), twipsRectToPixels(180, 3375, 735, 255), this);
    Label1_1->setProperty("Index", 1);
    txtContactFolder = new ZirbText(this);
    txtContactFolder->setObjectName(QStringLiteral("txtContactFolder"));
    txtContactFolder->setGeometry(twipsRectToPixels(900, 3360, 4335, 285));
    txtContactFolder->setText(QStringLiteral("default"));
    Label3 = placeLabel(QStringLiteral("Label3"), QStringLiteral("Voorbeeld: Werk\\Klanten"),
                        twipsRectToPixels(5280, 3375, 3555, 255), this);
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2 = placeLabel(QStringLiteral("Label2"), QStringLiteral("(voer 'default' in voor standaard contact folder)"),
                        twipsRectToPixels(900, 3720, 6315, 255), this);
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPointSizeF(6.75);
    Label2->setFont(verdana);
    cmdGetContacts = placeButton(QStringLiteral("cmdGetContacts"), QStringLiteral("Haal contactpersonen op"),
                                 twipsRectToPixels(180, 4080, 3180, 285), this);
    cmdImport = placeButton(QStringLiteral("cmdImport"), QStringLiteral("Importeer contactpersonen"),
                            twipsRectToPixels(3600, 4080, 3180, 285), this);
    cmdImport->setTag(QStringLiteral("Import voltooid."));
    cmdImport->setEnabled(false);
    cmdClose = placeButton(QStringLiteral("cmdClose"), QStringLiteral("Sluiten"),
                           twipsRectToPixels(7140, 4080, 1800, 285), this);

    connect(cmdDeSelectAll, &ZirbButton::Click, this, &frmImportOutlook::cmdDeSelectAll_Click);
    connect(cmdGetContacts, &ZirbButton::Click, this, &frmImportOutlook::cmdGetContacts_Click);
    connect(cmdImport, &ZirbButton::Click, this, &frmImportOutlook::cmdImport_Click);
    connect(cmdClose, &ZirbButton::Click, this, &frmImportOutlook::cmdClose_Click);
    connect(lvContacts->header(), &QHeaderView::sectionClicked, this, &frmImportOutlook::lvContacts_ColumnClick);

    Form_Load();
}

frmImportOutlook::~frmImportOutlook() = default;

// The main window was disabled as the window loaded.
void frmImportOutlook::Form_Load() {
    oForm = std::make_unique<clsForm>();
    oForm->SetForm(this, false, false, true, false);
    QStringList headers;
    for (const char* header : kHeaders)
        headers << TranslateWord(QString::fromLatin1(header));
    lvContacts->setHeaderLabels(headers);
}

void frmImportOutlook::cmdGetContacts_Click() {
    LoadContacts();
}

void frmImportOutlook::LoadContacts() {
    lvContacts->clear();
    QString failure;
    QStringList passedOver;
    const QList<tOutlookContact> contacts = GetOutlookContacts(txtContactFolder->text(), &failure, &passedOver);
    const QString notRead = passedOver.isEmpty()
                                ? QString()
                                : QStringLiteral("\r\n\r\nNiet gelezen:\r\n") + passedOver.join(QStringLiteral("\r\n"));
    if (contacts.isEmpty()) {
        MsgBox(g_sMsgActieMislukt + QStringLiteral("\r\n") + failure + notRead, Vb::Exclamation, g_sMelding);
        return;
    }
    QList<QTreeWidgetItem*> items;
    items.reserve(contacts.size());
    for (const tOutlookContact& contact : contacts) {
        QStringList texts;
        for (int field : kColumnFields)
            texts << contact.field(field);
        auto* item = new QTreeWidgetItem(texts);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Checked);
        items << item;
    }
    lvContacts->addTopLevelItems(items);
    lvContacts->setFocus();
    cmdImport->setEnabled(true);
    // The cards that were read are offered all the same.
    if (!notRead.isEmpty())
        MsgBox(QStringLiteral("Niet alle kaarten konden worden gelezen.") + notRead, Vb::Exclamation, g_sMelding);
}

void frmImportOutlook::cmdImport_Click() {
    if (lvContacts->topLevelItemCount() == 0) {
        MsgBox(g_sMsgActieMislukt + QStringLiteral("\r\n") +
                   QStringLiteral("Er zijn geen contactpersonen om te importeren: haal ze eerst op."),
               Vb::Exclamation, g_sMelding);
        return;
    }
    if (txtContactFolder->text().isEmpty())
        txtContactFolder->setText(QStringLiteral("default"));
    ImportContacts();
}

void frmImportOutlook::ImportContacts() {
    QList<ContactImport::Row> rows;
    int withoutAddress = 0;
    for (int i = 0; i < lvContacts->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvContacts->topLevelItem(i);
        if (item->checkState(0) != Qt::Checked)
            continue;
        ContactImport::Row row;
        for (int column = 0; column < kColumns; ++column)
            row << item->text(column);
        if (!ContactAddress::settle(row))
            ++withoutAddress;
        rows << row;
    }
    Connection* db = ProgramConnection();
    const QString failure =
        db ? ContactImport(*db).run(rows) : QStringLiteral("Er is geen verbinding met het adresboek.");
    if (!failure.isEmpty()) {
        MsgBox(g_sMsgActieMislukt + QStringLiteral("\r\n") + failure, Vb::Exclamation, g_sMelding);
        return;
    }
    const QString missing = ContactAddress::withoutAddressLine(withoutAddress, int(rows.size()));
    MsgBox(missing.isEmpty() ? cmdImport->tag() : cmdImport->tag() + QStringLiteral("\r\n") + missing, Vb::Information,
           g_sMelding);
}

void frmImportOutlook::cmdDeSelectAll_Click() {
    RedrawLock pause(lvContacts);
    for (int i = 0; i < lvContacts->topLevelItemCount(); ++i)
        lvContacts->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
}

void frmImportOutlook::lvContacts_ColumnClick(int column) {
    m_sortOrder =
        column == m_sortColumn && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_sortColumn = column;
    lvContacts->sortItems(column, m_sortOrder);
    lvContacts->header()->setSortIndicatorShown(true);
    lvContacts->header()->setSortIndicator(column, m_sortOrder);
}

void frmImportOutlook::cmdClose_Click() {
    Forms::unload(this);
}

// Before the main window is enabled again: its list is reloaded, so that the imported addresses show.
void frmImportOutlook::Form_Unload() {
    if (MainListWindow* main = MainListWindow::loaded())
        main->reloadList();
    oForm.reset();
}

#include "moc_frmImportOutlook.cpp"
