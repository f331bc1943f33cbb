#pragma once

#include <QString>

// Looks at the address book before the program opens it for writing, and changes nothing in it: whether it is
// there, may be written, is an address book that can be read and is not damaged, and has a schema version this
// program knows. A file it refuses stays byte for byte as it was, with nothing left beside it.
class AddressBookCheck {
public:
    enum class Verdict { Accepted, Missing, ReadOnly, Unreadable, NoRoom, Damaged, Newer };

    static Verdict check(const QString& path);
    // Shows the message of a refused file, naming it; true when the file was accepted.
    static bool accept(const QString& path);
};
