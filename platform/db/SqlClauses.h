#pragma once

#include "platform/db/SqlTokenizer.h"

#include <QList>
#include <QString>

// The clauses of a caller's SELECT statement (Jet SQL), found by its tokens: string literals, bracketed names and
// comments are never searched, and a clause counts only when it belongs to the statement itself, not to a
// sub-select in parentheses. Every piece and every rewrite keeps the caller's text as written, letter case
// included; a piece that would end in a line comment ends with a line break, so that text joined after it stays
// outside the comment.
class SqlClauses {
public:
    enum class Clause { From, Where, GroupBy, Having, OrderBy };

    explicit SqlClauses(const QString& sql);

    const QString& text() const { return m_sql; }
    bool has(Clause clause) const { return keyword(clause) >= 0; }
    // The text before the clause, without the white space in front of it; the whole text without the clause.
    QString before(Clause clause) const;
    // The clause with the white space in front of it, to the end of the text; empty without the clause.
    QString tail(Clause clause) const;
    // The text after the clause's keywords and the white space after them; empty without the clause.
    QString after(Clause clause) const;

    // The statement's own SELECT carries DISTINCT (or Jet's DISTINCTROW).
    bool isDistinct() const;
    // The statement's own SELECT carries TOP n; `count` gets n.
    bool hasTop(double* count = nullptr) const;
    // The text with DISTINCT after every SELECT of the statement itself, or with none there.
    QString withDistinct(bool distinct) const;
    // The text with "TOP n" after every SELECT of the statement itself (after its DISTINCT).
    QString withTop(double count) const;
    // The text with the condition joined to the statement's WHERE by " AND (...)", or given as " WHERE (...)"
    // when it has none; either way at the end of the WHERE part, before GROUP BY, HAVING, ORDER BY or UNION.
    QString withCondition(const QString& condition) const;

private:
    int keyword(Clause clause) const;
    // First and last token of the clause's keywords.
    int keywordEnd(Clause clause) const;
    int nextSolid(int i) const;
    int prevSolid(int i) const;
    bool word(int i, const char* upper) const;
    // The text from `from` up to the end of token `last` (both token indexes; last < from gives "").
    QString slice(int from, int last) const;
    // Indexes of the SELECT keywords of the statement itself.
    QList<int> ownSelects() const;
    // The token after a SELECT and its DISTINCT or ALL: where TOP stands or would go.
    int afterQuantifier(int select) const;

    QString m_sql;
    QList<SqlToken> m_tokens;
    QList<int> m_depth; // parenthesis depth of each token
};
