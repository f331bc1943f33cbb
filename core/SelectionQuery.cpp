#include "core/SelectionQuery.h"

#include "core/AddressStore.h"
#include "core/SearchNotation.h"
#include "core/SqlHelpers.h"
#include "core/SqlNames.h"
#include "platform/db/SqlText.h"
#include "platform/db/SqlTokenizer.h"

#include <QHash>

namespace SelectionQuery {

namespace {

const QString kAddressTable = QStringLiteral("tblAdres");
// The field Markering of the address field list: this workstation's own mark column.
const QString kOwnMarks = QStringLiteral("tblAdres.Markering");
const QString kPersonTable = QStringLiteral("tblPersoon");
constexpr int kMaxResultFields = 254;
const QChar kWildcard = QLatin1Char('%');

// The forms of condition the editor writes, each on one column ("c") with at most one literal ("v").
enum class Form {
    Like,        // c LIKE 'v'
    NotLike,     // (c NOT LIKE 'v' OR c Is Null)
    Equal,       // c = 'v': a typed date, or a check mark ticked
    NotEqual,    // (c <> 'v' OR c Is Null): not a typed date
    EmptyOrNull, // (c Is Null OR c = '')
};

struct Parsed {
    Form form = Form::Like;
    QString table;
    QString column;
    QString value;
};

QString criterionLiteral(const QString& value) {
    return QLatin1Char('\'') + CheckSQL(value) + QLatin1Char('\'');
}

// Reads a condition as a sequence of solid tokens against one of the forms.
class ConditionReader {
public:
    explicit ConditionReader(const QString& condition) : m_sql(condition) {
        for (const SqlToken& t : SqlTokenizer::tokenize(m_sql, true))
            if (t.isSolid())
                m_tokens.append(t);
    }

    std::optional<Parsed> read() {
        for (Form form : {Form::Like, Form::NotLike, Form::Equal, Form::NotEqual, Form::EmptyOrNull}) {
            m_at = 0;
            Parsed parsed;
            parsed.form = form;
            if (matches(form, parsed) && m_at == m_tokens.size())
                return parsed;
        }
        return std::nullopt;
    }

private:
    bool matches(Form form, Parsed& p) {
        switch (form) {
        case Form::Like:
            return column(p) && word("LIKE") && value(p);
        case Form::NotLike:
            return symbol("(") && column(p) && word("NOT") && word("LIKE") && value(p) && word("OR") && sameColumn(p) &&
                   word("IS") && word("NULL") && symbol(")");
        case Form::Equal:
            return column(p) && symbol("=") && value(p);
        case Form::NotEqual:
            return symbol("(") && column(p) && symbol("<>") && value(p) && word("OR") && sameColumn(p) && word("IS") &&
                   word("NULL") && symbol(")");
        case Form::EmptyOrNull:
            return symbol("(") && column(p) && word("IS") && word("NULL") && word("OR") && sameColumn(p) &&
                   symbol("=") && value(p) && p.value.isEmpty() && symbol(")");
        }
        return false;
    }

    const SqlToken* next() { return m_at < m_tokens.size() ? &m_tokens[m_at++] : nullptr; }
    QStringView textOf(const SqlToken& t) const { return t.text(m_sql); }

    bool word(const char* keyword) {
        const SqlToken* t = next();
        return t && t->isWord(m_sql, keyword);
    }
    bool symbol(const char* text) {
        const SqlToken* t = next();
        return t && t->kind == SqlToken::Kind::Symbol && textOf(*t) == QLatin1String(text);
    }
    bool name(QString& out) {
        const SqlToken* t = next();
        if (!t || (t->kind != SqlToken::Kind::Word && t->kind != SqlToken::Kind::QuotedName))
            return false;
        out = SqlTokenizer::nameOf(m_sql, *t);
        return !out.isEmpty();
    }
    bool column(Parsed& p) { return name(p.table) && symbol(".") && name(p.column); }
    bool sameColumn(const Parsed& p) {
        Parsed again;
        return column(again) && again.table == p.table && again.column == p.column;
    }
    // A complete literal: written back as the editor writes it, it gives the same text.
    bool value(Parsed& p) {
        const SqlToken* t = next();
        if (!t || t->kind != SqlToken::Kind::String || t->length < 2)
            return false;
        const QStringView text = textOf(*t);
        p.value = text.mid(1, text.size() - 2).toString().replace(QStringLiteral("''"), QStringLiteral("'"));
        return criterionLiteral(p.value) == text;
    }

    QString m_sql;
    QList<SqlToken> m_tokens;
    qsizetype m_at = 0;
};

// A name as the query writes it: as it is when it is a plain name that SQL does not reserve, in brackets otherwise.
QString sqlName(const QString& name) {
    return SqlNames::isNewColumnName(name) ? name : BracketName(name);
}

QString sqlColumn(const QString& table, const QString& column) {
    return sqlName(table) + QLatin1Char('.') + sqlName(column);
}

// The columns the field lists took from the schema, and the address table's mark columns, by their names in lower
// case.
class KnownColumns {
public:
    KnownColumns(const QList<FieldItem>& addressFields, const QList<FieldItem>& personFields,
                 const QStringList& markColumns) {
        for (const QList<FieldItem>* list : {&addressFields, &personFields})
            for (const FieldItem& item : *list) {
                const QString column = partsOfTag(item.tag).column;
                const qsizetype dot = column.indexOf(QLatin1Char('.'));
                if (dot > 0)
                    add(column.left(dot), column.mid(dot + 1));
            }
        for (const QString& mark : markColumns)
            add(kAddressTable, mark);
    }

    // The column as the query writes it, spelt as the schema spells it; none for a column it does not know.
    std::optional<QString> sqlName(const Parsed& p) const {
        const auto it = m_columns.constFind(p.table.toLower() + QLatin1Char('.') + p.column.toLower());
        if (it == m_columns.constEnd())
            return std::nullopt;
        return sqlColumn(it->first, it->second);
    }

    // The query reads these two tables only.
    static bool isQueried(const QString& table) {
        return table.compare(kAddressTable, Qt::CaseInsensitive) == 0 ||
               table.compare(kPersonTable, Qt::CaseInsensitive) == 0;
    }

private:
    void add(const QString& table, const QString& column) {
        if (isQueried(table))
            m_columns.insert(table.toLower() + QLatin1Char('.') + column.toLower(), {table, column});
    }

    QHash<QString, std::pair<QString, QString>> m_columns;
};

// The condition of that form on column c, its value written as `value` says: a quoted literal, or a parameter.
QString conditionSql(Form form, const QString& c, const QString& value) {
    switch (form) {
    case Form::Like:
        return c + QStringLiteral(" LIKE ") + value;
    case Form::NotLike:
        return QStringLiteral("(") + c + QStringLiteral(" NOT LIKE ") + value + QStringLiteral(" OR ") + c +
               QStringLiteral(" Is Null)");
    case Form::Equal:
        return c + QStringLiteral(" = ") + value;
    case Form::NotEqual:
        return QStringLiteral("(") + c + QStringLiteral(" <> ") + value + QStringLiteral(" OR ") + c +
               QStringLiteral(" Is Null)");
    case Form::EmptyOrNull:
        return QStringLiteral("(") + c + QStringLiteral(" Is Null OR ") + c + QStringLiteral(" = '')");
    }
    return QString();
}

bool isLike(const Parsed& p) {
    return p.form == Form::Like || p.form == Form::NotLike;
}

// The value bound for a condition. A "contains" criterion is stored as its text between two wildcards, in the
// notation every workstation reads; what stands between them is the typed text, which matches only itself.
QString boundValue(const Parsed& p) {
    const QString& v = p.value;
    if (!isLike(p) || v.size() < 2 || !v.startsWith(kWildcard) || !v.endsWith(kWildcard))
        return v;
    return kWildcard + LikeLiteral(v.mid(1, v.size() - 2)) + kWildcard;
}

QString likeEscape(const Parsed& p, const QString& value) {
    return isLike(p) ? LikeEscapeFor(value) : QString();
}

} // namespace

TagParts partsOfTag(const QString& tag) {
    const qsizetype tab = tag.indexOf(QLatin1Char('\t'));
    if (tab < 0)
        return {};
    const QString size = tag.mid(tab + 1).section(QLatin1Char('\t'), 0, 0);
    return {tag.left(tab), size.toInt()};
}

bool isCheckMarkSize(int size) {
    return size == 5;
}

QString criterionColumn(const QString& column, const QString& markColumn) {
    return column == kOwnMarks ? kAddressTable + QLatin1Char('.') + markColumn : column;
}

std::optional<Criterion> criterionOf(const Editor& editor, const Words& words) {
    if (editor.column.isEmpty() || (!editor.checkMark && editor.value.isEmpty()))
        return std::nullopt;
    const QString& c = editor.column;
    Criterion criterion;
    if (editor.checkMark) {
        criterion.condition = editor.ticked ? conditionSql(Form::Equal, c, criterionLiteral(QStringLiteral("X")))
                                            : conditionSql(Form::EmptyOrNull, c, QString());
        criterion.line =
            editor.fieldText + QStringLiteral(" = ") + (editor.ticked ? QStringLiteral("X") : QStringLiteral("-"));
    } else {
        // Searched for as the lists show the field's values: a number as they write it, a text as typed, a
        // date-like one too.
        const QString searched = SearchNotation::searchedText(editor.type, editor.value);
        const QString pattern = kWildcard + searched + kWildcard;
        criterion.condition = conditionSql(editor.contains ? Form::Like : Form::NotLike, c, criterionLiteral(pattern));
        criterion.line = editor.fieldText + QLatin1Char(' ') + (editor.contains ? words.contains : words.notContains) +
                         QLatin1Char(' ') + editor.value;
    }
    criterion.connective = editor.orJoin ? QStringLiteral("OR") : QStringLiteral("AND");
    return criterion;
}

// The one maker of the result's grid query.
struct Making {
    static GridQuery grid(BoundQuery query) { return GridQuery(std::move(query), keyColumn()); }
};

Result resultQuery(const QList<FieldItem>& addressFields, const QList<FieldItem>& personFields,
                   const QList<Criterion>& criteria, const QStringList& markColumns) {
    if (criteria.isEmpty())
        return {};
    const KnownColumns known(addressFields, personFields, markColumns);
    QString bound;
    QList<Variant> params;
    for (const Criterion& criterion : criteria) {
        const std::optional<Parsed> parsed = ConditionReader(criterion.condition).read();
        const std::optional<QString> column = parsed ? known.sqlName(*parsed) : std::nullopt;
        if (!column)
            return {
                {}, criterion.condition, parsed && KnownColumns::isQueried(parsed->table) ? parsed->column : QString()};
        // The first criterion's connective joins nothing.
        const QString join = bound.isEmpty()                               ? QStringLiteral(" AND (")
                             : criterion.connective == QLatin1String("OR") ? QStringLiteral(" OR ")
                                                                           : QStringLiteral(" AND ");
        // The empty text of "is empty" is the form's own, not a value.
        const bool hasValue = parsed->form != Form::EmptyOrNull;
        const QString value = hasValue ? boundValue(*parsed) : QString();
        const QString placeholder = !hasValue ? QString() : QStringLiteral("?") + likeEscape(*parsed, value);
        bound += join + conditionSql(parsed->form, *column, placeholder);
        if (hasValue)
            params.append(Variant(value));
    }

    QString select = QStringLiteral("SELECT tblAdres.AdresID,");
    for (qsizetype i = 0; i < addressFields.size() && i < kMaxResultFields; ++i) {
        const TagParts parts = partsOfTag(addressFields[i].tag);
        const qsizetype dot = parts.column.indexOf(QLatin1Char('.'));
        if (dot <= 0 || isCheckMarkSize(parts.size))
            continue;
        // Under its list text: the readers (labels, letters, the spreadsheet's field list) find fields by it.
        select += sqlColumn(parts.column.left(dot), parts.column.mid(dot + 1)) + QStringLiteral(" AS ") +
                  BracketName(addressFields[i].text) + QLatin1Char(',');
    }
    select += QStringLiteral(" tblAdres.Bedrijf FROM tblAdres LEFT JOIN tblPersoon ON tblAdres.AdresID = "
                             "tblPersoon.Nummer  WHERE tblAdres.AdresID > 0 ");
    const QString order = QStringLiteral(") ORDER BY tblAdres.Adresnaam");
    return {Making::grid({select + bound + order, params}), QString(), QString()};
}

QString keyColumn() {
    return AddressStore::tableName() + QLatin1Char('.') + AddressStore::keyColumn();
}

BoundQuery personColumnsQuery() {
    return {QStringLiteral("SELECT tblPersoon.Achternaam, tblPersoon.Voornaam, tblPersoon.Tussenvoegsel, "
                           "tblPersoon.Adresnaam, tblPersoon.Titel, tblPersoon.Geslacht, tblPersoon.Adres, "
                           "tblPersoon.Postcode, tblPersoon.Plaats, tblPersoon.Land, tblPersoon.Functie, "
                           "tblPersoon.Telefoon1, tblPersoon.Telefoon2, tblPersoon.GSM, tblPersoon.Fax, "
                           "tblPersoon.Geboortedatum, tblPersoon.Email, tblPersoon.Webadres, tblPersoon.Voorletters "
                           "From tblPersoon Where PersoonID=0"),
            {}};
}

QStringList markColumnsOf(const QList<Field>& addressColumns) {
    QStringList marks;
    for (const Field& field : addressColumns)
        if (field.name.startsWith(QLatin1String("Markering_"), Qt::CaseInsensitive))
            marks << field.name;
    return marks;
}

std::optional<FieldItem> ownMarksItem(const QList<FieldItem>& listed, const QStringList& markColumns,
                                      const QString& markColumn, const QString& text) {
    if (!markColumns.contains(markColumn, Qt::CaseInsensitive))
        return std::nullopt;
    for (const FieldItem& item : listed)
        if (partsOfTag(item.tag).column.compare(kOwnMarks, Qt::CaseInsensitive) == 0)
            return std::nullopt;
    return FieldItem{text, kOwnMarks + QStringLiteral("\t5")};
}

} // namespace SelectionQuery
