#include "config/UsersPage.h"

#include "config/ConfigControls.h"
#include "config/frmConfig.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/PasswordWrite.h"
#include "core/QueryRows.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "framework/DeleteQuestion.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

using namespace ConfigControls;

namespace {
constexpr int kUsersPageInputLeft = 2040;

Variant right(const QCheckBox* box) {
    return Variant(box->isChecked() ? -1 : 0);
}

bool isSet(const Variant& value) {
    return value.isNumber() && value.toLong() != 0;
}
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

    connect(lstUser, &QListWidget::itemSelectionChanged, this, &UsersPage::lstUser_Click);
    connect(cmdNewGebruiker, &ZirbButton::Click, this, &UsersPage::cmdNewGebruiker_Click);
    connect(cmdSaveUser, &ZirbButton::Click, this, &UsersPage::cmdSaveUser_Click);
    connect(cmdDeleteGebruiker, &ZirbButton::Click, this, &UsersPage::cmdDeleteGebruiker_Click);
}

void UsersPage::LoadUsers() {
    lstUser->clear();
    const QueryRows rows =
        readRows(ProgramConnection(), QStringLiteral("SELECT * FROM tblGebruiker WHERE Gebruikersnaam <> 'Admin'"));
    if (!rows.ok) {
        showDatabaseError(rows.error, QStringLiteral("LoadUsers"));
        return;
    }
    for (int r = 0; r < rows.rows.size(); ++r)
        lstUser->addItem(rows.value(r, QStringLiteral("Gebruikersnaam")).toString());
}

bool UsersPage::selectedName(QString& name) const {
    const QList<QListWidgetItem*> selected = lstUser->selectedItems();
    if (selected.isEmpty())
        return false;
    name = selected.first()->text();
    return true;
}

// The password box is left empty: a stored password is never shown, and an empty box keeps it on saving.
void UsersPage::lstUser_Click() {
    QString name;
    if (!selectedName(name))
        return;
    const QueryRows row = readRows(
        ProgramConnection(), QStringLiteral("SELECT * FROM tblGebruiker WHERE Gebruikersnaam=?"), {Variant(name)}, 1);
    if (!row.ok) {
        showDatabaseError(row.error, QStringLiteral("lstUser_Click"));
        return;
    }
    if (row.rows.isEmpty())
        return;
    Gebruikersnaam->setText(row.value(0, QStringLiteral("Gebruikersnaam")).toString());
    Wachtwoord->clear();
    chkAdmin->setChecked(isSet(row.value(0, QStringLiteral("Admin"))));
    chkToevoegen->setChecked(isSet(row.value(0, QStringLiteral("Toevoegen"))));
    chkBewerken->setChecked(isSet(row.value(0, QStringLiteral("Bewerken"))));
    chkVerwijderen->setChecked(isSet(row.value(0, QStringLiteral("Verwijderen"))));
}

void UsersPage::refuseName() {
    MsgBox(g_sMsgItemBestaat, Vb::Information, g_sMelding);
    Gebruikersnaam->setSelStart(0);
    Gebruikersnaam->setSelLength(Gebruikersnaam->text().size());
    Gebruikersnaam->setFocus();
}

void UsersPage::cmdNewGebruiker_Click() {
    const QString name = Gebruikersnaam->text();
    if (name.isEmpty()) {
        MsgBox(cmdNewGebruiker->tag(), Vb::Information, g_sMelding);
        Gebruikersnaam->setFocus();
        return;
    }
    // The database compares names without regard to case, the built-in "Admin" included.
    const QueryRows existing =
        readRows(ProgramConnection(), QStringLiteral("SELECT Gebruikersnaam FROM tblGebruiker WHERE Gebruikersnaam=?"),
                 {Variant(name)}, 1);
    if (!existing.ok) {
        showDatabaseError(existing.error, QStringLiteral("cmdNewGebruiker_Click"));
        return;
    }
    if (!existing.rows.isEmpty() && !existing.rows.first().first().toString().isEmpty()) {
        refuseName();
        return;
    }
    // An empty password is kept as the empty text, which the log-in accepts and then stores as a hash.
    QString password = QStringLiteral("");
    if (!Wachtwoord->text().isEmpty() &&
        !storedPassword(Wachtwoord->text(), password, QStringLiteral("cmdNewGebruiker_Click")))
        return;
    if (Connection* db = ProgramConnection()) {
        // Like every command of the page, a refused one changes nothing, which the reloaded list shows.
        db->execute(QStringLiteral("INSERT INTO tblGebruiker(Gebruikersnaam,Wachtwoord,Admin,Toevoegen,Bewerken,"
                                   "Verwijderen)VALUES(?,?,?,?,?,?)"),
                    {Variant(name), Variant(password), right(chkAdmin), right(chkToevoegen), right(chkBewerken),
                     right(chkVerwijderen)});
    }
    LoadUsers();
}

void UsersPage::cmdSaveUser_Click() {
    QString selected;
    if (!selectedName(selected))
        return;
    Connection* db = ProgramConnection();
    const QueryRows key = readRows(db, QStringLiteral("SELECT GebruikerID FROM tblGebruiker WHERE Gebruikersnaam=?"),
                                   {Variant(selected)}, 1);
    if (!key.ok) {
        showDatabaseError(key.error, QStringLiteral("cmdSaveUser_Click"));
        return;
    }
    // A user removed elsewhere meanwhile has no key.
    if (key.rows.isEmpty() || !key.rows.first().first().isNumber()) {
        showError(94, QStringLiteral("Invalid use of Null"), QStringLiteral("cmdSaveUser_Click"));
        return;
    }
    const qint64 id = key.rows.first().first().toLong();
    const QueryRows others =
        readRows(db,
                 QStringLiteral("SELECT COUNT(Gebruikersnaam) FROM tblGebruiker WHERE GebruikerID<>? AND "
                                "Gebruikersnaam=?"),
                 {Variant(id), Variant(Gebruikersnaam->text())}, 1);
    if (!others.ok) {
        showDatabaseError(others.error, QStringLiteral("cmdSaveUser_Click"));
        return;
    }
    if (others.rows.first().first().toLong() > 0) {
        refuseName();
        return;
    }
    QString sql =
        QStringLiteral("UPDATE tblGebruiker SET Gebruikersnaam=?,Admin=?,Toevoegen=?,Bewerken=?,Verwijderen=?");
    QList<Variant> params = {Variant(Gebruikersnaam->text()), right(chkAdmin), right(chkToevoegen), right(chkBewerken),
                             right(chkVerwijderen)};
    if (!Wachtwoord->text().isEmpty()) {
        QString password;
        if (!storedPassword(Wachtwoord->text(), password, QStringLiteral("cmdSaveUser_Click")))
            return;
        sql += QStringLiteral(",Wachtwoord=?");
        params << Variant(password);
    }
    sql += QStringLiteral(" WHERE GebruikerID=?");
    params << Variant(id);
    if (!ExecuteErasingOld(*db, sql, params)) {
        showDatabaseError(db->lastError(), QStringLiteral("cmdSaveUser_Click"));
        return;
    }
    LoadUsers();
}

void UsersPage::cmdDeleteGebruiker_Click() {
    QString selected;
    if (!selectedName(selected)) {
        MsgBox(g_sMsgGeenItem, Vb::OKOnly, g_sMelding);
        return;
    }
    if (MsgBox(DeleteQuestion(cmdDeleteGebruiker->tag(), {selected}), Vb::YesNo | Vb::DefaultButton2, g_sMelding) !=
        Vb::Yes)
        return;
    if (Connection* db = ProgramConnection())
        db->execute(QStringLiteral("DELETE FROM tblGebruiker WHERE Gebruikersnaam=?"), {Variant(selected)});
    LoadUsers();
}

#include "moc_UsersPage.cpp"
