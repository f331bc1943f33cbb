/*
 * Offers each broken mailing again, one after another. It first asks the store for the broken
 * mailings of this program (MailingChoice::self()) as of now. For each mailing it reads the counts
 * and the recipients left unsure, then shows a Yes/No box with the report. A Yes loads the mail
 * window, restores the message with the unsure list, and shows the window modally over the main
 * list window. Any read that fails is shown and ends the whole offer.
 */
#include "office/MailingRecovery.h"

#include "core/MailingStore.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "framework/FormTranslation.h"
#include "framework/Forms.h"
#include "framework/MainListWindow.h"
#include "framework/ShowOutcome.h"
#include "framework/WindowNames.h"
#include "office/MailingChoice.h"
#include "office/frmMail.h"
#include "platform/ui/MessageBox.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbFormat.h"

namespace {

// Failures are shown under the mail window's name and this procedure name.
const QString kRecoverySource = WindowName::frmMail;
const QString kRecoveryProcedure = QStringLiteral("OfferBrokenMailings");
// At most this many unsure recipients are named. With 7 unsure, five names are listed and then a
// "..." line.
constexpr qsizetype kUnsureNamed = 5;

// What the broken mailing did, as the box tells it.
QString brokenReport(const StoredMailing& mailing, const MailingCounts& counts, const QStringList& unsure) {
    // The lines are joined with CRLF at the end, and each empty QString among them becomes a blank
    // line in the box.
    QStringList lines{
        TranslateWord(QStringLiteral("Het verzenden van het bericht \"%1\" van %2 is niet afgemaakt: het programma "
                                     "stopte onverwacht."))
            .arg(mailing.message.subject, Vb::Format(mailing.started, QStringLiteral("dd-mm-yyyy hh:mm"))),
        TranslateWord(QStringLiteral("Bericht verzonden aan %1 van %2 ontvanger(s)."))
            .arg(counts.reached)
            .arg(counts.recipients)};
    // The refused line appears only when some were refused, but the not-sent line always appears,
    // even at zero.
    if (counts.refused > 0)
        lines << TranslateWord(QStringLiteral("Geweigerd door de server: %1 ontvanger(s).")).arg(counts.refused);
    lines << TranslateWord(QStringLiteral("Nog niet verzonden: %1 ontvanger(s).")).arg(counts.notSent);
    if (!unsure.isEmpty()) {
        lines << QString()
              << TranslateWord(
                     QStringLiteral("Mogelijk verzonden aan %1 ontvanger(s): de server bevestigde de ontvangst "
                                    "niet; zij krijgen het niet opnieuw zonder dat u erom vraagt:"))
                     .arg(unsure.size())
              << unsure.mid(0, kUnsureNamed);
        if (unsure.size() > kUnsureNamed)
            lines << QStringLiteral("...");
    }
    lines << QString()
          << TranslateWord(QStringLiteral("Wilt u het bericht in het mailvenster openen om het verzenden voort te "
                                          "zetten?"));
    return lines.join(QStringLiteral("\r\n"));
}

void goOnInWindow(const StoredMailing& mailing, const QStringList& unsure) {
    // When the loaded window is not a frmMail, the cast gives null and nothing is shown.
    auto* mail = qobject_cast<frmMail*>(Forms::load(WindowName::frmMail));
    if (!mail)
        return;
    mail->restore(mailing.message, unsure);
    Forms::show(mail, Forms::Modality::Modal, MainListWindow::loadedWindow());
}

} // namespace

void OfferBrokenMailings() {
    // Without a program connection, nothing is offered.
    Connection* book = ProgramConnection();
    if (!book)
        return;
    const CoreOutcome<QList<StoredMailing>> broken =
        MailingStore(*book).takeBroken(MailingChoice::self(), Clock::now());
    // A failure is shown and ends the offer before any box appears.
    if (ShowFailure(broken, kRecoverySource, kRecoveryProcedure))
        return;
    for (const StoredMailing& mailing : broken.value) {
        MailingStore store(*book);
        const CoreOutcome<MailingCounts> counts = store.counts(mailing.key);
        const CoreOutcome<QStringList> unsure = store.recipientsIn(mailing.key, MailingState::Unsure);
        // A failed read for one mailing returns at once, so the mailings after it are not offered
        // in this run.
        if (ShowFailure(counts, kRecoverySource, kRecoveryProcedure) ||
            ShowFailure(unsure, kRecoverySource, kRecoveryProcedure))
            return;
        // Only Yes opens the window; No moves on to the next broken mailing.
        if (MsgBox(brokenReport(mailing, counts.value, unsure.value), Vb::YesNo | Vb::Exclamation, g_sMelding) ==
            Vb::Yes)
            goOnInWindow(mailing, unsure.value);
    }
}
