#include "framework/FieldText.h"

#include "core/mdlMeldingen.h"
#include "framework/FieldRules.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TypedTextRules.h"
#include "platform/vb/ProgramText.h"
#include "platform/vb/VbFormat.h"

#include <QPointer>
#include <QRegularExpression>
#include <QWidget>
#include <cmath>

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
    if (isUnicodeText(field) || value.kind() == Variant::Kind::Boolean)
        return value.toString();
    if (value.isNumber())
        return ProgramText::fromNumber(value.toDouble());
    // A number kept as text, as SQL writes it.
    bool sql = false;
    const double number = value.toString().trimmed().toDouble(&sql);
    return sql ? ProgramText::fromNumber(number) : value.toString();
}

QString priced(const Variant& value) {
    return value.toString().replace(QLatin1Char('.'), QLatin1Char(','));
}

std::optional<Variant> stored(const Field& field, const QString& text, bool timeOfDay) {
    if (isDate(field)) {
        if (TypedTextRules::nothingTyped(text))
            return Variant::null();
        const QDateTime typed = ProgramText::toDate(text);
        if (!typed.isValid())
            return std::nullopt;
        if (timeOfDay)
            return Variant(typed);
        QString converted = text;
        const QDate day = dayOf(ConvertDateZirbtext(converted));
        return day.isValid() ? std::optional<Variant>(Variant(day)) : std::nullopt;
    }
    if (text.isEmpty())
        return Variant::null();
    // A text field keeps what was typed; only a numeric field reads the text as a number.
    if (!AdoType::isNumber(field.type))
        return Variant(text);
    // Blanks only: nothing typed. A lone minus sign is no number, and no reason to empty the field.
    if (text.trimmed().isEmpty())
        return Variant::null();
    const std::optional<double> number = ProgramText::toNumber(text);
    // A whole-number field takes no decimals: rounded, the stored number would differ from the typed one unseen.
    if (!number || (AdoType::isWholeNumber(field.type) && *number != std::trunc(*number)))
        return std::nullopt;
    return Variant(*number);
}

std::optional<qint64> wholeNumber(const QString& text, qint64 least, qint64 most) {
    const std::optional<double> number = ProgramText::toNumber(text);
    if (!number || *number != std::trunc(*number) || *number < double(least) || *number > double(most))
        return std::nullopt;
    return qint64(*number);
}

void refuse(QWidget* box) {
    refuse(box, g_sMsgOngeldigeTekens);
}

void refuse(QWidget* box, const QString& message) {
    // The box's window may be closed while the message stands.
    const QPointer<QWidget> guard(box);
    MsgBox(message, Vb::Exclamation, g_sMelding);
    // The keys typed next go to the box refused, to put it right.
    if (guard && guard->isVisible()) {
        guard->activateWindow();
        guard->setFocus();
    }
}

} // namespace FieldText
