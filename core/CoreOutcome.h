#pragma once

#include "platform/vb/VbMsgBox.h"

#include <QList>
#include <QString>
#include <utility>

// One message box the user is to see: its text, VB's buttons and icon, and its title (the program's own when
// empty).
struct Notice {
    QString text;
    int buttons = Vb::OKOnly;
    QString title;
};

// The standard error box of a procedure.
Notice ErrorNotice(long number, const QString& description, const QString& source, const QString& procedure);
// One of the program's own messages, titled g_sMelding.
Notice MeldingNotice(const QString& text, int icon);

// What a procedure of the core did: its value, and what the user is to be told about it, in the order it
// happened. The core shows nothing: the window or the start-up that called it shows the notices
// (framework/ShowOutcome.h).
template <typename T = bool> struct [[nodiscard]] CoreOutcome {
    T value{};
    QList<Notice> notices{};

    // Keeps what a step of the procedure has to tell, after what was told before, and gives the step's value.
    template <typename U> U take(CoreOutcome<U> step) {
        notices += step.notices;
        return std::move(step.value);
    }
};
