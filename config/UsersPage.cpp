#include "config/UsersPage.h"

#include "config/ConfigControls.h"
#include "config/frmConfig.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/UserStore.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "framework/DeleteQuestion.h"
#include "framework/ListFollow.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

using namespace ConfigControls;

namespace {
constexpr int kUsersPageInputLeft = 2040;
} // namespace

UsersPage::UsersPage(frmConfig& dialog, QWidget* frame) : QObject(&dialog), m_dialog(dialog) {
    label(frame, "lblGebruikersnaam", QStringLiteral("Gebruikersnaam"), 120, 120, 1800);
    Gebruikersnaam = text(frame, "Gebruikersnaam", kUsersPageInputLeft, 120, 2400, QStringLiteral("*Verplicht*"));
    label(frame, "lblWachtwoord", QStringLiteral("Wachtwoord"), 120, 525, 1800);
    Wachtwoord = new QLineEdit(frame);
    Wachtwoord->setObjectName(QStringLiteral("Wachtwoord"));
    Wachtwoord->setEchoMode(QLineEdit::Password);
    Wachtwoord->setGeometry(twipsRectToPixels(kUsersPageInputLeft, 525, 2400, kRowHeight));

    struct Right {
        QCheckBox** box;
        const char* name;
        const char* labelName;
        const char* caption;
    };
    const Right rights[] = {{&chkAdmin, "chkAdmin", "lblAdmin", "Beheerder"},
                            {&chkToevoegen, "chkToevoegen", "lblToevoegen", "Toevoegen"},
                            {&chkBewerken, "chkBewerken", "lblBewerken", "Bewerken"},
                            {&chkVerwijderen, "chkVerwijderen", "lblVerwijderen", "Verwijderen"}};
    int top = 960;
    for (const Right& r : rights) {
        label(frame, r.labelName, QLatin1String(r.caption), 120, top, 1800);
        *r.box = check(frame, r.name, kUsersPageInputLeft, top);
        top += 330;
    }

    cmdNewGebruiker = button(frame, "cmdNewGebruiker", QStringLiteral("Toevoegen"), 120, 2400, 1440,
                             QStringLiteral("Gebruiker toevoegen"), QStringLiteral("Gebruikersnaam is verplicht"));
    cmdSaveUser = button(frame, "cmdSaveUser", QStringLiteral("Opslaan"), 1680, 2400, 1440,
                         QStringLiteral("Gebruikersgegevens opslaan"));
    lstUser = new QListWidget(frame);
    lstUser->setObjectName(QStringLiteral("lstUser"));
    lstUser->setGeometry(twipsRectToPixels(120, 2820, 4320, 2640));
    cmdDeleteGebruiker = button(frame, "cmdDeleteGebruiker", QStringLiteral("Verwijderen"), 120, 5580, 1440,
                                QStringLiteral("Gebruiker verwijderen"), QStringLiteral("Gebruiker verwijderen?"));

    followHighlightedRow(lstUser, [this](const QModelIndex&) { lstUser_Click(); });
    connect(chkToevoegen, &QCheckBox::clicked, this, &UsersPage::chkToevoegen_Click);
    connect(chkBewerken, &QCheckBox::clicked, this, &UsersPage::chkBewerken_Click);
    connect(cmdNewGebruiker, &ZirbButton::Click, this, &UsersPage::cmdNewGebruiker_Click);
    connect(cmdSaveUser, &ZirbButton::Click, this, &UsersPage::cmdSaveUser_Click);
    connect(cmdDeleteGebruiker, &ZirbButton::Click, this, &UsersPage::cmdDeleteGebruiker_Click);
    m_baseline = editorState();
}

void UsersPage::LoadUsers() {
    lstUser->clear();
    Connection* db = programConnection(QStringLiteral("LoadUsers"));
    if (!db)
        return;
    const CoreOutcome<QList<UserRecord>> all = UserStore(*db).allButAdmin();
    if (showDatabaseFailure(all, QStringLiteral("LoadUsers")))
        return;
    for (const UserRecord& user : all.value)
        lstUser->addItem(user.name());
    if (!m_shown)
        return;
    const QList<QListWidgetItem*> shown = lstUser->findItems(*m_shown, Qt::MatchExactly);
    if (!shown.isEmpty()) {
        lstUser->setCurrentItem(shown.first());
        return;
    }
    // Gone: the editor keeps its texts, which show no user any more.
    m_shown.reset();
    m_baseline = editorState();
}

void UsersPage::highlight(const QString& name) {
    const QList<QListWidgetItem*> found = lstUser->findItems(name, Qt::MatchExactly);
    if (!found.isEmpty())
        lstUser->setCurrentItem(found.first());
}

QStringList UsersPage::editorState() const {
    QStringList state{Gebruikersnaam->text(), Wachtwoord->text()};
    for (const QCheckBox* box : {chkAdmin, chkToevoegen, chkBewerken, chkVerwijderen})
        state << QString::number(box->isChecked());
    return state;
}

bool UsersPage::holdsTyping() const {
    return editorState() != m_baseline;
}

bool UsersPage::saveTyping() {
    if (m_shown)
        cmdSaveUser_Click();
    else
        cmdNewGebruiker_Click();
    return !holdsTyping();
}

bool UsersPage::selectedName(QString& name) const {
    const QList<QListWidgetItem*> selected = lstUser->selectedItems();
    if (selected.isEmpty())
        return false;
    name = selected.first()->text();
    return true;
}

UserRights UsersPage::checkedRights() const {
    return {chkAdmin->isChecked(), chkToevoegen->isChecked(), chkBewerken->isChecked(), chkVerwijderen->isChecked()};
}

void UsersPage::chkToevoegen_Click() {
    if (chkToevoegen->isChecked())
        chkBewerken->setChecked(true);
}

void UsersPage::chkBewerken_Click() {
    if (!chkBewerken->isChecked())
        chkToevoegen->setChecked(false);
}

bool UsersPage::refusedRights() {
    if (!chkToevoegen->isChecked() || chkBewerken->isChecked())
        return false;
    MsgBox(g_sMsgToevoegenMetBewerken, Vb::Exclamation, g_sMelding);
    chkBewerken->setFocus();
    return true;
}

// The password box is left empty: a stored password is never shown, and an empty box keeps it on saving.
void UsersPage::lstUser_Click() {
    QString name;
    if (!selectedName(name))
        return;
    // The user shown, highlighted again after the list was read, keeps what was typed for it.
    if (m_shown == name && holdsTyping())
        return;
    Connection* db = programConnection(QStringLiteral("lstUser_Click"));
    if (!db)
        return;
    const CoreOutcome<std::optional<UserRecord>> user = UserStore(*db).read(name);
    if (showDatabaseFailure(user, QStringLiteral("lstUser_Click")) || !user.value)
        return;
    Gebruikersnaam->setText(user.value->name());
    Wachtwoord->clear();
    const UserRights rights = user.value->rights();
    chkAdmin->setChecked(rights.admin);
    chkToevoegen->setChecked(rights.add);
    chkBewerken->setChecked(rights.edit);
    chkVerwijderen->setChecked(rights.remove);
    m_shown = name;
    m_baseline = editorState();
}

bool UsersPage::refusedAsTaken(UserStore& users, UserKey except, const QString& procedure) {
    const CoreOutcome<bool> taken = users.nameTaken(Gebruikersnaam->text(), except);
    if (showDatabaseFailure(taken, procedure))
        return true;
    if (taken.value) {
        MsgBox(g_sMsgItemBestaat, Vb::Information, g_sMelding);
        Gebruikersnaam->setSelStart(0);
        Gebruikersnaam->setSelLength(Gebruikersnaam->text().size());
        Gebruikersnaam->setFocus();
    }
    return taken.value;
}

void UsersPage::cmdNewGebruiker_Click() {
    if (!administratorMayOrSay("De gebruiker is niet toegevoegd."))
        return;
    const QString procedure = QStringLiteral("cmdNewGebruiker_Click");
    const QString name = Gebruikersnaam->text();
    if (name.isEmpty()) {
        MsgBox(cmdNewGebruiker->tag(), Vb::Information, g_sMelding);
        Gebruikersnaam->setFocus();
        return;
    }
    if (refusedRights())
        return;
    Connection* db = programConnection(procedure);
    if (!db)
        return;
    UserStore users(*db);
    // The database compares names without regard to case, the built-in "Admin" included.
    if (refusedAsTaken(users, UserKey{}, procedure))
        return;
    // An empty password is kept as the empty text, which the log-in accepts and then stores as a hash.
    QString password = QStringLiteral("");
    if (!Wachtwoord->text().isEmpty() && !storedPassword(Wachtwoord->text(), password, procedure))
        return;
    // Like every command of the page, a refused one changes nothing, which the reloaded list shows.
    (void)users.add(name, password, checkedRights());
    LoadUsers();
    // The new user is the one highlighted and shown, as stored: Opslaan saves it, and its password is not shown.
    if (!lstUser->findItems(name, Qt::MatchExactly).isEmpty()) {
        m_shown.reset();
        highlight(name);
    }
}

void UsersPage::cmdSaveUser_Click() {
    if (!administratorMayOrSay("De gebruiker is niet opgeslagen."))
        return;
    const QString procedure = QStringLiteral("cmdSaveUser_Click");
    // The user the editor shows, whichever row the list highlights.
    if (!m_shown) {
        MsgBox(g_sMsgGeenItem, Vb::OKOnly, g_sMelding);
        return;
    }
    const QString selected = *m_shown;
    if (refusedRights())
        return;
    Connection* db = programConnection(procedure);
    if (!db)
        return;
    UserStore users(*db);
    const CoreOutcome<std::optional<UserRecord>> user = users.read(selected);
    if (showDatabaseFailure(user, procedure))
        return;
    // A user removed elsewhere meanwhile has no key.
    if (!user.value || !user.value->key().isValid()) {
        showError(94, QStringLiteral("Invalid use of Null"), procedure);
        return;
    }
    if (refusedAsTaken(users, user.value->key(), procedure))
        return;
    std::optional<QString> password;
    if (!Wachtwoord->text().isEmpty()) {
        QString hash;
        if (!storedPassword(Wachtwoord->text(), hash, procedure))
            return;
        password = hash;
    }
    if (showDatabaseFailure(users.update(user.value->key(), Gebruikersnaam->text(), checkedRights(), password),
                            procedure))
        return;
    // The user saved stays the one highlighted and shown, as stored.
    m_shown.reset();
    LoadUsers();
    const QList<QListWidgetItem*> saved = lstUser->findItems(Gebruikersnaam->text(), Qt::MatchFixedString);
    if (!saved.isEmpty())
        lstUser->setCurrentItem(saved.first());
}

void UsersPage::cmdDeleteGebruiker_Click() {
    if (!administratorMayOrSay("De gebruiker is niet verwijderd."))
        return;
    QString selected;
    if (!selectedName(selected)) {
        MsgBox(g_sMsgGeenItem, Vb::OKOnly, g_sMelding);
        return;
    }
    if (MsgBox(DeleteQuestion(cmdDeleteGebruiker->tag(), {selected}), Vb::YesNo | Vb::DefaultButton2, g_sMelding) !=
        Vb::Yes)
        return;
    if (Connection* db = ProgramConnection())
        (void)UserStore(*db).remove(selected);
    LoadUsers();
}

#include "moc_UsersPage.cpp"
