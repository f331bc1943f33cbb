#include "records/ActionOpener.h"

#include "controls/ZirbFlexPager.h"
#include "core/ActionStore.h"
#include "core/AddressStore.h"
#include "core/SqlHelpers.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "framework/Forms.h"
#include "framework/MainListWindow.h"
#include "framework/WindowNames.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbText.h"
#include "records/ChildCard.h"
#include "records/RecordRows.h"
#include "records/frmActie.h"
#include "records/frmAdres.h"

#include <QPointer>
#include <cmath>

namespace {
QWidget* mainWindow() {
    return MainListWindow::loadedWindow();
}
} // namespace

namespace ActionOpener {

std::optional<qint64> currentKey(const ZirbFlexPager* list) {
    if (!list)
        return std::nullopt;
    const FlexGrid* grid = list->grid();
    if (grid->rows() == 0)
        return std::nullopt;
    const QString text = Vb::Trim(grid->textMatrix(grid->row(), 0));
    if (!Vb::IsNumeric(text))
        return std::nullopt;
    return qint64(std::llround(Vb::CDbl(text)));
}

namespace {
// The action as the store reads it; none when there is no such action. Throws on a failed read.
using ActionRead = std::function<CoreOutcome<std::optional<ActionRecord>>(ActionStore&)>;

// Why the action does not open, in the user's words.
bool refuse(const QString& why) {
    MsgBox(why, Vb::Information, g_sMelding);
    return false;
}

bool openRead(const ActionRead& read, const std::function<void()>& beforeShow) {
    // While a card of a row is open, the address card stays on its address and that card is not bound anew.
    if (ChildCard* open = ChildCard::openCard()) {
        const QPointer<ChildCard> card(open);
        refuse(g_sMsgActieEerstKaartSluiten + QLatin1Char(' ') + open->windowTitle());
        if (card) {
            card->raise();
            card->activateWindow();
        }
        return false;
    }
    Connection* connection = RecordRows::database();
    if (!connection)
        throw VbError(AdoError::kClosedConnection, QStringLiteral("The connection is closed"));
    ActionStore actions(*connection);
    const std::optional<ActionRecord> action = read(actions).valueOrThrow();
    if (!action)
        return refuse(g_sMsgActieBestaatNiet);
    const AddressKey adresId = action->address();
    if (!adresId.isValid())
        return refuse(g_sMsgActieZonderAdres);
    // The card is about to show the action's address: typing on another address is asked about first.
    if (auto* shown = Forms::loadedAs<frmAdres>(); shown && shown->currentKey() != adresId && !shown->mayLeaveTyping())
        return false;
    MainListWindow* mainList = MainListWindow::loaded();
    // Not opened, the list stands where it stood, beside the card.
    const bool found = mainList && mainList->findInList(adresId);
    // The move started the follow of the list, whose delayed load would take the focus from the action card.
    if (mainList)
        mainList->stopRowFollower();
    if (!found) {
        if (!*AddressStore(*connection).exists(adresId).valueOrThrow())
            return refuse(g_sMsgActieAdresVerwijderd);
        return mainList ? refuse(g_sMsgActieAdresNietInLijst) : false;
    }

    QWidget* main = mainWindow();
    auto* card = Forms::loadedAs<frmAdres>();
    if (!card) {
        card = qobject_cast<frmAdres*>(Forms::load(WindowName::frmAdres));
        if (!card)
            return false;
        Forms::show(card, Forms::Modality::Modeless, main);
    }
    card->showAddress(adresId);
    card->selectTab(QStringLiteral("Acties"));

    auto* actie = Forms::handover<frmActie>(Forms::load(WindowName::frmActie));
    if (!actie)
        return false;
    actie->showRow(action->key());
    if (beforeShow)
        beforeShow();
    Forms::show(actie, Forms::Modality::Modeless, main);
    actie->activateWindow();
    actie->setFocus();
    return true;
}
} // namespace

bool open(ActionKey key, const std::function<void()>& beforeShow) {
    if (!key.isValid())
        return refuse(g_sMsgGeenActieOpRegel);
    return openRead([key](ActionStore& actions) { return actions.read(key); }, beforeShow);
}

bool open(ActionRowKey row, const std::function<void()>& beforeShow) {
    if (!row.isValid())
        return refuse(g_sMsgGeenActieOpRegel);
    return openRead([row](ActionStore& actions) { return actions.read(row); }, beforeShow);
}

} // namespace ActionOpener
