#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "core/CheckedWrite.h"
#include "core/UserStore.h"
#include "framework/UnsavedTyping.h"

#include <QObject>
#include <QStringList>
#include <optional>
#endif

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
// box keeps a user's password when the user is saved. The editor shows the user picked in the list; a user added
// is highlighted and the editor emptied for the next, so that nothing typed for one user goes to another.
class UsersPage : public QObject, public UnsavedTyping {
    Q_OBJECT

public:
    UsersPage(frmConfig& dialog, QWidget* frame);

    // The list read again; the user the editor shows stays highlighted, with what was typed for it.
    void LoadUsers();

    // What was typed in the editor since it showed a user, or since it was emptied: saved as "Opslaan" saves it for
    // the user shown, added as "Toevoegen" adds it when the editor shows no user. Picking another user asks first.
    bool holdsTyping() const override;
    bool saveTyping() override;

private:
    void lstUser_Click();
    void cmdNewGebruiker_Click();
    void cmdSaveUser_Click();
    void cmdDeleteGebruiker_Click();

    // A user as listed: its key, which every write goes by, and its name.
    struct ListedUser {
        UserKey key;
        QString name;
    };
    // The selected entry, or none.
    std::optional<ListedUser> selectedUser() const;
    // Highlights the user of that name when listed; the editor then shows it as stored.
    void highlight(const QString& name);
    // A write of the page on its one road (RightRefusal::writeOrSay), as an administrator, with what was not done:
    // the kind it ended in. A name taken is told here.
    CheckedWrite::Kind writeAsAdministrator(const char* notDone, const QString& procedure, const QList<ReadRow>& rows,
                                            const CheckedWrite::Write& write);
    // The editor shows no user: every box empty, every tick cleared.
    void emptyEditor();
    // Whether "Opslaan" has a user to write the editor to, with a name; if not, the user is told what to do.
    bool mayWriteShownUser();
    // What the editor holds, one text each: the name, the password, the four ticks.
    QStringList editorState() const;
    UserRights checkedRights() const;
    // Ticking "Toevoegen" ticks "Bewerken", and clearing "Bewerken" clears "Toevoegen": adding needs both.
    void chkToevoegen_Click();
    void chkBewerken_Click();
    // A user read with "Toevoegen" ticked alone is not written so: the rule is told, and true.
    bool refusedRights();
    // Whether a user besides except has the typed name: the write's result then, else none.
    std::optional<WriteResult> takenName(UserStore& users, UserKey except);
    // The typed name is another user's: told, and the name selected for typing over.
    void tellTaken();

    frmConfig& m_dialog;
    // The user the editor shows, as listed; none before one is shown, after one was added, and after it was deleted.
    std::optional<ListedUser> m_shown;
    // editorState() when the editor last showed a user as stored, or was emptied.
    QStringList m_baseline;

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
};
