#pragma once

#include <QList>
#include <QStringView>

// One lexical piece of an SQL text, as a span of that text. The spans cover the whole text, white space
// included, so that the pieces joined give the text back.
struct SqlToken {
    enum class Kind : quint8 {
        Space,      // blanks, tabs and line breaks
        Word,       // a keyword or a bare name, also one that begins with a digit such as 12tblMerge
        QuotedName, // [name], "name" (only in SQLite texts) or `name`
        String,     // 'text' with '' inside
        JetString,  // "text" with "" inside: a string literal in Jet SQL
        Date,       // #...#
        Number,     // 12, 12.5, .5, 1e3
        Symbol,     // operators and punctuation, one or two characters
        Comment,    // -- to the end of the line (the line break not included), or /* ... */
    };
    Kind kind = Kind::Symbol;
    qsizetype start = 0;
    qsizetype length = 0;

    QStringView text(QStringView sql) const { return sql.mid(start, length); }
    // Neither white space nor a comment: a piece that the statement is made of.
    bool isSolid() const { return kind != Kind::Space && kind != Kind::Comment; }
    bool isLineComment(QStringView sql) const { return kind == Kind::Comment && sql.at(start) == QLatin1Char('-'); }
    bool isSymbol(QStringView sql, char c) const {
        return kind == Kind::Symbol && length == 1 && sql.at(start) == QLatin1Char(c);
    }
    // Case-insensitive comparison of a Word with an upper-case ASCII keyword.
    bool isWord(QStringView sql, const char* upperKeyword) const;
};

namespace SqlTokenizer {
// Splits an SQL text. With jetDialect, double-quoted text is a string literal (Jet); otherwise it is a name (SQLite).
// An unterminated quote or bracket runs to the end of the text.
QList<SqlToken> tokenize(QStringView sql, bool jetDialect);
// The name a Word or QuotedName stands for, without its quotes.
QString nameOf(QStringView sql, const SqlToken& token);
// A name quoted for SQLite: "na""me".
QString quoteName(QStringView name);
} // namespace SqlTokenizer
