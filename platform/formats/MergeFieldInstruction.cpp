/*
 * Reads a Word merge field instruction. tokensOf splits the text into words and quoted texts.
 * parse checks that the first word is MERGEFIELD, takes the second word as the field name and
 * picks the \b and \f arguments out of the switches that follow.
 */
#include "platform/formats/MergeFieldInstruction.h"

#include <QStringList>

namespace {

// A word of the instruction; quoted marks one written in quotes, so parse never takes it for the
// keyword or a switch.
struct FieldToken {
    QString text;
    bool quoted = false;
};

// Words separated by blanks; a quoted text is one word, in which \" stands for a quote and \\ for a backslash.
QList<FieldToken> tokensOf(const QString& instruction) {
    QList<FieldToken> tokens;
    qsizetype i = 0;
    const qsizetype n = instruction.size();
    while (i < n) {
        while (i < n && instruction.at(i).isSpace())
            ++i;
        if (i >= n)
            break;
        FieldToken token;
        // An unclosed quote takes the rest of the instruction as its text; the ++i for the closing
        // quote then leaves i at n + 1, which ends the loop.
        if (instruction.at(i) == QLatin1Char('"')) {
            token.quoted = true;
            ++i;
            while (i < n && instruction.at(i) != QLatin1Char('"')) {
                if (instruction.at(i) == QLatin1Char('\\') && i + 1 < n &&
                    (instruction.at(i + 1) == QLatin1Char('"') || instruction.at(i + 1) == QLatin1Char('\\')))
                    ++i;
                token.text += instruction.at(i++);
            }
            ++i; // the closing quote
        } else {
            while (i < n && !instruction.at(i).isSpace())
                token.text += instruction.at(i++);
        }
        tokens.append(token);
    }
    return tokens;
}

} // namespace

MergeFieldInstruction MergeFieldInstruction::parse(const QString& instruction) {
    MergeFieldInstruction field;
    const QList<FieldToken> tokens = tokensOf(instruction);
    // A quoted "MERGEFIELD", or one with no name after it, gives a field with isMergeField false
    // and empty texts.
    if (tokens.size() < 2 || tokens.first().quoted ||
        tokens.first().text.compare(QLatin1String("MERGEFIELD"), Qt::CaseInsensitive) != 0)
        return field;
    field.isMergeField = true;
    // The name may be quoted, so a name with blanks stays one word.
    field.name = tokens.at(1).text;
    for (qsizetype i = 2; i < tokens.size(); ++i) {
        const FieldToken& token = tokens.at(i);
        if (token.quoted || !token.text.startsWith(QLatin1Char('\\')))
            continue;
        const QString sw = token.text.toLower();
        // Switches that take an argument consume it, so that an argument is never read as a switch.
        const bool takesArgument = sw == QLatin1String("\\b") || sw == QLatin1String("\\f") ||
                                   sw == QLatin1String("\\*") || sw == QLatin1String("\\@") ||
                                   sw == QLatin1String("\\#");
        if (!takesArgument || i + 1 >= tokens.size())
            continue;
        // For `\b "Beste "` the argument is "Beste ". The arguments of \*, \@ and \# (MERGEFORMAT
        // and the like) are consumed and dropped, and for a \b or \f given twice the last one
        // wins.
        const QString argument = tokens.at(++i).text;
        if (sw == QLatin1String("\\b"))
            field.before = argument;
        else if (sw == QLatin1String("\\f"))
            field.after = argument;
    }
    return field;
}
