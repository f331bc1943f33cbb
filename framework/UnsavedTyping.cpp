#include "framework/UnsavedTyping.h"

#include "core/mdlMeldingen.h"
#include "platform/ui/MessageBox.h"

#include <QPointer>
#include <QWidget>

bool mayLeaveTyping(QWidget* window, const QList<UnsavedTyping*>& parts) {
    QList<UnsavedTyping*> holding;
    for (UnsavedTyping* part : parts)
        if (part && part->holdsTyping())
            holding << part;
    if (holding.isEmpty())
        return true;
    const QPointer<QWidget> guard(window);
    const int answer = MsgBox(g_sMsgWijzigingenOpslaan, Vb::YesNoCancel | Vb::Question, g_sMelding);
    // The window may have gone while the box was up (the program quit meanwhile): there is nothing left to keep.
    if (window && !guard)
        return false;
    if (answer == Vb::No)
        return true;
    if (answer != Vb::Yes)
        return false;
    for (UnsavedTyping* part : std::as_const(holding)) {
        // A part saved in turn may have saved another's typing with its own (a page that stores another's lists).
        if (!part->holdsTyping())
            continue;
        if (!part->saveTyping())
            return false;
        if (window && !guard)
            return false;
    }
    return true;
}
