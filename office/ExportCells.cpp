/*
 * Turns database values into CSV cells. kindOf maps each field's ADO type to a Kind once, and
 * appendRow then writes one statement row with those kinds, from a given first column on,
 * separated by ';' and ended by CR LF. appendColumn reads each cell by the type it is stored as,
 * so a number stored as text is copied and a date stored as text is reshaped, while appendValue
 * does the same for a Variant. Texts go through CsvWriter, rich-text memos as plain text; doubles
 * are written like CStr with the decimal point given to the constructor.
 */
#include "office/ExportCells.h"

#include "core/RtfText.h"
#include "platform/formats/CsvWriter.h"

#include <QDate>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads a fixed count of digits without checking them; appendStoredDate checks them first with
// hasShape.
int number(const char* p, int digits) {
    int n = 0;
    for (int i = 0; i < digits; ++i)
        n = n * 10 + (p[i] - '0');
    return n;
}

// Digits at the given places of the text, separators at the others.
bool hasShape(const char* text, const char* shape) {
    // A '9' in the shape stands for any digit and any other character must match itself: "99:99"
    // accepts "12:34" and rejects "12-34". The text must be at least as long as the shape.
    for (qsizetype i = 0; shape[i]; ++i)
        if (shape[i] == '9' ? !isDigit(text[i]) : text[i] != shape[i])
            return false;
    return true;
}

// Whether the text holds "{\rtf" in any letter case: a memo written by the rich text box.
bool holdsRichText(const char* p, qsizetype size) {
    const char* end = p + size;
    while (end - p >= 5) {
        // The search stops 4 bytes before the end so that p[1] to p[4] stay inside the text; in a
        // 5-byte text only its first byte is searched.
        const void* brace = std::memchr(p, '{', size_t(end - p - 4));
        if (!brace)
            return false;
        p = static_cast<const char*>(brace);
        // OR with 0x20 folds ASCII capitals to lower case, so "{\RTF" matches as well.
        if (p[1] == '\\' && (p[2] | 0x20) == 'r' && (p[3] | 0x20) == 't' && (p[4] | 0x20) == 'f')
            return true;
        ++p;
    }
    return false;
}

void appendInteger(QByteArray& out, qint64 value) {
    char digits[24];
    // 24 bytes hold any 64-bit integer with its sign, which takes at most 20 characters.
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end - digits);
}

} // namespace

ExportCells::Kind ExportCells::kindOf(const Field& field) {
    switch (field.type) {
    case AdoType::VarWChar:
    case AdoType::LongVarWChar:
        return Kind::Text;
    case AdoType::Boolean:
        return Kind::Boolean;
    case AdoType::SmallInt:
    case AdoType::Integer:
    case AdoType::UnsignedTinyInt:
    case AdoType::BigInt:
        return Kind::Integer;
    case AdoType::Single:
    case AdoType::Double:
    case AdoType::Currency:
    case AdoType::Numeric:
        return Kind::Number;
    case AdoType::Date:
        return Kind::Date;
    default:
        return Kind::Other;
    }
}

ExportCells::ExportCells(QByteArray decimalPoint) : m_decimalPoint(std::move(decimalPoint)) {}

void ExportCells::appendHeader(QByteArray& out, const QList<Field>& fields, int first) {
    // Columns before first are left out.
    for (qsizetype i = qMax(0, first); i < fields.size(); ++i) {
        if (i > first)
            out.append(CsvWriter::Separator);
        CsvWriter::appendName(out, fields[i].name);
    }
    CsvWriter::endLine(out);
}

void ExportCells::appendRow(QByteArray& out, const Statement& statement, const QList<Field>& fields,
                            const QList<Kind>& kinds, int first) const {
    for (qsizetype i = qMax(0, first); i < fields.size(); ++i) {
        if (i > first)
            out.append(';');
        appendColumn(out, statement, int(i), fields[i], kinds[i]);
    }
    out.append("\r\n", 2);
}

void ExportCells::appendColumn(QByteArray& out, const Statement& statement, int column, const Field& field,
                               Kind kind) const {
    using Type = Statement::ColumnType;
    const Type storage = statement.columnType(column);
    // A null is an empty cell, except in a text column, which gets an empty quoted text.
    if (storage == Type::Null) {
        if (kind == Kind::Text)
            out.append("\"\"", 2);
        return;
    }
    switch (kind) {
    case Kind::Text: {
        const QByteArrayView text = statement.utf8(column);
        appendText(out, text.data(), text.size());
        return;
    }
    case Kind::Boolean:
        out.append(statement.integer(column) != 0 ? "True" : "False");
        return;
    case Kind::Integer:
    case Kind::Number:
        // A number stored as text is copied as it is, an Integer column stored as integer is
        // written exactly, and everything else goes through appendDouble.
        if (storage == Type::Text)
            out.append(statement.utf8(column));
        else if (kind == Kind::Integer && storage == Type::Integer)
            appendInteger(out, statement.integer(column));
        else
            appendDouble(out, statement.real(column));
        return;
    case Kind::Date:
        if (storage == Type::Text) {
            const QByteArrayView text = statement.utf8(column);
            // Only a date stored as text in the engine's form is reshaped; any other form falls
            // through to the generic conversion below.
            if (appendStoredDate(out, text.data(), text.size()))
                return;
        }
        break;
    case Kind::Other:
        break;
    }
    // What is stored in no form of its own: as the record sets read it.
    out.append(statement.value(column, field).toString().toUtf8());
}

void ExportCells::appendValue(QByteArray& out, const Variant& value, Kind kind) const {
    // A null or empty Variant is written like a null cell.
    if (value.isNull() || value.isEmpty()) {
        if (kind == Kind::Text)
            out.append("\"\"", 2);
        return;
    }
    const QByteArray text = value.toString().toUtf8();
    if (kind == Kind::Text)
        appendText(out, text.constData(), text.size());
    else if (value.kind() == Variant::Kind::Double || value.kind() == Variant::Kind::Currency)
        appendDouble(out, value.toDouble());
    else
        out.append(text);
}

void ExportCells::appendText(QByteArray& out, const char* p, qsizetype size) {
    if (holdsRichText(p, size)) {
        // The plain text as the rich text box gives it, its line breaks CR LF.
        const QByteArray plain = RtfToText(QString::fromUtf8(p, size)).toUtf8();
        CsvWriter::appendText(out, plain.constData(), plain.size(), true);
        return;
    }
    CsvWriter::appendText(out, p, size);
}

void ExportCells::appendDouble(QByteArray& out, double value) const {
    // As CStr: whole numbers without a decimal part, others with 15 significant digits.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
        // Below 1e15 a whole double converts to qint64 exactly.
        appendInteger(out, qint64(value));
        return;
    }
    // Otherwise up to 15 significant digits in general form, each '.' replaced by m_decimalPoint:
    // 2.5 with "," gives "2,5".
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 15).ptr;
    for (const char* c = digits; c < end; ++c) {
        if (*c == '.')
            out.append(m_decimalPoint);
        else
            out.append(*c);
    }
}

bool ExportCells::appendStoredDate(QByteArray& out, const char* p, qsizetype size) {
    // Only the 10-byte form with a date, or the 19-byte form with date and time, is taken; false
    // leaves the cell to the caller's fallback.
    if (size != 10 && size != 19)
        return false;
    if (!hasShape(p, "9999-99-99") || (size == 19 && !hasShape(p + 10, " 99:99:99")))
        return false;
    const int year = number(p, 4), month = number(p + 5, 2), day = number(p + 8, 2);
    // The date must exist: month 13, or day 31 in a 30-day month, returns false.
    if (!QDate::isValid(year, month, day))
        return false;
    // A 10-byte text counts as midnight, as does a time of 00:00:00.
    const bool midnight = size == 10 || std::memcmp(p + 11, "00:00:00", 8) == 0;
    if (!midnight && (number(p + 11, 2) > 23 || number(p + 14, 2) > 59 || number(p + 17, 2) > 59))
        return false;
    // A time alone on the day the engine keeps times on (midnight too: that day holds no date), a date alone at
    // midnight, otherwise both.
    if (std::memcmp(p, "1899-12-30", 10) == 0) {
        // The 10-byte form has no time at p + 11, so the literal midnight is written for it.
        out.append(size == 19 ? p + 11 : "00:00:00", 8);
        return true;
    }
    // Reordered to day-month-year: digits ABCD-EF-GH become GH-EF-ABCD.
    const char date[10] = {p[8], p[9], '-', p[5], p[6], '-', p[0], p[1], p[2], p[3]};
    out.append(date, 10);
    if (!midnight) {
        out.append(' ');
        out.append(p + 11, 8);
    }
    return true;
}
