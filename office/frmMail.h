#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "framework/OwnedDialog.h"
#include "framework/UnsavedTyping.h"
#include "framework/WindowHandovers.h"
#include "framework/clsForm.h"
#include "framework/clsMousePointer.h"
#include "office/MailDraft.h"
#include "platform/mail/MailingResult.h"

#include <QList>
#include <QStringList>
#include <QTimer>
#include <memory>
#endif

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
struct MailSettings;
class SmtpMailer;
struct MailingMessage;
class ZirbButton;
class ZirbText;

// The mail window: one e-mail composed and sent through the SMTP server of the account, with the server's replies
// and the progress shown while it goes. The account comes from what the last send kept, else from the default mail
// account. A mail sent while an address card is open (and the selection window is not) lands in that address's
// contact log. Shown modally over the main window, which it disables while it is loaded. The send runs on a worker
// of the mail component and the window stays live meanwhile, showing the recipients still to go and what the send
// waits for: "Stoppen" ends it after the message under way, or within a few seconds when the server does not confirm
// that message, and a close asked for meanwhile (Esc, "Sluiten", the close box) asks whether to stop; the window
// stays open to show what became of the recipients, in its box and in full under Status. Whom a send reached is kept
// in the book as the server answers (MailingStore), beyond the window and the program: "Verzenden" of a message that
// reached some of its recipients before asks whether to send to the others alone (MailingChoice), and a window that
// opens on the recipients of a mailing not yet done offers to load its message. A mailing that another workstation
// runs is only told, with who sends it and since when: a send from here leaves its recipients out.
//
// A message typed and not sent is asked about before the window closes; "Ja" keeps it as the user's draft
// (MailDraft), which the next mail window shows again when it opens for the same recipients or for none.
class frmMail : public OwnedDialog, public MailComposerWindow, public UnsavedTyping {
    Q_OBJECT

public:
    explicit frmMail(QWidget* parent = nullptr);
    ~frmMail() override;

    // The fixed heights of the options panel in twips: the list and check boxes alone, or with the log-in boxes.
    static constexpr int OptionsHeightShort = 1755;
    static constexpr int OptionsHeightTall = 2835;

    void address(const QString& subject, const QString& to, const QString& toName, const QString& bcc) override;
    // The message and recipients of a mailing kept in the book, back in the window; those it may have reached are
    // named under Status.
    void restore(const MailingMessage& message, const QStringList& unsure = {});

    // The message as the user changed it since the window showed it (its draft included) or last sent it to
    // everyone; kept as the draft.
    bool holdsTyping() const override;
    bool saveTyping() override;

protected:
    void showEvent(QShowEvent* event) override;
    QList<UnsavedTyping*> typingParts() override { return {this}; }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void Form_Unload() override;

private:
    ZirbText* txtServer = nullptr;
    QLabel* lblPopServer = nullptr;
    ZirbText* txtPopServer = nullptr;
    ZirbText* txtFromName = nullptr;
    ZirbText* txtFrom = nullptr;
    ZirbText* txtToName = nullptr;
    ZirbText* txtTo = nullptr;
    ZirbText* txtCcName = nullptr;
    ZirbText* txtCc = nullptr;
    ZirbText* txtBcc = nullptr;
    ZirbText* txtSubject = nullptr;
    QPlainTextEdit* txtMsg = nullptr;
    ZirbText* txtAttach = nullptr;
    QListWidget* lstStatus = nullptr;
    QLabel* lblProgress = nullptr;
    QFrame* fraOptions = nullptr;
    QComboBox* cboPriority = nullptr;
    QCheckBox* ckHtml = nullptr;
    QCheckBox* ckReceipt = nullptr;
    QCheckBox* ckLogin = nullptr;
    QCheckBox* ckPopLogin = nullptr;
    ZirbText* txtUserName = nullptr;
    ZirbText* txtPassword = nullptr;
    // optEncodeType(0) MIME and optEncodeType(1) UUEncode, hidden.
    QList<QRadioButton*> optEncodeType;
    ZirbButton* cmdSend = nullptr;
    // Enabled while a send runs.
    ZirbButton* cmdStop = nullptr;
    ZirbButton* cmdReset = nullptr;
    ZirbButton* cmdBrowse = nullptr;
    ZirbButton* cmdClose = nullptr;

    // The message as shown at the first showing or last sent to everyone; none before the first showing.
    std::optional<MailDraft> m_shownMessage;

    // The mail component of this load.
    SmtpMailer* poSendMail = nullptr;
    std::unique_ptr<clsForm> oForm;

    // The state of one load.
    bool bSendFailed = false;
    int iEncoding = 0;
    int iPriority = 3;
    bool bHtml = false;
    bool bReceipt = false;
    bool bLogin = false;
    bool bPopLogin = false;

    // The message fields as a draft.
    MailDraft composed() const;
    // At the first showing: the draft kept, when it was written to the recipients the window opened for (or the
    // window opened for none), and the message then shown as the one to compare the user's typing with.
    void showDraft();
    // A send that reached anyone: the book keeps its message, which is no draft any more.
    void mailSent();

    void LoadMailDefaults();
    void cmdSend_Click();
    void cmdStop_Click();
    void cmdReset_Click();
    void cmdBrowse_Click();
    void cmdClose_Click();
    void optEncodeType_Click(int Index);
    void cboPriority_Click();
    void ckHtml_Click();
    void ckReceipt_Click();
    void ckLogin_Click();
    void ckPopLogin_Click();
    void buildControls();
    void buildOptions();
    void Form_Load();
    void poSendMail_Progress(int percent);
    void poSendMail_Remaining(int recipients);
    void poSendMail_Waiting(const QString& text);
    // The progress text: what the send waits for, else the share done and the recipients still to go.
    void showProgress();
    // The settings of a send from what the window shows.
    void fillSettings(MailSettings& s) const;
    // What the book knows of the send decides whom it goes to, after the question about it; false when the user
    // chose not to send. The send keeps its progress in the book.
    bool chooseRecipients(MailSettings& settings);
    // Once the window shows its recipients: the offer to load the message of a mailing to them not yet done.
    void offerUnfinished();
    void poSendMail_Status(const QString& text);
    void poSendMail_SendFailed(const QString& reason);
    void poSendMail_SendSuccesful();
    // What follows the component's last event of a send, before its box: the status list complete, the host read
    // back, the pointer restored and the stop button off. The send button comes back once the box is answered.
    void sendEnded();
    // The status lines that came since the last frame, added together.
    void flushStatus();
    // Under Status, every recipient the send did not surely reach, one line each, added at once; the box's text
    // after the lead: the groups, each counted with its first ones named (frmMailResult.cpp).
    QString reportRecipients(const MailingResult& result, bool withNotSent);
    // The box after a send that the server confirmed for some recipients but not for all.
    QString partlySentText(const MailingResult& result);
    // The sent mail in the contact log of the address on the open card.
    void logSentMail(const QString& body);
    // The options panel as high as the log-in check boxes ask.
    void setOptionsHeight(int twips);
    void ClearTextBoxesOnForm();

    clsMousePointer m_pointer;
    QStringList m_pendingStatus;
    QTimer m_statusFlush;
    // Whether the status list follows its last line: it does until the user scrolls up.
    bool m_statusAtEnd = true;
    // Certificates the account trusts beside the system's, as kept.
    QString m_caFile;
    // What follows the percentage in the progress text, and the recipients still to go, in the user's language.
    QString m_progressSuffix;
    QString m_toGoText;
    int m_percent = -1;
    int m_toGo = 0;
    QString m_waiting;
    // Whether the window looked for a mailing to its recipients as it first showed.
    bool m_openingLooked = false;
    int m_optionsHeight = OptionsHeightShort;
    int m_designHeight = 1; // pixels
};
