/*
 * Numbers the 25 texts of a contact from 1 to 25 and names each one through a single table. Each
 * row pairs a name with a pointer to its member, so field(n) and fieldName(n) both read row n−1
 * and always agree. An n outside 1 to 25 gives an empty text from both.
 */
#include "platform/formats/VCardContact.h"

namespace {
// One row: the member's name as a Latin-1 literal, and a pointer to the member it names.
struct Member {
    const char* name;
    QString tOutlookContact::*member;
};

// Row n−1 is field n, so the rows must keep the member order of the header. The array is sized by
// FieldCount, so the compiler rejects more than 25 rows.
constexpr Member kFields[tOutlookContact::FieldCount] = {
    {"sFullName", &tOutlookContact::sFullName},
    {"sFirstName", &tOutlookContact::sFirstName},
    {"sLastName", &tOutlookContact::sLastName},
    {"sMiddleName", &tOutlookContact::sMiddleName},
    {"sTitle", &tOutlookContact::sTitle},
    {"sCompanyName", &tOutlookContact::sCompanyName},
    {"sEmail1Address", &tOutlookContact::sEmail1Address},
    {"sCategories", &tOutlookContact::sCategories},
    {"sJobTitle", &tOutlookContact::sJobTitle},
    {"sHomeTelephoneNumber", &tOutlookContact::sHomeTelephoneNumber},
    {"sBusinessTelephoneNumber", &tOutlookContact::sBusinessTelephoneNumber},
    {"sBusinessFaxNumber", &tOutlookContact::sBusinessFaxNumber},
    {"sMobileTelephoneNumber", &tOutlookContact::sMobileTelephoneNumber},
    {"sBusinessAddressStreet", &tOutlookContact::sBusinessAddressStreet},
    {"sHomeAddressStreet", &tOutlookContact::sHomeAddressStreet},
    {"sOtherAddressStreet", &tOutlookContact::sOtherAddressStreet},
    {"sBusinessAddressPostalCode", &tOutlookContact::sBusinessAddressPostalCode},
    {"sHomeAddressPostalCode", &tOutlookContact::sHomeAddressPostalCode},
    {"sOtherAddressPostalCode", &tOutlookContact::sOtherAddressPostalCode},
    {"sBusinessAddressCity", &tOutlookContact::sBusinessAddressCity},
    {"sHomeAddressCity", &tOutlookContact::sHomeAddressCity},
    {"sOtherAddressCity", &tOutlookContact::sOtherAddressCity},
    {"sHomeAddressCountry", &tOutlookContact::sHomeAddressCountry},
    {"sBusinessAddressCountry", &tOutlookContact::sBusinessAddressCountry},
    {"sOtherAddressCountry", &tOutlookContact::sOtherAddressCountry},
};
} // namespace

const QString& tOutlookContact::field(int n) const {
    // A static empty text, so that the reference returned for an n out of range (0, 26) still
    // refers to a live object after the call.
    static const QString none;
    // this->* reads, in this contact, the member the row points to: n = 1 reads row 0, sFullName.
    return n >= 1 && n <= FieldCount ? this->*kFields[n - 1].member : none;
}

QString tOutlookContact::fieldName(int n) {
    return n >= 1 && n <= FieldCount ? QString::fromLatin1(kFields[n - 1].name) : QString();
}
