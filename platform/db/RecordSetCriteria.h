#pragma once

#include "platform/db/Field.h"
#include "platform/vb/Variant.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class RecordSetRows;

// The criteria of a record set's Find and Filter: "Naam = 'O''Brien'", "AdresID=12", "Naam LIKE 'Ja%'",
// "Datum >= #2026-01-31#", "Plaats IS NULL", joined by AND and OR and grouped by brackets. Only % is a
// wildcard of LIKE, as in the program's SQL texts; text compares without regard to case.
class RecordSetCriteria {
public:
    // False and an error text on a syntax error or an unknown field. An empty text matches every row.
    bool parse(const QString& text, const QList<Field>& fields, QString* error);
    // The criterion "field = key", the key given apart from any text: a number compares as a number, a text
    // as a whole without regard to case.
    static RecordSetCriteria keyEquals(int field, const Variant& key);
    bool isEmpty() const { return m_root < 0; }
    // Whether a row meets the criteria.
    bool matches(const RecordSetRows& rows, int row) const;

private:
    enum class Op { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, Like, IsNull, IsNotNull };
    struct Condition {
        int field = -1;
        Op op = Op::Equal;
        bool literalNull = false;
        QString text; // the literal as written, quotes removed
        bool isNumber = false;
        double number = 0;
        bool isDate = false;
        QDateTime date;
        QStringList likeParts; // the LIKE pattern split at its wildcards
    };
    struct Node {
        enum class Kind { Condition, And, Or } kind;
        int left = -1;  // a node, or the condition for Kind::Condition
        int right = -1; // a node
    };
    class Parser;

    static bool test(const Condition& c, const RecordSetRows& rows, int row);
    static bool like(const Condition& c, const QString& value);
    static bool holds(Op op, int order);
    bool evaluate(int node, const RecordSetRows& rows, int row) const;

    std::vector<Condition> m_conditions;
    std::vector<Node> m_nodes;
    int m_root = -1;
};
