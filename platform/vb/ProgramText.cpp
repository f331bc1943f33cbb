/*
 * Converts numbers and dates to and from text in a fixed Dutch notation. A separate static locale,
 * which setLanguage may replace, supplies the names of months and days.
 */
#include "platform/vb/ProgramText.h"

#include "platform/vb/TypedDate.h"
#include "platform/vb/Variant.h"

#include <cmath>

namespace {

// The program's notation of numbers is the Dutch one, whatever the computer's locale.
const QLocale& numberNotation() {
    // Numbers keep this locale even after setLanguage changes the language.
    static const QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
    return dutch;
}

QLocale& languageLocale() {
    static QLocale locale(QLocale::Dutch, QLocale::Netherlands);
    return locale;
}

} // namespace

namespace ProgramText {

QString fromNumber(double value) {
    // Each "." of numberToSql's text becomes a ",".
    return numberToSql(value).replace(QLatin1Char('.'), QLatin1Char(','));
}

std::optional<double> toNumber(const QString& text) {
    bool ok = false;
    // In the Dutch locale "," is the decimal sign and "." groups thousands; isfinite also rejects
    // infinities and NaN that parse.
    const double value = numberNotation().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString fromDate(const QDate& date) {
    return date.toString(QStringLiteral("dd-MM-yyyy"));
}

QDateTime toDate(const QString& text) {
    return readDate(text, false, languageLocale());
}

QLocale language() {
    return languageLocale();
}

void setLanguage(const QLocale& locale) {
    languageLocale() = locale;
}

QDateTime readDate(const QString& text, bool monthFirst, const QLocale& names) {
    // One kind of separator, and no blanks inside the date.
    const TypedDate typed = readTypedDate(text, monthFirst, names);
    // A date that has blanks in it or mixes separators gives an invalid QDateTime.
    return typed.blanksInDate || !typed.oneSeparator() ? QDateTime() : typed.moment;
}

} // namespace ProgramText
