#pragma once

#include <QString>

class Connection;

// Addresses as an office keeps them: private persons with their salutation, companies with a contact person,
// some abroad and some with long names, for label sheets and their benchmark.
namespace DutchAddresses {
struct Address {
    int key = 0;
    QString adresnaam;
    QString contactpersoon;
    QString geslacht;
    bool bedrijf = false;
    QString postadres;
    QString postcode;
    QString plaats;
    QString land;
};

// The address of that number (from 0); the same number always gives the same address.
Address make(int number);
// Writes `count` addresses with the keys from `firstKey` on, marked "X" in the column when one is given, in one
// transaction. False when a row could not be written.
bool add(Connection& db, int count, const QString& markColumn, int firstKey = 100000001);
} // namespace DutchAddresses
