#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include <QObject>
#endif

class QWidget;
class ZirbButton;
class ZirbText;
class frmConfig;

// The settings dialog's page "Adresboek" (tab key "Database", every user): the address book in use, another one
// chosen or a new one made from the template. The connection opens only at start-up, so both store the path as
// this user's setting "Database" and restart the program through the updater.
class DatabasePage : public QObject {
    Q_OBJECT

public:
    DatabasePage(frmConfig& dialog, QWidget* frame);

    // The address book in use.
    void showAddressBook();

private:
    // An existing address book, through the open-file dialog; a file that is no address book is refused.
    void cmdDatabase_Click();
    // A new address book: a name, a folder, and a copy of the template there as "<name>.db3".
    void cmdNewAdresboek_Click();

    // Stores the path for the next start and tells the user that the program must restart.
    void storeAndAnnounce(const QString& path);

    frmConfig& m_dialog;

    ZirbText* txtAdresboek;
    ZirbButton* cmdDatabase;
    ZirbButton* cmdNewAdresboek;
};
