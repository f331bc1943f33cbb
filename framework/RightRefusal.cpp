/*
 * Builds the refusal text for missing rights and shows it, either before a step (mayOrSay) or
 * after a checked write (writeOrSay). text only reads the user's rights. mayOrSay reads them from
 * the book again first. writeOrSay leaves the rights check to CheckedWrite::run and maps each kind
 * of outcome to its message.
 */
#include "framework/RightRefusal.h"

#include "core/mdlMeldingen.h"
#include "framework/FormTranslation.h"
#include "framework/UserSession.h"
#include "platform/db/AdoError.h"
#include "platform/ui/MessageBox.h"

#include <QStringList>
#include <algorithm>

namespace RightRefusal {

namespace {
// Whether that right is among those named in the same call.
bool asks(std::initializer_list<Right> rights, Right right) {
    return std::find(rights.begin(), rights.end(), right) != rights.end();
}
} // namespace

QString text(std::initializer_list<Right> rights, const QString& notDone) {
    QStringList lines;
    for (const Right right : rights) {
        if (userMay(right))
            continue;
        // With both "Toevoegen" and "Bewerken" asked, and only adding without editing held, no
        // line comes from "Toevoegen"; the line for "Bewerken" names what is missing.
        if (right == &clsUser::bNew) {
            // With "Toevoegen" ticked, what is missing is "Bewerken", which adding needs as well.
            if (!userMay(&clsUser::bNewWithoutEdit))
                lines << g_sMsgRechtToevoegen;
            else if (!asks(rights, &clsUser::bEdit))
                lines << g_sMsgRechtToevoegenZonderBewerken;
        } else if (right == &clsUser::bEdit)
            lines << g_sMsgRechtBewerken;
        else if (right == &clsUser::bDelete)
            lines << g_sMsgRechtVerwijderen;
        else if (right == &clsUser::bAdmin)
            lines << TranslateWord(
                QStringLiteral("Dit kan alleen een beheerder van het adresboek (recht \"Beheerder\")."));
        else
            lines << g_sMsgNietGemachtigd;
    }
    // No line means every named right is held; the empty string tells mayOrSay to go on.
    if (lines.isEmpty())
        return {};
    // The lines run in this order: what was not done, each missing right in the order named, then
    // who can give it, joined by CRLF.
    if (!notDone.isEmpty())
        lines.prepend(notDone);
    lines << g_sMsgRechtGeven;
    return lines.join(QStringLiteral("\r\n"));
}

bool mayOrSay(std::initializer_list<Right> rights, const QString& notDone) {
    // A failed read refuses without a box from here.
    if (!RightsReadAgain())
        return false;
    const QString refusal = text(rights, notDone);
    if (refusal.isEmpty())
        return true;
    MsgBox(refusal, Vb::Exclamation, g_sMelding);
    return false;
}

CheckedWrite::Kind writeOrSay(Connection& connection, std::initializer_list<Right> rights, const QList<ReadRow>& rows,
                              const WriteAsked& asked, const CheckedWrite::Write& write) {
    const CoreOutcome<CheckedWrite::Kind> outcome = CheckedWrite::run(connection, rights, rows, write);
    // Written shows nothing; RowChanged is the caller's to tell.
    switch (outcome.value) {
    case CheckedWrite::Kind::Written:
    case CheckedWrite::Kind::RowChanged:
        break;
    case CheckedWrite::Kind::RightMissing:
        // The text is built from the rights as they stand after the write's own check.
        MsgBox(text(rights, asked.notDone), Vb::Exclamation, g_sMelding);
        break;
    case CheckedWrite::Kind::UserGone:
        TellUserGone();
        break;
    case CheckedWrite::Kind::RowGone:
        MsgBox(g_sMsgRecordNietGevonden, Vb::Information, g_sMelding);
        break;
    case CheckedWrite::Kind::Failed:
        // Under the number every write the database refuses shows, with the database's message.
        if (outcome.failure)
            ShowErrorBox(AdoError::kProviderFailed, outcome.failure->description, asked.source, asked.procedure);
        // A Failed outcome without a failure record shows no box.
        break;
    }
    return outcome.value;
}

} // namespace RightRefusal
