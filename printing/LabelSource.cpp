/*
 * Reads the keys or the count of a label source's addresses through onWorker. onWorker takes the
 * path of the book the program connection has open, and inside RunWhileWaiting it opens a second
 * connection in inspect mode on that book, builds an AddressStore over it and runs the given read.
 * The read's outcome, or the failure to open, is written into an outcome captured by reference and
 * returned once the wait ends. A missing or closed program connection fails at once with
 * kProviderFailed and starts no read.
 */
#include "printing/LabelSource.h"

#include "core/clsConnection.h"
#include "platform/db/AdoError.h"
#include "platform/db/Connection.h"
#include "platform/ui/WorkerWait.h"

#include <functional>

namespace {
// Runs the read on a worker, on a connection of its own on the program's book.
template <typename T> CoreOutcome<T> onWorker(const std::function<CoreOutcome<T>(AddressStore&)>& read) {
    Connection* program = ProgramConnection();
    if (!program || !program->isOpen())
        return {{}, {}, Failure{AdoError::kProviderFailed, QStringLiteral("The connection is closed")}};
    // The path is taken here, before the wait, so the code run in the wait uses only its own
    // connection and never the program's.
    const QString book = program->path();
    CoreOutcome<T> outcome;
    RunWhileWaiting([&] {
        Connection own;
        if (!own.open(book, Connection::OpenMode::Inspect)) {
            outcome.failure = Failure{own.errorNumber(), own.lastError()};
            return;
        }
        AddressStore addresses(own);
        outcome = read(addresses);
    });
    return outcome;
}
} // namespace

namespace LabelSource {

CoreOutcome<QList<AddressKey>> keys(const Source& source) {
    return onWorker<QList<AddressKey>>([&source](AddressStore& addresses) -> CoreOutcome<QList<AddressKey>> {
        switch (source.kind) {
        case Source::Kind::Address: {
            const CoreOutcome<std::optional<bool>> stored = addresses.exists(source.address);
            if (stored.failed())
                return {{}, {}, stored.failure};
            // A missing answer counts as not stored, so an address that is gone gives an empty
            // list; a failure passes on with no keys.
            return {stored.value.value_or(false) ? QList<AddressKey>{source.address} : QList<AddressKey>()};
        }
        case Source::Kind::Column: {
            CoreOutcome<std::optional<QList<AddressKey>>> ticked = addresses.tickedKeys(source.column);
            // A failed read still passes its failure on, with an empty list in place of the
            // missing keys.
            return {std::move(ticked.value).value_or(QList<AddressKey>()), {}, ticked.failure};
        }
        case Source::Kind::Query:
            return addresses.keysOf(source.query);
        }
        // Reached only when kind holds none of the three enumerators; it gives a default outcome.
        return {};
    });
}

CoreOutcome<qint64> count(const Source& source) {
    return onWorker<qint64>([&source](AddressStore& addresses) -> CoreOutcome<qint64> {
        if (source.kind == Source::Kind::Address) {
            const CoreOutcome<std::optional<bool>> stored = addresses.exists(source.address);
            return {stored.value.value_or(false) ? 1 : 0, {}, stored.failure};
        }
        // Every kind but Address is counted as ticked rows of source.column; a missing count reads
        // as 0, and any failure is passed on with it.
        const CoreOutcome<std::optional<qint64>> ticked = addresses.countTicked(source.column);
        return {ticked.value.value_or(0), {}, ticked.failure};
    });
}

} // namespace LabelSource
