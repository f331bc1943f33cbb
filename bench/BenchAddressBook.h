#pragma once

// The program's one connection on a fresh copy of the program folder's empty address book, as start-up opens it.
#include "bench/BenchMeasure.h"
#include "core/clsConnection.h"
#include "platform/db/ConnectionString.h"

#include <QTemporaryDir>

namespace Bench {

// Copies the empty address book into the folder as "Adresboek.db3" and opens g_clsConnection on it; false, with a
// line on stderr, when either failed.
inline bool openAddressBookCopy(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("Adresboek.db3"));
    if (!copyFromBinDir(QStringLiteral("AdresboekTemplate.db3"), path))
        return false;
    g_clsConnection = new clsConnection;
    g_clsConnection->sDB = path;
    g_clsConnection->ConnectionString = ConnectionStringFor(path);
    g_clsConnection->cOpen();
    if (g_clsConnection->Connection())
        return true;
    std::fprintf(stderr, "could not open %s\n", qPrintable(path));
    return false;
}

} // namespace Bench
