#include "core/TextHelpers.h"

#include "core/Globals.h"
#include "platform/vb/TypedDate.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTime>

namespace {
// Reads a date as the Dutch locale writes it: day-month[-year][ hours:minutes[:seconds]], dashes only, day and
// month of one or two figures, a year of up to four. Day and month change places when only the other order gives a
// date.
bool readDutchDate(const QString& text, QDate& date) {
    const TypedDate typed = readTypedDate(text, false, QLocale::c(), true);
    const bool accepted =
        typed.moment.isValid() && !typed.named && !typed.timeAlone && !typed.yearFirst && !typed.blanksInDate &&
        typed.separatedBy(u"-") && typed.dayMonthFigures <= 2 && typed.yearFigures <= 4 &&
        (!typed.withTime || (typed.hourFigures <= 2 && typed.minuteFigures <= 2 && typed.secondFigures <= 2));
    date = typed.moment.date();
    return accepted;
}

bool isIsoDate(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    const QRegularExpressionMatch m = pattern.match(text);
    return m.hasMatch() && QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()).isValid();
}

QString withoutBlanks(QString text) {
    return text.remove(QLatin1Char(' '));
}

// Numbers as the user's locale reads them, group separators anywhere, as the old numeric test allowed.
bool readLocaleNumber(const QString& text, double& value) {
    const QLocale locale;
    QString plain = text;
    plain.remove(locale.groupSeparator());
    bool ok = false;
    value = locale.toDouble(plain.trimmed(), &ok);
    return ok;
}
} // namespace

Variant ConvertDateText(QString& text, bool* readsButInvalid) {
    if (readsButInvalid)
        *readsButInvalid = false;
    text.replace(QLatin1Char('/'), QLatin1Char('-'));
    QDate date;
    if (!readDutchDate(text, date))
        return Variant::null();
    const QStringList parts = (text + QLatin1Char('-')).split(QLatin1Char('-'));
    if (parts.size() != 4)
        return Variant::null();
    const QString result = parts.at(2).size() > 2
                               ? parts.at(2).left(4) + QLatin1Char('-') + parts.at(1) + QLatin1Char('-') + parts.at(0)
                               : date.toString(QStringLiteral("yyyy-MM-dd"));
    if (!isIsoDate(result)) {
        if (readsButInvalid)
            *readsButInvalid = true;
        return Variant::null();
    }
    return result;
}

int WeekNummer(const QDate& date) {
    return date.weekNumber();
}

QString DecimalSeparatorOfLocale() {
    // 1000.01 written in the locale and read back with "." as the only decimal point gives 1000 exactly when the
    // locale writes a comma.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString text = locale.toString(1000.01, 'f', 2);
    bool ok = false;
    const double back = text.section(QLatin1Char(','), 0, 0).toDouble(&ok);
    return ok && back == 1000 && text.contains(QLatin1Char(',')) ? QStringLiteral(",") : QStringLiteral(".");
}

double ConvertToDouble(QString& text) {
    double value = 0;
    if (!readLocaleNumber(text, value))
        text = QStringLiteral("0");
    text.replace(QLatin1Char('.'), g_sDecimalSeparator);
    readLocaleNumber(text, value);
    return value;
}

QString PostcodeText(const QString& typed) {
    const QString compact = withoutBlanks(typed);
    const QString laidOut = compact.size() == 6 ? compact.left(4) + QLatin1Char(' ') + compact.right(2) : typed;
    return laidOut.toUpper();
}

QString FirstCapitalText(const QString& text) {
    return text.left(1).toUpper() + text.mid(1);
}
