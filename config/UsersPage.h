#pragma once

#include <QObject>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QWidget;
class ZirbButton;
class ZirbText;
class frmConfig;

// The users of a business installation, on the settings dialog's page "Gebruikers" (administrators only, enabled
// with business use): their names, passwords and rights, which the log-in reads. The built-in user "Admin" is
// never listed here. Passwords are stored as hashes; the password box is never filled from storage, and an empty
// box keeps a user's password when the user is saved.
class UsersPage : public QObject {
    Q_OBJECT

public:
    UsersPage(frmConfig& dialog, QWidget* frame);

    ZirbText* Gebruikersnaam;
    QLineEdit* Wachtwoord;
    QCheckBox* chkAdmin;
    QCheckBox* chkToevoegen;
    QCheckBox* chkBewerken;
    QCheckBox* chkVerwijderen;
    ZirbButton* cmdNewGebruiker;
    ZirbButton* cmdSaveUser;
    QListWidget* lstUser;
    ZirbButton* cmdDeleteGebruiker;

    void LoadUsers();

    void lstUser_Click();
    void cmdNewGebruiker_Click();
    void cmdSaveUser_Click();
    void cmdDeleteGebruiker_Click();

private:
    // The name of the selected entry, or none.
    bool selectedName(QString& name) const;
    void refuseName();

    frmConfig& m_dialog;
};
