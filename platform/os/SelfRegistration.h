#pragma once

#include <type_traits>

// The entry points through which a control library records and removes its controls in the control registry.
// Each library defines them with these declarations, and the program calls them through SelfRegistrationEntry,
// so that the type a library defines is the type it is called by. Both return 0 on success.
extern "C" {
int DllRegisterServer();
int DllUnregisterServer();
}

using SelfRegistrationEntry = int (*)();
static_assert(std::is_same_v<SelfRegistrationEntry, decltype(&DllRegisterServer)>);
static_assert(std::is_same_v<SelfRegistrationEntry, decltype(&DllUnregisterServer)>);
