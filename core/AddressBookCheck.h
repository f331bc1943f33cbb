#pragma once

#include "core/CoreOutcome.h"

#include <QString>

// Looks at the address book before the program opens it for writing, and changes nothing in it: whether it is
// there, may be written, is an address book that can be read and is not damaged, and has a schema version this
// program knows. A file it refuses stays byte for byte as it was, with nothing left beside it.
class AddressBookCheck {
public:
    enum class Verdict { Accepted, Missing, ReadOnly, Unreadable, NoRoom, Damaged, Newer };

    static Verdict check(const QString& path);
    // True when the file was accepted; a refused file comes with its message, naming it.
    static CoreOutcome<bool> accept(const QString& path);
};
