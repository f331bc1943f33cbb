/*
 * Opens the mail form modally over mdiMain. Its subject is stamped with the current date and time,
 * and its To, name and Bcc boxes are filled from the arguments.
 */
#include "core/MailWindow.h"

#include "core/ByName.h"
#include "core/Forms.h"
#include "platform/ui/ControlText.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbFormat.h"

#include <QWidget>

void OpenMailWindow(const QString& to, const QString& toName, const QString& bcc) {
    QWidget* mail = Forms::load(QStringLiteral("frmMail"));
    // A form that fails to load leaves nothing opened or filled.
    if (!mail)
        return;
    const auto write = [mail](const QString& box, const QString& text) {
        ControlText::write(qobject_cast<QWidget*>(ByName::child(mail, box)), text);
    };
    write(QStringLiteral("txtSubject"),
          QStringLiteral("Email ") + Vb::Format(Clock::now(), QStringLiteral("dd-mm-yyyy hh:mm")));
    write(QStringLiteral("txtTo"), to);
    write(QStringLiteral("txtToName"), toName);
    write(QStringLiteral("txtBcc"), bcc);
    Forms::show(mail, Forms::Modality::Modal, Forms::find(QStringLiteral("mdiMain")));
}
