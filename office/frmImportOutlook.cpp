/*
 * Imports contacts from a vCard folder or a CardDAV server into the address book. Getting contacts
 * first makes sure an account is set up, then reads the contacts on a worker into a checkable list
 * model. A read the server broke off can be resumed through the shared CardDavMemory. Importing
 * sends the ticked rows, with their addresses settled, to ContactImport on a worker. m_running,
 * m_reading, m_stop and m_closeWhenStopped tie the stop button, Esc and closing to both runs: a
 * close while one runs only asks it to stop, and the window unloads once it has.
 */
#include "office/frmImportOutlook.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/Globals.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "framework/BarProgress.h"
#include "framework/FormTranslation.h"
#include "framework/Forms.h"
#include "framework/MainListWindow.h"
#include "framework/RightRefusal.h"
#include "framework/ShowOutcome.h"
#include "framework/WindowControls.h"
#include "framework/WindowHelpers.h"
#include "framework/WindowNames.h"
#include "office/CardDavMemory.h"
#include "office/ContactAddress.h"
#include "office/ContactImport.h"
#include "office/ContactListModel.h"
#include "office/ImportRefusal.h"
#include "office/MergeProgress.h"
#include "office/PimAccount.h"
#include "office/mdlOutlook.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VirtualKey.h"
#include "platform/ui/WorkerWait.h"
#include "platform/vb/Clock.h"

#include <QCloseEvent>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTreeView>

namespace {
const QString kMain = WindowName::mdiMain;

// The list's columns; column n (from 1) shows field kColumnFields[n - 1] of the contact record.
// The countries of the three addresses come last, after the columns the personal-information manager's contact has.
const char* const kHeaders[] = {
    "Adresnaam",     "Email",        "Voornaam",       "Tussenvoegsel", "Achternaam",     "Functie",
    "Naam volledig", "Adres prive",  "Postcode prive", "Plaats prive",  "Adres werk",     "Postcode werk",
    "Plaats werk",   "Adres overig", "Postcode prive", "Plaats overig", "Telefoon prive", "Telefoon werk",
    "Fax",           "Mobiel",       "Land prive",     "Land werk",     "Land overig"};
// The list's 23 columns in order: column 1, "Adresnaam", shows field 6, and column 7, "Naam
// volledig", field 1.
const int kColumnFields[] = {6, 7, 2, 4, 3, 9, 1, 15, 18, 21, 14, 17, 20, 16, 19, 22, 10, 11, 12, 13, 23, 24, 25};

const QString kStopQuestion =
    QStringLiteral("Wilt u de import stoppen? De contactpersonen die al zijn opgeslagen, blijven bewaard.");
const QString kStopped = QStringLiteral("De import is gestopt.");
const QString kNoAccountQuestion =
    QStringLiteral("Er is nog niet ingesteld waar de contactpersonen vandaan komen.\r\n\r\nKies Ja om een map met "
                   "vCard-bestanden (.vcf) te kiezen, Nee om een CardDAV-server in te stellen, of Annuleren.");

// "Aantal geïmporteerde contactpersonen: 1200 van 5000."
QString writtenOf(const ContactImportResult& result, qsizetype total) {
    // result.written against the count of ticked contacts.
    return QStringLiteral("Aantal geïmporteerde contactpersonen: %1 van %2.").arg(result.written).arg(total);
}

// The list's texts of each contact.
QList<QStringList> listTexts(const QList<tOutlookContact>& contacts) {
    // Each contact becomes its texts in kColumnFields order, one per list column.
    QList<QStringList> rows;
    rows.reserve(contacts.size());
    for (const tOutlookContact& contact : contacts) {
        QStringList texts;
        texts.reserve(int(std::size(kColumnFields)));
        for (int field : kColumnFields)
            texts << contact.field(field);
        rows << texts;
    }
    return rows;
}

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
    lvContacts = new QTreeView(this);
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
    // The tag holds the message shown when an import completes.
    cmdImport->setTag(QStringLiteral("Import voltooid."));
    // Enabled once a read has listed contacts.
    cmdImport->setEnabled(false);
    cmdClose = placeButton(QStringLiteral("cmdClose"), QStringLiteral("Sluiten"),
                           twipsRectToPixels(7140, 4080, 1800, 285), this);
    // Shown while the import runs: the progress in place of the hint, the stop button in place of the import's.
    Progress = new QProgressBar(this);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setRange(0, 100);
    Progress->setValue(0);
    Progress->setGeometry(twipsRectToPixels(180, 3690, 8715, 285));
    Progress->setVisible(false);
    cmdStop = placeButton(QStringLiteral("cmdStop"), QStringLiteral("Stoppen"),
                          twipsRectToPixels(3600, 4080, 3180, 285), this);
    cmdStop->setVisible(false);

    connect(cmdDeSelectAll, &ZirbButton::Click, this, &frmImportOutlook::cmdDeSelectAll_Click);
    connect(cmdGetContacts, &ZirbButton::Click, this, &frmImportOutlook::cmdGetContacts_Click);
    connect(cmdImport, &ZirbButton::Click, this, &frmImportOutlook::cmdImport_Click);
    connect(cmdClose, &ZirbButton::Click, this, &frmImportOutlook::cmdClose_Click);
    connect(cmdStop, &ZirbButton::Click, this, &frmImportOutlook::cmdStop_Click);
    connect(lvContacts->header(), &QHeaderView::sectionClicked, this, &frmImportOutlook::lvContacts_ColumnClick);

    // The model is made here, so every later step may use m_contacts.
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
    // Column headers are translated before the model takes them.
    m_contacts = new ContactListModel(headers, this);
    lvContacts->setModel(m_contacts);
}

void frmImportOutlook::cmdGetContacts_Click() {
    if (accountSetUp())
        LoadContacts();
}

// True when a server or a vCard folder is set up. Yes picks a folder, and an empty choice counts
// as cancelled. No opens the account window and then checks the account again. Cancel gives false.
bool frmImportOutlook::accountSetUp() {
    PimAccount account = PimAccount::load();
    if (account.hasServer() || !account.vcardFolder.isEmpty())
        return true;
    const int answer = MsgBox(kNoAccountQuestion, Vb::YesNoCancel | Vb::Question, g_sMelding);
    if (answer == Vb::Yes) {
        QString start = QDir::homePath();
        account.vcardFolder =
            QDir::toNativeSeparators(BrowseForFolder(this, QStringLiteral("Kies de map met vCard-bestanden"), start));
        if (account.vcardFolder.isEmpty())
            return false;
        const CoreOutcome<> kept = account.keep();
        ShowNotices(kept.notices);
        // False when the chosen folder could not be kept; the notices say why.
        return kept.value;
    }
    if (answer == Vb::No) {
        Forms::show(Forms::load(WindowName::frmPimAccount), Forms::Modality::Modal, this);
        Forms::unload(WindowName::frmPimAccount);
        account = PimAccount::load();
        return account.hasServer() || !account.vcardFolder.isEmpty();
    }
    return false;
}

void frmImportOutlook::LoadContacts() {
    if (m_running)
        return;
    // The window may be unloaded while a read waits, so self is checked before and after each
    // round. A round repeats only when the user asked to fetch the rest of a broken-off read.
    QPointer<frmImportOutlook> self(this);
    // A read the server broke off may be taken up again at once: it asks only for what is not read yet.
    while (self && readContacts() && self)
        ;
}

bool frmImportOutlook::readContacts() {
    // The old list is taken out of the model so that freeing it happens on the worker.
    QList<QStringList> listedBefore = m_contacts->takeContacts();
    QPointer<frmImportOutlook> self(this);
    // The memory outlives each read, so a resumed read asks the server only for cards not read
    // yet.
    if (!m_davMemory)
        m_davMemory = std::make_unique<CardDavMemory>();
    ContactsReading reading;
    reading.stop = &m_stop;
    reading.ending = &WorkersAskedToStop();
    reading.memory = m_davMemory.get();
    BarProgress bar(Progress);
    ProgressForwarder progress(&bar);
    reading.progress = [&](qsizetype done, qsizetype known) {
        // done of max(done, known), so the bar never passes 100: 30 of 120 known gives 25.
        progress.report(float(double(done) / double(qMax(done, known)) * 100.0));
        emit cardTextRead(int(done), int(known));
    };
    const PimAccount account = PimAccount::load();
    const QString folder = txtContactFolder->text();
    m_stop = false;
    m_closeWhenStopped = false;
    // Busy until the first cards come: a server may take a while to list a large address book.
    Progress->setRange(0, 0);
    // Lets Esc stop this read; the import leaves it false.
    m_reading = true;
    showRunning(true);
    ContactsRead read;
    QList<QStringList> texts;
    // What the list held and the contacts as read are freed on the worker too: the window does not wait for that.
    RunOnWorker([&] {
        listedBefore = {};
        read = ReadOutlookContacts(account, folder, reading);
        texts = listTexts(read.contacts);
        read.contacts = {};
    });
    progress.showSent();
    // The window was closed and deleted while the worker ran; no member may be touched.
    if (!self)
        return false;
    m_reading = false;
    showRunning(false);
    Progress->setRange(0, 100);
    if (WorkersAskedToStop())
        return false;
    // true only when the user asked for the remaining cards; LoadContacts then reads again.
    const bool again = showRead(read, std::move(texts), !account.vcardFolder.isEmpty());
    // Asked to close while it read.
    if (self && m_closeWhenStopped) {
        Forms::unload(this);
        return false;
    }
    return again;
}

bool frmImportOutlook::showRead(const ContactsRead& read, QList<QStringList> rows, bool fromFiles) {
    const QString notRead = read.passedOver.isEmpty() ? QString()
                                                      : QStringLiteral("\r\n\r\nNiet gelezen:\r\n") +
                                                            read.passedOver.join(QStringLiteral("\r\n"));
    const qsizetype listed = rows.size();
    // A read that listed nothing leaves the model without rows and the import button as it was.
    if (listed > 0) {
        m_contacts->setContacts(std::move(rows));
        lvContacts->setFocus();
        cmdImport->setEnabled(true);
    }
    // A complete read ends the loop; it reports only a total failure or the files it passed over.
    if (read.complete) {
        if (listed == 0)
            MsgBox(g_sMsgActieMislukt + QStringLiteral("\r\n") + read.failure + notRead, Vb::Exclamation, g_sMelding);
        else if (!notRead.isEmpty())
            MsgBox(QStringLiteral("Niet alle kaarten konden worden gelezen.") + notRead, Vb::Exclamation, g_sMelding);
        return false;
    }
    // The cards that were read are offered all the same, and the rest offered to read.
    const QString texts = fromFiles ? QStringLiteral("bestanden") : QStringLiteral("kaarten");
    // With 500 known and 300 read, rest is 200, which the question below offers to fetch.
    const qsizetype rest = read.textsKnown - read.textsRead;
    const QString count =
        read.textsKnown > 0
            ? QStringLiteral("\r\nEr zijn %1 van de %2 %3 gelezen%4.")
                  .arg(read.textsRead)
                  .arg(read.textsKnown)
                  .arg(texts, listed > 0 ? QStringLiteral("; de lijst toont de %1 contactpersonen daarvan").arg(listed)
                                         : QString())
            : QString();
    const QString head = (listed > 0 ? QStringLiteral("Niet alle contactpersonen zijn opgehaald. ")
                                     : g_sMsgActieMislukt + QStringLiteral("\r\n")) +
                         read.failure + count;
    // Only a read the server broke off with cards left is offered to go on; any other incomplete
    // read tells the user to click again.
    if (read.brokenOff && rest > 0)
        return MsgBox(head +
                          QStringLiteral("\r\n\r\nWilt u de overige %1 %2 nu ophalen? Wat al is opgehaald, wordt "
                                         "niet opnieuw gevraagd.")
                              .arg(rest)
                              .arg(texts) +
                          notRead,
                      Vb::YesNo | Vb::Question, g_sMelding) == Vb::Yes;
    MsgBox(
        head +
            (listed > 0 ? QStringLiteral("\r\nKlik opnieuw op \"Haal contactpersonen op\" voor de rest.") : QString()) +
            notRead,
        Vb::Exclamation, g_sMelding);
    return false;
}

void frmImportOutlook::cmdImport_Click() {
    if (m_contacts->rowCount() == 0) {
        MsgBox(g_sMsgActieMislukt + QStringLiteral("\r\n") +
                   QStringLiteral("Er zijn geen contactpersonen om te importeren: haal ze eerst op."),
               Vb::Exclamation, g_sMelding);
        return;
    }
    // An emptied folder box goes back to "default".
    if (txtContactFolder->text().isEmpty())
        txtContactFolder->setText(QStringLiteral("default"));
    ImportContacts();
}

void frmImportOutlook::ImportContacts() {
    if (m_running)
        return;
    // A contact adds an address, or rewrites the one with its e-mail address or names.
    if (!RightRefusal::mayOrSay({&clsUser::bNew, &clsUser::bEdit}, QStringLiteral("Er is niets geïmporteerd.")))
        return;
    // Row numbers of the ticked contacts, which the worker takes from the model's contacts.
    const std::vector<int> ticked = m_contacts->tickedContacts();
    const qsizetype total = qsizetype(ticked.size());
    // Checked before the run starts, so the user is told with nothing written.
    if (!g_clsConnection || g_clsConnection->sDB.isEmpty()) {
        MsgBox(g_sMsgActieMislukt + QStringLiteral("\r\nEr is geen verbinding met het adresboek."), Vb::Exclamation,
               g_sMelding);
        return;
    }
    QPointer<frmImportOutlook> self(this);
    ContactImportJob job;
    job.addressBook = g_clsConnection->sDB;
    job.workstation = g_clsConfig ? g_clsConfig->lWerkPlekNr : 0;
    job.entryDate = Clock::today();
    const QString homeCountry = g_clsConfig ? g_clsConfig->Land : QString();
    job.stop = &m_stop;
    job.ending = &WorkersAskedToStop();
    BarProgress bar(Progress);
    ProgressForwarder progress(&bar);
    job.contactDone = [&](int written, int total) {
        // written of total, in percent; the last contact is passed on as the final report.
        progress.report(float(double(written) / double(total) * 100.0), written == total);
        emit contactImported(written);
    };
    // The question is a box of the window thread; the run waits for the answer, its write lock given up.
    job.askStop = [&] {
        bool stop = false;
        AskWindowThread([&] {
            stop = MsgBox(kStopQuestion, Vb::YesNo | Vb::Question | Vb::DefaultButton2, g_sMelding) == Vb::Yes;
            if (!stop && self) {
                m_stop = false;
                m_closeWhenStopped = false;
                cmdStop->setEnabled(true);
            }
        });
        return stop;
    };

    m_stop = false;
    m_closeWhenStopped = false;
    Progress->setValue(0);
    showRunning(true);
    ContactImportResult result;
    int withoutAddress = 0;
    // The model's contacts are captured by value here, so the worker never reads the model while
    // the window runs.
    RunOnWorker([&, contacts = m_contacts->contacts()] {
        QList<ContactImport::Row> rows;
        rows.reserve(total);
        for (const int row : ticked) {
            ContactImport::Row contact = contacts.at(row);
            // Settles each contact's address against the home country and counts those left
            // without one for the closing message.
            if (!ContactAddress::settle(contact, homeCountry))
                ++withoutAddress;
            rows << contact;
        }
        result = ContactImport(job).run(rows);
    });
    progress.showSent();
    if (!self)
        return;
    // Also clears m_running, so a close asked for meanwhile can now go through.
    showRunning(false);
    // The program is ending: nothing more is shown.
    if (WorkersAskedToStop())
        return;

    switch (result.outcome) {
    case ContactImportResult::Outcome::Completed: {
        // The line about contacts without an address is added to the closing message only when it
        // is not empty.
        const QString missing = ContactAddress::withoutAddressLine(withoutAddress, int(total));
        MsgBox(missing.isEmpty() ? cmdImport->tag() : cmdImport->tag() + QStringLiteral("\r\n") + missing,
               Vb::Information, g_sMelding);
        break;
    }
    case ContactImportResult::Outcome::Stopped:
        MsgBox(kStopped + QStringLiteral("\r\n") + writtenOf(result, total), Vb::Information, g_sMelding);
        break;
    case ContactImportResult::Outcome::Failed: {
        // BookHeldDuringImport's text, when it gives one, replaces the general failure message.
        const QString held = BookHeldDuringImport(result.failure, writtenOf(result, total));
        MsgBox(held.isEmpty() ? g_sMsgActieMislukt + QStringLiteral("\r\n") + result.failure + QStringLiteral("\r\n") +
                                    writtenOf(result, total)
                              : held,
               Vb::Exclamation, g_sMelding);
        break;
    }
    }
    // Asked to close while it ran, and not taken back.
    if (self && m_closeWhenStopped)
        Forms::unload(this);
}

// Swaps the import button and hint for the stop button and progress bar, and disables the list and
// the read controls while a run lasts.
void frmImportOutlook::showRunning(bool running) {
    m_running = running;
    cmdImport->setVisible(!running);
    Label2->setVisible(!running);
    cmdStop->setVisible(running);
    cmdStop->setEnabled(running);
    Progress->setVisible(running);
    for (QWidget* control : {static_cast<QWidget*>(cmdGetContacts), static_cast<QWidget*>(cmdDeSelectAll),
                             static_cast<QWidget*>(txtContactFolder), static_cast<QWidget*>(lvContacts)})
        control->setEnabled(!running);
    if (running)
        cmdStop->setFocus();
}

// Esc while the contacts are read stops the reading, as "Stoppen" does: the window stays with what was read.
void frmImportOutlook::Form_KeyDown(int& KeyCode, int Shift) {
    Q_UNUSED(Shift)
    if (KeyCode != VirtualKey::Escape || !m_reading)
        return;
    // The key is used up here, so the window does not also act on Esc.
    KeyCode = 0;
    cmdStop_Click();
}

// Only sets the flag that the worker reads. The button stays disabled until a stop question
// answered No enables it again.
void frmImportOutlook::cmdStop_Click() {
    if (!m_running)
        return;
    cmdStop->setEnabled(false);
    m_stop = true;
}

// "Sluiten", the close box and, while the import runs, Esc ask the run to stop; the window closes once it has.
void frmImportOutlook::closeEvent(QCloseEvent* event) {
    // Closing is put off until the run has stopped; the read or import then unloads the window
    // itself.
    if (m_running) {
        event->ignore();
        m_closeWhenStopped = true;
        cmdStop_Click();
        return;
    }
    OwnedDialog::closeEvent(event);
}

void frmImportOutlook::cmdDeSelectAll_Click() {
    m_contacts->tickAll(false);
}

void frmImportOutlook::lvContacts_ColumnClick(int column) {
    // A second click on the ascending column sorts it descending; any other click sorts ascending.
    m_sortOrder =
        column == m_sortColumn && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_sortColumn = column;
    m_contacts->sort(column, m_sortOrder);
    lvContacts->header()->setSortIndicatorShown(true);
    lvContacts->header()->setSortIndicator(column, m_sortOrder);
}

void frmImportOutlook::cmdClose_Click() {
    Forms::unload(this);
}

// Before the main window is enabled again: its list is reloaded, so that the imported addresses show.
void frmImportOutlook::Form_Unload() {
    // Reloads the main window's list, when one is loaded, before the form helper goes.
    if (MainListWindow* main = MainListWindow::loaded())
        main->reloadList();
    oForm.reset();
}

#include "moc_frmImportOutlook.cpp"
