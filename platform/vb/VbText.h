#pragma once

#include <QDateTime>
#include <QString>

// The text and conversion functions of VB whose exact behaviour the program relies on. Positions count from 1.
// Conversions that read what a user typed (IsNumeric, CDbl, IsDate, CDate) follow the default QLocale; Val
// reads the notation of code and SQL ("." as decimal point) whatever the locale.
namespace Vb {

// Remove the blank U+0020 only: tabs and non-breaking spaces stay.
QString Trim(const QString& text);
QString LTrim(const QString& text);
QString RTrim(const QString& text);

// A negative length counts as 0.
QString Left(const QString& text, qsizetype length);
QString Right(const QString& text, qsizetype length);
// From position `start` (1-based; below 1 counts as 1) to the end, or `length` characters; past the end gives "".
QString Mid(const QString& text, qsizetype start);
QString Mid(const QString& text, qsizetype start, qsizetype length);
// 1-based position of `find` in `text` from position `start`, 0 when absent. An empty `find` gives `start`
// (when that lies within the text); an empty `text` gives 0.
qsizetype InStr(const QString& text, const QString& find, Qt::CaseSensitivity cs = Qt::CaseSensitive);
qsizetype InStr(qsizetype start, const QString& text, const QString& find, Qt::CaseSensitivity cs = Qt::CaseSensitive);

// The leading number of a text: blanks, tabs and line feeds are skipped anywhere, "." is the decimal point, an
// exponent (E or D) and the prefixes &H and &O are read; it stops at the first other character. No number gives 0.
double Val(QStringView text);

// Round halves to even, as VB does. `ok` is false when the result lies outside VB's Integer or Long range.
int CInt(double value, bool* ok = nullptr);
qint64 CLng(double value, bool* ok = nullptr);

// A number in the user's notation: in Dutch "12,5" is 12.5 and "1.250" is 1250; blanks around it are allowed.
bool IsNumeric(const QString& text);
double CDbl(const QString& text, bool* ok = nullptr);
// A text as CBool reads it: "True" or "False" in any letter case, or a number in the user's notation (true when
// it is not 0); blanks around it are allowed. `ok` is false (and the result false) for any other text.
bool CBool(const QString& text, bool* ok = nullptr);

// A date (and time) as the user writes it: day-month-year in a day-first locale (month-day-year where the
// locale puts the month first), with "-", "/" or "." between the parts and an optional time; also
// yyyy-mm-dd. A time alone stands on 1899-12-30. An invalid QDateTime when the text is no date.
QDateTime CDate(const QString& text);
bool IsDate(const QString& text);

} // namespace Vb
