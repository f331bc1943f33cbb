#include "framework/RightRefusal.h"

#include "core/mdlMeldingen.h"
#include "framework/FormTranslation.h"
#include "framework/UserSession.h"
#include "platform/ui/MessageBox.h"

#include <QStringList>
#include <algorithm>

namespace RightRefusal {

namespace {
bool asks(std::initializer_list<Right> rights, Right right) {
    return std::find(rights.begin(), rights.end(), right) != rights.end();
}
} // namespace

QString text(std::initializer_list<Right> rights, const QString& notDone) {
    QStringList lines;
    for (const Right right : rights) {
        if (userMay(right))
            continue;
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
    if (lines.isEmpty())
        return {};
    if (!notDone.isEmpty())
        lines.prepend(notDone);
    lines << g_sMsgRechtGeven;
    return lines.join(QStringLiteral("\r\n"));
}

bool mayOrSay(std::initializer_list<Right> rights, const QString& notDone) {
    if (!RightsReadAgain())
        return false;
    const QString refusal = text(rights, notDone);
    if (refusal.isEmpty())
        return true;
    MsgBox(refusal, Vb::Exclamation, g_sMelding);
    return false;
}

} // namespace RightRefusal
