#include "office/LetterLog.h"

#include "core/AddressDocuments.h"
#include "framework/WindowHandovers.h"

#include <QCoreApplication>

namespace {
// The letters' folder; a folder "word" is another one.
const QString kFolder = QStringLiteral("Word");
} // namespace

namespace LetterLog {

QString file(Connection& book, const QList<qint64>& addresses, const QString& documentPath, const QDate& day) {
    QList<AddressKey> keys;
    keys.reserve(addresses.size());
    for (const qint64 address : addresses)
        keys.append(AddressKey{address});
    const CoreOutcome<> filed = AddressDocuments(book).fileOnEach(keys, kFolder, documentPath, day);
    return filed.failed() ? filed.failure->description : QString();
}

void showOnCard(AddressCardWindow& card) {
    // The tab lists the address's folders as it comes up.
    card.selectTab(QStringLiteral("Documenten"));
    QCoreApplication::processEvents();
    card.showDocumentFolder(kFolder);
}

} // namespace LetterLog
