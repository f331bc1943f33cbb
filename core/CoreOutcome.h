#pragma once

#include "platform/vb/VbError.h"
#include "platform/vb/VbMsgBox.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>

// One message box the user is to see: its text, VB's buttons and icon, and its title (the program's own when
// empty).
struct Notice {
    QString text;
    int buttons = Vb::OKOnly;
    QString title;
};

// What failed in a step that tells the user nothing itself (a store's statement, say): the error's number and
// description, which the caller shows or raises as its own error, under its own source and procedure.
struct Failure {
    long number = 0;
    QString description;
};

// The standard error box of a procedure.
Notice ErrorNotice(long number, const QString& description, const QString& source, const QString& procedure);
// The standard error box of the caller's procedure for a failure.
Notice ErrorNotice(const Failure& failure, const QString& source, const QString& procedure);
// One of the program's own messages, titled g_sMelding.
Notice MeldingNotice(const QString& text, int icon);

// What a procedure of the core did: its value, what the user is to be told about it, in the order it happened, and
// the failure that ended it, if one did (the value is then empty or false). The core shows nothing: the window or
// the start-up that called it shows the notices and the failure (framework/ShowOutcome.h).
template <typename T = bool> struct [[nodiscard]] CoreOutcome {
    T value{};
    QList<Notice> notices{};
    std::optional<Failure> failure{};

    bool failed() const { return failure.has_value(); }

    // The value; the failure raised as the caller's error when the step failed, for a procedure that reports what
    // it raises under its own name.
    T valueOrThrow() const& {
        throwFailure();
        return value;
    }
    T valueOrThrow() && {
        throwFailure();
        return std::move(value);
    }
    void throwFailure() const {
        if (failure)
            throw VbError(failure->number, failure->description);
    }

    // Keeps what a step of the procedure has to tell, after what was told before, and gives the step's value.
    template <typename U> U take(CoreOutcome<U> step) {
        notices += step.notices;
        return std::move(step.value);
    }
};
