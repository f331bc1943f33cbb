#pragma once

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
