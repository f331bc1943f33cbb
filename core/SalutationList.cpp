/*
 * Returns the statements as text; only the address card's list leaves out Null codes.
 */
#include "core/SalutationList.h"

namespace SalutationList {
QString addressCard() {
    return QStringLiteral("SELECT Aanhef FROM tblAanhef WHERE NOT Aanhef Is Null");
}

QString contactPerson() {
    return QStringLiteral("SELECT tblAanhef.Aanhef FROM tblAanhef");
}
} // namespace SalutationList
