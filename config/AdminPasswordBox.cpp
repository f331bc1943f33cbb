/*
 * Lets the user change the password of the user named by UserStore::adminName() on the settings
 * dialog. The constructor builds a framed group with a masked current-password text, two
 * new-password line edits and a save button, and wires the button's Click to
 * cmdChangePassAdmin_Click. That handler checks rights, reads the stored password, verifies the
 * current one, compares the two new entries, stores a hash or null, and then empties all three
 * boxes. holdsTyping and saveTyping let the dialog detect unsaved input and save it through the
 * same handler.
 */
#include "config/AdminPasswordBox.h"

#include "config/ConfigControls.h"
#include "config/frmConfig.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/UserStore.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "framework/FormTranslation.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/AdoError.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include <QFrame>
#include <QLineEdit>

using namespace ConfigControls;

namespace {
// The left edge in twips of every input in the box, so the current-password text and both
// new-password edits line up.
constexpr int kInputLeft = 2760;

// The edit is a child of the box, so the box frees it. Its width is 2160 twips and its height is
// kRowHeight.
QLineEdit* newPassword(QWidget* box, const char* name, int top) {
    auto* edit = new QLineEdit(box);
    edit->setObjectName(QLatin1String(name));
    edit->setEchoMode(QLineEdit::Password);
    // Taken whole, as the log-in takes it: a password too long to store is refused on saving, with the limit.
    edit->setProperty("Tag", QStringLiteral("*Verplicht*"));
    edit->setGeometry(twipsRectToPixels(kInputLeft, top, 2160, kRowHeight));
    return edit;
}
} // namespace

// The dialog is the QObject parent, so this object is destroyed with the dialog. All positions are
// in twips and are converted to pixels.
AdminPasswordBox::AdminPasswordBox(frmConfig& dialog, QWidget* frame) : QObject(&dialog), m_dialog(dialog) {
    label(frame, "lblWachtwoordAdmin", QStringLiteral("Wachtwoord admin"), 5400, 120, 5115);
    frameWachtwoordAdmin = new QFrame(frame);
    frameWachtwoordAdmin->setObjectName(QStringLiteral("frameWachtwoordAdmin"));
    frameWachtwoordAdmin->setFrameShape(QFrame::Box);
    frameWachtwoordAdmin->setGeometry(twipsRectToPixels(5400, 420, 5115, 1860));
    QWidget* box = frameWachtwoordAdmin;

    label(box, "lblHuidigWachtwoord", QStringLiteral("Huidig wachtwoord"), 120, 180, 2520);
    HuidigWachtwoord = text(box, "HuidigWachtwoord", kInputLeft, 180, 2160, QStringLiteral("*Verplicht*"));
    HuidigWachtwoord->setPasswordChar(QStringLiteral("*"));
    label(box, "lblNieuwWachtwoord1", QStringLiteral("Nieuw wachtwoord "), 120, 585, 2520);
    NieuwWachtwoord1 = newPassword(box, "NieuwWachtwoord1", 585);
    label(box, "lblNieuwWachtwoord2", QStringLiteral("Bevestiging nieuw wachtwoord"), 120, 990, 2520);
    NieuwWachtwoord2 = newPassword(box, "NieuwWachtwoord2", 990);
    // The button's tag holds the success message that the handler shows once the write has
    // succeeded.
    cmdChangePassAdmin = button(box, "cmdChangePassAdmin", QStringLiteral("Opslaan"), kInputLeft, 1440, 1440, QString(),
                                QStringLiteral("Wachtwoord voor Admin gewijzigd."));

    connect(cmdChangePassAdmin, &ZirbButton::Click, this, &AdminPasswordBox::cmdChangePassAdmin_Click);
}

// The reason, then the keyboard in the box to type again, its text selected, so that what is typed replaces it.
void AdminPasswordBox::refuse(const char* reason, QWidget* typeAgain) {
    // The reason is translated before it is shown in the message box.
    MsgBox(TranslateWord(QString::fromUtf8(reason)), Vb::Exclamation, g_sMelding);
    typeAgain->setFocus(Qt::OtherFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(typeAgain))
        line->selectAll();
    else if (auto* text = qobject_cast<ZirbText*>(typeAgain))
        text->selectWholeText();
}

// The stored password is checked as the log-in checks it: a hash, or a password of older data in the clear, where
// no password at all counts as the empty one.
void AdminPasswordBox::cmdChangePassAdmin_Click() {
    // The administrator check comes first, so nothing is read from the database for a user who may
    // not change the password.
    if (!administratorMayOrSay("Het wachtwoord is niet gewijzigd."))
        return;
    Connection* db = programConnection(QStringLiteral("cmdChangePassAdmin_Click"));
    if (!db)
        return;
    UserStore users(*db);
    const CoreOutcome<std::optional<UserRecord>> admin = users.readWithPassword(UserStore::adminName());
    if (showDatabaseFailure(admin, QStringLiteral("cmdChangePassAdmin_Click")))
        return;
    // A missing row is reported as the ADO "no current record" error.
    if (!admin.value) {
        showError(AdoError::kNoCurrentRecord,
                  QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. Requested "
                                 "operation requires a current record."),
                  QStringLiteral("cmdChangePassAdmin_Click"));
        return;
    }
    // The stored value, whether a hash or clear text, is compared with the typed current password.
    if (!PasswordHash::verify(admin.value->storedPassword(), HuidigWachtwoord->text())) {
        refuse("Het wachtwoord van Admin is niet gewijzigd: het huidige wachtwoord klopt niet. Hoofdletters en kleine "
               "letters tellen mee.",
               HuidigWachtwoord);
        return;
    }
    if (NieuwWachtwoord2->text() != NieuwWachtwoord1->text()) {
        // Which of the two was mistyped cannot be told: both are typed again.
        NieuwWachtwoord1->clear();
        NieuwWachtwoord2->clear();
        refuse("Het wachtwoord van Admin is niet gewijzigd: de bevestiging is niet gelijk aan het nieuwe wachtwoord. "
               "Typ het nieuwe wachtwoord twee keer hetzelfde.",
               NieuwWachtwoord1);
        return;
    }
    // Null remains when the new boxes are empty, so two matching empty entries remove the stored
    // password.
    Variant newValue = Variant::null();
    if (!NieuwWachtwoord1->text().isEmpty()) {
        QString hash;
        // If hashing fails, the handler returns and writes nothing.
        if (!storedPassword(NieuwWachtwoord1->text(), hash, QStringLiteral("cmdChangePassAdmin_Click")))
            return;
        newValue = Variant(hash);
    }
    if (showDatabaseFailure(users.setPassword(admin.value->key(), newValue),
                            QStringLiteral("cmdChangePassAdmin_Click")))
        return;
    MsgBox(cmdChangePassAdmin->tag(), Vb::Information, g_sMelding);
    // All three boxes are emptied, which makes holdsTyping return false.
    HuidigWachtwoord->setText(QString());
    NieuwWachtwoord1->clear();
    NieuwWachtwoord2->clear();
}

bool AdminPasswordBox::holdsTyping() const {
    return !HuidigWachtwoord->text().isEmpty() || !NieuwWachtwoord1->text().isEmpty() ||
           !NieuwWachtwoord2->text().isEmpty();
}

// The method returns true when the handler has emptied the boxes, as it does after a successful
// write. A refusal that keeps typed text returns false.
bool AdminPasswordBox::saveTyping() {
    cmdChangePassAdmin_Click();
    return !holdsTyping();
}

#include "moc_AdminPasswordBox.cpp"
