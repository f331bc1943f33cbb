#pragma once

#include <QString>

// User passwords are kept as Argon2id hashes in libsodium's string form, never in the clear.
class PasswordHash {
public:
    // The longest password the program stores, in characters: one length for the administrator and every user, so
    // that a password is kept whole as typed or pasted, or refused with this limit, and never cut.
    static constexpr qsizetype kMaxLength = 128;

    // The work a new hash costs: Interactive is what the program stores (libsodium's interactive limits, 64 MiB);
    // Least is libsodium's minimum, for test programs that make hundreds of hashes and prove nothing by their cost.
    // A stored hash carries its own cost, so verify() reads either.
    enum class Work { Interactive, Least };
    static void setWork(Work work);

    // A new hash of the password, with a salt of its own; empty when the system cannot make one.
    static QString hash(const QString& password);
    // True when the stored value is a hash this class made (and not a password from older data).
    static bool isHash(const QString& stored);
    // Checks a password against a stored value in constant time. A stored value that is no hash is a plain
    // password from older data and is compared as such; the caller then replaces it by its hash.
    static bool verify(const QString& stored, const QString& password);
};
