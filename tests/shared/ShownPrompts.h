#pragma once

#include "platform/ui/MessageBox.h"

#include <QStringList>

// The prompts of the message boxes shown since the seam was last cleared.
inline QStringList shownPrompts() {
    QStringList prompts;
    for (const MessageBoxSeam::Shown& box : MessageBoxSeam::shown())
        prompts << box.prompt;
    return prompts;
}
