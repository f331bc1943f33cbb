/*
 * Builds and runs the log-in dialog. The constructor lays out a name box, a password box and two
 * buttons in twips, then Form_Load fills in the stored user name and centres the window. Log-in
 * goes through g_clsUser->LogIn, reached from the button or from Return in the password box
 * through the key handlers. Success accepts the dialog; refusal shows a message and puts the focus
 * back for another try. A close that goes ahead releases the window's framework object.
 */
#include "framework/frmLogin.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/Globals.h"
#include "core/SettingKeys.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "framework/FormTranslation.h"
#include "framework/ShowOutcome.h"
#include "framework/WindowNames.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"
#include "platform/ui/VirtualKey.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

namespace {
QFont boldSansSerif() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    return font;
}

// A label sits at the same fixed left of 480 twips as the input boxes, so callers give only its
// top.
QLabel* whiteLabel(const QString& name, const QString& caption, int top, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setFont(boldSansSerif());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    label->setAutoFillBackground(false);
    label->setGeometry(twipsRectToPixels(480, top, 1755, 240));
    return label;
}

// Both buttons share one row and one size; only their left edge differs.
ZirbButton* button(const QString& name, const QString& caption, int left, QWidget* parent) {
    auto* b = new ZirbButton(parent);
    b->setObjectName(name);
    b->setCaption(caption);
    b->setCaptionFont(boldSansSerif());
    b->setBorderColor(vbRgb(209, 225, 251));
    b->setGeometry(twipsRectToPixels(left, 1740, 1800, 285));
    return b;
}
} // namespace

frmLogin::frmLogin(QWidget* parent) : QDialog(parent) {
    setObjectName(WindowName::frmLogin);
    setWindowTitle(QStringLiteral("Inloggen"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPixelsX(4680), twipsToPixelsY(2415));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, vbColorToQColor(vbRgb(129, 169, 226)));
    setPalette(palette);
    setAutoFillBackground(true);

    whiteLabel(QStringLiteral("lblInlognaam"), QStringLiteral("Inlognaam"), 360, this);
    m_txtGebruikersnaam = new ZirbText(this);
    m_txtGebruikersnaam->setObjectName(QStringLiteral("txtGebruikersnaam"));
    m_txtGebruikersnaam->setBorderStyle(1);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    m_txtGebruikersnaam->setTextFont(tahoma);
    m_txtGebruikersnaam->setGeometry(twipsRectToPixels(480, 600, 1755, 285));

    whiteLabel(QStringLiteral("lblWachtwoord"), QStringLiteral("Wachtwoord"), 1020, this);
    m_txtWachtwoord = new QLineEdit(this);
    m_txtWachtwoord->setObjectName(QStringLiteral("txtWachtwoord"));
    m_txtWachtwoord->setFrame(false);
    m_txtWachtwoord->setEchoMode(QLineEdit::Password);
    m_txtWachtwoord->setGeometry(twipsRectToPixels(480, 1260, 1755, 285));

    m_cmdLogin = button(QStringLiteral("cmdLogin"), QStringLiteral("Inloggen"), 480, this);
    m_cmdClose = button(QStringLiteral("cmdClose"), QStringLiteral("Sluiten"), 2400, this);
    connect(m_cmdLogin, &ZirbButton::Click, this, &frmLogin::cmdLogin_Click);
    connect(m_cmdClose, &ZirbButton::Click, this, &frmLogin::cmdClose_Click);

    // Form_Load runs last because it writes into the name box created above.
    Form_Load();
}

void frmLogin::Form_Load() {
    oForm = std::make_unique<clsForm>();
    oForm->SetForm(this, false, true, true, false);
    oForm->keepEnterIn(m_txtWachtwoord);
    // The name stored by the last successful log-in, so a returning user only has to type the
    // password.
    m_txtGebruikersnaam->setText(ShowOutcome(ReadSetting(SettingKeys::Gebruiker())));
    m_txtGebruikersnaam->selectWholeText();
    // Moving by the difference of the two centres puts the window's centre on the centre of the
    // screen's free area. For example, an area centre of (960, 520) and a window centre of (150,
    // 80) give position (810, 440). With no primary screen, the window stays where it was placed.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// A refused log-in says so. A name left empty is typed first; otherwise the password box turns red with its text
// selected, so that the password typed next replaces the refused one. Which of name and password was wrong is not
// told: that would tell a stranger which names exist.
void frmLogin::refuse(bool noName, bool told) {
    // When LogIn already showed its own notice, no second box is stacked on top of it.
    if (!told)
        MsgBox(TranslateWord(noName ? QStringLiteral("Vul uw inlognaam in.")
                                    : QStringLiteral("De inlognaam of het wachtwoord is onjuist. Typ het wachtwoord "
                                                     "opnieuw; hoofdletters en kleine letters tellen mee.")),
               Vb::Exclamation, g_sMelding);
    if (noName) {
        m_txtGebruikersnaam->setFocus(Qt::OtherFocusReason);
        return;
    }
    QPalette palette = m_txtWachtwoord->palette();
    palette.setColor(QPalette::Base, Qt::red);
    palette.setColor(QPalette::Text, Qt::white);
    m_txtWachtwoord->setPalette(palette);
    m_txtWachtwoord->setFocus(Qt::OtherFocusReason);
    m_txtWachtwoord->selectAll();
}

void frmLogin::cmdLogin_Click() {
    if (!g_clsUser)
        return;
    // Cleared first so that a refused or failed log-in leaves the name empty, which start-up reads
    // as nobody logged in.
    g_clsUser->Gebruikersnaam.clear();
    const QString name = m_txtGebruikersnaam->text();
    CoreOutcome<bool> loggedIn = g_clsUser->LogIn(name, m_txtWachtwoord->text());
    // A book that could not be read has said so in its own box.
    const bool told = !loggedIn.notices.isEmpty();
    if (!ShowOutcome(std::move(loggedIn))) {
        refuse(name.isEmpty(), told);
        return;
    }
    // Accepting ends the modal exec that start-up is waiting in.
    accept();
}

bool frmLogin::isPasswordEnter(int KeyCode) const {
    return KeyCode == VirtualKey::Enter && focusWidget() == m_txtWachtwoord;
}

void frmLogin::Form_KeyDown(int& KeyCode, int) {
    if (!isPasswordEnter(KeyCode))
        return;
    // Zeroing the code swallows the key, so Return does not also move on to the next box after the
    // log-in attempt.
    KeyCode = 0;
    cmdLogin_Click();
}

// The key's release after a refused log-in finds the focus back in the password box: it stays there.
void frmLogin::Form_KeyUp(int& KeyCode, int) {
    if (isPasswordEnter(KeyCode))
        KeyCode = 0;
}

void frmLogin::cmdClose_Click() {
    reject();
}

void frmLogin::closeEvent(QCloseEvent* event) {
    // The framework object goes only when the close went ahead; an ignored close keeps the window
    // working.
    QDialog::closeEvent(event);
    if (event->isAccepted())
        oForm.reset();
}

#include "moc_frmLogin.cpp"
