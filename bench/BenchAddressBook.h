#pragma once

// The program's one connection on an address book, as start-up opens it; most often a fresh copy of the program
// folder's empty address book.
#include "bench/BenchMeasure.h"
#include "core/clsConnection.h"
#include "framework/ShowOutcome.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"

#include <QTemporaryDir>
#include <functional>

namespace Bench {

// Opens g_clsConnection on the address book at the path; false, with a line on stderr, when it did not open.
inline bool openAddressBook(const QString& path) {
    g_clsConnection = new clsConnection;
    g_clsConnection->sDB = path;
    g_clsConnection->ConnectionString = ConnectionStringFor(path);
    ShowOutcome(g_clsConnection->cOpen());
    if (g_clsConnection->Connection())
        return true;
    std::fprintf(stderr, "could not open %s\n", qPrintable(path));
    return false;
}

// Copies the empty address book into the folder as "Adresboek.db3", opens g_clsConnection on it and lets `fill`,
// when given, fill it through that connection. False when any step failed; a failed copy or opening says so on
// stderr.
inline bool openAddressBookCopy(const QTemporaryDir& dir, const std::function<bool(Connection&)>& fill = {}) {
    const QString path = dir.filePath(QStringLiteral("Adresboek.db3"));
    return copyFromBinDir(QStringLiteral("AdresboekTemplate.db3"), path) && openAddressBook(path) &&
           (!fill || fill(*g_clsConnection->Connection()));
}

} // namespace Bench
