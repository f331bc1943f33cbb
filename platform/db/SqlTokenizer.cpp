/*
 * Splits SQL text into spans of kind, start and length that cover every character, including white
 * space and comments, so that callers can find keywords and names and still rebuild or cut the
 * original text exactly. tokenize scans left to right and classifies each position by its first
 * character, in a fixed order of checks; the helpers above it measure quoted texts and numbers.
 * The jetDialect flag decides whether double quotes open a string or a name and whether # opens a
 * date. nameOf and quoteName turn a quoted name token into its plain name and back.
 */
#include "platform/db/SqlTokenizer.h"

#include <QString>

namespace {
bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Any UTF-16 unit of 0x80 or above counts as part of a word, so names in non-Latin scripts stay
// one token.
bool isWordChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '$' ||
           u >= 0x80;
}

bool isSpace(QChar c) {
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\n' || u == '\r' || u == '\f' || u == '\v';
}

// End of a literal closed by `close`, where a doubled `close` stands for itself.
qsizetype endOfQuoted(QStringView s, qsizetype from, QChar close) {
    // Starts after the opening character; for 'it''s' the doubled quote is stepped over and the
    // index just past the last quote is returned. Without a closing character the literal runs to
    // the end of the text.
    qsizetype i = from + 1;
    while (i < s.size()) {
        if (s.at(i) == close) {
            if (i + 1 < s.size() && s.at(i + 1) == close) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return s.size();
}

// The text of a number starting at `from`, or 0 when the characters there do not form one.
qsizetype numberLength(QStringView s, qsizetype from) {
    qsizetype i = from;
    while (i < s.size() && isAsciiDigit(s.at(i)))
        ++i;
    if (i < s.size() && s.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < s.size() && isAsciiDigit(s.at(i)))
            ++i;
    }
    // Rejects no digits at all and a lone ".", so "1e" gives 1, because an exponent without digits
    // is left out, while "1e+5" gives 4 and "12.5" gives 4.
    if (i == from || (i == from + 1 && s.at(from) == QLatin1Char('.')))
        return 0;
    if (i < s.size() && (s.at(i) == QLatin1Char('e') || s.at(i) == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < s.size() && (s.at(j) == QLatin1Char('+') || s.at(j) == QLatin1Char('-')))
            ++j;
        if (j < s.size() && isAsciiDigit(s.at(j))) {
            while (j < s.size() && isAsciiDigit(s.at(j)))
                ++j;
            i = j;
        }
    }
    return i - from;
}
} // namespace

// Only ASCII a to z are raised to upper case, and the token must end exactly where the keyword
// does, so "TABLES" is not "TABLE".
bool SqlToken::isWord(QStringView sql, const char* upperKeyword) const {
    if (kind != Kind::Word)
        return false;
    qsizetype i = 0;
    for (; upperKeyword[i]; ++i) {
        if (i >= length)
            return false;
        char16_t c = sql.at(start + i).unicode();
        if (c >= 'a' && c <= 'z')
            c = char16_t(c - 'a' + 'A');
        if (c != char16_t(upperKeyword[i]))
            return false;
    }
    return i == length;
}

namespace SqlTokenizer {

QList<SqlToken> tokenize(QStringView s, bool jetDialect) {
    QList<SqlToken> tokens;
    tokens.reserve(s.size() / 3 + 4);
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const QChar c = s.at(i);
        SqlToken t;
        t.start = i;
        qsizetype end = i + 1;
        if (isSpace(c)) {
            t.kind = SqlToken::Kind::Space;
            while (end < n && isSpace(s.at(end)))
                ++end;
        } else if (c == QLatin1Char('-') && i + 1 < n && s.at(i + 1) == QLatin1Char('-')) {
            t.kind = SqlToken::Kind::Comment;
            while (end < n && s.at(end) != QLatin1Char('\n'))
                ++end;
        } else if (c == QLatin1Char('/') && i + 1 < n && s.at(i + 1) == QLatin1Char('*')) {
            t.kind = SqlToken::Kind::Comment;
            const qsizetype close = s.indexOf(u"*/", i + 2);
            end = close < 0 ? n : close + 2;
        } else if (c == QLatin1Char('\'')) {
            t.kind = SqlToken::Kind::String;
            end = endOfQuoted(s, i, c);
        } else if (c == QLatin1Char('"')) {
            t.kind = jetDialect ? SqlToken::Kind::JetString : SqlToken::Kind::QuotedName;
            end = endOfQuoted(s, i, c);
        } else if (c == QLatin1Char('`')) {
            t.kind = SqlToken::Kind::QuotedName;
            end = endOfQuoted(s, i, c);
        } else if (c == QLatin1Char('[')) {
            t.kind = SqlToken::Kind::QuotedName;
            while (end < n && s.at(end) != QLatin1Char(']'))
                ++end;
            end = qMin(end + 1, n);
        } else if (c == QLatin1Char('#') && jetDialect) {
            t.kind = SqlToken::Kind::Date;
            while (end < n && s.at(end) != QLatin1Char('#') && s.at(end) != QLatin1Char('\n'))
                ++end;
            if (end < n && s.at(end) == QLatin1Char('#'))
                ++end;
        } else if (isAsciiDigit(c) || (c == QLatin1Char('.') && i + 1 < n && isAsciiDigit(s.at(i + 1)))) {
            const qsizetype len = numberLength(s, i);
            end = i + len;
            // Digits running straight into word characters make one Word, such as 12tblMerge,
            // rather than a Number followed by a name.
            if (end < n && isWordChar(s.at(end)) && s.at(end) != QLatin1Char('.')) {
                // A name that begins with digits, such as a table named after a workstation.
                t.kind = SqlToken::Kind::Word;
                while (end < n && isWordChar(s.at(end)))
                    ++end;
            } else {
                t.kind = SqlToken::Kind::Number;
            }
        } else if (isWordChar(c)) {
            t.kind = SqlToken::Kind::Word;
            while (end < n && isWordChar(s.at(end)))
                ++end;
        } else {
            t.kind = SqlToken::Kind::Symbol;
            if (end < n) {
                const QChar d = s.at(end);
                // Only these pairs join into one two-character symbol: <>, <=, <<, >=, >>, !=, ==
                // and ||; every other character is a symbol of its own.
                if ((c == QLatin1Char('<') &&
                     (d == QLatin1Char('>') || d == QLatin1Char('=') || d == QLatin1Char('<'))) ||
                    (c == QLatin1Char('>') && (d == QLatin1Char('=') || d == QLatin1Char('>'))) ||
                    (c == QLatin1Char('!') && d == QLatin1Char('=')) ||
                    (c == QLatin1Char('=') && d == QLatin1Char('=')) ||
                    (c == QLatin1Char('|') && d == QLatin1Char('|')))
                    ++end;
            }
        }
        t.length = end - i;
        tokens.append(t);
        i = end;
    }
    return tokens;
}

// Strips the opening character and, when present, the matching close; bracket names are returned
// as written, while the other quote styles turn each doubled close back into one, so "na""me"
// gives na"me.
QString nameOf(QStringView sql, const SqlToken& token) {
    const QStringView text = token.text(sql);
    if (token.kind != SqlToken::Kind::QuotedName || text.size() < 2)
        return text.toString();
    const QChar open = text.front();
    const QChar close = open == QLatin1Char('[') ? QLatin1Char(']') : open;
    QStringView inner = text.mid(1);
    if (inner.endsWith(close))
        inner.chop(1);
    if (open == QLatin1Char('['))
        return inner.toString();
    QString name = inner.toString();
    return name.replace(QString(2, close), QString(close));
}

QString quoteName(QStringView name) {
    QString out;
    out.reserve(name.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : name) {
        if (c == QLatin1Char('"'))
            out += QLatin1Char('"');
        out += c;
    }
    out += QLatin1Char('"');
    return out;
}

} // namespace SqlTokenizer
