#include "framework/MailWindow.h"

#include "core/MailingStore.h"
#include "framework/Forms.h"
#include "framework/MainListWindow.h"
#include "framework/WindowHandovers.h"
#include "framework/WindowNames.h"
#include "platform/vb/Clock.h"

#include <QWidget>

// Loads the mail window, hands it the subject and recipients, then shows it modally over the main
// window.
void OpenMailWindow(const QString& to, const QString& toName, const QString& bcc) {
    QWidget* mail = Forms::load(WindowName::frmMail);
    // A window that could not load is not shown; one without the composer handover is shown
    // without recipients.
    if (!mail)
        return;
    if (auto* composer = Forms::handover<MailComposerWindow>(mail))
        composer->address(programMailSubject(Clock::now()), to, toName, bcc);
    Forms::show(mail, Forms::Modality::Modal, MainListWindow::loadedWindow());
}
