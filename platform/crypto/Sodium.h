#pragma once

#include <sodium.h>

// libsodium must be set up once before any of its functions is used; false when it cannot be.
inline bool sodiumReady() {
    static const bool ok = sodium_init() >= 0;
    return ok;
}
