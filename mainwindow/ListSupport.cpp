/*
 * Helpers shared by the address list: the add-address right, the key of the grid's current row,
 * the address card's record, recognizing and naming this workstation's mark column, opening an
 * AddressStore on the program connection, and showing a refused command. Failures are shown with
 * AdoError::kProviderFailed and the caller's procedure and source.
 */
#include "mainwindow/ListSupport.h"

#include "controls/ZirbFlexPager.h"
#include "core/AddressStore.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "core/clsUser.h"
#include "framework/FormTranslation.h"
#include "framework/Forms.h"
#include "framework/RightRefusal.h"
#include "framework/WindowHandovers.h"
#include "framework/clsNavigation.h"
#include "platform/db/AdoError.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/vb/VbText.h"

#include <cmath>

namespace ListSupport {

bool mayAddAddress() {
    return RightRefusal::mayOrSay({&clsUser::bNew}, TranslateWord(QStringLiteral("Er is geen adres toegevoegd.")));
}

QString currentKey(const ZirbFlexPager* pager) {
    const FlexGrid* g = pager->grid();
    // The key is the trimmed text in column 0 of the grid's current row.
    return Vb::Trim(g->textMatrix(g->row(), 0));
}

std::optional<qint64> wholeKey(const QString& text) {
    if (!Vb::IsNumeric(text))
        return std::nullopt;
    // Numeric text is rounded to the nearest whole number, so "12.6" gives 13; text that is not
    // numeric gives no key.
    return qint64(std::llround(Vb::CDbl(text)));
}

std::optional<qint64> cardAddress() {
    const auto* card = Forms::loadedAs<AddressCardWindow>();
    const clsNavigation* navigator = card ? card->navigator() : nullptr;
    // No address is given when no card is loaded, it has no navigator, it holds a new unsaved
    // record or its key is invalid.
    if (!navigator || navigator->isNewRecord() || !card->currentKey().isValid())
        return std::nullopt;
    return card->currentKey().value;
}

bool isMarkColumn(ZirbFlexPager* pager, int col) {
    // A mark column is recognized by its type and size alone: a VarWChar field of size 5.
    return pager->GetFieldType(col) == AdoType::VarWChar && pager->GetFieldSize(col) == 5;
}

QString markColumn() {
    return QStringLiteral("Markering_") + g_sComputerNaam;
}

void showRefusal(const QString& procedure, const QString& source) {
    const ::Connection* connection = ProgramConnection();
    ShowErrorBox(AdoError::kProviderFailed,
                 connection ? connection->lastError() : QStringLiteral("The connection is closed"), source, procedure);
}

std::unique_ptr<AddressStore> addresses(const QString& procedure, const QString& source) {
    ::Connection* connection = ProgramConnection();
    // Without a program connection the refusal is shown here and callers get null.
    if (!connection) {
        showRefusal(procedure, source);
        return nullptr;
    }
    return std::make_unique<AddressStore>(*connection);
}

bool shown(const std::optional<Failure>& failure, const QString& procedure, const QString& source) {
    // Under the number every refused command of the list shows.
    if (failure)
        ShowErrorBox(AdoError::kProviderFailed, failure->description, source, procedure);
    // True when nothing failed, so a caller can stop on false after the message has been shown.
    return !failure;
}

} // namespace ListSupport
