#include "framework/FieldText.h"

#include "core/mdlMeldingen.h"
#include "framework/FieldRules.h"
#include "framework/FormTranslation.h"
#include "platform/db/Field.h"
#include "platform/ui/ControlText.h"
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

namespace {
// A number as a user types one: the notation's own reading takes "1e1" for 10, which no one types for ten.
std::optional<double> typedNumber(const QString& text) {
    if (text.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return std::nullopt;
    return ProgramText::toNumber(text);
}
} // namespace

std::optional<qint64> wholeNumber(const QString& text, qint64 least, qint64 most) {
    const std::optional<double> number = typedNumber(text);
    if (!number || *number != std::trunc(*number) || *number < double(least) || *number > double(most))
        return std::nullopt;
    return qint64(*number);
}

namespace {
QString withRule(const QString& wrong, const QString& rule) {
    return wrong.isEmpty() ? rule : wrong + QLatin1Char(' ') + rule;
}

QString counted(qint64 number, const QString& unit) {
    return unit.isEmpty() ? QString::number(number) : QString::number(number) + QLatin1Char(' ') + TranslateWord(unit);
}
} // namespace

QString numberRefusal(const QString& text, const WholeNumberRule& rule) {
    const QString range = g_sMsgHeelGetalVanTot.arg(rule.least).arg(rule.most);
    if (text.trimmed().isEmpty())
        return withRule(g_sMsgVakLeeg, range);
    const std::optional<double> number = typedNumber(text);
    if (!number)
        return withRule(g_sMsgGeenGetal, range);
    if (*number != std::trunc(*number))
        return withRule(g_sMsgGeenDecimalen, range);
    if (*number > double(rule.most))
        return withRule(g_sMsgTenHoogste.arg(counted(rule.most, rule.unit)), range);
    if (*number < double(rule.least))
        return withRule(g_sMsgTenMinste.arg(counted(rule.least, rule.unit)), range);
    return QString();
}

std::optional<qint64> takeWholeNumber(QWidget* box, const WholeNumberRule& rule) {
    const QString text = ControlText::read(box).value_or(QString());
    if (const std::optional<qint64> number = wholeNumber(text, rule.least, rule.most))
        return number;
    refuse(box, numberRefusal(text, rule));
    return std::nullopt;
}

QString refusal(const Field& field, const QString& text, bool timeOfDay) {
    if (isDate(field))
        return timeOfDay ? g_sMsgGeenTijd : g_sMsgGeenDatum;
    const bool whole = AdoType::isWholeNumber(field.type);
    const QString rule = whole ? g_sMsgHeelGetal : g_sMsgGetal;
    const std::optional<double> number = ProgramText::toNumber(text);
    if (number && whole && *number != std::trunc(*number))
        return withRule(g_sMsgGeenDecimalen, rule);
    return withRule(number ? QString() : g_sMsgGeenGetal, rule);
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
