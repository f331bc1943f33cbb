#pragma once

#include <QString>

// User passwords are kept as Argon2id hashes in libsodium's string form, never in the clear.
class PasswordHash {
public:
    // The longest password the program stores, in characters: one length for the administrator and every user, so
    // that a password is kept whole as typed or pasted, or refused with this limit, and never cut.
    static constexpr qsizetype kMaxLength = 128;

    // A new hash of the password, with a salt of its own; empty when the system cannot make one.
    static QString hash(const QString& password);
    // True when the stored value is a hash this class made (and not a password from older data).
    static bool isHash(const QString& stored);
    // Checks a password against a stored value in constant time. A stored value that is no hash is a plain
    // password from older data and is compared as such; the caller then replaces it by its hash.
    static bool verify(const QString& stored, const QString& password);
};
