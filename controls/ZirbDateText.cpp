/*
 * Reads a date from typed text under strict shape rules, and writes a date back as program text.
 */
#include "controls/ZirbDateText.h"

#include "platform/vb/ProgramText.h"
#include "platform/vb/TypedDate.h"

namespace ZirbDateText {
QDate readDate(const QString& text) {
    const TypedDate typed = readTypedDate(text, false, QLocale::c());
    // Named months, a time alone, a two-figure year ("1-5-24") or a one-figure seconds part are
    // refused, and a time needs two minute figures.
    const bool accepted =
        typed.moment.isValid() && !typed.named && !typed.timeAlone && typed.yearFigures == 4 &&
        typed.separatedBy(u"-/") && typed.dayMonthFigures <= 2 &&
        (!typed.withTime || (typed.hourFigures <= 2 && typed.minuteFigures == 2 && typed.secondFigures != 1));
    return accepted ? typed.moment.date() : QDate();
}

bool readsAsDate(const QString& text) {
    return readDate(text).isValid();
}

QString formatDate(const QDate& date) {
    return ProgramText::fromDate(date);
}
} // namespace ZirbDateText
