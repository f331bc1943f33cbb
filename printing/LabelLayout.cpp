#include "printing/LabelLayout.h"

#include "core/SystemItems.h"
#include "core/clsConnection.h"
#include "framework/ShowOutcome.h"
#include "platform/db/AdoError.h"
#include "platform/db/Connection.h"

namespace {
// What a call on the program's connection gives while there is none.
template <typename T> CoreOutcome<T> withoutConnection() {
    return {T{}, {}, Failure{AdoError::kClosedConnection, QStringLiteral("The connection is closed")}};
}
} // namespace

namespace LabelLayout {

QString defaultText() {
    return QStringLiteral("[Adresnaam],[{Return}],[Contactpersoon],[{Return}],[Postadres],[{Return}],[Postcode],"
                          "[{spatie}],[{spatie}],[Plaats],[{Return}],[Land],");
}

QString storedText() {
    Connection* db = ProgramConnection();
    const CoreOutcome<Variant> stored =
        db ? SystemItems(*db).readValue(SystemItems::labelLayoutItem()) : withoutConnection<Variant>();
    // The box this read has always shown.
    ShowFailure(stored, QStringLiteral("mdlFunctions"), QStringLiteral("Dlookup"));
    return stored.value.toString();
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

CoreOutcome<> store(const QString& text) {
    Connection* db = ProgramConnection();
    if (!db)
        return withoutConnection<bool>();
    // A column name may hold a quote (extra fields keep the name as typed): the text goes in as a value.
    return SystemItems(*db).write({{SystemItems::labelLayoutItem(), Variant(text)}});
}

} // namespace LabelLayout
