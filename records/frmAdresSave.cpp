// The card's save: the address written by the address store.
#include "controls/ZirbText.h"
#include "core/AddressStore.h"
#include "core/clsConnection.h"
#include "platform/db/AdoError.h"
#include "platform/vb/Clock.h"
#include "records/frmAdres.h"

// The fields the user changed are on the row already, each converted once; the ticks and the change date (a day,
// once the other fields are in) are set beside them, and only what changed is written. The change date box shows
// the day once it is stored: a save that writes nothing leaves it as it was.
WriteResult frmAdres::writeRow(StoredRecord row, bool newRow) {
    Connection* db = ProgramConnection();
    if (!db)
        return {WriteResult::Kind::Failed, AdoError::kProviderFailed, QStringLiteral("No address book is open")};
    AddressRecord address(std::move(row));
    setSelectieTicks(address, newRow);
    const QDate today = Clock::today();
    address.setDatumWijziging(today);
    AddressStore store(*db);
    const WriteResult written = newRow ? store.insert(address) : store.update(address);
    if (written.written())
        DatumWijziging->setText(today.toString(QStringLiteral("dd-MM-yyyy")));
    return written;
}

BoundQuery frmAdres::rowQuery(qint64 key) const {
    return AddressStore::cardQuery(AddressKey{key});
}
