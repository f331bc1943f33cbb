#pragma once

#include <QString>

// One contact as the contacts import reads it: 25 texts, an absent value being the empty text. The last three, the
// countries of the addresses, come after the 22 of the personal-information manager's contact.
struct tOutlookContact {
    QString sFullName;
    QString sFirstName;
    QString sLastName;
    QString sMiddleName;
    QString sTitle;
    QString sCompanyName;
    QString sEmail1Address;
    QString sCategories;
    QString sJobTitle;
    QString sHomeTelephoneNumber;
    QString sBusinessTelephoneNumber;
    QString sBusinessFaxNumber;
    QString sMobileTelephoneNumber;
    QString sBusinessAddressStreet;
    QString sHomeAddressStreet;
    QString sOtherAddressStreet;
    QString sBusinessAddressPostalCode;
    QString sHomeAddressPostalCode;
    QString sOtherAddressPostalCode;
    QString sBusinessAddressCity;
    QString sHomeAddressCity;
    QString sOtherAddressCity;
    QString sHomeAddressCountry;
    QString sBusinessAddressCountry;
    QString sOtherAddressCountry;

    static constexpr int FieldCount = 25;
    // Field n (1 to 25) in the order above, and its name.
    const QString& field(int n) const;
    static QString fieldName(int n);
};
