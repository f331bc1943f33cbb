#pragma once

#include <QString>

// The salutation codes (Aanhef of tblAanhef) the cards offer in their drop-down lists, as the statements those lists
// read them with: the address card offers every code given, the contact person's card every row.
namespace SalutationList {
QString addressCard();
QString contactPerson();
} // namespace SalutationList
