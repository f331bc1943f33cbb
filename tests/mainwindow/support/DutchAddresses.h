#pragma once

#include <QtGlobal>

class Connection;

// Realistic Dutch addresses for the address list: companies and private persons with street, postcode, place and
// country, most with a phone number, some with a second one or a mobile number, many with an e-mail address.
// Always the same for the same seed. Keys run from firstKey on.
void addDutchAddresses(Connection& db, int count, qint64 firstKey = 100000001, quint32 seed = 19);
