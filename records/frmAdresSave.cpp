// The card's save: the address written by the address store, with its birthday action.
#include "core/AddressStore.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "platform/db/AdoError.h"
#include "platform/db/Connection.h"
#include "platform/vb/Clock.h"
#include "records/BirthdayStep.h"
#include "records/frmAdres.h"

namespace {
const QString kEntryIdField = QStringLiteral("GeboortedatumEntryID");

// The address, then its birthday action (written under the stored address), and the link between them.
WriteResult writeWithBirthday(Connection& db, AddressRecord& address, bool newRow) {
    AddressStore store(db);
    const WriteResult written = newRow ? store.insert(address) : store.update(address);
    if (!written.written())
        return written;
    const QString link = address.text(kEntryIdField);
    QString error;
    const std::optional<QString> entryId = BirthdayStep::write(BirthdayStep::of(address, address.key()), &error);
    if (!entryId)
        return {error == g_sMsgRecordNietGevonden ? WriteResult::Kind::RowDeleted : WriteResult::Kind::Failed,
                AdoError::kProviderFailed, error};
    if (*entryId == link)
        return written;
    address.set(kEntryIdField, entryId->isEmpty() ? Variant::null() : Variant(*entryId));
    return store.update(address);
}
} // namespace

// The fields the user changed are on the row already, each converted once; the ticks and the change date (a day,
// once the other fields are in) are set beside them, and only what changed is written. The address and its birthday
// action are stored in one transaction, or neither is.
WriteResult frmAdres::writeRow(StoredRecord& row, bool newRow) {
    Connection* db = ProgramConnection();
    if (!db)
        return {WriteResult::Kind::Failed, AdoError::kProviderFailed, QStringLiteral("No address book is open")};
    AddressRecord address(row);
    setSelectieTicks(address, newRow);
    address.setDatumWijziging(Clock::today());
    if (!db->beginTransaction())
        return {WriteResult::Kind::Failed, AdoError::kProviderFailed, db->lastError()};
    WriteResult written = writeWithBirthday(*db, address, newRow);
    if (written.written() && !db->commit())
        written = {WriteResult::Kind::Failed, AdoError::kProviderFailed, db->lastError()};
    if (!written.written())
        db->rollback();
    else
        row = address;
    return written;
}

std::optional<BoundQuery> frmAdres::rowQuery(qint64 key) const {
    return AddressStore::cardQuery(AddressKey{key});
}
