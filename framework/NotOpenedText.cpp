/*
 * Picks the program's message for the reason, then appends a blank and the item.
 */
#include "framework/NotOpenedText.h"

#include "core/mdlMeldingen.h"

QString NotOpenedText(NotOpened why, const QString& what) {
    // The no-program text is the default, used for NoProgram and for any value outside the cases;
    // Missing with "a.pdf" gives the not-found text, a blank and "a.pdf".
    const MessageText* text = &g_sMsgGeenProgramma;
    switch (why) {
    case NotOpened::Missing:
        text = &g_sMsgBestandNietGevonden;
        break;
    case NotOpened::Refused:
        text = &g_sMsgBestandGeweigerd;
        break;
    case NotOpened::InUse:
        text = &g_sMsgBestandInGebruik;
        break;
    case NotOpened::NoWebAddress:
        text = &g_sMsgGeenWebadres;
        break;
    case NotOpened::NoProgram:
        break;
    }
    return *text + QLatin1Char(' ') + what;
}
