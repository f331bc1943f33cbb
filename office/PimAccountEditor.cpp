/*
 * Builds the account page on a given frame and handles its three buttons. The constructor places
 * captions, boxes and buttons in twips and records the empty texts as the stored state;
 * showStored() fills the boxes from PimAccount::load() and records them again. Test and Save both
 * read the boxes through typed(); Save passes refused(), stores the account, keeps any typed
 * password off the window thread, and only then records the boxes that holdsTyping() compares
 * against.
 */
#include "office/PimAccountEditor.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/CalendarLink.h"
#include "core/clsConfig.h"
#include "core/mdlMeldingen.h"
#include "framework/FormTranslation.h"
#include "framework/ShowOutcome.h"
#include "framework/WindowControls.h"
#include "framework/WindowHelpers.h"
#include "office/PimAccount.h"
#include "office/PimAccountCheck.h"
#include "platform/formats/WebDavClient.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WorkerWait.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

namespace {
// Layout in twips: captions at 240, inputs at 2760, rows 420 apart from 660, so the folder row
// sits at 2760 and the buttons at 2760 + 420 + 180 = 3360, ending at 3645, inside kHeightTwips of
// 3720.
constexpr int kCaptionLeft = 240;
constexpr int kCaptionWidth = 2400;
constexpr int kInputLeft = 2760;
// The browse button starts 120 past the input's right edge of 8160 and ends at 9840, inside
// kWidthTwips of 10400.
constexpr int kInputWidth = 5400;
constexpr int kRowHeight = 285;
constexpr int kRowStep = 420;

void caption(QWidget* frame, const char* name, const char* text, int top) {
    // Placed 30 lower and 240 high, so the caption lies within its box's 285-twip row.
    placeLabel(QLatin1String(name), QString::fromUtf8(text),
               twipsRectToPixels(kCaptionLeft, top + 30, kCaptionWidth, 240), frame);
}

ZirbText* textBox(QWidget* frame, const char* name, int top, const QString& example = QString()) {
    auto* box = new ZirbText(frame);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(twipsRectToPixels(kInputLeft, top, kInputWidth, kRowHeight));
    box->txtInput()->setPlaceholderText(example);
    return box;
}

// One of the page's boxes was not filled in as the account needs: the box says why, and keeps the focus.
void refuse(const QString& why, QWidget* box) {
    MsgBox(why, Vb::Exclamation, g_sMelding);
    box->setFocus();
}
} // namespace

PimAccountEditor::PimAccountEditor(QWidget* frame) : QObject(frame), m_frame(frame) {
    auto* intro = placeLabel(
        QStringLiteral("lblPimUitleg"),
        QStringLiteral("De agenda en de contactpersonen komen van een CalDAV/CardDAV-server; contactpersonen kunnen "
                       "ook uit een map met vCard-bestanden komen. Deze instellingen gelden voor u op deze computer."),
        twipsRectToPixels(kCaptionLeft, 60, kWidthTwips - kCaptionLeft, 480), frame);
    intro->setWordWrap(true);

    int top = 660;
    caption(frame, "lblPimServer", "Server", top);
    txtPimServer = textBox(frame, "txtPimServer", top, QStringLiteral("https://agenda.voorbeeld.nl/"));
    top += kRowStep;
    caption(frame, "lblPimUser", "Gebruiker", top);
    txtPimUser = textBox(frame, "txtPimUser", top);
    top += kRowStep;
    caption(frame, "lblPimPassword", "Wachtwoord", top);
    txtPimPassword = new QLineEdit(frame);
    txtPimPassword->setObjectName(QStringLiteral("txtPimPassword"));
    txtPimPassword->setEchoMode(QLineEdit::Password);
    txtPimPassword->setPlaceholderText(TranslateWord(QStringLiteral("leeg: het bewaarde wachtwoord blijft")));
    txtPimPassword->setGeometry(twipsRectToPixels(kInputLeft, top, kInputWidth, kRowHeight));
    top += kRowStep;
    caption(frame, "lblPimCalendar", "Agenda", top);
    txtPimCalendar = textBox(frame, "txtPimCalendar", top, TranslateWord(QStringLiteral("bijvoorbeeld jan/agenda")));
    top += kRowStep;
    caption(frame, "lblPimAddressBook", "Adresboek", top);
    txtPimAddressBook =
        textBox(frame, "txtPimAddressBook", top, TranslateWord(QStringLiteral("bijvoorbeeld jan/contacten")));
    top += kRowStep;
    caption(frame, "lblPimFolder", "Map met vCard-bestanden", top);
    txtPimFolder = textBox(frame, "txtPimFolder", top);
    cmdPimFolder = placeButton(QStringLiteral("cmdPimFolder"), QStringLiteral("Bladeren..."),
                               twipsRectToPixels(kInputLeft + kInputWidth + 120, top, 1560, kRowHeight), frame);
    top += kRowStep + 180;
    cmdPimTest = placeButton(QStringLiteral("cmdPimTest"), QStringLiteral("Verbinding testen"),
                             twipsRectToPixels(kCaptionLeft, top, 2280, kRowHeight), frame);
    cmdPimSave = placeButton(QStringLiteral("cmdPimSave"), QStringLiteral("Opslaan"),
                             twipsRectToPixels(kCaptionLeft + 2400, top, 1800, kRowHeight), frame);

    connect(cmdPimFolder, &ZirbButton::Click, this, &PimAccountEditor::cmdPimFolder_Click);
    connect(cmdPimTest, &ZirbButton::Click, this, &PimAccountEditor::cmdPimTest_Click);
    connect(cmdPimSave, &ZirbButton::Click, this, &PimAccountEditor::cmdPimSave_Click);
    // The boxes are still empty here, so holdsTyping() is false until the user types or
    // showStored() runs.
    m_stored = shownTexts();
}

void PimAccountEditor::showStored() {
    const PimAccount account = PimAccount::load();
    txtPimServer->setText(account.root.toString());
    txtPimUser->setText(account.user);
    txtPimPassword->clear();
    // Stored paths end in "/" and the box shows them without it; of() takes either form back. An
    // empty path has nothing to drop.
    txtPimCalendar->setText(account.calendarPath.chopped(account.calendarPath.isEmpty() ? 0 : 1));
    txtPimAddressBook->setText(account.addressBookPath.chopped(account.addressBookPath.isEmpty() ? 0 : 1));
    txtPimFolder->setText(account.vcardFolder);
    m_stored = shownTexts();
}

QStringList PimAccountEditor::shownTexts() const {
    return {txtPimServer->text(), txtPimUser->text(), txtPimCalendar->text(), txtPimAddressBook->text(),
            txtPimFolder->text()};
}

bool PimAccountEditor::holdsTyping() const {
    // The password is not part of m_stored, so any text in its box counts as typing on its own.
    return shownTexts() != m_stored || !txtPimPassword->text().isEmpty();
}

bool PimAccountEditor::saveTyping() {
    // Save clears the password box and updates m_stored only when every part was kept, so a
    // refusal or failure leaves holdsTyping() true and this returns false.
    cmdPimSave_Click();
    return !holdsTyping();
}

PimAccount PimAccountEditor::typed() const {
    return PimAccount::of(txtPimServer->text(), txtPimUser->text(), txtPimCalendar->text(), txtPimAddressBook->text(),
                          txtPimFolder->text());
}

void PimAccountEditor::cmdPimFolder_Click() {
    QString start = txtPimFolder->text().trimmed();
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = QDir::homePath();
    const QString chosen =
        BrowseForFolder(m_frame->window(), TranslateWord(QStringLiteral("Kies de map met vCard-bestanden")), start);
    if (!chosen.isEmpty())
        txtPimFolder->setText(QDir::toNativeSeparators(chosen));
}

void PimAccountEditor::cmdPimTest_Click() {
    // The typed account, not the stored one, so settings can be tested before they are saved.
    const PimAccount account = typed();
    const QString password = txtPimPassword->text();
    PimAccountCheck::Result result;
    RunWhileWaiting(
        [&] { result = PimAccountCheck::run(account, password.isEmpty() ? account.password() : password); });
    // The headline first, then each finding on a line of its own.
    MsgBox((result.passed ? g_sMsgConnectieSuccesvol : g_sMsgConnectieMislukt) + QStringLiteral("\r\n") +
               result.lines.join(QStringLiteral("\r\n")),
           result.passed ? Vb::Information : Vb::Exclamation, g_sMelding);
}

// The checks run in order and only the first that fails is shown.
bool PimAccountEditor::refused(const PimAccount& account) {
    const QString server = txtPimServer->text().trimmed();
    // Checks the raw box text, so an empty box (no server) passes, while any text that did not
    // become an http or https address with a host is refused.
    if (!server.isEmpty() &&
        (!account.root.isValid() || account.root.host().isEmpty() ||
         !QStringList{QStringLiteral("https"), QStringLiteral("http")}.contains(account.root.scheme().toLower()))) {
        refuse(TranslateWord(QStringLiteral("Dit is geen adres van een server: typ bij Server het adres van de "
                                            "agendaserver, zoals https://agenda.voorbeeld.nl/. Getypt:")) +
                   QLatin1Char(' ') + server,
               txtPimServer);
        return true;
    }
    const bool withPassword = !txtPimPassword->text().isEmpty();
    // A password is kept under server and user, so it needs both.
    if (withPassword && !account.hasServer()) {
        refuse(TranslateWord(QStringLiteral("Een wachtwoord hoort bij een server: vul Server en Gebruiker in, of maak "
                                            "Wachtwoord leeg.")),
               txtPimServer);
        return true;
    }
    if (withPassword && account.user.isEmpty()) {
        refuse(TranslateWord(QStringLiteral("Vul bij Gebruiker de naam in waarmee u zich op de server aanmeldt.")),
               txtPimUser);
        return true;
    }
    // The log-in goes over the network only encrypted.
    if (!account.user.isEmpty() && account.hasServer() && !WebDavClient::mayCarryPassword(account.root)) {
        refuse(TranslateWord(QStringLiteral("Het wachtwoord gaat alleen versleuteld over het netwerk: typ bij Server "
                                            "een adres dat met https:// begint.")),
               txtPimServer);
        return true;
    }
    // Unlike the server, the folder is checked on disk; an empty box means no folder.
    if (!account.vcardFolder.isEmpty() && !QFileInfo(account.vcardFolder).isDir()) {
        refuse(TranslateWord(QStringLiteral("Deze map bestaat niet: kies bij Map met vCard-bestanden een bestaande "
                                            "map, of maak het vak leeg. Getypt:")) +
                   QLatin1Char(' ') + account.vcardFolder,
               txtPimFolder);
        return true;
    }
    return false;
}

void PimAccountEditor::cmdPimSave_Click() {
    const PimAccount account = typed();
    if (refused(account))
        return;
    // Settings first: a password is kept only once the account itself was stored.
    const CoreOutcome<> kept = account.keep();
    ShowNotices(kept.notices);
    if (!kept.value) {
        // keep() may fail with notices already shown; the general message covers only a failure
        // that said nothing.
        if (kept.notices.isEmpty())
            MsgBox(g_sMsgActieMislukt, Vb::Exclamation, g_sMelding);
        return;
    }
    const QString password = txtPimPassword->text();
    if (!password.isEmpty()) {
        bool passwordKept = false;
        RunWhileWaiting([&] { passwordKept = account.keepPassword(password); });
        // Returning here skips the update of m_stored and leaves the password typed, so
        // holdsTyping() stays true and Save can be tried again.
        if (!passwordKept) {
            refuse(TranslateWord(QStringLiteral("De instellingen zijn opgeslagen, maar het wachtwoord kon niet worden "
                                                "bewaard, in de sleutelbos noch in het eigen bestand van het "
                                                "programma. Probeer het opnieuw met Opslaan.")),
                   txtPimPassword);
            return;
        }
        // Cleared once kept, so the box no longer counts as typing.
        txtPimPassword->clear();
    }
    // The calendar follows the account from now on, not from the next start.
    if (g_clsConfig)
        g_clsConfig->g_bOutlookInstalled = CalendarLink::isInstalled();
    m_stored = shownTexts();
    MsgBox(g_sMsgWijzigingenOpgeslagen, Vb::Information, g_sMelding);
}
