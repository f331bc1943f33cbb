#include "platform/formats/CsvWriter.h"

#include <cstring>

namespace {

bool isDecimalFigure(char c) {
    return c >= '0' && c <= '9';
}

// Whether a spreadsheet would read the text as a formula: it begins with "=" or "@" (or a tab or carriage return
// before one), or with a sign followed by more than a number or telephone number holds ("+1+1", "-2+3+cmd|...",
// but not "+31 20 1234567" or "-5").
bool readsAsFormula(const char* p, qsizetype size) {
    if (size == 0)
        return false;
    const char first = p[0];
    if (first == '=' || first == '@' || first == '\t' || first == '\r')
        return true;
    if (first != '+' && first != '-')
        return false;
    for (qsizetype i = 1; i < size; ++i) {
        const char c = p[i];
        if (!isDecimalFigure(c) && !std::strchr(" .,()/-", c))
            return true;
    }
    return false;
}

} // namespace

namespace CsvWriter {

void appendText(QByteArray& out, const char* p, qsizetype size, bool keepLineBreaks) {
    out.append('"');
    // The standard safe form of a formula: a leading apostrophe, which makes every spreadsheet take it as text.
    if (readsAsFormula(p, size))
        out.append('\'');
    const char* end = p + size;
    const char* run = p;
    for (const char* c = p; c < end; ++c) {
        if (*c == '"') {
            out.append(run, c - run + 1);
            out.append('"');
            run = c + 1;
        } else if (!keepLineBreaks && *c == '\r' && c + 1 < end && c[1] == '\n') {
            out.append(run, c - run);
            run = c + 1; // the LF that follows stays
        }
    }
    out.append(run, end - run);
    out.append('"');
}

void appendName(QByteArray& out, const QString& name) {
    const QByteArray utf8 = name.toUtf8();
    if (utf8.contains(Separator) || utf8.contains('"') || utf8.contains('\r') || utf8.contains('\n'))
        appendText(out, utf8.constData(), utf8.size());
    else
        out.append(utf8);
}

QByteArray nameLine(const QStringList& names) {
    QByteArray out;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i > 0)
            out.append(Separator);
        appendName(out, names[i]);
    }
    endLine(out);
    return out;
}

} // namespace CsvWriter
