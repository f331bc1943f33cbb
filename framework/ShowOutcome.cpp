/*
 * Shows notices as message boxes in list order, each with its own buttons and title, and a failure
 * in the standard error box.
 */
#include "framework/ShowOutcome.h"

#include "platform/ui/MessageBox.h"

void ShowNotices(const QList<Notice>& notices) {
    for (const Notice& notice : notices)
        MsgBox(notice.text, notice.buttons, notice.title);
}

void ShowFailure(const Failure& failure, const QString& source, const QString& procedure) {
    ShowErrorBox(failure.number, failure.description, source, procedure);
}
