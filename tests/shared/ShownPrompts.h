#pragma once

#include "platform/ui/MessageBox.h"
#include "platform/vb/RefusalMessages.h"

#include <QStringList>

// The prompts of the message boxes shown since the seam was last cleared.
inline QStringList shownPrompts() {
    QStringList prompts;
    for (const MessageBoxSeam::Shown& box : MessageBoxSeam::shown())
        prompts << box.prompt;
    return prompts;
}

// The typed keys refused among those boxes, in order, one letter each: I invalid characters, T too many (each
// followed by the rule of its box); any other box is a "?".
inline QString refusalLetters() {
    QString letters;
    for (const MessageBoxSeam::Shown& box : MessageBoxSeam::shown())
        letters += box.prompt.startsWith(RefusalMessages::tooManyCharacters())   ? QLatin1Char('T')
                   : box.prompt.startsWith(RefusalMessages::invalidCharacters()) ? QLatin1Char('I')
                                                                                 : QLatin1Char('?');
    return letters;
}
