#include "framework/ShowOutcome.h"

#include "platform/ui/MessageBox.h"

void ShowNotices(const QList<Notice>& notices) {
    for (const Notice& notice : notices)
        MsgBox(notice.text, notice.buttons, notice.title);
}
