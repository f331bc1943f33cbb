// The mail window's message as the user typed it: asked about before the window closes, kept as the user's draft and
// shown again by the next mail window.
#include "controls/ZirbText.h"
#include "core/mdlMeldingen.h"
#include "framework/FormTranslation.h"
#include "office/frmMail.h"
#include "platform/mail/SmtpMailer.h"
#include "platform/ui/MessageBox.h"

#include <QPlainTextEdit>

MailDraft frmMail::composed() const {
    return {txtTo->text(),  txtToName->text(),  txtCc->text(),         txtCcName->text(),
            txtBcc->text(), txtSubject->text(), txtMsg->toPlainText(), txtAttach->text()};
}

void frmMail::showDraft() {
    const MailDraft opened = composed();
    const std::optional<MailDraft> draft = MailDraft::kept();
    // A draft to others waits for a window opened for them: the recipients the window was opened for stay.
    const auto sameOrNone = [](const QString& given, const QString& drafted) {
        return given.isEmpty() || given == drafted;
    };
    if (draft && sameOrNone(opened.to, draft->to) && sameOrNone(opened.bcc, draft->bcc)) {
        txtTo->setText(draft->to);
        txtToName->setText(draft->toName);
        txtCc->setText(draft->cc);
        txtCcName->setText(draft->ccName);
        txtBcc->setText(draft->bcc);
        txtSubject->setText(draft->subject);
        txtMsg->setPlainText(draft->body);
        txtAttach->setText(draft->attachments);
    }
    m_shownMessage = composed();
    connect(poSendMail, &SmtpMailer::SendSuccesful, this, &frmMail::mailSent);
    connect(poSendMail, &SmtpMailer::SendFailed, this, &frmMail::mailSent);
}

// A message that reached anyone is no typing to keep: the book keeps it until it reached everyone, and the next
// window opened on its recipients offers it again.
void frmMail::mailSent() {
    const MailingResult& result = poSendMail->result();
    if (result.delivered == 0)
        return;
    // What was sent, even when the boxes were edited while the mail went.
    const MailSettings& sent = poSendMail->settings();
    if (composed().body != sent.body || composed().subject != sent.subject)
        return;
    MailDraft::forget();
    m_shownMessage = composed();
}

bool frmMail::holdsTyping() const {
    return m_shownMessage && composed() != *m_shownMessage;
}

bool frmMail::saveTyping() {
    const MailDraft draft = composed();
    const QString failure = draft.keep();
    if (!failure.isEmpty()) {
        MsgBox(TranslateWord(QStringLiteral("Het bericht kon niet worden bewaard:")) + QLatin1Char(' ') + failure,
               Vb::Exclamation, g_sMelding);
        return false;
    }
    m_shownMessage = draft;
    return true;
}
