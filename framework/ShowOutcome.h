#pragma once

#include "core/CoreOutcome.h"

// Shows the notices as message boxes, one after the other.
void ShowNotices(const QList<Notice>& notices);

// Shows what the outcome has to tell and gives its value.
template <typename T> T ShowOutcome(CoreOutcome<T> outcome) {
    ShowNotices(outcome.notices);
    return std::move(outcome.value);
}
