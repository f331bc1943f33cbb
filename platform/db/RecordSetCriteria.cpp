/*
 * Parses a Find or Filter criteria text into a small expression tree and tests record-set rows
 * against it. tokenize turns the text into tokens, and Parser walks them by recursive descent. It
 * appends each condition to m_conditions and each condition, AND or OR node to m_nodes, so
 * children always sit before their parent and m_root names the last node built. matches evaluates
 * the tree from m_root for one row, and test compares one condition with the row's value as a
 * number, a date or case-insensitive text. keyEquals builds a one-condition tree directly, without
 * parsing.
 */
#include "platform/db/RecordSetCriteria.h"

#include "platform/db/DateText.h"
#include "platform/db/RecordSetOrder.h"
#include "platform/db/RecordSetRows.h"

namespace {

// One lexical unit. For Text the quotes are removed and doubled quotes undone; for Date and
// bracketed names the delimiters are dropped. Words such as AND, OR, IS, NULL and LIKE stay Name
// tokens and are told apart later by isWord.
struct Token {
    enum class Kind { End, Name, Text, Number, Date, Operator, Open, Close } kind = Kind::End;
    QString text;
};

// The dot keeps a qualified name such as Adres.Plaats in one token.
bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.') || c == QLatin1Char('$');
}

// Splits a criteria text into tokens; false on an unclosed literal or an unknown character.
bool tokenize(const QString& s, std::vector<Token>& out, QString& error) {
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('\'')) {
            // A doubled quote stands for one quote, so 'O''Brien' yields O'Brien; a lone quote
            // closes the literal.
            QString text;
            ++i;
            bool closed = false;
            while (i < n) {
                if (s.at(i) == QLatin1Char('\'')) {
                    if (i + 1 < n && s.at(i + 1) == QLatin1Char('\'')) {
                        text += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                text += s.at(i++);
            }
            if (!closed) {
                error = QStringLiteral("unclosed text literal");
                return false;
            }
            out.push_back({Token::Kind::Text, text});
        } else if (c == QLatin1Char('#')) {
            // A date literal runs to the next #, with no escape. Its trimmed inner text is parsed
            // later by the parser, not here.
            const qsizetype end = s.indexOf(QLatin1Char('#'), i + 1);
            if (end < 0) {
                error = QStringLiteral("unclosed date literal");
                return false;
            }
            out.push_back({Token::Kind::Date, s.mid(i + 1, end - i - 1).trimmed()});
            i = end + 1;
        } else if (c == QLatin1Char('[')) {
            // A bracketed name may hold spaces and any character but ], so [Order date] is one
            // name.
            const qsizetype end = s.indexOf(QLatin1Char(']'), i + 1);
            if (end < 0) {
                error = QStringLiteral("unclosed field name");
                return false;
            }
            out.push_back({Token::Kind::Name, s.mid(i + 1, end - i - 1)});
            i = end + 1;
        } else if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('.')) &&
                                   i + 1 < n && (s.at(i + 1).isDigit() || s.at(i + 1) == QLatin1Char('.')))) {
            qsizetype j = i + 1;
            while (j < n && (s.at(j).isDigit() || s.at(j) == QLatin1Char('.') || s.at(j) == QLatin1Char('E') ||
                             s.at(j) == QLatin1Char('e')))
                ++j;
            out.push_back({Token::Kind::Number, s.mid(i, j - i)});
            i = j;
        } else if (c == QLatin1Char('(')) {
            out.push_back({Token::Kind::Open, QStringLiteral("(")});
            ++i;
        } else if (c == QLatin1Char(')')) {
            out.push_back({Token::Kind::Close, QStringLiteral(")")});
            ++i;
        } else if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('=')) {
            // A second character joins only for <=, >=, == and <>, so =< is read as = followed by
            // <.
            QString op(c);
            if (i + 1 < n &&
                (s.at(i + 1) == QLatin1Char('=') || (c == QLatin1Char('<') && s.at(i + 1) == QLatin1Char('>'))))
                op += s.at(++i);
            out.push_back({Token::Kind::Operator, op});
            ++i;
        } else if (isNameChar(c)) {
            qsizetype j = i;
            while (j < n && isNameChar(s.at(j)))
                ++j;
            out.push_back({Token::Kind::Name, s.mid(i, j - i)});
            i = j;
        } else {
            error = QStringLiteral("unexpected character %1").arg(c);
            return false;
        }
    }
    // Every parser rule that meets End either fails or stops there, so the parser never moves past
    // this token.
    out.push_back({Token::Kind::End, QString()});
    return true;
}

// Date literals as the program writes them (#2026-01-31#, #2026-01-31 14:30:00#) and in the US order that
// date literals of the database engine use (#1/31/2026#).
QDateTime parseDateLiteral(const QString& text) {
    // simplified collapses runs of whitespace, so '1/31/2026  14:30' still fits the M/d/yyyy H:mm
    // format.
    const QString t = text.simplified();
    QDateTime d = parseCanonicalDate(t);
    if (d.isValid())
        return d;
    // Tried in order after the canonical form; the first valid result wins, and Variant's own
    // conversion is the last resort.
    for (const char* format :
         {"yyyy-MM-dd HH:mm", "yyyy-MM-dd H:mm", "M/d/yyyy", "M/d/yyyy H:mm", "M/d/yyyy H:mm:ss"}) {
        d = QDateTime::fromString(t, QLatin1String(format));
        if (d.isValid())
            return d;
    }
    return Variant(t).toDateTime();
}

// Keywords match without case, so 'and' joins conditions just as AND does.
bool isWord(const Token& t, const char* word) {
    return t.kind == Token::Kind::Name && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

} // namespace

// expression handles OR, conjunction handles AND, primary handles brackets and condition handles
// one field test, so AND binds tighter than OR and both group from the left. Each rule returns the
// index of the node it built in the owner's m_nodes, or -1 after recording an error.
class RecordSetCriteria::Parser {
public:
    Parser(RecordSetCriteria& owner, const std::vector<Token>& tokens, const QList<Field>& fields)
        : m_owner(owner), m_tokens(tokens), m_fields(fields) {}

    // Example: A OR B AND C stores A, B and C as nodes 0 to 2, then And(1,2) as node 3, then
    // Or(0,3) as node 4, which becomes the root.
    int expression() {
        int left = conjunction();
        while (left >= 0 && isWord(peek(), "OR")) {
            ++m_pos;
            const int right = conjunction();
            if (right < 0)
                return -1;
            left = add({Node::Kind::Or, left, right});
        }
        return left;
    }

    // parse uses this to reject text left after a complete expression, such as A = 1 B = 2.
    bool atEnd() const { return peek().kind == Token::Kind::End; }
    // Holds the first failure only; the -1 results that unwind through the outer rules leave it
    // unchanged.
    QString error;

private:
    const Token& peek() const { return m_tokens.at(m_pos); }
    // Nodes of a failed parse stay in the owner until parse clears them.
    int add(Node node) {
        m_owner.m_nodes.push_back(node);
        return int(m_owner.m_nodes.size()) - 1;
    }
    int fail(const QString& message) {
        if (error.isEmpty())
            error = message;
        return -1;
    }

    int conjunction() {
        int left = primary();
        while (left >= 0 && isWord(peek(), "AND")) {
            ++m_pos;
            const int right = primary();
            if (right < 0)
                return -1;
            left = add({Node::Kind::And, left, right});
        }
        return left;
    }

    // A bracket group returns its inner node unchanged, so brackets steer grouping but leave no
    // node of their own.
    int primary() {
        if (peek().kind == Token::Kind::Open) {
            ++m_pos;
            const int inner = expression();
            if (inner < 0)
                return -1;
            if (peek().kind != Token::Kind::Close)
                return fail(QStringLiteral("missing )"));
            ++m_pos;
            return inner;
        }
        return condition();
    }

    // Reads field, operator and literal in that order and stores one Condition; IS NULL and IS NOT
    // NULL take no literal.
    int condition() {
        const Token& name = peek();
        if (name.kind != Token::Kind::Name)
            return fail(QStringLiteral("a field name was expected"));
        Condition c;
        // A qualified name (a table's name, ".", the field's) finds the field by its own name.
        QString fieldName = name.text;
        // Adres.Plaats is looked up as written first, and only when that fails as Plaats.
        if (fieldName.contains(QLatin1Char('.')) && fieldIndexOf(m_fields, fieldName) < 0)
            fieldName = fieldName.section(QLatin1Char('.'), -1);
        c.field = fieldIndexOf(m_fields, fieldName);
        if (c.field < 0)
            return fail(QStringLiteral("the record set has no field %1").arg(name.text));
        ++m_pos;

        const Token& op = peek();
        if (isWord(op, "IS")) {
            ++m_pos;
            const bool negated = isWord(peek(), "NOT");
            if (negated)
                ++m_pos;
            if (!isWord(peek(), "NULL"))
                return fail(QStringLiteral("IS must be followed by NULL"));
            ++m_pos;
            c.op = negated ? Op::IsNotNull : Op::IsNull;
            return store(c);
        }
        if (isWord(op, "LIKE")) {
            c.op = Op::Like;
        } else if (op.kind == Token::Kind::Operator) {
            // Operator tokens outside this table, such as ==, leave known false and fail.
            static const struct {
                const char* text;
                Op op;
            } ops[] = {{"=", Op::Equal},        {"<>", Op::NotEqual}, {"<", Op::Less},
                       {"<=", Op::LessOrEqual}, {">", Op::Greater},   {">=", Op::GreaterOrEqual}};
            bool known = false;
            for (const auto& o : ops)
                if (op.text == QLatin1String(o.text)) {
                    c.op = o.op;
                    known = true;
                }
            if (!known)
                return fail(QStringLiteral("unknown operator %1").arg(op.text));
        } else {
            return fail(QStringLiteral("an operator was expected after %1").arg(name.text));
        }
        ++m_pos;

        const Token& literal = peek();
        // The literal decides how the value compares. A Number keeps its text for the text
        // fallback in test, a Date must parse, and the word NULL sets literalNull for = NULL and
        // <> NULL.
        switch (literal.kind) {
        case Token::Kind::Text:
            c.text = literal.text;
            break;
        case Token::Kind::Number: {
            bool ok = false;
            c.number = literal.text.toDouble(&ok);
            if (!ok)
                return fail(QStringLiteral("bad number %1").arg(literal.text));
            c.isNumber = true;
            c.text = literal.text;
            break;
        }
        case Token::Kind::Date:
            c.date = parseDateLiteral(literal.text);
            if (!c.date.isValid())
                return fail(QStringLiteral("bad date #%1#").arg(literal.text));
            c.isDate = true;
            c.text = literal.text;
            break;
        default:
            if (!isWord(literal, "NULL"))
                return fail(QStringLiteral("a value was expected after %1").arg(op.text));
            c.literalNull = true;
            break;
        }
        ++m_pos;
        if (c.op == Op::Like) {
            if (c.literalNull)
                return fail(QStringLiteral("LIKE needs a text"));
            // Splitting at % gives the fixed pieces: 'Ja%' becomes [Ja, empty] and '%an%' becomes
            // [empty, an, empty].
            c.likeParts = c.text.split(QLatin1Char('%'));
        }
        if (!c.isNumber && !c.isDate && !c.literalNull && c.op != Op::Like) {
            // A text literal compares with numbers and dates by what it reads as.
            bool ok = false;
            // '12' sets isNumber with 12, so test can compare it numerically; a text can carry a
            // number and a date reading at once, and test tries the number first.
            const double d = c.text.trimmed().toDouble(&ok);
            if (ok) {
                c.isNumber = true;
                c.number = d;
            }
            const QDateTime date = parseDateLiteral(c.text);
            if (date.isValid()) {
                c.isDate = true;
                c.date = date;
            }
        }
        return store(c);
    }

    // The Condition node's left is the new condition's index and its right stays -1.
    int store(const Condition& c) {
        m_owner.m_conditions.push_back(c);
        return add({Node::Kind::Condition, int(m_owner.m_conditions.size()) - 1, -1});
    }

    RecordSetCriteria& m_owner;
    const std::vector<Token>& m_tokens;
    const QList<Field>& m_fields;
    size_t m_pos = 0;
};

// The previous tree is cleared first; an empty or blank text leaves m_root at -1, which matches
// every row.
bool RecordSetCriteria::parse(const QString& text, const QList<Field>& fields, QString* error) {
    m_conditions.clear();
    m_nodes.clear();
    m_root = -1;
    if (text.trimmed().isEmpty())
        return true;
    std::vector<Token> tokens;
    QString message;
    if (tokenize(text, tokens, message)) {
        Parser parser(*this, tokens, fields);
        const int root = parser.expression();
        // A valid expression followed by more tokens is rejected; with no parser error set, the
        // message reports unexpected text at the end.
        if (root >= 0 && parser.atEnd()) {
            m_root = root;
            return true;
        }
        message = parser.error.isEmpty() ? QStringLiteral("unexpected text at the end") : parser.error;
    }
    // On failure the partial nodes and conditions are dropped and m_root stays -1.
    m_conditions.clear();
    m_nodes.clear();
    if (error)
        *error = QStringLiteral("Criteria \"%1\": %2").arg(text, message);
    return false;
}

bool RecordSetCriteria::matches(const RecordSetRows& rows, int row) const {
    // With no tree every row matches.
    return m_root < 0 || evaluate(m_root, rows, row);
}

// && and || stop at the side that decides, so the right subtree is not tested when the left one
// settles the result.
bool RecordSetCriteria::evaluate(int index, const RecordSetRows& rows, int row) const {
    const Node& node = m_nodes[size_t(index)];
    switch (node.kind) {
    case Node::Kind::Condition: {
        const Condition& c = m_conditions[size_t(node.left)];
        return test(c, rows, row);
    }
    case Node::Kind::And:
        return evaluate(node.left, rows, row) && evaluate(node.right, rows, row);
    case Node::Kind::Or:
        return evaluate(node.left, rows, row) || evaluate(node.right, rows, row);
    }
    return false;
}

// With no % the whole value must equal the pattern. Otherwise the first piece must start the
// value, the last must end it, and the middle pieces must follow in order between them. Example:
// 'Ja%' on Jansen gives from 2 and lastStart 6, the empty last piece fits, and there are no
// middles, so it matches.
bool RecordSetCriteria::like(const Condition& c, const QString& value) {
    const QStringList& parts = c.likeParts;
    if (parts.size() == 1)
        return value.compare(parts.first(), Qt::CaseInsensitive) == 0;
    if (!value.startsWith(parts.first(), Qt::CaseInsensitive))
        return false;
    qsizetype from = parts.first().size();
    // The last piece must fit after the first without overlap: 'a%a' against 'a' gives from 1 and
    // lastStart 0, so it fails.
    const qsizetype lastStart = value.size() - parts.last().size();
    if (lastStart < from || !QStringView(value).mid(lastStart).startsWith(parts.last(), Qt::CaseInsensitive))
        return false;
    for (qsizetype i = 1; i + 1 < parts.size(); ++i) {
        if (parts.at(i).isEmpty())
            continue;
        // Middle pieces are searched only before the last piece, each after the previous one; the
        // empty pieces that %% leaves are skipped.
        const qsizetype at = QStringView(value).left(lastStart).indexOf(parts.at(i), from, Qt::CaseInsensitive);
        if (at < 0)
            return false;
        from = at + parts.at(i).size();
    }
    return true;
}

// Maps a three-way order (negative, zero, positive) onto the operator; Like, IsNull and IsNotNull
// give false.
bool RecordSetCriteria::holds(Op op, int order) {
    switch (op) {
    case Op::Equal:
        return order == 0;
    case Op::NotEqual:
        return order != 0;
    case Op::Less:
        return order < 0;
    case Op::LessOrEqual:
        return order <= 0;
    case Op::Greater:
        return order > 0;
    case Op::GreaterOrEqual:
        return order >= 0;
    default:
        return false;
    }
}

// Builds what parse would build for one Equal condition: condition 0, node 0, root 0. A text key
// has isNumber false and isDate false, so it compares as whole text without case.
RecordSetCriteria RecordSetCriteria::keyEquals(int field, const Variant& key) {
    Condition c;
    c.field = field;
    c.text = key.toString();
    c.isNumber = key.isNumber();
    c.number = c.isNumber ? key.toDouble() : 0;
    RecordSetCriteria criteria;
    criteria.m_conditions.push_back(c);
    criteria.m_nodes.push_back({Node::Kind::Condition, 0, -1});
    criteria.m_root = 0;
    return criteria;
}

bool RecordSetCriteria::test(const Condition& c, const RecordSetRows& rows, int row) {
    // Numbers compare without building a value: a key search runs over every row of a key set.
    double number;
    // This path is taken when the condition reads as a number and rows.number yields one for this
    // row; otherwise the value checks below run. Example: AdresID=12 on a row holding 12 gives
    // order 0, so Equal holds.
    if (c.isNumber && c.op != Op::Like && rows.number(row, c.field, number))
        return holds(c.op, number < c.number ? -1 : (number > c.number ? 1 : 0));

    const Variant value = rows.value(row, c.field);
    // An empty Variant counts as NULL just like a true null.
    const bool valueNull = value.isNull() || value.isEmpty();
    switch (c.op) {
    case Op::IsNull:
        return valueNull;
    case Op::IsNotNull:
        return !valueNull;
    default:
        break;
    }
    if (c.literalNull) // "= NULL" and "<> NULL" read as IS NULL and IS NOT NULL
        return c.op == Op::Equal ? valueNull : (c.op == Op::NotEqual && !valueNull);
    // Outside the IS and NULL-literal cases, a null value fails every comparison, <> included.
    if (valueNull)
        return false;
    if (c.op == Op::Like)
        return like(c, value.toString());
    // Dates compare as moments only when both the row value and the literal are dates.
    if (value.isDate() && c.isDate) {
        const QDateTime v = value.toDateTime();
        return holds(c.op, v < c.date ? -1 : (v > c.date ? 1 : 0));
    }
    // Anything else compares as text without case, so 'jansen' = 'Jansen' holds; order here
    // follows the text, not a numeric value.
    return holds(c.op, value.toString().compare(c.text, Qt::CaseInsensitive));
}
