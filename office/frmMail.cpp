/*
 * Implements the mail window as one flow. The constructor builds the controls, wires them and ends
 * with Form_Load, which creates the SMTP component, connects its events and fills the account
 * fields. "Verzenden" fills the component's own settings from the boxes, settles the recipients
 * against what the book knows, and starts a send that returns at once. The component's Progress,
 * Remaining and Waiting events feed one progress label. Its Status lines queue up and reach the
 * list in batches through a short single-shot timer. SendFailed or SendSuccesful first calls
 * sendEnded, then shows the result box and enables "Verzenden" again. While a send runs the window
 * refuses to close.
 */
#include "office/frmMail.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/BookMailingJournal.h"
#include "core/ContactLogStore.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "framework/FormTranslation.h"
#include "framework/Forms.h"
#include "framework/ShowOutcome.h"
#include "framework/WindowHelpers.h"
#include "framework/WindowNames.h"
#include "framework/cDLG.h"
#include "framework/clsNavigation.h"
#include "office/MailAccount.h"
#include "office/MailingChoice.h"
#include "platform/db/AdoError.h"
#include "platform/db/Connection.h"
#include "platform/mail/MailMessage.h"
#include "platform/mail/SmtpMailer.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/ControlKind.h"
#include "platform/ui/ControlText.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbText.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

namespace {
// Source name passed to every error box raised from this window.
const QString kFrmMailSource = WindowName::frmMail;
constexpr long kNoObject = 91;
// Pointer shapes handed to m_pointer: the first as a send starts, the second in sendEnded.
constexpr qint32 kHourglass = 11;
constexpr qint32 kDefaultPointer = 0;
// The entries of the priority list and the priority of each.
const char* const kPriorityNames[] = {"Normaal", "Hoog", "Laag"};
// Runs in step with kPriorityNames: entry 1, "Hoog", gives priority 1, and entry 2, "Laag", gives
// 5.
constexpr int kPriorities[] = {3, 1, 5};
// Status lines that come together are added once a frame.
constexpr int kStatusFrameMs = 16;

// The open dialog's filter: every file, web pages, pictures.
QString attachmentFilter() {
    // Pairs of description and pattern joined by '|', three pairs in all; only the descriptions
    // are translated.
    return TranslateWord(QStringLiteral("Alle bestanden")) + QStringLiteral(" (*.*)|*.*|") +
           TranslateWord(QStringLiteral("HTML-bestanden")) +
           QStringLiteral(" (*.htm;*.html;*.shtml)|*.htm;*.html;*.shtml|") +
           TranslateWord(QStringLiteral("Afbeeldingen")) + QStringLiteral(" (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif");
}
} // namespace

frmMail::frmMail(QWidget* parent) : OwnedDialog(parent) {
    setObjectName(WindowName::frmMail);
    setWindowTitle(QStringLiteral("Mailen"));
    setFixedDesignSize(8445, 7245);
    // Read right after the design size is applied, so setOptionsHeight can later scale by current
    // height over this starting height.
    m_designHeight = height();
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    setFont(tahoma);
    buildControls();

    connect(cmdSend, &ZirbButton::Click, this, &frmMail::cmdSend_Click);
    connect(cmdStop, &ZirbButton::Click, this, &frmMail::cmdStop_Click);
    // Stays off until cmdSend_Click starts a send, and goes off again in cmdStop_Click and
    // sendEnded.
    cmdStop->writeEnabled(false);
    QScrollBar* statusBar = lstStatus->verticalScrollBar();
    // m_statusAtEnd is true only while the bar sits at its maximum; scrolling up anywhere clears
    // it.
    connect(statusBar, &QScrollBar::valueChanged, this,
            [this, statusBar](int value) { m_statusAtEnd = value == statusBar->maximum(); });
    // New lines raise the maximum; the bar follows them only if it was at the end, so a user
    // reading higher up keeps their place.
    connect(statusBar, &QScrollBar::rangeChanged, this, [this, statusBar](int, int maximum) {
        if (m_statusAtEnd)
            statusBar->setValue(maximum);
    });
    // One timer serves a whole burst of status lines: poSendMail_Status starts it only when idle,
    // and flushStatus adds what gathered.
    m_statusFlush.setSingleShot(true);
    m_statusFlush.setInterval(kStatusFrameMs);
    connect(&m_statusFlush, &QTimer::timeout, this, &frmMail::flushStatus);
    connect(cmdReset, &ZirbButton::Click, this, &frmMail::cmdReset_Click);
    connect(cmdBrowse, &ZirbButton::Click, this, &frmMail::cmdBrowse_Click);
    connect(cmdClose, &ZirbButton::Click, this, &frmMail::cmdClose_Click);
    connect(ckHtml, &QCheckBox::toggled, this, &frmMail::ckHtml_Click);
    connect(ckReceipt, &QCheckBox::toggled, this, &frmMail::ckReceipt_Click);
    connect(ckLogin, &QCheckBox::toggled, this, &frmMail::ckLogin_Click);
    connect(ckPopLogin, &QCheckBox::toggled, this, &frmMail::ckPopLogin_Click);
    for (int i = 0; i < optEncodeType.size(); ++i)
        connect(optEncodeType[i], &QRadioButton::clicked, this, [this, i] { optEncodeType_Click(i); });
    cboPriority->installEventFilter(this);

    // Called last, after every connection, so that the setChecked calls in LoadMailDefaults reach
    // ckLogin_Click and the other toggled slots.
    Form_Load();
}

frmMail::~frmMail() = default;

// The main window was disabled as the window loaded.
void frmMail::Form_Load() {
    // Parented to the window but deleted explicitly in Form_Unload, which also nulls the pointer
    // that closeEvent tests.
    poSendMail = new SmtpMailer(this);
    poSendMail->setObjectName(QStringLiteral("poSendMail"));
    connect(poSendMail, &SmtpMailer::Progress, this, &frmMail::poSendMail_Progress);
    connect(poSendMail, &SmtpMailer::Remaining, this, &frmMail::poSendMail_Remaining);
    connect(poSendMail, &SmtpMailer::Waiting, this, &frmMail::poSendMail_Waiting);
    connect(poSendMail, &SmtpMailer::Status, this, &frmMail::poSendMail_Status);
    connect(poSendMail, &SmtpMailer::SendFailed, this, &frmMail::poSendMail_SendFailed);
    connect(poSendMail, &SmtpMailer::SendSuccesful, this, &frmMail::poSendMail_SendSuccesful);
    // The account the next window starts from is kept by the send's worker: a write to disk.
    poSendMail->setKeeper([](const MailSettings& s) -> std::function<void()> {
        MailAccount kept;
        kept.server = s.host;
        kept.popServer = s.popHost;
        kept.from = s.fromAddress;
        kept.fromName = s.fromName;
        kept.userName = s.userName;
        kept.encoding = s.encoding;
        kept.login = s.login;
        const CoreOutcome<> outcome = kept.keep();
        if (outcome.notices.isEmpty())
            return {};
        return [outcome] { ShowOutcome(outcome); };
    });
    centreOnScreen();
    lblProgress->clear();
    m_progressSuffix = TranslateWord(QStringLiteral("% voltooid"));
    m_toGoText = TranslateWord(QStringLiteral(", nog %1 ontvanger(s)"));
    for (const char* name : kPriorityNames)
        cboPriority->addItem(TranslateWord(QString::fromLatin1(name)));
    // Entry 0 is selected and its priority read before the signal is connected, so iPriority
    // starts at 3 without a signal firing.
    cboPriority->setCurrentIndex(0);
    cboPriority_Click();
    connect(cboPriority, &QComboBox::currentIndexChanged, this, &frmMail::cboPriority_Click);
    // Shown only once ckPopLogin is checked.
    lblPopServer->hide();
    txtPopServer->hide();
    oForm = std::make_unique<clsForm>();
    oForm->SetForm(this, false, true, true, false);
    // The proportional layout puts every control back where it was recorded; the options panel keeps the height
    // its check boxes ask for.
    connect(oForm.get(), &clsForm::Resized, this, [this] { setOptionsHeight(m_optionsHeight); });
    LoadMailDefaults();
}

// The mail component keeps its settings between uses: what the last send kept is the starting point.
void frmMail::LoadMailDefaults() {
    const MailAccount kept = MailAccount::kept();
    m_caFile = MailAccount::caFile();
    txtServer->setText(kept.server);
    txtPopServer->setText(kept.popServer);
    txtFrom->setText(kept.from);
    txtFromName->setText(kept.fromName);
    txtUserName->setText(kept.userName);
    // kept.encoding indexes optEncodeType directly, so it has to be 0 or 1. setChecked does not
    // emit clicked, hence the explicit call that sets iEncoding and the enabled states.
    optEncodeType[kept.encoding]->setChecked(true);
    optEncodeType_Click(kept.encoding);
    ckLogin->setChecked(kept.login);
    // The default account is used only when nothing kept a server. It fills just the address
    // fields; encoding and log-in stay as kept.
    if (!txtServer->text().isEmpty())
        return;
    const std::optional<MailAccount> account = MailAccount::defaultAccount();
    if (!account)
        return;
    txtServer->setText(account->server);
    txtFromName->setText(account->fromName);
    txtPopServer->setText(account->popServer);
    txtFrom->setText(account->from);
    txtUserName->setText(account->userName);
}

void frmMail::optEncodeType_Click(int) {
    // Whatever index is clicked, the state is read from button 0. Clearing ckLogin here fires its
    // toggled slot, so bLogin and the panel height follow.
    const bool mime = optEncodeType[0]->isChecked();
    iEncoding = mime ? 0 : 1;
    if (!mime) {
        ckHtml->setChecked(false);
        ckReceipt->setChecked(false);
        ckLogin->setChecked(false);
    }
    for (QWidget* control : {static_cast<QWidget*>(cboPriority), static_cast<QWidget*>(ckHtml),
                             static_cast<QWidget*>(ckReceipt), static_cast<QWidget*>(ckLogin)})
        control->setEnabled(mime);
}

void frmMail::cboPriority_Click() {
    const int entry = cboPriority->currentIndex();
    // currentIndex is -1 on an empty list; that case and any other out-of-range entry leave
    // iPriority as it was.
    if (entry >= 0 && entry < int(std::size(kPriorities)))
        iPriority = kPriorities[entry];
}

void frmMail::ckHtml_Click() {
    bHtml = ckHtml->isChecked();
}

void frmMail::ckReceipt_Click() {
    bReceipt = ckReceipt->isChecked();
}

void frmMail::ckLogin_Click() {
    bLogin = ckLogin->isChecked();
    // The panel is tall while either log-in box is checked and goes short only when both are off.
    // Unchecking ckLogin while ckPopLogin is on keeps it tall.
    if (bLogin)
        setOptionsHeight(OptionsHeightTall);
    else if (!ckPopLogin->isChecked())
        setOptionsHeight(OptionsHeightShort);
}

void frmMail::ckPopLogin_Click() {
    bPopLogin = ckPopLogin->isChecked();
    lblPopServer->setVisible(bPopLogin);
    txtPopServer->setVisible(bPopLogin);
    if (bPopLogin)
        setOptionsHeight(OptionsHeightTall);
    else if (!ckLogin->isChecked())
        setOptionsHeight(OptionsHeightShort);
}

void frmMail::setOptionsHeight(int twips) {
    m_optionsHeight = twips;
    // The proportional layout stretches the panel's contents with the window: the panel stretches as far.
    const double stretch = double(height()) / m_designHeight;
    fraOptions->resize(fraOptions->width(), qRound(twipsToPixelsY(twips) * stretch));
}

// The list changes only with the mouse and the Up and Down keys; every other key and every typed character is
// dropped. Tab still moves on.
bool frmMail::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cboPriority && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true swallows the key. Tab and Backtab pass, so focus still moves on.
        if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Tab && key != Qt::Key_Backtab)
            return true;
    }
    return OwnedDialog::eventFilter(watched, event);
}

void frmMail::cmdBrowse_Click() {
    cDLG dialog;
    QString fileName;
    QString fileTitle;
    QString filter = attachmentFilter();
    qint32 filterIndex = 1;
    qint32 flags = 0;
    bool readOnly = false;
    dialog.VBGetOpenFileName(fileName, fileTitle, true, true, readOnly, false, filter, filterIndex, QString(),
                             QString(), QString(), this, flags, false, nullptr);
    // Any return other than 1 leaves the attachment box as it was.
    if (dialog.APIReturn() != 1)
        return;
    // Whole paths: a name that holds a blank stays one attachment.
    QString attachments = txtAttach->text();
    // Selections are appended to what the box already holds, joined by ';', the delimiter
    // fillSettings sets. "a.txt" plus "b c.pdf" becomes "a.txt;b c.pdf".
    for (const QString& path : dialog.SelectedFiles) {
        if (!attachments.isEmpty())
            attachments += QLatin1Char(';');
        attachments += path;
    }
    txtAttach->setText(attachments);
}

void frmMail::cmdSend_Click() {
    // A second click during a send does nothing.
    if (poSendMail->isSending())
        return;
    // A reference to the component's own settings, filled in place. sendEnded reads the host back
    // from it, and poSendMail_SendSuccesful reads the body sent.
    MailSettings& s = poSendMail->settings();
    fillSettings(s);
    if (!chooseRecipients(s))
        return;

    // Everything one send shows is reset before Send. m_percent -1 keeps showProgress silent until
    // the first Progress event.
    cmdSend->setEnabled(false);
    cmdStop->writeEnabled(true);
    m_pendingStatus.clear();
    lstStatus->clear();
    m_pointer.SetPointer(kHourglass);
    bSendFailed = false;
    m_percent = -1;
    m_toGo = 0;
    m_waiting.clear();
    // Returns at once; the component's events follow while the window goes on painting.
    poSendMail->Send();
}

void frmMail::fillSettings(MailSettings& s) const {
    s.firstOption = 0;
    s.secondOption = 1;
    s.delimiter = QStringLiteral(";");
    s.host = txtServer->text();
    s.fromAddress = txtFrom->text();
    s.fromName = txtFromName->text();
    s.to = txtTo->text();
    s.toNames = txtToName->text();
    s.cc = txtCc->text();
    s.ccNames = txtCcName->text();
    s.bcc = txtBcc->text();
    s.replyTo = txtFrom->text();
    s.subject = txtSubject->text();
    s.body = txtMsg->toPlainText();
    // The attachment list is trimmed.
    s.attachments = Vb::Trim(txtAttach->text());
    s.html = bHtml;
    s.textOption.clear();
    s.encoding = iEncoding;
    s.priority = iPriority;
    s.receipt = bReceipt;
    s.login = bLogin;
    s.popLogin = bPopLogin;
    s.userName = txtUserName->text();
    s.password = txtPassword->text();
    s.popHost = txtPopServer->text();
    s.thirdOption = 100;
    s.caFile = m_caFile;
}

bool frmMail::chooseRecipients(MailSettings& settings) {
    // Cleared first, so a send with no book connection goes to every recipient and keeps no
    // journal.
    settings.leaveOut.clear();
    poSendMail->setJournal(nullptr);
    Connection* book = ProgramConnection();
    if (!book)
        return true;
    const MailingChoice choice = MailingChoice::forSend(*book, settings);
    const QString question = choice.question();
    // An empty question means no box, and the answer counts as Yes.
    const int answer = question.isEmpty() ? Vb::Yes : MsgBox(question, choice.buttons(), g_sMelding);
    // sends decides on the answer; false stops the send before any button or list changes.
    if (!choice.sends(answer))
        return false;
    settings.leaveOut = choice.leftOut(answer);
    poSendMail->setJournal(std::make_shared<BookMailingJournal>(book->path(), choice.plan(answer), choice.message(),
                                                                MailingChoice::self()));
    return true;
}

void frmMail::showEvent(QShowEvent* event) {
    OwnedDialog::showEvent(event);
    // m_shownMessage is empty only until the first showing or a restore sets it.
    if (!m_shownMessage)
        showDraft();
    // Once, after the callers placed the recipients and the window painted.
    if (!m_openingLooked) {
        m_openingLooked = true;
        // Queued with a zero delay, so the check runs from the event loop after this show event
        // returns.
        QTimer::singleShot(0, this, &frmMail::offerUnfinished);
    }
}

void frmMail::offerUnfinished() {
    Connection* book = ProgramConnection();
    if (!book || poSendMail->isSending())
        return;
    MailSettings shown;
    // A local MailSettings, so comparing the shown recipients leaves the component's settings
    // untouched.
    fillSettings(shown);
    const std::optional<MailingChoice> unfinished = MailingChoice::forOpening(*book, shown);
    if (!unfinished)
        return;
    // Another workstation's mailing to these recipients is told, never offered to go on with.
    if (!unfinished->offersToLoad())
        MsgBox(unfinished->openingOffer(), Vb::Information, g_sMelding);
    else if (MsgBox(unfinished->openingOffer(), Vb::YesNo | Vb::Question, g_sMelding) == Vb::Yes)
        restore(unfinished->mailing().message);
}

void frmMail::restore(const MailingMessage& message, const QStringList& unsure) {
    const QString label = TranslateWord(QStringLiteral("Mogelijk verzonden aan")) + QStringLiteral(": ");
    // Each possibly reached address becomes one status line, flushed at once rather than after a
    // frame.
    for (const QString& address : unsure)
        m_pendingStatus << label + address;
    flushStatus();
    ControlText::write(txtSubject, message.subject);
    txtMsg->setPlainText(message.body);
    ControlText::write(txtAttach, message.attachments);
    ControlText::write(txtTo, message.to);
    ControlText::write(txtToName, message.toNames);
    ControlText::write(txtCc, message.cc);
    ControlText::write(txtCcName, message.ccNames);
    ControlText::write(txtBcc, message.bcc);
    // The message of a kept mailing is stored already: no typing to ask about.
    m_shownMessage = composed();
}

void frmMail::poSendMail_Progress(int percent) {
    m_percent = percent;
    showProgress();
}

void frmMail::poSendMail_Remaining(int recipients) {
    m_toGo = recipients;
    showProgress();
}

void frmMail::poSendMail_Waiting(const QString& text) {
    m_waiting = text;
    showProgress();
}

void frmMail::showProgress() {
    // A waiting text outranks the percentage. With m_percent 40 and m_toGo 3 the label reads the
    // translated "40% voltooid, nog 3 ontvanger(s)"; m_toGo 0 drops the tail. With -1 and no
    // waiting text the label is left alone.
    if (!m_waiting.isEmpty())
        lblProgress->setText(m_waiting);
    else if (m_percent >= 0)
        lblProgress->setText(QString::number(m_percent) + m_progressSuffix +
                             (m_toGo > 0 ? m_toGoText.arg(m_toGo) : QString()));
}

void frmMail::cmdStop_Click() {
    // Stop is asked at most once per send, and only while one runs.
    if (!poSendMail->isSending() || poSendMail->isStopping())
        return;
    poSendMail->Stop();
    cmdStop->writeEnabled(false);
    // The notice takes the same batched path as the component's own status lines.
    poSendMail_Status(TranslateWord(QStringLiteral("Het verzenden stopt na het bericht dat nu wordt verzonden; "
                                                   "bevestigt de server dat niet binnen enkele seconden, dan wordt de "
                                                   "verbinding verbroken.")));
}

void frmMail::poSendMail_Status(const QString& text) {
    m_pendingStatus << text;
    // Only the first line of a burst starts the timer, so none waits much more than one frame.
    if (!m_statusFlush.isActive())
        m_statusFlush.start();
}

// The last line comes into view, nothing selected, once for all of them; the list lays out its lines in batches
// and keeps to its end meanwhile, unless the user scrolled up to read.
void frmMail::flushStatus() {
    // Stopped because restore and sendEnded call this outside the timer; a tick still pending
    // would only find an empty list.
    m_statusFlush.stop();
    if (m_pendingStatus.isEmpty())
        return;
    lstStatus->addItems(m_pendingStatus);
    m_pendingStatus.clear();
    lstStatus->scrollToBottom();
}

void frmMail::poSendMail_SendFailed(const QString& reason) {
    // Set before anything else, so a SendSuccesful for the same send shows no second box and logs
    // nothing.
    bSendFailed = true;
    const MailingResult& result = poSendMail->result();
    // Runs before any box, so the status list is complete and the pointer restored while the modal
    // box is up.
    sendEnded();
    // A stop the user asked for is no failure: the box says what became of the recipients.
    if (result.stoppedByUser) {
        MsgBox(partlySentText(result), Vb::Information, g_sMelding);
        cmdSend->setEnabled(true);
        return;
    }
    // Once the server answered a recipient, the box says what became of them; before that the reason says all.
    const bool underWay = !result.uncertain.isEmpty() || !result.refused.isEmpty() || !result.deferred.isEmpty() ||
                          !result.held.isEmpty();
    QString text = TranslateWord(QStringLiteral("Verzenden van email mislukt om de volgende redenen:")) +
                   QStringLiteral("\r\n") + reason;
    // Called even when its text stays out of the box, because it also lists the recipients under
    // Status.
    const QString recipients = reportRecipients(result, underWay);
    if (underWay || !result.skipped.isEmpty())
        text += QStringLiteral("\r\n\r\n") + recipients;
    MsgBox(text, Vb::Exclamation, g_sMelding);
    cmdSend->setEnabled(true);
}

void frmMail::poSendMail_SendSuccesful() {
    // Runs even after a failure, so the label, pointer and stop button are reset in either case.
    sendEnded();
    if (!bSendFailed) {
        const MailingResult& result = poSendMail->result();
        // What was sent, even when the box was edited while the mail went.
        const QString body = poSendMail->settings().body;
        // A partial send shows an information box when the user stopped it, otherwise an
        // exclamation box; either way the mail is logged.
        if (result.delivered == result.recipients)
            MsgBox(TranslateWord(QStringLiteral("Bericht verzonden.")), Vb::Information, g_sMelding);
        else
            MsgBox(partlySentText(result), result.stoppedByUser ? Vb::Information : Vb::Exclamation, g_sMelding);
        logSentMail(body);
    }
    cmdSend->setEnabled(true);
}

void frmMail::sendEnded() {
    flushStatus();
    // The host as the send left it in the settings goes back into the box.
    txtServer->setText(poSendMail->settings().host);
    m_pointer.SetPointer(kDefaultPointer);
    cmdStop->writeEnabled(false);
    // What the send waited for is over once its box comes.
    m_waiting.clear();
    lblProgress->clear();
}

void frmMail::logSentMail(const QString& body) {
    // An empty body logs nothing.
    if (body.isEmpty())
        return;
    // Logs only when an address card is loaded and the selection window is not.
    if (FormLoaded(WindowName::frmSelectie) || !FormLoaded(WindowName::frmAdres))
        return;
    const QString procedure = QStringLiteral("poSendMail_SendSuccesful");
    const AddressCardWindow* card = Forms::loadedAs<AddressCardWindow>();
    const clsNavigation* nav = card ? card->navigator() : nullptr;
    if (!nav) {
        ShowErrorBox(kNoObject, QStringLiteral("Object variable or With block variable not set"), kFrmMailSource,
                     procedure);
        return;
    }
    Connection* connection = ProgramConnection();
    if (!connection) {
        ShowErrorBox(AdoError::kProviderFailed, QStringLiteral("The connection is closed"), kFrmMailSource, procedure);
        return;
    }
    const CoreOutcome<ContactLogKey> entry =
        ContactLogStore(*connection)
            .add(nav->currentKey<AddressKey>(), Clock::now(),
                 TranslateWord(QStringLiteral("Email")) + QStringLiteral(": ") + body,
                 g_clsConfig ? g_clsConfig->lWerkPlekNr : 0);
    // A log entry that did not land is never silent.
    if (!entry.value.isValid())
        ShowErrorBox(AdoError::kProviderFailed, entry.failure.value_or(Failure()).description, kFrmMailSource,
                     procedure);
}

void frmMail::cmdReset_Click() {
    // Then LoadMailDefaults refills the account fields, so a reset keeps the server and sender.
    ClearTextBoxesOnForm();
    m_pendingStatus.clear();
    lstStatus->clear();
    lblProgress->clear();
    LoadMailDefaults();
}

// Empties every plain text box of the window.
void frmMail::ClearTextBoxesOnForm() {
    for (QWidget* control : controlsInOrder(this)) {
        if (controlKind(control) == ControlKind::TextBox)
            ControlText::write(control, QString());
    }
}

void frmMail::cmdClose_Click() {
    Forms::unload(this);
}

// A send that runs keeps the window open, as the component reports to it and the window shows what became of the
// recipients; the user may stop it after the message under way.
void frmMail::closeEvent(QCloseEvent* event) {
    // After Form_Unload the pointer is null and the close proceeds.
    if (poSendMail && poSendMail->isSending()) {
        event->ignore();
        activateWindow();
        // No question while a stop is already under way. DefaultButton2 makes "Nee" the default,
        // so Enter keeps the send going.
        if (!poSendMail->isStopping() &&
            MsgBox(TranslateWord(QStringLiteral("Het verzenden loopt nog. Wilt u het verzenden stoppen?")),
                   Vb::YesNo | Vb::Question | Vb::DefaultButton2, g_sMelding) == Vb::Yes)
            cmdStop_Click();
        return;
    }
    OwnedDialog::closeEvent(event);
}

void frmMail::Form_Unload() {
    // The component is deleted here rather than left to its parent, then the pointer is nulled for
    // closeEvent.
    delete poSendMail;
    poSendMail = nullptr;
    oForm.reset();
}

// Written by callers before the window shows, so offerUnfinished, which reads the boxes through
// fillSettings, sees these recipients.
void frmMail::address(const QString& subject, const QString& to, const QString& toName, const QString& bcc) {
    ControlText::write(txtSubject, subject);
    ControlText::write(txtTo, to);
    ControlText::write(txtToName, toName);
    ControlText::write(txtBcc, bcc);
}

#include "moc_frmMail.cpp"
