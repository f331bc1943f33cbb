#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "framework/FormKeyHandler.h"
#include "framework/OwnedDialog.h"
#include "framework/clsForm.h"

#include <QStringList>
#include <atomic>
#include <memory>
#endif

struct CardDavMemory;
struct ContactsRead;
class ContactListModel;
class QLabel;
class QProgressBar;
class QTreeView;
class ZirbButton;
class ZirbText;

// The contacts import: reads the contacts of a folder and the folders below it into a list in which every
// contact starts ticked, and imports the ticked ones into the address book. Shown modally over the main window,
// which it disables while it is loaded; closing it (refused while a long job runs) enables the main window again
// and reloads its address list.
//
// Reading and importing run on a worker while the window shows their progress and keeps painting. "Stoppen" and Esc
// stop the reading at once, the contacts read by then listed, and the box says how many of how many were read;
// closing the window stops it and closes it. A read that the server broke off offers to read the rest. The import
// asks whether to stop, what is stored by then stays, and the closing box says how many contacts that are (closing
// the window closes it after that). What a read brought from an address book on a server is kept while the window is
// open, so that reading it again asks the server only for what changed or was not read yet.
class frmImportOutlook : public OwnedDialog, public FormKeyHandler {
    Q_OBJECT

public:
    explicit frmImportOutlook(QWidget* parent = nullptr);
    ~frmImportOutlook() override;

signals:
    // Sent on the import's worker after each contact written, with the number written so far: a receiver
    // connects directly to follow the run.
    void contactImported(int written);
    // Sent on the reading worker after each card text read, with those read so far and those known to come.
    void cardTextRead(int done, int known);

protected:
    void closeEvent(QCloseEvent* event) override;
    void Form_Unload() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

private:
    void Form_Load();
    void cmdGetContacts_Click();
    // With neither a folder nor a server set, the user sets one up: a folder of vCard files through the folder
    // dialog, or a CardDAV server in the window "Agenda en contacten". False when none was set up.
    bool accountSetUp();
    void LoadContacts();
    // One read into the list, and its outcome told; true when the user wants the rest of a broken-off read now.
    bool readContacts();
    bool showRead(const ContactsRead& read, QList<QStringList> rows, bool fromFiles);
    void cmdImport_Click();
    // Every road to the import starts it here.
    void ImportContacts();
    void cmdDeSelectAll_Click();
    void lvContacts_ColumnClick(int column);
    void cmdClose_Click();
    void cmdStop_Click();
    // While a read or the import runs the stop button and the progress show, and nothing else works.
    void showRunning(bool running);

    ZirbButton* cmdDeSelectAll = nullptr;
    QLabel* Label1_0 = nullptr;
    QTreeView* lvContacts = nullptr;
    ContactListModel* m_contacts = nullptr;
    QLabel* Label1_1 = nullptr;
    ZirbText* txtContactFolder = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label2 = nullptr;
    ZirbButton* cmdGetContacts = nullptr;
    ZirbButton* cmdImport = nullptr;
    ZirbButton* cmdClose = nullptr;
    QProgressBar* Progress = nullptr;
    ZirbButton* cmdStop = nullptr;
    std::unique_ptr<clsForm> oForm;

    std::unique_ptr<CardDavMemory> m_davMemory;
    bool m_running = false;
    bool m_reading = false;          // the contacts are being read (not imported)
    std::atomic<bool> m_stop{false}; // the user asked to stop; read by the worker
    bool m_closeWhenStopped = false;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
