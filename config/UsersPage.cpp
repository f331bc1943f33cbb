/*
 * Builds the users page of the settings dialog on the given frame, with an editor for one user: a
 * name, a password and four rights boxes. m_shown is the user the editor shows, read by its key
 * from the list. m_baseline snapshots the editor's texts and ticks after each load, save, add or
 * empty, and holdsTyping compares the editor against it. Adding, saving and deleting run through
 * writtenAsAdministrator, with the name check inside the same transaction; a taken name comes back
 * as RowChanged and is told by tellTaken. After a write, LoadUsers rereads the list and highlights
 * the shown user by key, or forgets that user when it is gone.
 */
#include "config/UsersPage.h"

#include "config/ConfigControls.h"
#include "config/frmConfig.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "framework/DeleteQuestion.h"
#include "framework/FormTranslation.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

using namespace ConfigControls;

namespace {
// This is the left edge in twips of the name and password boxes and of the rights check boxes.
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

    // Each right is one row: the member to receive the check box, its object name, its label's
    // name and the label's caption.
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
    // The rows start at 960 twips and stand 330 apart, so the fourth box, Verwijderen, sits at
    // 1950.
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

    // Row changes in the list go through followRowAskingFirst. It is given the UserRole key of the
    // shown user, or none, and lstUser_Click to load a new row.
    followRowAskingFirst(lstUser, *this,
                         {Qt::UserRole, [this] { return m_shown ? QVariant(m_shown->key.value) : QVariant(); },
                          [this](const QModelIndex&) { lstUser_Click(); }});
    connect(chkToevoegen, &QCheckBox::clicked, this, &UsersPage::chkToevoegen_Click);
    connect(chkBewerken, &QCheckBox::clicked, this, &UsersPage::chkBewerken_Click);
    connect(cmdNewGebruiker, &ZirbButton::Click, this, &UsersPage::cmdNewGebruiker_Click);
    connect(cmdSaveUser, &ZirbButton::Click, this, &UsersPage::cmdSaveUser_Click);
    connect(cmdDeleteGebruiker, &ZirbButton::Click, this, &UsersPage::cmdDeleteGebruiker_Click);
    // The empty editor is the first baseline, so a freshly built page holds no typing.
    m_baseline = editorState();
}

void UsersPage::LoadUsers() {
    lstUser->clear();
    // Without a connection the list stays empty.
    Connection* db = programConnection(QStringLiteral("LoadUsers"));
    if (!db)
        return;
    const CoreOutcome<QList<UserRecord>> all = UserStore(*db).allButAdmin();
    // A failed read is shown, and the list is left empty.
    if (showDatabaseFailure(all, QStringLiteral("LoadUsers")))
        return;
    QListWidgetItem* shown = nullptr;
    for (const UserRecord& user : all.value) {
        // Each item carries the user's key in UserRole; the shown user and selectedUser are
        // matched by that key, not by the name.
        auto* item = new QListWidgetItem(user.name(), lstUser);
        item->setData(Qt::UserRole, user.key().value);
        if (m_shown && user.key() == m_shown->key)
            shown = item;
    }
    if (!m_shown)
        return;
    // The shown user, found again, is made current. lstUser_Click then keeps any typing for the
    // same key.
    if (shown) {
        lstUser->setCurrentItem(shown);
        return;
    }
    // Gone, also when another user of its name was added since: the editor keeps its texts, which show no user any
    // more.
    m_shown.reset();
    // With no user shown, the editor's present texts become the baseline.
    m_baseline = editorState();
}

void UsersPage::highlight(const QString& name) {
    // Only an exact match counts, and the first one wins; an unknown name changes nothing.
    const QList<QListWidgetItem*> found = lstUser->findItems(name, Qt::MatchExactly);
    if (!found.isEmpty())
        lstUser->setCurrentItem(found.first());
}

QStringList UsersPage::editorState() const {
    // The state is the name, the password, then the four ticks as "1" or "0", always in the same
    // order, so two states compare as plain lists.
    QStringList state{Gebruikersnaam->text(), Wachtwoord->text()};
    for (const QCheckBox* box : {chkAdmin, chkToevoegen, chkBewerken, chkVerwijderen})
        state << QString::number(box->isChecked());
    return state;
}

bool UsersPage::holdsTyping() const {
    return editorState() != m_baseline;
}

bool UsersPage::saveTyping() {
    // An editor over a shown user is saved; otherwise its contents are added as a new user. Either
    // counts as saved only when the editor then matches the baseline.
    if (m_shown)
        cmdSaveUser_Click();
    else
        cmdNewGebruiker_Click();
    return !holdsTyping();
}

std::optional<UsersPage::ListedUser> UsersPage::selectedUser() const {
    // Only the first selected item is used; no selection gives nullopt.
    const QList<QListWidgetItem*> selected = lstUser->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    return ListedUser{UserKey{selected.first()->data(Qt::UserRole).toLongLong()}, selected.first()->text()};
}

UserRights UsersPage::checkedRights() const {
    return {chkAdmin->isChecked(), chkToevoegen->isChecked(), chkBewerken->isChecked(), chkVerwijderen->isChecked()};
}

void UsersPage::chkToevoegen_Click() {
    // Ticking Toevoegen ticks Bewerken too.
    if (chkToevoegen->isChecked())
        chkBewerken->setChecked(true);
}

void UsersPage::chkBewerken_Click() {
    // Clearing Bewerken clears Toevoegen too.
    if (!chkBewerken->isChecked())
        chkToevoegen->setChecked(false);
}

bool UsersPage::refusedRights() {
    // Only Toevoegen without Bewerken is refused: the rule is shown and Bewerken gets focus. Every
    // other combination passes.
    if (!chkToevoegen->isChecked() || chkBewerken->isChecked())
        return false;
    MsgBox(g_sMsgToevoegenMetBewerken, Vb::Exclamation, g_sMelding);
    chkBewerken->setFocus();
    return true;
}

// The password box is left empty: a stored password is never shown, and an empty box keeps it on saving.
void UsersPage::lstUser_Click() {
    const std::optional<ListedUser> selected = selectedUser();
    if (!selected)
        return;
    // The user shown, highlighted again after the list was read, keeps what was typed for it.
    if (m_shown && m_shown->key == selected->key && holdsTyping())
        return;
    Connection* db = programConnection(QStringLiteral("lstUser_Click"));
    if (!db)
        return;
    const CoreOutcome<std::optional<UserRecord>> user = UserStore(*db).read(selected->key);
    // After a failed read the failure is shown. If the user no longer exists, the editor is left
    // as it was.
    if (showDatabaseFailure(user, QStringLiteral("lstUser_Click")) || !user.value)
        return;
    Gebruikersnaam->setText(user.value->name());
    Wachtwoord->clear();
    const UserRights rights = user.value->rights();
    chkAdmin->setChecked(rights.admin);
    chkToevoegen->setChecked(rights.add);
    chkBewerken->setChecked(rights.edit);
    chkVerwijderen->setChecked(rights.remove);
    // The shown user and the baseline come from what was read, so a freshly loaded user holds no
    // typing.
    m_shown = ListedUser{selected->key, user.value->name()};
    m_baseline = editorState();
}

std::optional<WriteResult> UsersPage::takenName(UserStore& users, UserKey except) {
    // The name is checked against every user except the one given by except.
    const CoreOutcome<bool> taken = users.nameTaken(Gebruikersnaam->text(), except);
    // A failed check returns as a store failure, and a taken name as RowChanged. nullopt lets the
    // write go on.
    if (taken.failed())
        return CheckedWrite::ofStore({false, {}, taken.failure});
    if (taken.value)
        return WriteResult{WriteResult::Kind::RowChanged, 0, QString()};
    return std::nullopt;
}

void UsersPage::tellTaken() {
    MsgBox(g_sMsgItemBestaat, Vb::Information, g_sMelding);
    // The whole name is selected, so the next typing replaces it.
    Gebruikersnaam->setSelStart(0);
    Gebruikersnaam->setSelLength(Gebruikersnaam->text().size());
    Gebruikersnaam->setFocus();
}

CheckedWrite::Kind UsersPage::writeAsAdministrator(const char* notDone, const QString& procedure,
                                                   const QList<ReadRow>& rows, const CheckedWrite::Write& write) {
    // The rows read go along with the write to writtenAsAdministrator. Only RowChanged, a taken
    // name, is told here.
    const CheckedWrite::Kind written = writtenAsAdministrator(notDone, procedure, write, rows);
    if (written == CheckedWrite::Kind::RowChanged)
        tellTaken();
    return written;
}

void UsersPage::cmdNewGebruiker_Click() {
    const char* notDone = "De gebruiker is niet toegevoegd.";
    if (!administratorMayOrSay(notDone))
        return;
    const QString procedure = QStringLiteral("cmdNewGebruiker_Click");
    const QString name = Gebruikersnaam->text();
    if (name.isEmpty()) {
        // An empty name shows the button's tag message and puts focus on the name box.
        MsgBox(cmdNewGebruiker->tag(), Vb::Information, g_sMelding);
        Gebruikersnaam->setFocus();
        return;
    }
    if (refusedRights())
        return;
    // An empty password is kept as the empty text, which the log-in accepts and then stores as a hash.
    QString password = QStringLiteral("");
    // A typed password is first turned into its stored form; if that fails, nothing is added.
    if (!Wachtwoord->text().isEmpty() && !storedPassword(Wachtwoord->text(), password, procedure))
        return;
    // The database compares names without regard to case, the built-in "Admin" included: the name is found free in
    // the transaction that adds the user.
    const CheckedWrite::Kind added = writeAsAdministrator(notDone, procedure, {}, [&](Connection& inTransaction) {
        UserStore users(inTransaction);
        // UserKey{} excepts no user, so any user with the name counts as taken.
        if (const std::optional<WriteResult> taken = takenName(users, UserKey{}))
            return *taken;
        return CheckedWrite::ofStore(users.add(name, password, checkedRights()));
    });
    // The taken name was already told. The list is not reread, and the editor keeps its texts for
    // a corrected name.
    if (added == CheckedWrite::Kind::RowChanged)
        return;
    LoadUsers();
    // When the write failed in another way, or the new name is not found in the reread list, the
    // editor keeps what was typed.
    if (added != CheckedWrite::Kind::Written || lstUser->findItems(name, Qt::MatchExactly).isEmpty())
        return;
    // Stored: the new user is the one highlighted, and the editor is emptied for the next one, so that no tick
    // given to this user goes to the next. Picked in the list, the user is shown again.
    m_baseline = editorState();
    highlight(name);
    emptyEditor();
}

void UsersPage::emptyEditor() {
    // The checked state of each box is cleared, not just the texts.
    Gebruikersnaam->setText(QString());
    Wachtwoord->clear();
    for (QCheckBox* box : {chkAdmin, chkToevoegen, chkBewerken, chkVerwijderen})
        box->setChecked(false);
    // Forgetting the shown user makes a later Opslaan refuse to write until a user is picked.
    m_shown.reset();
    m_baseline = editorState();
}

bool UsersPage::mayWriteShownUser() {
    // Without a shown user, nothing is written and focus goes to the list.
    if (!m_shown) {
        MsgBox(TranslateWord(QStringLiteral("De gebruiker is niet opgeslagen: er is geen gebruiker gekozen. Kies eerst "
                                            "in de lijst de gebruiker die u wilt wijzigen. Een nieuwe gebruiker voegt "
                                            "u toe met Toevoegen.")),
               Vb::Information, g_sMelding);
        lstUser->setFocus();
        return false;
    }
    // An empty name is refused, even for a user that is shown.
    if (Gebruikersnaam->text().isEmpty()) {
        MsgBox(TranslateWord(QStringLiteral("De gebruiker is niet opgeslagen: de gebruikersnaam is verplicht. Vul bij "
                                            "Gebruikersnaam de naam van de gebruiker in.")),
               Vb::Information, g_sMelding);
        Gebruikersnaam->setFocus();
        return false;
    }
    return true;
}

void UsersPage::cmdSaveUser_Click() {
    const char* notDone = "De gebruiker is niet opgeslagen.";
    if (!administratorMayOrSay(notDone))
        return;
    const QString procedure = QStringLiteral("cmdSaveUser_Click");
    // The user the editor shows, whichever row the list highlights; never an emptied editor over a user.
    if (!mayWriteShownUser())
        return;
    const UserKey shown = m_shown->key;
    if (refusedRights())
        return;
    // An empty box leaves password as nullopt, so update is given no new hash.
    std::optional<QString> password;
    if (!Wachtwoord->text().isEmpty()) {
        QString hash;
        if (!storedPassword(Wachtwoord->text(), hash, procedure))
            return;
        password = hash;
    }
    // The user as it was read, by its key: one deleted meanwhile is told, whoever was added under its name since.
    const CheckedWrite::Kind saved =
        writeAsAdministrator(notDone, procedure, {UserStore::readRow(shown)}, [&](Connection& inTransaction) {
            UserStore users(inTransaction);
            // takenName excepts the shown user itself, so saving under its own name is no clash.
            if (const std::optional<WriteResult> taken = takenName(users, shown))
                return *taken;
            return CheckedWrite::ofStore(users.update(shown, Gebruikersnaam->text(), checkedRights(), password));
        });
    // If the user is gone, the list is reread; LoadUsers then forgets it, since its key is
    // missing.
    if (saved == CheckedWrite::Kind::RowGone) {
        LoadUsers();
        return;
    }
    if (saved != CheckedWrite::Kind::Written)
        return;
    // Stored: the list read again highlights the user under its name as saved, and the editor shows it so.
    m_shown->name = Gebruikersnaam->text();
    m_baseline = editorState();
    LoadUsers();
}

void UsersPage::cmdDeleteGebruiker_Click() {
    const char* notDone = "De gebruiker is niet verwijderd.";
    if (!administratorMayOrSay(notDone))
        return;
    // The user deleted is the one highlighted in the list, which need not be the one the editor
    // shows.
    const std::optional<ListedUser> selected = selectedUser();
    if (!selected) {
        MsgBox(g_sMsgGeenItem, Vb::OKOnly, g_sMelding);
        return;
    }
    if (MsgBox(DeleteQuestion(cmdDeleteGebruiker->tag(), {selected->name}), Vb::YesNo | Vb::DefaultButton2,
               g_sMelding) != Vb::Yes)
        return;
    // The user listed, by its key: not one added under its name since it was listed.
    writeAsAdministrator(notDone, QStringLiteral("cmdDeleteGebruiker_Click"), {UserStore::readRow(selected->key)},
                         [&](Connection& inTransaction) {
                             return CheckedWrite::ofStore(UserStore(inTransaction).remove(selected->key));
                         });
    // The list is reread whatever the outcome. If the deleted user was the shown one, LoadUsers
    // forgets it.
    LoadUsers();
}

#include "moc_UsersPage.cpp"
