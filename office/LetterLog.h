#pragma once

#include <QDate>
#include <QList>
#include <QString>

class AddressCardWindow;
class Connection;

// A letter is filed as a document of each address it was made for, in the address's folder "Word" (made when the
// address has none of exactly that name, case counting), numbered after that folder's own documents.
namespace LetterLog {

// Files the letter at that path, dated that day, on each of the addresses, in one transaction; the empty text, or
// why nothing was filed.
QString file(Connection& book, const QList<qint64>& addresses, const QString& documentPath, const QDate& day);

// The card lists the letters filed on its address: the tab "Documenten" chosen, the folders read again, the folder
// "Word" selected and its documents listed.
void showOnCard(AddressCardWindow& card);

} // namespace LetterLog
