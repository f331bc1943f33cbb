#include "printing/LabelLayout.h"

#include "core/LabelLayoutSetting.h"
#include "core/clsConnection.h"
#include "framework/ShowOutcome.h"
#include "platform/db/Connection.h"

namespace LabelLayout {

QString defaultText() {
    return QStringLiteral("[Adresnaam],[{Return}],[Contactpersoon],[{Return}],[Postadres],[{Return}],[Postcode],"
                          "[{spatie}],[{spatie}],[Plaats],[{Return}],[Land],");
}

QString storedText() {
    return ShowOutcome(LabelLayoutSetting::read()).toString();
}

QStringList tokens(const Variant& stored) {
    QString text = stored.toString();
    if (!text.isEmpty() && !text.endsWith(QLatin1Char(',')))
        text += QLatin1Char(',');
    if (text.isEmpty())
        text = defaultText();
    QStringList pieces = text.split(QLatin1Char(','));
    pieces.removeLast(); // the empty piece after the final comma
    return pieces;
}

QStringList readTokens() {
    return tokens(Variant(storedText()));
}

bool store(const QString& text) {
    Connection* db = ProgramConnection();
    if (!db || !db->isOpen())
        return false;
    return LabelLayoutSetting::write(*db, text);
}

} // namespace LabelLayout
