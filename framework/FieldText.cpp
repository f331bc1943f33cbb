#include "framework/FieldText.h"

#include "core/TextHelpers.h"
#include "platform/db/Field.h"
#include "platform/vb/VbFormat.h"
#include "platform/vb/VbText.h"

#include <QRegularExpression>

namespace {
// The "yyyy-m-d" text of a typed date as a day; an invalid day for any other text.
QDate dayOf(const Variant& converted) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    const QRegularExpressionMatch m = pattern.match(converted.toString());
    return m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()) : QDate();
}
} // namespace

namespace FieldText {

bool isDate(const Field& field) {
    return field.type == AdoType::Date || field.type == AdoType::DBTimeStamp;
}

bool isUnicodeText(const Field& field) {
    return field.type == AdoType::VarWChar || field.type == AdoType::WChar || field.type == AdoType::LongVarWChar;
}

QString shown(const Field& field, const Variant& value, bool timeOfDay) {
    if (isDate(field))
        return Vb::Format(value, timeOfDay ? QStringLiteral("hh:mm") : QStringLiteral("dd-mm-yyyy"));
    QString text = value.toString();
    if (!isUnicodeText(field) && Vb::IsNumeric(text))
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

QString priced(const Variant& value) {
    return value.toString().replace(QLatin1Char('.'), QLatin1Char(','));
}

Variant stored(const Field& field, const QString& text, bool timeOfDay) {
    if (isDate(field)) {
        if (!Vb::IsDate(text))
            return Variant::null();
        if (timeOfDay)
            return Variant(Vb::CDate(text));
        QString typed = text;
        const QDate day = dayOf(ConvertDateZirbtext(typed));
        return day.isValid() ? Variant(day) : Variant::null();
    }
    if (text.isEmpty())
        return Variant::null();
    // A text field keeps what was typed; only a numeric field reads the text as a number.
    if (!isUnicodeText(field) && Vb::IsNumeric(text))
        return Variant(Vb::CDbl(text));
    return Variant(text);
}

} // namespace FieldText
