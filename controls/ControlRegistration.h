#pragma once

#include "platform/os/ControlRegistry.h"

// Self-registration of the library in the per-user control registry (ControlRegistry): its four control
// classes and the type library ZirbControls.
extern "C" {
int DllRegisterServer();
int DllUnregisterServer();
}

namespace ControlRegistration {
ControlRegistry::Library library();
} // namespace ControlRegistration
