#pragma once
#include "core/CoreOutcome.h"
#include "framework/WindowNames.h"

#include <QString>
#include <memory>
#include <optional>

class AddressStore;
class ZirbFlexPager;

// What the parts of the address list share: the current row's key, the kind of a column and the workstation's mark
// column, and the one way its commands run.
namespace ListSupport {
// Column 0 of the current row: the address key, empty on a spacer row or an empty list.
QString currentKey(const ZirbFlexPager* pager);
// The key as a whole number, when the text reads as a number.
std::optional<qint64> wholeKey(const QString& text);
// The stored address the loaded address card is bound to; none without a card or while it holds a new address.
std::optional<qint64> cardAddress();
// Whether the user may add an address; otherwise the box that names the right, and false. Every road to a new address
// asks before it shows an empty card.
bool mayAddAddress();
// A mark or selection column: text of defined size 5.
bool isMarkColumn(ZirbFlexPager* pager, int col);
// "Markering_" and the workstation's cleaned computer name.
QString markColumn();
// The standard error box of a refused command, with the shared connection's last message.
void showRefusal(const QString& procedure, const QString& source = WindowName::mdiMain);
// The address store of the shared connection; null (after the error box) while there is none.
std::unique_ptr<AddressStore> addresses(const QString& procedure, const QString& source = WindowName::mdiMain);
// A store's call as run: when it was refused, the standard error box with the store's message, naming the
// window's source and the procedure, so that a failed delete or mark is never silent. Whether it went well.
bool shown(const std::optional<Failure>& failure, const QString& procedure,
           const QString& source = WindowName::mdiMain);
template <typename T>
bool shown(const CoreOutcome<T>& outcome, const QString& procedure, const QString& source = WindowName::mdiMain) {
    return shown(outcome.failure, procedure, source);
}
} // namespace ListSupport
