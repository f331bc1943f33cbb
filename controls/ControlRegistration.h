#pragma once

#include "platform/os/ControlRegistry.h"
#include "platform/os/SelfRegistration.h"

// Self-registration of the library in the per-user control registry (ControlRegistry): its four control
// classes and the type library ZirbControls. The entry points are declared in SelfRegistration.h.

namespace ControlRegistration {
ControlRegistry::Library library();
} // namespace ControlRegistration
