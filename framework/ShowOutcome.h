#pragma once

#include "core/CoreOutcome.h"

// Shows the notices as message boxes, one after the other.
void ShowNotices(const QList<Notice>& notices);

// The standard error box of the caller's procedure with the failure's number and description.
void ShowFailure(const Failure& failure, const QString& source, const QString& procedure);

// Whether the outcome failed; the standard error box of the caller's procedure when it did.
template <typename T> bool ShowFailure(const CoreOutcome<T>& outcome, const QString& source, const QString& procedure) {
    if (outcome.failure)
        ShowFailure(*outcome.failure, source, procedure);
    return outcome.failed();
}

// Shows what the outcome has to tell and gives its value.
template <typename T> T ShowOutcome(CoreOutcome<T> outcome) {
    ShowNotices(outcome.notices);
    return std::move(outcome.value);
}
