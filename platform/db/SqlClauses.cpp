/*
 * Tokenises the SELECT once and records each token's parenthesis depth; every search then looks
 * only at depth-0 tokens, so sub-selects are skipped. Clause lookups return token indexes, and
 * slice turns an index range back into the caller's own characters. Each rewrite collects
 * insertions and removals in a TokenEdits and rebuilds the text token by token. Because of that,
 * tokens the rewrite does not touch come out exactly as written.
 */
#include "platform/db/SqlClauses.h"

#include "platform/vb/Variant.h"

#include <QHash>

namespace {
using Kind = SqlToken::Kind;
} // namespace

// m_sql is declared before m_tokens, so it is initialised first and the tokens refer to the stored
// copy.
SqlClauses::SqlClauses(const QString& sql) : m_sql(sql), m_tokens(SqlTokenizer::tokenize(m_sql, true)) {
    m_depth.reserve(m_tokens.size());
    int depth = 0;
    for (const SqlToken& t : m_tokens) {
        // A ")" takes the depth of its "(": it is decremented before recording, while "(" is
        // incremented after. In "a (b) c" the depths are 0, 0, 1, 0, 0. A stray ")" at depth 0
        // does not go negative.
        if (t.isSymbol(m_sql, ')') && depth > 0)
            --depth;
        m_depth.append(depth);
        if (t.isSymbol(m_sql, '('))
            ++depth;
    }
}

bool SqlClauses::word(int i, const char* upper) const {
    return i >= 0 && i < m_tokens.size() && m_tokens.at(i).isWord(m_sql, upper);
}

// Returns m_tokens.size() when no solid token follows, and word() rejects that index, so callers
// can chain the two without checks.
int SqlClauses::nextSolid(int i) const {
    do
        ++i;
    while (i < m_tokens.size() && !m_tokens.at(i).isSolid());
    return i;
}

int SqlClauses::prevSolid(int i) const {
    do
        --i;
    while (i >= 0 && !m_tokens.at(i).isSolid());
    return i;
}

// The first depth-0 match is returned. GROUP and ORDER count only when the next solid token is BY.
int SqlClauses::keyword(Clause clause) const {
    for (int i = 0; i < m_tokens.size(); ++i) {
        if (m_depth.at(i) != 0 || m_tokens.at(i).kind != Kind::Word)
            continue;
        switch (clause) {
        case Clause::From:
            if (word(i, "FROM"))
                return i;
            break;
        case Clause::Where:
            if (word(i, "WHERE"))
                return i;
            break;
        case Clause::Having:
            if (word(i, "HAVING"))
                return i;
            break;
        case Clause::GroupBy:
            if (word(i, "GROUP") && word(nextSolid(i), "BY"))
                return i;
            break;
        case Clause::OrderBy:
            if (word(i, "ORDER") && word(nextSolid(i), "BY"))
                return i;
            break;
        }
    }
    return -1;
}

int SqlClauses::keywordEnd(Clause clause) const {
    const int k = keyword(clause);
    if (k < 0)
        return -1;
    // For the two-word clauses the end is the BY token, so after() starts past both words.
    return clause == Clause::GroupBy || clause == Clause::OrderBy ? nextSolid(k) : k;
}

QString SqlClauses::slice(int from, int last) const {
    if (from >= m_tokens.size() || last < from)
        return QString();
    const qsizetype start = m_tokens.at(from).start;
    const SqlToken& end = m_tokens.at(last);
    QString piece = m_sql.mid(start, end.start + end.length - start);
    int lastWritten = last;
    // Trailing spaces are skipped to find the last written token. If it is a line comment, a "\n"
    // is added so that text joined later stays outside the comment.
    while (lastWritten >= from && m_tokens.at(lastWritten).kind == Kind::Space)
        --lastWritten;
    if (lastWritten >= from && m_tokens.at(lastWritten).isLineComment(m_sql) && !piece.endsWith(QLatin1Char('\n')))
        piece += QLatin1Char('\n');
    return piece;
}

QString SqlClauses::before(Clause clause) const {
    const int k = keyword(clause);
    if (k < 0)
        return slice(0, int(m_tokens.size()) - 1);
    // One whitespace token before the keyword is dropped. For "SELECT * FROM t ORDER BY x", ORDER
    // is at k, the space at k-1, and the slice ends at "t".
    const int last = k > 0 && m_tokens.at(k - 1).kind == Kind::Space ? k - 2 : k - 1;
    return slice(0, last);
}

QString SqlClauses::tail(Clause clause) const {
    const int k = keyword(clause);
    if (k < 0)
        return QString();
    const int first = k > 0 && m_tokens.at(k - 1).kind == Kind::Space ? k - 1 : k;
    return slice(first, int(m_tokens.size()) - 1);
}

QString SqlClauses::after(Clause clause) const {
    const int k = keywordEnd(clause);
    if (k < 0)
        return QString();
    // One whitespace token after the keywords is skipped, so "ORDER BY  x" yields " x" when that
    // space is a single token.
    int first = k + 1;
    if (first < m_tokens.size() && m_tokens.at(first).kind == Kind::Space)
        ++first;
    return slice(first, int(m_tokens.size()) - 1);
}

QList<int> SqlClauses::ownSelects() const {
    QList<int> selects;
    for (int i = 0; i < m_tokens.size(); ++i)
        if (m_depth.at(i) == 0 && word(i, "SELECT"))
            selects.append(i);
    return selects;
}

int SqlClauses::afterQuantifier(int select) const {
    const int next = nextSolid(select);
    return word(next, "DISTINCT") || word(next, "DISTINCTROW") || word(next, "ALL") ? nextSolid(next) : next;
}

bool SqlClauses::isDistinct() const {
    for (const int select : ownSelects()) {
        const int next = nextSolid(select);
        if (word(next, "DISTINCT") || word(next, "DISTINCTROW"))
            return true;
    }
    return false;
}

bool SqlClauses::hasTop(double* count) const {
    for (const int select : ownSelects()) {
        const int top = afterQuantifier(select);
        if (!word(top, "TOP"))
            continue;
        const int n = nextSolid(top);
        // count is set only when a number token follows TOP; any other token after TOP still
        // returns true and leaves count untouched.
        if (count && n < m_tokens.size() && m_tokens.at(n).kind == Kind::Number)
            *count = m_tokens.at(n).text(m_sql).toDouble();
        return true;
    }
    return false;
}

namespace {
// Insertions after tokens and removed tokens, applied in one pass over the text.
class TokenEdits {
public:
    // Several insertions after one token join in the order they were made.
    void insertAfter(int token, const QString& text) { m_after[token] += text; }
    void remove(int token) { m_removed.insert(token, true); }

    QString apply(const QString& sql, const QList<SqlToken>& tokens) const {
        QString out;
        out.reserve(sql.size() + 32);
        for (int i = 0; i < tokens.size(); ++i) {
            if (!m_removed.contains(i))
                out += tokens.at(i).text(sql);
            // An insertion after a removed token is still written.
            out += m_after.value(i);
        }
        return out;
    }

private:
    QHash<int, QString> m_after;
    QHash<int, bool> m_removed;
};
} // namespace

QString SqlClauses::withDistinct(bool distinct) const {
    TokenEdits edits;
    for (const int select : ownSelects()) {
        const int next = nextSolid(select);
        const bool has = word(next, "DISTINCT") || word(next, "DISTINCTROW");
        if (has && !distinct) {
            edits.remove(next);
            // The space after the removed DISTINCT goes too, so "SELECT DISTINCT a" becomes
            // "SELECT a".
            if (next + 1 < m_tokens.size() && m_tokens.at(next + 1).kind == Kind::Space)
                edits.remove(next + 1);
        } else if (!has && distinct) {
            // "SELECT a" becomes "SELECT DISTINCT a".
            edits.insertAfter(select, QStringLiteral(" DISTINCT"));
        }
    }
    return edits.apply(m_sql, m_tokens);
}

QString SqlClauses::withTop(double count) const {
    TokenEdits edits;
    for (const int select : ownSelects()) {
        const int next = nextSolid(select);
        const bool quantified = word(next, "DISTINCT") || word(next, "DISTINCTROW") || word(next, "ALL");
        // TOP goes after a DISTINCT, DISTINCTROW or ALL if present: "SELECT DISTINCT a" with 5
        // becomes "SELECT DISTINCT TOP 5 a".
        edits.insertAfter(quantified ? next : select, QStringLiteral(" TOP ") + numberToSql(count));
    }
    return edits.apply(m_sql, m_tokens);
}

QString SqlClauses::withCondition(const QString& condition) const {
    const int where = keyword(Clause::Where);
    // With neither WHERE nor FROM, from is -1 and the scan starts at the first token.
    int from = where >= 0 ? where : keyword(Clause::From);
    int stop = int(m_tokens.size());
    for (int i = qMax(from, 0); i < m_tokens.size(); ++i) {
        if (m_depth.at(i) != 0)
            continue;
        if ((word(i, "GROUP") && word(nextSolid(i), "BY")) || (word(i, "ORDER") && word(nextSolid(i), "BY")) ||
            word(i, "HAVING") || word(i, "UNION") || word(i, "INTERSECT") || word(i, "EXCEPT") ||
            m_tokens.at(i).isSymbol(m_sql, ';')) {
            stop = i;
            break;
        }
    }
    const QString joined =
        (where >= 0 ? QStringLiteral(" AND (") : QStringLiteral(" WHERE (")) + condition + QLatin1Char(')');
    // The condition goes right after the last solid token before the stop. "SELECT * FROM t WHERE
    // a=1 ORDER BY b" becomes "... WHERE a=1 AND (c) ORDER BY b".
    const int last = prevSolid(stop);
    // No solid token comes before the stop, for example in an empty text, so the condition is
    // simply appended.
    if (last < 0)
        return m_sql + joined;
    TokenEdits edits;
    edits.insertAfter(last, joined);
    return edits.apply(m_sql, m_tokens);
}
