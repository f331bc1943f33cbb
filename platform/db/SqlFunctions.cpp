/*
 * Exposes, through SQLite's user-function interface, the string, date, conversion and LIKE
 * functions that the program's SQL texts call, each as a callback that reads sqlite3_value
 * arguments, converts them through the Vb helpers and writes one result on the context. Helpers at
 * the top convert between SQLite values and Qt types, and settle when a result goes back as an
 * integer, a double or text. The like() callback folds its pattern once per statement into a
 * marked character array, which SQLite keeps as auxiliary data between rows. registerAll must run
 * on each connection before SQL that calls these names is prepared.
 */
#include "platform/db/SqlFunctions.h"

#include "platform/db/DateText.h"
#include "platform/vb/Clock.h"
#include "platform/vb/ProgramText.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbFormat.h"
#include "platform/vb/VbText.h"

#include <QVarLengthArray>
#include <cmath>
#include <memory>
#include <sqlite3.h>

namespace {

// Uses the value's byte count rather than a terminator, so text holding a NUL character keeps its
// full length; a number arrives as SQLite's own text form of it.
QString argumentText(sqlite3_value* v) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, which it must, because the local UTF-8 buffer is
// freed when this returns.
void resultText(sqlite3_context* ctx, const QString& s) {
    const QByteArray utf8 = s.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

bool isNull(sqlite3_value* v) {
    return sqlite3_value_type(v) == SQLITE_NULL;
}

bool anyNull(int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (isNull(argv[i]))
            return true;
    return false;
}

bool isNumber(sqlite3_value* v) {
    const int type = sqlite3_value_type(v);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

// A whole number as an integer, any other as a double.
void resultNumber(sqlite3_context* ctx, double value) {
    // Only a finite whole value smaller in size than 9.0e15 goes back as an integer; for example
    // 3.0 gives the integer 3, while 2.5, 1e20 and NaN stay doubles.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 9.0e15)
        sqlite3_result_int64(ctx, qint64(value));
    else
        sqlite3_result_double(ctx, value);
}

// A piece of a number that is all digits stays a number, so that comparisons with numbers hold.
void resultPiece(sqlite3_context* ctx, sqlite3_value* source, const QString& piece) {
    // QString::number(n) == piece rejects any form that does not print back the same, so "12"
    // gives the integer 12 but "012", "+5" and " 7" stay text; a piece taken from text always
    // stays text.
    if (isNumber(source) && !piece.isEmpty() && piece.size() <= 18) {
        bool ok = false;
        const qint64 n = piece.toLongLong(&ok);
        if (ok && QString::number(n) == piece) {
            sqlite3_result_int64(ctx, n);
            return;
        }
    }
    resultText(ctx, piece);
}

// A number counts days from timeOnlyDay(), its fraction being part of a day, so 1.5 gives that day
// plus one day and twelve hours. Text is tried in the canonical date form first and only then
// through Vb::CDate, which may yield an invalid QDateTime.
QDateTime argumentDate(sqlite3_value* v) {
    if (isNumber(v)) {
        const QDateTime base(timeOnlyDay(), QTime(0, 0));
        return base.addMSecs(qint64(std::llround(sqlite3_value_double(v) * 86400000.0)));
    }
    const QString t = argumentText(v);
    const QDateTime canonical = parseCanonicalDate(t);
    return canonical.isValid() ? canonical : Vb::CDate(t);
}

// A number read from SQL text ("." as decimal point) or, failing that, as the user writes it.
bool argumentNumber(sqlite3_value* v, double& out) {
    // Integers and floats are taken as they are; only text goes through the two parses, and false
    // means neither parse accepted it.
    if (isNumber(v)) {
        out = sqlite3_value_double(v);
        return true;
    }
    const QString t = argumentText(v).trimmed();
    bool ok = false;
    out = t.toDouble(&ok);
    if (!ok)
        out = Vb::CDbl(t, &ok);
    return ok;
}

// Relies on the enclosing callback naming its parameters ctx, argc and argv; any Null argument
// returns Null before the function body runs.
#define NULL_IN_NULL_OUT                                                                                               \
    if (anyNull(argc, argv)) {                                                                                         \
        sqlite3_result_null(ctx);                                                                                      \
        return;                                                                                                        \
    }

// The count is read with sqlite3_value_int64, so a text count such as '2' is converted by SQLite
// and a non-numeric one reads as 0.
void left(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    NULL_IN_NULL_OUT
    resultPiece(ctx, argv[0], Vb::Left(argumentText(argv[0]), sqlite3_value_int64(argv[1])));
}

void right(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    NULL_IN_NULL_OUT
    resultPiece(ctx, argv[0], Vb::Right(argumentText(argv[0]), sqlite3_value_int64(argv[1])));
}

// Registered for 2 and 3 arguments; argc picks the Vb::Mid overload, and with 2 arguments the
// piece runs to the end of the text.
void mid(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    NULL_IN_NULL_OUT
    const QString s = argumentText(argv[0]);
    const qint64 start = sqlite3_value_int64(argv[1]);
    resultPiece(ctx, argv[0], argc == 2 ? Vb::Mid(s, start) : Vb::Mid(s, start, sqlite3_value_int64(argv[2])));
}

void len(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    NULL_IN_NULL_OUT
    sqlite3_result_int64(ctx, argumentText(argv[0]).size());
}

void ucase(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    NULL_IN_NULL_OUT
    resultText(ctx, argumentText(argv[0]).toUpper());
}

void lcase(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    NULL_IN_NULL_OUT
    resultText(ctx, argumentText(argv[0]).toLower());
}

void trim(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    NULL_IN_NULL_OUT
    resultText(ctx, Vb::Trim(argumentText(argv[0])));
}

void ltrim(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    NULL_IN_NULL_OUT
    resultText(ctx, Vb::LTrim(argumentText(argv[0])));
}

void rtrim(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    NULL_IN_NULL_OUT
    resultText(ctx, Vb::RTrim(argumentText(argv[0])));
}

// Both forms compare without regard to case; the 3-argument form takes the start position first,
// then the text searched and the text sought.
void instr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    NULL_IN_NULL_OUT
    if (argc == 2)
        sqlite3_result_int64(ctx, Vb::InStr(argumentText(argv[0]), argumentText(argv[1]), Qt::CaseInsensitive));
    else
        sqlite3_result_int64(ctx, Vb::InStr(sqlite3_value_int64(argv[0]), argumentText(argv[1]), argumentText(argv[2]),
                                            Qt::CaseInsensitive));
}

// No Null check here: a present first argument passes through with its own type, otherwise the
// second argument (Null included) or, with one argument, an empty text.
void nz(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (!isNull(argv[0]))
        sqlite3_result_value(ctx, argv[0]);
    else if (argc == 2)
        sqlite3_result_value(ctx, argv[1]);
    else
        sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
}

// Null and anything SQLite reads as the number 0 (such as text 'abc') are false; both branch
// values are evaluated by SQLite before the call and one is returned as it is.
void iif(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const bool condition = !isNull(argv[0]) && sqlite3_value_double(argv[0]) != 0;
    sqlite3_result_value(ctx, condition ? argv[1] : argv[2]);
}

// Answers -1 for true and 0 for false, never Null.
void isNullFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_result_int(ctx, isNull(argv[0]) ? -1 : 0);
}

// Chooses the Format overload by what the value holds: a stored number, then text in the canonical
// date form, then text that parses with "." as the decimal point, and last the raw text as a
// Variant; without a second argument the pattern is an empty QString.
void format(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    NULL_IN_NULL_OUT
    const QString pattern = argc > 1 ? argumentText(argv[1]) : QString();
    sqlite3_value* v = argv[0];
    if (isNumber(v)) {
        resultText(ctx, Vb::Format(sqlite3_value_double(v), pattern));
        return;
    }
    const QString t = argumentText(v);
    const QDateTime moment = parseCanonicalDate(t);
    if (moment.isValid()) {
        resultText(ctx, Vb::Format(moment, pattern));
        return;
    }
    bool ok = false;
    const double number = t.trimmed().toDouble(&ok);
    resultText(ctx, ok ? Vb::Format(number, pattern) : Vb::Format(Variant(t), pattern));
}

void now(sqlite3_context* ctx, int, sqlite3_value**) {
    resultText(ctx, canonicalDateText(Clock::now()));
}

void today(sqlite3_context* ctx, int, sqlite3_value**) {
    resultText(ctx, canonicalDateText(Clock::today()));
}

// Drops the milliseconds and places the time on timeOnlyDay(), the same day that numeric dates
// count from.
void timeOfDay(sqlite3_context* ctx, int, sqlite3_value**) {
    const QTime t = Clock::now().time();
    resultText(ctx, canonicalDateText(QDateTime(timeOnlyDay(), QTime(t.hour(), t.minute(), t.second()))));
}

// One callback per part, chosen at compile time by the function pointer; a value argumentDate
// cannot read gives Null rather than an error.
template <int (*Part)(const QDateTime&)> void datePart(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    NULL_IN_NULL_OUT
    const QDateTime d = argumentDate(argv[0]);
    if (d.isValid())
        sqlite3_result_int(ctx, Part(d));
    else
        sqlite3_result_null(ctx);
}
int yearOf(const QDateTime& d) {
    return d.date().year();
}
int monthOf(const QDateTime& d) {
    return d.date().month();
}
int dayOf(const QDateTime& d) {
    return d.date().day();
}
int hourOf(const QDateTime& d) {
    return d.time().hour();
}
int minuteOf(const QDateTime& d) {
    return d.time().minute();
}
int secondOf(const QDateTime& d) {
    return d.time().second();
}

// A stored integer or float passes through unchanged; only text goes through Vb::Val, and
// resultNumber then turns a whole result such as 42.0 into the integer 42.
void val(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    NULL_IN_NULL_OUT
    if (isNumber(argv[0]))
        sqlite3_result_value(ctx, argv[0]);
    else
        resultNumber(ctx, Vb::Val(argumentText(argv[0])));
}

// Only floats are rendered through Variant; integers and text come back as SQLite's own text of
// them.
void cstr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    NULL_IN_NULL_OUT
    if (sqlite3_value_type(argv[0]) == SQLITE_FLOAT)
        resultText(ctx, Variant(sqlite3_value_double(argv[0])).toString());
    else
        resultText(ctx, argumentText(argv[0]));
}

// Integer16 selects Vb::CInt over Vb::CLng. Text that is no number gives the error "Type
// mismatch", and a value that the chosen conversion rejects gives "Overflow", both failing the
// statement.
template <bool Integer16> void cwhole(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    NULL_IN_NULL_OUT
    double number = 0;
    if (!argumentNumber(argv[0], number)) {
        sqlite3_result_error(ctx, "Type mismatch", -1);
        return;
    }
    bool ok = false;
    const qint64 value = Integer16 ? Vb::CInt(number, &ok) : Vb::CLng(number, &ok);
    if (ok)
        sqlite3_result_int64(ctx, value);
    else
        sqlite3_result_error(ctx, "Overflow", -1);
}

void cdbl(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    NULL_IN_NULL_OUT
    double number = 0;
    if (argumentNumber(argv[0], number))
        sqlite3_result_double(ctx, number);
    else
        sqlite3_result_error(ctx, "Type mismatch", -1);
}

// like(): a pattern with its wildcards marked, folded once per statement and kept with the statement.
constexpr char32_t kAnySequence = 0x110000;
// Both markers lie above the highest Unicode code point, 0x10FFFF, so no folded character of a
// pattern or subject can equal them.
constexpr char32_t kAnyOne = 0x110001;
using Chars = QVarLengthArray<char32_t, 128>;

// A number reads as the program shows it ("12,5"), so that a number typed as the lists show it finds it.
void foldInto(sqlite3_value* v, Chars& out) {
    // The null QByteArray marks the non-float case, in which the bytes come directly from SQLite's
    // text of the value.
    QByteArray shown;
    if (sqlite3_value_type(v) == SQLITE_FLOAT)
        shown = ProgramText::fromNumber(sqlite3_value_double(v)).toUtf8();
    const auto* p = shown.isNull() ? reinterpret_cast<const unsigned char*>(sqlite3_value_text(v))
                                   : reinterpret_cast<const unsigned char*>(shown.constData());
    const int n = shown.isNull() ? sqlite3_value_bytes(v) : int(shown.size());
    bool ascii = true;
    for (int i = 0; i < n && ascii; ++i)
        ascii = p[i] < 0x80;
    out.clear();
    // The ASCII path lowers only A to Z, byte by byte, and skips building a QString; any byte of
    // 0x80 or above sends the whole text through Qt's full case folding.
    if (ascii) {
        out.reserve(n);
        for (int i = 0; i < n; ++i)
            out.append(char32_t(p[i] >= 'A' && p[i] <= 'Z' ? p[i] + 32 : p[i]));
        return;
    }
    const QList<uint> ucs4 = QString::fromUtf8(reinterpret_cast<const char*>(p), n).toCaseFolded().toUcs4();
    out.reserve(ucs4.size());
    for (const uint c : ucs4)
        out.append(char32_t(c));
}

struct LikePattern {
    Chars chars;
};

// The escape character is compared after folding, since it was folded by the same routine. An
// escape at the very end of the pattern has nothing to protect and falls through to the other
// cases as an ordinary character.
LikePattern* makePattern(sqlite3_value* pattern, char32_t escape) {
    auto* result = new LikePattern;
    Chars folded;
    foldInto(pattern, folded);
    for (qsizetype i = 0; i < folded.size(); ++i) {
        const char32_t c = folded[i];
        if (escape && c == escape && i + 1 < folded.size())
            result->chars.append(folded[++i]);
        else if (c == U'%')
            result->chars.append(kAnySequence);
        else if (c == U'_')
            result->chars.append(kAnyOne);
        else
            result->chars.append(c);
    }
    return result;
}

// Matches the whole subject against the pattern, remembering only the last % seen. For pattern
// "a%c" against "abc": 'a' matches, % records pattern position 2 and subject position 1, 'c' fails
// against 'b', so the subject position moves on to 2 and 'c' then matches.
bool matches(const Chars& p, const Chars& s) {
    qsizetype pi = 0, si = 0, starP = -1, starS = 0;
    while (si < s.size()) {
        if (pi < p.size()) {
            // A % first tries to cover nothing; a later mismatch widens it by one character at a
            // time.
            if (p[pi] == kAnySequence) {
                starP = ++pi;
                starS = si;
                continue;
            }
            if (p[pi] == kAnyOne || p[pi] == s[si]) {
                ++pi;
                ++si;
                continue;
            }
        }
        // A mismatch before any % means the subject cannot match.
        if (starP < 0)
            return false;
        pi = starP;
        si = ++starS;
    }
    // Trailing % markers may cover an empty remainder, so "ab%" matches "ab".
    while (pi < p.size() && p[pi] == kAnySequence)
        ++pi;
    return pi == p.size();
}

// SQLite calls like(pattern, subject) for "subject LIKE pattern", so argv[0] is the pattern;
// registering the name like makes the LIKE operator run this callback.
void like(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    NULL_IN_NULL_OUT
    char32_t escape = 0;
    // The ESCAPE argument is folded like the pattern and must come to exactly one character.
    if (argc == 3) {
        Chars e;
        foldInto(argv[2], e);
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e[0];
    }
    // Auxiliary data slot 0 belongs to the pattern argument, and SQLite keeps it across rows only
    // while that argument stays the same, so a constant pattern is folded once per statement.
    auto* pattern = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 0));
    if (!pattern) {
        pattern = makePattern(argv[0], escape);
        sqlite3_set_auxdata(ctx, 0, pattern, [](void* p) { delete static_cast<LikePattern*>(p); });
        // SQLite may have freed it already when it could not keep it.
        pattern = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 0));
        if (!pattern) {
            std::unique_ptr<LikePattern> once(makePattern(argv[0], escape));
            Chars subject;
            foldInto(argv[1], subject);
            sqlite3_result_int(ctx, matches(once->chars, subject) ? 1 : 0);
            return;
        }
    }
    Chars subject;
    foldInto(argv[1], subject);
    sqlite3_result_int(ctx, matches(pattern->chars, subject) ? 1 : 0);
}

using Function = void (*)(sqlite3_context*, int, sqlite3_value**);

// Deterministic functions let SQLite evaluate a call once for the same arguments, so functions
// whose result changes between calls must pass false.
void add(sqlite3* db, const char* name, int argc, Function f, bool deterministic = true) {
    const int flags = SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0);
    sqlite3_create_function_v2(db, name, argc, flags, nullptr, f, nullptr, nullptr, nullptr);
}

} // namespace

namespace SqlFunctions {

// Several names are registered twice with different argument counts; SQLite picks the callback by
// the count in the call.
void registerAll(sqlite3* db) {
    add(db, "Left", 2, left);
    add(db, "Right", 2, right);
    add(db, "Mid", 2, mid);
    add(db, "Mid", 3, mid);
    add(db, "Len", 1, len);
    add(db, "UCase", 1, ucase);
    add(db, "LCase", 1, lcase);
    add(db, "Trim", 1, trim);
    add(db, "LTrim", 1, ltrim);
    add(db, "RTrim", 1, rtrim);
    add(db, "InStr", 2, instr);
    add(db, "InStr", 3, instr);
    add(db, "Nz", 1, nz);
    add(db, "Nz", 2, nz);
    add(db, "IIf", 3, iif);
    add(db, "IsNull", 1, isNullFunction);
    add(db, "Format", 1, format);
    add(db, "Format", 2, format);
    // Now, Date and Time read the clock on each call, so they are registered without the
    // deterministic flag.
    add(db, "Now", 0, now, false);
    add(db, "Date", 0, today, false);
    add(db, "Time", 0, timeOfDay, false);
    add(db, "Year", 1, datePart<yearOf>);
    add(db, "Month", 1, datePart<monthOf>);
    add(db, "Day", 1, datePart<dayOf>);
    add(db, "Hour", 1, datePart<hourOf>);
    add(db, "Minute", 1, datePart<minuteOf>);
    add(db, "Second", 1, datePart<secondOf>);
    add(db, "Val", 1, val);
    add(db, "CStr", 1, cstr);
    add(db, "CLng", 1, cwhole<false>);
    add(db, "CInt", 1, cwhole<true>);
    add(db, "CDbl", 1, cdbl);
    add(db, "like", 2, like);
    add(db, "like", 3, like);
}

} // namespace SqlFunctions
