/*
 * Rewrites Jet SQL as SQLite SQL by tokenizing the text once and recording edits per token
 * (replacement text, plus text to put before or after it), which render reassembles; tokens
 * without edits keep their source text. run walks the tokens with a stack of Scope entries, one
 * per parenthesis level, so that each SELECT's TOP is dropped and written as LIMIT when its level
 * closes, and compound members get wrapped in sub-selects. The first word of each statement routes
 * CREATE TABLE and ALTER TABLE column definitions through columnDefinition. ALTER COLUMN is
 * returned as its parts instead of SQL.
 */
#include "platform/db/JetSql.h"

#include "platform/db/DateText.h"
#include "platform/db/SqlTokenizer.h"

#include <QVarLengthArray>

namespace {
using Kind = SqlToken::Kind;

// True only for a non-empty run of ASCII digits, so TOP is taken only with a plain whole count.
bool isDigits(QStringView s) {
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// A Jet "text" literal as an SQLite 'text' literal.
QString jetStringToSqlite(QStringView quoted) {
    // Drops the opening quote and the closing one if present, so an unterminated literal still
    // converts. Inside, a doubled " becomes one " and each ' is doubled: "it's ""x""" becomes
    // 'it''s "x"'.
    QStringView inner = quoted.mid(1);
    if (inner.endsWith(QLatin1Char('"')))
        inner.chop(1);
    QString out;
    out.reserve(inner.size() + 2);
    out += QLatin1Char('\'');
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const QChar c = inner.at(i);
        if (c == QLatin1Char('"') && i + 1 < inner.size() && inner.at(i + 1) == QLatin1Char('"'))
            ++i;
        else if (c == QLatin1Char('\''))
            out += QLatin1Char('\'');
        out += c;
    }
    out += QLatin1Char('\'');
    return out;
}

// Takes the upper-cased first word of the type; any name containing CHAR, TEXT or CLOB counts, so
// NVARCHAR and LONGTEXT do too.
bool isTextType(const QString& upperType) {
    return upperType.contains(QLatin1String("CHAR")) || upperType.contains(QLatin1String("TEXT")) ||
           upperType.contains(QLatin1String("CLOB")) || upperType == QLatin1String("MEMO") ||
           upperType == QLatin1String("NOTE") || upperType == QLatin1String("STRING");
}

// Words that end the type of a column definition.
bool isConstraintWord(QStringView sql, const SqlToken& t) {
    // Matched as whole words. The type scan in columnDefinition stops at the first of these,
    // except AUTOINCREMENT when it is the type's first word.
    static const char* const words[] = {"CONSTRAINT", "PRIMARY",  "NOT",     "NULL",         "UNIQUE",
                                        "CHECK",      "DEFAULT",  "COLLATE", "REFERENCES",   "AS",
                                        "GENERATED",  "IDENTITY", "WITH",    "AUTOINCREMENT"};
    for (const char* w : words)
        if (t.isWord(sql, w))
            return true;
    return false;
}

class Translator {
public:
    explicit Translator(const QString& jet)
        : m_source(jet), m_sql(jet), m_tokens(SqlTokenizer::tokenize(m_sql, true)) {}

    JetTranslation run();

private:
    // Edits for one token. before and after accumulate text from several callers, such as a
    // wrapping "SELECT * FROM (" and a LIMIT. When replaced is set, text stands for the token
    // itself, and empty text deletes it.
    struct Edit {
        QString text; // replaces the token when `replaced`
        QString before;
        QString after;
        bool replaced = false;
    };
    // One parenthesis level: the select that is open at that level and its pending TOP.
    struct Scope {
        // selectToken is -1 while no select is open at this level. orderToken marks an ORDER BY,
        // so that a wrapped member can end before it. limit is a view into m_sql.
        int selectToken = -1;
        int orderToken = -1;
        bool compound = false;
        QStringView limit;
    };

    int count() const { return int(m_tokens.size()); }
    const SqlToken& tok(int i) const { return m_tokens.at(i); }
    bool word(int i, const char* upper) const { return i >= 0 && i < count() && tok(i).isWord(m_sql, upper); }
    bool symbol(int i, char c) const { return i >= 0 && i < count() && tok(i).isSymbol(m_sql, c); }
    // Both skip to the nearest token that isSolid, returning count() or -1 past either end, which
    // word and symbol then treat as no match.
    int nextSolid(int i) const {
        do
            ++i;
        while (i < count() && !tok(i).isSolid());
        return i;
    }
    int prevSolid(int i) const {
        do
            --i;
        while (i >= 0 && !tok(i).isSolid());
        return i;
    }
    // The token that closes the parenthesis opened at `open`, or count().
    int matchingClose(int open) const;

    // The edit list is sized on the first edit, so it is either empty or holds exactly one entry
    // per token, and a text with no changes renders straight from the source.
    Edit& edit(int i) {
        if (m_edits.isEmpty())
            m_edits.resize(m_tokens.size());
        return m_edits[i];
    }
    void replace(int i, const QString& text) {
        Edit& e = edit(i);
        e.text = text;
        e.replaced = true;
    }
    void drop(int from, int to) { // both included
        for (int i = from; i <= to; ++i)
            replace(i, QString());
    }
    QString render(int from, int to) const; // `to` excluded

    int takeTop(int selectIndex, Scope& scope);
    void closeScope(Scope& scope, int endToken);
    void wrapMember(Scope& scope, int lastToken);
    void translateWord(int i);

    void statementStart(int i);
    void createTable(int open);
    void columnDefinition(int from, int to, bool mayBecomeKey);

    // m_sql views m_source, so m_source must be declared first; the tokens and each Scope's limit
    // point into that same text.
    QString m_source;
    QStringView m_sql;
    QList<SqlToken> m_tokens;
    QList<Edit> m_edits;
    // ALTER TABLE … ALTER COLUMN
    int m_alterFrom = -1;
    int m_alterTo = -1;
    QString m_alterTable;
    QString m_alterColumn;
};

// Counts the opening parenthesis itself, so depth returns to 0 at its own close; unbalanced text
// yields count().
int Translator::matchingClose(int open) const {
    int depth = 0;
    for (int i = open; i < count(); ++i) {
        if (symbol(i, '('))
            ++depth;
        else if (symbol(i, ')') && --depth == 0)
            return i;
    }
    return count();
}

QString Translator::render(int from, int to) const {
    // With no edits, the slice from the first token's start to the end of the last one is copied
    // as it is.
    if (m_edits.isEmpty())
        return m_sql.mid(tok(from).start, tok(to - 1).start + tok(to - 1).length - tok(from).start).toString();
    QString out;
    out.reserve(m_sql.size() + 32);
    for (int i = from; i < to; ++i) {
        const Edit& e = m_edits.at(i);
        out += e.before;
        if (e.replaced)
            out += e.text;
        else
            out += tok(i).text(m_sql);
        out += e.after;
    }
    return out;
}

// SELECT [DISTINCT|ALL] TOP n: drops "TOP n" and keeps n for the end of the select. Returns the last token used.
int Translator::takeTop(int selectIndex, Scope& scope) {
    // DISTINCTROW is rewritten to DISTINCT but is still skipped as a qualifier. For SELECT
    // DISTINCT TOP 5 a, the drop covers TOP, 5 and the blank before a; limit keeps "5", and run
    // resumes after the 5.
    int i = nextSolid(selectIndex);
    if (word(i, "DISTINCTROW"))
        replace(i, QStringLiteral("DISTINCT"));
    if (word(i, "DISTINCT") || word(i, "ALL") || word(i, "DISTINCTROW"))
        i = nextSolid(i);
    if (!word(i, "TOP"))
        return selectIndex;
    const int n = nextSolid(i);
    // A missing or non-digit count leaves TOP in place and returns the select token, so that text
    // passes through unchanged.
    if (n >= count() || tok(n).kind != Kind::Number || !isDigits(tok(n).text(m_sql)))
        return selectIndex;
    scope.limit = tok(n).text(m_sql);
    const int after = nextSolid(n);
    drop(i, after - 1);
    return n;
}

// Puts a member of a compound select that has its own TOP into a sub-select, where a LIMIT may stand.
void Translator::wrapMember(Scope& scope, int lastToken) {
    // For SELECT TOP 2 a FROM t UNION SELECT b FROM u, the first member becomes SELECT * FROM
    // (SELECT a FROM t LIMIT 2) UNION …; clearing limit keeps closeScope from writing a second
    // LIMIT.
    edit(scope.selectToken).before += QStringLiteral("SELECT * FROM (");
    edit(lastToken).after += QStringLiteral(" LIMIT %1)").arg(scope.limit);
    scope.limit = QStringView();
}

void Translator::closeScope(Scope& scope, int endToken) {
    // A single select gets LIMIT after the last solid token before the closing ')', the ';' or the
    // end. In a compound, the last member is wrapped, and it ends before any ORDER BY that follows
    // its SELECT, which stays outside the sub-select. Either way the scope is reset, so a later
    // select at this level starts clean.
    if (!scope.limit.isEmpty() && scope.selectToken >= 0) {
        if (scope.compound)
            wrapMember(scope, prevSolid(scope.orderToken > scope.selectToken ? scope.orderToken : endToken));
        else
            edit(prevSolid(endToken)).after += QStringLiteral(" LIMIT %1").arg(scope.limit);
    }
    scope = Scope();
}

void Translator::translateWord(int i) {
    const SqlToken& t = tok(i);
    // Words longer than six letters match none of the words handled below, so only a leading digit
    // matters for them, and such a name is quoted.
    if (t.length > 6 || m_sql.at(t.start).isDigit()) {
        if (m_sql.at(t.start).isDigit())
            replace(i, SqlTokenizer::quoteName(t.text(m_sql)));
        return;
    }
    const int next = nextSolid(i);
    const bool call = symbol(next, '(');
    if (call) {
        // SQLite reads these as join keywords; quoted they are plain function names.
        if (word(i, "LEFT") || word(i, "RIGHT") || word(i, "ISNULL"))
            replace(i, SqlTokenizer::quoteName(t.text(m_sql)));
        return;
    }
    const int prev = prevSolid(i);
    // After a dot the word is a member name, as in t.True, so it stays as written.
    if (prev >= 0 && symbol(prev, '.'))
        return;
    if (word(i, "TRUE"))
        replace(i, QStringLiteral("-1"));
    else if (word(i, "FALSE"))
        replace(i, QStringLiteral("0"));
    else if (word(i, "MOD"))
        replace(i, QStringLiteral("%"));
}

void Translator::statementStart(int i) {
    // Only the first word of each statement comes here. For CREATE [TEMP] TABLE IF NOT EXISTS name
    // (, the IF branch steps over NOT and EXISTS to land on the name.
    if (word(i, "CREATE")) {
        int j = nextSolid(i);
        if (word(j, "TEMP") || word(j, "TEMPORARY"))
            j = nextSolid(j);
        if (!word(j, "TABLE"))
            return;
        j = nextSolid(j);
        if (word(j, "IF"))
            j = nextSolid(nextSolid(nextSolid(j)));
        const int open = nextSolid(j);
        if (symbol(open, '('))
            createTable(open);
        return;
    }
    if (!word(i, "ALTER") || !word(nextSolid(i), "TABLE"))
        return;
    // ALTER TABLE name ADD|ALTER [COLUMN] col definition: the definition runs to the statement's
    // ';' or the end. mayBecomeKey is false, so an added COUNTER column never gains PRIMARY KEY.
    const int name = nextSolid(nextSolid(i));
    int action = nextSolid(name);
    if (action >= count())
        return;
    const bool add = word(action, "ADD");
    const bool alter = word(action, "ALTER");
    if (!add && !alter)
        return;
    int column = nextSolid(action);
    if (word(column, "COLUMN"))
        column = nextSolid(column);
    if (column >= count() || word(column, "CONSTRAINT"))
        return;
    int end = column;
    while (end < count() && !symbol(end, ';'))
        ++end;
    columnDefinition(nextSolid(column), end, false);
    // ALTER COLUMN is remembered instead of rendered; run then returns the translated text from
    // after the column name to the end.
    if (alter) {
        m_alterTable = SqlTokenizer::nameOf(m_sql, tok(name));
        m_alterColumn = SqlTokenizer::nameOf(m_sql, tok(column));
        m_alterFrom = nextSolid(column);
        m_alterTo = end;
    }
}

void Translator::createTable(int open) {
    // Splits the body at top-level commas, counting nested parentheses so that nvarchar(5) or
    // CHECK(…) do not split it. Table constraints are not taken as columns, but a PRIMARY anywhere
    // marks the table as keyed, so an autonumber column becomes the key only when the table
    // declares none.
    const int close = matchingClose(open);
    QVarLengthArray<QPair<int, int>, 32> columns;
    bool hasKey = false;
    int from = nextSolid(open);
    int depth = 0;
    for (int i = from; i <= close && i < count(); ++i) {
        if (symbol(i, '('))
            ++depth;
        else if (symbol(i, ')'))
            --depth;
        // The table's closing parenthesis drops depth to -1, so the last part is ended by i !=
        // close rather than by the comma test.
        if (!(depth == 0 && symbol(i, ',')) && i != close)
            continue;
        if (from < i) {
            const bool tableConstraint = word(from, "CONSTRAINT") || word(from, "PRIMARY") || word(from, "FOREIGN") ||
                                         word(from, "UNIQUE") || word(from, "CHECK");
            for (int k = from; k < i; ++k)
                hasKey = hasKey || word(k, "PRIMARY");
            if (!tableConstraint)
                columns.append({nextSolid(from), i});
        }
        from = nextSolid(i);
    }
    for (const auto& [defFrom, defTo] : columns)
        columnDefinition(defFrom, defTo, !hasKey);
}

// The part of a column definition after its name, from `from` up to (not including) `to`.
void Translator::columnDefinition(int from, int to, bool mayBecomeKey) {
    // The type is the run of words before the first constraint word, plus a parenthesised size
    // right after it: in nvarchar(5) NOT NULL it spans nvarchar through ')', clamped to the
    // definition's end.
    int typeFirst = -1, typeLast = -1;
    int identity = -1, primaryKey = -1;
    bool collated = false, autoIncrement = false;
    int i = from;
    while (i < to && tok(i).kind == Kind::Word &&
           (!isConstraintWord(m_sql, tok(i)) || (typeFirst < 0 && word(i, "AUTOINCREMENT")))) {
        if (typeFirst < 0)
            typeFirst = i;
        typeLast = i;
        i = nextSolid(i);
    }
    if (typeLast >= 0 && symbol(i, '(') && i < to)
        typeLast = qMin(matchingClose(i), to - 1);
    // A second scan over the whole definition finds IDENTITY, COLLATE, an AUTOINCREMENT that is
    // not the type itself, and the first PRIMARY KEY.
    for (int k = from; k < to; ++k) {
        if (word(k, "IDENTITY"))
            identity = k;
        else if (word(k, "COLLATE"))
            collated = true;
        else if (word(k, "AUTOINCREMENT") && k != typeFirst)
            autoIncrement = true;
        else if (word(k, "KEY") && primaryKey < 0 && word(prevSolid(k), "PRIMARY"))
            primaryKey = k;
    }
    const QString typeName =
        typeFirst < 0 ? QString() : m_sql.mid(tok(typeFirst).start, tok(typeFirst).length).toString().toUpper();
    const bool autoNumber =
        identity >= 0 || typeName == QLatin1String("COUNTER") || typeName == QLatin1String("AUTOINCREMENT");
    if (autoNumber) {
        // Only an INTEGER PRIMARY KEY is the row id that SQLite numbers itself.
        if (identity >= 0) {
            // IDENTITY and its arguments are dropped together with the blanks before them. With a
            // declared type such as INT IDENTITY(1,1), that type becomes INTEGER below; with no
            // type, IDENTITY itself becomes INTEGER.
            int identityEnd = identity;
            if (symbol(nextSolid(identity), '('))
                identityEnd = qMin(matchingClose(nextSolid(identity)), to - 1);
            if (typeFirst >= 0) {
                drop(prevSolid(identity) + 1, identityEnd);
            } else {
                drop(identity, identityEnd);
                replace(identity, QStringLiteral("INTEGER"));
            }
        }
        if (typeFirst >= 0) {
            drop(typeFirst, typeLast);
            replace(typeFirst, QStringLiteral("INTEGER"));
        }
        // With an explicit PRIMARY KEY, AUTOINCREMENT goes after KEY or after its ASC/DESC, unless
        // it is already written. Otherwise, in a table with no key, COUNTER NOT NULL becomes
        // INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT.
        if (primaryKey >= 0) {
            int keyEnd = primaryKey;
            const int order = nextSolid(primaryKey);
            if (word(order, "ASC") || word(order, "DESC"))
                keyEnd = order;
            if (!autoIncrement)
                edit(keyEnd).after += QStringLiteral(" AUTOINCREMENT");
        } else if (mayBecomeKey) {
            edit(prevSolid(to)).after += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
        }
        return;
    }
    // Text compares without regard to case, as it did in the Jet database.
    if (typeFirst >= 0 && !collated && isTextType(typeName))
        edit(typeLast).after += QStringLiteral(" COLLATE NOCASE");
}

JetTranslation Translator::run() {
    // The first entry is the outer level. '(' pushes a scope and ')' pops one, but the outer level
    // is never popped, so a stray ')' only closes it.
    QVarLengthArray<Scope, 8> scopes(1);
    bool atStatementStart = true;
    for (int i = 0; i < count(); ++i) {
        const SqlToken& t = tok(i);
        switch (t.kind) {
        case Kind::Space:
        case Kind::Comment:
        case Kind::String:
        case Kind::Number:
            break;
        case Kind::JetString:
            replace(i, jetStringToSqlite(t.text(m_sql)));
            break;
        case Kind::QuotedName:
            if (m_sql.at(t.start) == QLatin1Char('['))
                replace(i, SqlTokenizer::quoteName(SqlTokenizer::nameOf(m_sql, t)));
            break;
        case Kind::Date: {
            QStringView inner = t.text(m_sql).mid(1);
            if (inner.endsWith(QLatin1Char('#')))
                inner.chop(1);
            const QString date = JetSql::dateLiteral(inner);
            if (!date.isNull())
                replace(i, QLatin1Char('\'') + date + QLatin1Char('\''));
            break;
        }
        case Kind::Word:
            // The first word after the start or after a ';' is checked for CREATE or ALTER, and
            // then still goes through the handling below.
            if (atStatementStart) {
                atStatementStart = false;
                statementStart(i);
            }
            // A new SELECT restarts its level's scope but keeps the compound flag, so a later
            // member of a UNION with its own TOP gets wrapped too.
            if (word(i, "SELECT")) {
                Scope& scope = scopes.back();
                const bool compound = scope.compound;
                scope = Scope();
                scope.compound = compound;
                scope.selectToken = i;
                i = takeTop(i, scope);
            } else if (word(i, "UNION") || word(i, "INTERSECT") || word(i, "EXCEPT")) {
                Scope& scope = scopes.back();
                // A member with a pending TOP is wrapped before the operator, as SQLite takes a
                // LIMIT only after the last member of a compound.
                if (!scope.limit.isEmpty() && scope.selectToken >= 0)
                    wrapMember(scope, prevSolid(i));
                scope.compound = true;
            } else if (word(i, "ORDER") && word(nextSolid(i), "BY")) {
                scopes.back().orderToken = i;
            } else {
                translateWord(i);
            }
            break;
        case Kind::Symbol:
            if (symbol(i, '&')) {
                replace(i, QStringLiteral("||"));
            } else if (symbol(i, '(')) {
                scopes.append(Scope());
            } else if (symbol(i, ')')) {
                closeScope(scopes.back(), i);
                if (scopes.size() > 1)
                    scopes.removeLast();
            } else if (symbol(i, ';')) {
                // A ';' closes every open level, so pending limits are written before the next
                // statement even in unbalanced text.
                while (scopes.size() > 1) {
                    closeScope(scopes.back(), i);
                    scopes.removeLast();
                }
                closeScope(scopes.back(), i);
                atStatementStart = true;
            }
            break;
        }
    }
    // Levels still open at the end close at count(), so prevSolid finds the last solid token to
    // put the LIMIT after.
    while (!scopes.isEmpty()) {
        closeScope(scopes.back(), count());
        scopes.removeLast();
    }

    JetTranslation result;
    // An ALTER COLUMN yields only its parts; no SQL is returned for the rest of the text.
    if (m_alterFrom >= 0) {
        result.alterColumn = true;
        result.table = m_alterTable;
        result.column = m_alterColumn;
        result.columnDefinition = m_alterFrom < m_alterTo ? render(m_alterFrom, m_alterTo).trimmed() : QString();
        return result;
    }
    // Text with no edits is returned as the original string.
    result.sql = m_edits.isEmpty() || m_tokens.isEmpty() ? m_source : render(0, count());
    return result;
}

// Reads up to `maxDigits` digits; -1 when there are none.
int readJetDigits(QStringView s, qsizetype& i, int maxDigits) {
    // Advances i past the digits read, leaving it on the character that stopped the scan:
    // "2024-01" with four digits allowed reads 2024 and leaves i at 4.
    int value = 0, digits = 0;
    while (i < s.size() && digits < maxDigits && s.at(i).isDigit()) {
        value = value * 10 + s.at(i).digitValue();
        ++i;
        ++digits;
    }
    return digits ? value : -1;
}

bool readJetTime(QStringView s, QTime& time) {
    qsizetype i = 0;
    // Hours and minutes are required and seconds are optional. A trailing AM or PM, with or
    // without a blank, sets the hour: 12:30 AM gives 00:30 and 1:05 PM gives 13:05. Any other text
    // after the time fails.
    int h = readJetDigits(s, i, 2);
    if (h < 0 || i >= s.size() || s.at(i) != QLatin1Char(':'))
        return false;
    ++i;
    const int m = readJetDigits(s, i, 2);
    int sec = 0;
    if (i < s.size() && s.at(i) == QLatin1Char(':')) {
        ++i;
        sec = readJetDigits(s, i, 2);
    }
    const QStringView rest = s.mid(i).trimmed();
    if (rest.compare(QLatin1String("PM"), Qt::CaseInsensitive) == 0) {
        if (h < 12)
            h += 12;
    } else if (rest.compare(QLatin1String("AM"), Qt::CaseInsensitive) == 0) {
        if (h == 12)
            h = 0;
    } else if (!rest.isEmpty()) {
        return false;
    }
    time = QTime(h, m, sec);
    // A colon with no digits after it leaves -1 for minutes or seconds, which is rejected here.
    return m >= 0 && sec >= 0 && time.isValid();
}

bool readDate(QStringView s, QDate& date) {
    qsizetype i = 0;
    const qsizetype firstStart = i;
    // The length of the first field sets the order: 2024-03-05 is year-month-day, while 3/5/24 is
    // month 3, day 5 and year 2024, and 12/31/85 falls in 1985. Both separators must be the same
    // character, and nothing may follow the third field.
    const int a = readJetDigits(s, i, 4);
    const qsizetype firstLength = i - firstStart;
    if (a < 0 || i >= s.size() || (s.at(i) != QLatin1Char('-') && s.at(i) != QLatin1Char('/')))
        return false;
    const QChar separator = s.at(i++);
    const int b = readJetDigits(s, i, 2);
    if (b < 0 || i >= s.size() || s.at(i) != separator)
        return false;
    ++i;
    const qsizetype thirdStart = i;
    const int c = readJetDigits(s, i, 4);
    if (c < 0 || i != s.size())
        return false;
    if (firstLength == 4) {
        date = QDate(a, b, c);
    } else {
        // Jet reads the other order as the US form, month first; a two-figure year lies in 1930-2029.
        int year = c;
        if (i - thirdStart <= 2)
            year += c < 30 ? 2000 : 1900;
        date = QDate(year, a, b);
    }
    return date.isValid();
}
} // namespace

namespace JetSql {

QString dateLiteral(QStringView inner) {
    // The text before the first blank is a time when it holds a colon; otherwise it is a date,
    // optionally followed by a time. A time alone goes on timeOnlyDay(). For 3/5/2024 1:05 PM, the
    // date is 2024-03-05 and the time 13:05, which canonicalDateText then formats.
    const QStringView text = inner.trimmed();
    if (text.isEmpty())
        return QString();
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    const QStringView first = blank < 0 ? text : text.left(blank);
    const QStringView rest = blank < 0 ? QStringView() : text.mid(blank + 1).trimmed();
    QDate date = timeOnlyDay();
    QTime time(0, 0);
    if (first.contains(QLatin1Char(':'))) {
        if (!readJetTime(text, time))
            return QString();
    } else if (!readDate(first, date) || (!rest.isEmpty() && !readJetTime(rest, time))) {
        return QString();
    }
    // UTC has no daylight-saving gaps that would move the moment.
    return canonicalDateText(QDateTime(date, time, Qt::UTC));
}

JetTranslation translate(const QString& jetSql) {
    // Each call builds a fresh Translator, because the edits and the ALTER state belong to one
    // text.
    return Translator(jetSql).run();
}

} // namespace JetSql
