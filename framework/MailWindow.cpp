#include "framework/MailWindow.h"

#include "framework/Forms.h"
#include "framework/MainListWindow.h"
#include "framework/WindowHandovers.h"
#include "framework/WindowNames.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbFormat.h"

#include <QWidget>

void OpenMailWindow(const QString& to, const QString& toName, const QString& bcc) {
    QWidget* mail = Forms::load(WindowName::frmMail);
    if (!mail)
        return;
    if (auto* composer = Forms::handover<MailComposerWindow>(mail))
        composer->address(QStringLiteral("Email ") + Vb::Format(Clock::now(), QStringLiteral("dd-mm-yyyy hh:mm")), to,
                          toName, bcc);
    Forms::show(mail, Forms::Modality::Modal, MainListWindow::loadedWindow());
}
