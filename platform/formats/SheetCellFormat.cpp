/*
 * Reads a workbook number format code into sections of typed pieces, and picks the section that
 * formats a given value. The constructor splits the code at section separators. parseSection then
 * turns each section into pieces: it reads brackets as elapsed time, currency text or conditions,
 * decides whether each m is a month or a minute, and sets the section's date and text flags.
 * sectionFor later chooses among the first three sections by condition or by sign, and tells the
 * caller whether a minus sign must still be written. builtInCode maps built-in format numbers to
 * code strings that the constructor reads like any other code.
 */
#include "platform/formats/SheetCellFormat.h"

#include <QStringList>
#include <cstring>

// Reading a format code into its sections and pieces, and choosing the section for a value.

using FormatKind = SheetCellFormat::Kind;
using Piece = SheetCellFormat::Piece;
using Section = SheetCellFormat::Section;
using Condition = SheetCellFormat::Condition;

bool SheetCellFormat::isDigit(FormatKind k) {
    return k == FormatKind::Zero || k == FormatKind::Hash || k == FormatKind::Blank;
}

// Elapsed counts as a time piece, so "[h]" alone makes a section a date section, and it can border
// minutes in settleMinutes.
bool SheetCellFormat::isDateOrTime(FormatKind k) {
    return k == FormatKind::Year || k == FormatKind::Month || k == FormatKind::Day || k == FormatKind::Hour ||
           k == FormatKind::Minute || k == FormatKind::Second || k == FormatKind::Elapsed;
}

namespace {

// The sections of a code, split at ";" outside quotes, brackets and escapes.
QStringList splitSections(const QString& code) {
    // An escape outside quotes and brackets is copied together with the character after it, so
    // "\;" stays inside its section. A quote toggles only outside brackets, and brackets open and
    // close only outside quotes. The last section is always appended, so the result holds at least
    // one entry: "0;-0;" gives "0", "-0" and "".
    QStringList sections;
    QString current;
    bool quoted = false;
    bool bracket = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (!quoted && !bracket && c == QLatin1Char('\\') && i + 1 < code.size()) {
            current += c;
            current += code.at(++i);
            continue;
        }
        if (c == QLatin1Char('"') && !bracket)
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char('['))
            bracket = true;
        else if (!quoted && c == QLatin1Char(']'))
            bracket = false;
        if (c == QLatin1Char(';') && !quoted && !bracket) {
            sections.append(current);
            current.clear();
            continue;
        }
        current += c;
    }
    sections.append(current);
    return sections;
}

void addLiteral(Section& s, const QString& text) {
    if (text.isEmpty())
        return;
    // Adjacent literals merge into one piece, so a quoted text followed by an escaped character
    // becomes a single Literal.
    if (!s.pieces.isEmpty() && s.pieces.last().kind == FormatKind::Literal)
        s.pieces.last().literal += text;
    else
        s.pieces.append({FormatKind::Literal, 1, 1, text});
}

// "[Red]", "[$€-413]", "[h]", "[>=100]".
void readBracket(Section& s, const QString& content) {
    const QString lower = content.toLower();
    static const QString elapsedLetters = QStringLiteral("hms");
    // A bracket holding one of h, m or s, repeated, is elapsed time. Its count comes from the
    // letter's place in "hms" and its width from the number of letters, so "[hh]" gives count 1
    // and width 2, and "[s]" gives count 3 and width 1.
    if (!lower.isEmpty() && elapsedLetters.contains(lower.at(0)) && lower.count(lower.at(0)) == lower.size()) {
        s.pieces.append(
            {FormatKind::Elapsed, int(elapsedLetters.indexOf(lower.at(0))) + 1, int(lower.size()), QString()});
        return;
    }
    // Only the text between "$" and the first "-" is kept, as a literal: "[$€-413]" adds "€".
    if (lower.startsWith(QLatin1Char('$'))) {
        addLiteral(s, content.mid(1).section(QLatin1Char('-'), 0, 0));
        return;
    }
    // The two-character operators must be tested first. If "<" came first, "<=5" would match it,
    // the number would be read from "=5" and fail, and the section would get no condition.
    static const std::pair<const char*, Condition> operators[] = {
        {"<=", Condition::LessEqual}, {">=", Condition::GreaterEqual}, {"<>", Condition::NotEqual},
        {"<", Condition::Less},       {">", Condition::Greater},       {"=", Condition::Equal}};
    for (const auto& [text, condition] : operators) {
        if (lower.startsWith(QLatin1String(text))) {
            bool ok = false;
            const double value = lower.mid(qsizetype(strlen(text))).trimmed().toDouble(&ok);
            // A bracket with an operator but no readable number leaves the section without a
            // condition, and it is not tried as anything else.
            if (ok) {
                s.condition = condition;
                s.conditionValue = value;
            }
            return;
        }
    }
    // Colours and anything else change nothing in the text.
}

// "m" and "mm" stand for minutes right after an hour or right before seconds.
void settleMinutes(Section& s) {
    // Only m and mm can become minutes; mmm and longer stay month names. The neighbours are the
    // nearest date or time pieces on each side, with literals skipped. So in "h:mm" the mm follows
    // the hour across ":" and becomes Minute, while in "d-m-yyyy" the m sits between a day and a
    // year and stays Month.
    for (qsizetype k = 0; k < s.pieces.size(); ++k) {
        Piece& p = s.pieces[k];
        if (p.kind != FormatKind::Month || p.count > 2)
            continue;
        qsizetype prev = k - 1;
        while (prev >= 0 && !SheetCellFormat::isDateOrTime(s.pieces.at(prev).kind))
            --prev;
        qsizetype next = k + 1;
        while (next < s.pieces.size() && !SheetCellFormat::isDateOrTime(s.pieces.at(next).kind))
            ++next;
        // "[h]" is Elapsed with count 1 and "[s]" is Elapsed with count 3, so the mm in "[h]:mm"
        // is read as minutes too.
        const bool afterHour =
            prev >= 0 && (s.pieces.at(prev).kind == FormatKind::Hour ||
                          (s.pieces.at(prev).kind == FormatKind::Elapsed && s.pieces.at(prev).count == 1));
        const bool beforeSeconds =
            next < s.pieces.size() && (s.pieces.at(next).kind == FormatKind::Second ||
                                       (s.pieces.at(next).kind == FormatKind::Elapsed && s.pieces.at(next).count == 3));
        if (afterHour || beforeSeconds)
            p.kind = FormatKind::Minute;
    }
}

Section parseSection(const QString& code) {
    Section s;
    const qsizetype n = code.size();
    // Each branch consumes its own characters and advances i. Keywords and date letters match in
    // any case.
    for (qsizetype i = 0; i < n;) {
        const QChar c = code.at(i);
        const QChar lower = c.toLower();
        const auto startsWith = [&](const char* word) {
            return QStringView(code)
                       .mid(i, qsizetype(strlen(word)))
                       .compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
        };
        // An unclosed quote takes the rest of the section as literal text; i then passes n, which
        // ends the loop.
        if (c == QLatin1Char('"')) {
            const qsizetype close = code.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype end = close < 0 ? n : close;
            addLiteral(s, code.mid(i + 1, end - i - 1));
            i = end + 1;
        } else if (c == QLatin1Char('\\')) {
            addLiteral(s, code.mid(i + 1, 1));
            i += 2;
        } else if (c == QLatin1Char('_')) {
            addLiteral(s, QStringLiteral(" ")); // room for the next character
            i += 2;
        } else if (c == QLatin1Char('*')) {
            i += 2; // filling the column's width
        } else if (c == QLatin1Char('[')) {
            const qsizetype close = code.indexOf(QLatin1Char(']'), i + 1);
            const qsizetype end = close < 0 ? n : close;
            readBracket(s, code.mid(i + 1, end - i - 1));
            i = end + 1;
        } else if (startsWith("General")) {
            s.pieces.append({FormatKind::General, 1, 1, QString()});
            i += 7;
        } else if (startsWith("AM/PM")) {
            s.pieces.append({FormatKind::AmPm, 2, 1, QString()});
            s.twelveHour = true;
            i += 5;
        } else if (startsWith("A/P")) {
            s.pieces.append({FormatKind::AmPm, 1, 1, QString()});
            s.twelveHour = true;
            i += 3;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('?')) {
            s.pieces.append({c == QLatin1Char('0')   ? FormatKind::Zero
                             : c == QLatin1Char('#') ? FormatKind::Hash
                                                     : FormatKind::Blank,
                             1, 1, QString()});
            ++i;
        } else if (c == QLatin1Char('.')) {
            // The zeros after a point form a seconds fraction only right after seconds or an
            // elapsed piece. "ss.00" gives Fraction 2, and "ss.0000" consumes all four zeros but
            // keeps count 3. Anywhere else the point is a Point, and its zeros are read one by one
            // as Zero placeholders.
            qsizetype zeros = 0;
            while (i + 1 + zeros < n && code.at(i + 1 + zeros) == QLatin1Char('0'))
                ++zeros;
            const bool afterSeconds = !s.pieces.isEmpty() && (s.pieces.last().kind == FormatKind::Second ||
                                                              s.pieces.last().kind == FormatKind::Elapsed);
            if (afterSeconds && zeros > 0) {
                s.pieces.append({FormatKind::Fraction, int(qMin<qsizetype>(zeros, 3)), 1, QString()});
                i += 1 + zeros;
            } else {
                s.pieces.append({FormatKind::Point, 1, 1, QString()});
                ++i;
            }
        } else if (c == QLatin1Char(',')) {
            s.pieces.append({FormatKind::Comma, 1, 1, QString()});
            ++i;
        } else if (c == QLatin1Char('%')) {
            s.pieces.append({FormatKind::Percent, 1, 1, QString()});
            ++i;
        } else if (lower == QLatin1Char('e') && i + 1 < n &&
                   (code.at(i + 1) == QLatin1Char('+') || code.at(i + 1) == QLatin1Char('-'))) {
            s.pieces.append({FormatKind::Exponent, 1, 1, code.mid(i + 1, 1)});
            i += 2;
        } else if (c == QLatin1Char('@')) {
            s.pieces.append({FormatKind::Text, 1, 1, QString()});
            ++i;
        } else if (QStringLiteral("ymdhs").contains(lower)) {
            qsizetype count = 0;
            while (i + count < n && code.at(i + count).toLower() == lower)
                ++count;
            const FormatKind kind = lower == QLatin1Char('y')   ? FormatKind::Year
                                    : lower == QLatin1Char('m') ? FormatKind::Month
                                    : lower == QLatin1Char('d') ? FormatKind::Day
                                    : lower == QLatin1Char('h') ? FormatKind::Hour
                                                                : FormatKind::Second;
            s.pieces.append({kind, int(count), 1, QString()});
            i += count;
        } else {
            addLiteral(s, QString(c));
            ++i;
        }
    }
    settleMinutes(s);
    // A section is a date section when any piece is a date or time piece, and a text section when
    // it holds "@". A section can be both.
    for (const Piece& p : s.pieces) {
        s.date = s.date || SheetCellFormat::isDateOrTime(p.kind);
        s.text = s.text || p.kind == FormatKind::Text;
    }
    return s;
}

bool holds(const Section& s, double value) {
    switch (s.condition) {
    case Condition::None:
        return true;
    case Condition::Less:
        return value < s.conditionValue;
    case Condition::LessEqual:
        return value <= s.conditionValue;
    case Condition::Greater:
        return value > s.conditionValue;
    case Condition::GreaterEqual:
        return value >= s.conditionValue;
    case Condition::Equal:
        return value == s.conditionValue;
    case Condition::NotEqual:
        return value != s.conditionValue;
    }
    return true;
}

} // namespace

SheetCellFormat::SheetCellFormat(const QString& code) {
    // An empty code reads as General. Because splitSections returns at least one entry, every
    // format built here has at least one section.
    for (const QString& section : splitSections(code.isEmpty() ? QStringLiteral("General") : code))
        m_sections.append(parseSection(section));
}

QString SheetCellFormat::builtInCode(int id) {
    // The codes that a spreadsheet with Dutch settings shows for the built-in numbers.
    switch (id) {
    case 1:
        return QStringLiteral("0");
    case 2:
        return QStringLiteral("0.00");
    case 3:
        return QStringLiteral("#,##0");
    case 4:
        return QStringLiteral("#,##0.00");
    case 5:
    case 6:
        return QStringLiteral("\"€\" #,##0;\"€\" -#,##0");
    case 7:
    case 8:
        return QStringLiteral("\"€\" #,##0.00;\"€\" -#,##0.00");
    case 9:
        return QStringLiteral("0%");
    case 10:
        return QStringLiteral("0.00%");
    case 11:
        return QStringLiteral("0.00E+00");
    case 14:
        return QStringLiteral("d-m-yyyy");
    case 15:
        return QStringLiteral("d-mmm-yy");
    case 16:
        return QStringLiteral("d-mmm");
    case 17:
        return QStringLiteral("mmm-yy");
    case 18:
        return QStringLiteral("h:mm AM/PM");
    case 19:
        return QStringLiteral("h:mm:ss AM/PM");
    case 20:
        return QStringLiteral("h:mm");
    case 21:
        return QStringLiteral("h:mm:ss");
    case 22:
        return QStringLiteral("d-m-yyyy h:mm");
    case 37:
        return QStringLiteral("#,##0 ;(#,##0)");
    case 38:
        return QStringLiteral("#,##0 ;[Red](#,##0)");
    case 39:
        return QStringLiteral("#,##0.00;(#,##0.00)");
    case 40:
        return QStringLiteral("#,##0.00;[Red](#,##0.00)");
    case 45:
        return QStringLiteral("mm:ss");
    case 46:
        return QStringLiteral("[h]:mm:ss");
    case 47:
        return QStringLiteral("mmss.0");
    case 48:
        return QStringLiteral("##0.0E+0");
    case 49:
        return QStringLiteral("@");
    default:
        return QStringLiteral("General");
    }
}

bool SheetCellFormat::isDate() const {
    // Only the first section decides, so "0;d-m-yyyy" is not a date format even though it shows
    // its negatives as dates.
    return !m_sections.isEmpty() && m_sections.first().date;
}

const SheetCellFormat::Section* SheetCellFormat::sectionFor(double value, bool& negativeShown) const {
    // A text section, standing fourth or alone, formats no number.
    qsizetype count = m_sections.size();
    // Sections past the third are never chosen for numbers: "0;-0;0;@" picks among its first
    // three.
    if (count >= 4)
        count = 3;
    // negativeShown tells the caller to write the minus itself. It stays true for a negative value
    // unless an unconditional second section is chosen.
    negativeShown = value < 0;
    if (count == 0)
        return nullptr;
    const Section& first = m_sections.first();
    // A condition on the first or second section makes the whole code conditional, and the sign no
    // longer picks the section.
    const bool conditional =
        first.condition != Condition::None || (count > 1 && m_sections.at(1).condition != Condition::None);
    if (conditional) {
        // The first section whose condition holds, else the first without one; the value keeps its sign.
        for (qsizetype k = 0; k < count; ++k) {
            const Section& s = m_sections.at(k);
            if (s.condition == Condition::None || holds(s, value))
                return &s;
        }
        return &m_sections.at(count - 1);
    }
    // Without conditions, a positive value takes the first section, and so does any value when
    // there is only one section.
    if (count == 1 || value > 0)
        return &first;
    // The second section writes negatives with no minus added, so under "0;(0)" the value -3 shows
    // as "(3)".
    if (value < 0) {
        negativeShown = false;
        return &m_sections.at(1);
    }
    // Zero takes the third section when there is one, and the first otherwise; under "0;-0" zero
    // is shown by "0".
    return count >= 3 ? &m_sections.at(2) : &first;
}
