#include "framework/UserSession.h"

#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "framework/mdlMain.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QTimer>

bool RightsReadAgain() {
    if (!g_clsUser || g_clsUser->ReadRightsAgain() != clsUser::Rights::Gone)
        return true;
    TellUserGone();
    return false;
}

void TellUserGone() {
    MsgBox(g_sMsgGebruikerVerwijderd, Vb::Exclamation, g_sMelding);
    // The window that asked is closed with the others: not under its own handler.
    if (QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), &LogOutToLogIn);
}
