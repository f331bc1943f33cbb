#pragma once

#include "core/mdlMeldingen.h"
#include "platform/ui/MessageBox.h"

#include <QString>
#include <QStringList>

// The question asked before a delete: the window's own question, then, after a blank line, what the delete takes,
// one thing a line (the name first, then what goes with it). Without anything named it is the question alone.
inline QString DeleteQuestion(const QString& question, const QStringList& named) {
    QStringList lines;
    for (const QString& line : named)
        if (!line.isEmpty())
            lines << line;
    return lines.isEmpty() ? question : question + QStringLiteral("\n\n") + lines.join(QLatin1Char('\n'));
}

// Asks the delete question with "Ja" and "Nee", "Nee" the default: a Return typed on after the last keys deletes
// nothing. True on "Ja".
inline bool DeleteConfirmed(const QString& question, const QStringList& named) {
    return MsgBox(DeleteQuestion(question, named), Vb::YesNo | Vb::Question | Vb::DefaultButton2, g_sMelding) ==
           Vb::Yes;
}
