#include "office/ContactAddress.h"

#include "framework/FormTranslation.h"

namespace {
// The first list column (from 0) of each address: street, postcode and place follow one another.
constexpr int kHomeAddress = 7;
constexpr int kWorkAddress = 10;
constexpr int kOtherAddress = 13;
constexpr int kCompanyName = 0;

bool holdsAddress(const QStringList& row, int first) {
    for (int i = first; i < first + 3; ++i)
        if (!row.value(i).trimmed().isEmpty())
            return true;
    return false;
}
} // namespace

namespace ContactAddress {

bool settle(QStringList& row) {
    const bool company = !row.value(kCompanyName).isEmpty();
    const int read = company ? kWorkAddress : kHomeAddress;
    if (holdsAddress(row, read))
        return true;
    for (const int other : {kOtherAddress, company ? kHomeAddress : kWorkAddress}) {
        if (!holdsAddress(row, other))
            continue;
        while (row.size() < read + 3)
            row << QString();
        for (int i = 0; i < 3; ++i)
            row[read + i] = row.value(other + i);
        return true;
    }
    return false;
}

QString withoutAddressLine(int withoutAddress, int imported) {
    if (withoutAddress <= 0)
        return QString();
    return TranslateWord(QStringLiteral("Zonder adres (straat, postcode of plaats): %1 van de %2 geïmporteerde "
                                        "contactpersonen."))
        .arg(withoutAddress)
        .arg(imported);
}

} // namespace ContactAddress
