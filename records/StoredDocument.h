#pragma once

#include <QString>

// The documents filed under an address: how a stored name is shown in the card's list, and which file it names.
namespace StoredDocument {
// A name longer than 38 characters shows as "..." and its last 35 characters; a shorter one as it is.
QString shownName(const QString& documentnaam);
// The file a stored name stands for: the name itself when that file exists, else the word-processor document of
// that name in the documents folder (which ends in "/") when that exists; empty when neither does.
QString file(const QString& documentnaam, const QString& documentpad);
} // namespace StoredDocument
