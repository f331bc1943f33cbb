#pragma once

#include "platform/os/ControlRegistry.h"
#include "platform/os/SelfRegistration.h"

class QObject;
class QWidget;

// The library's entry points, which a host finds by name after loading it (QLibrary):
// - DllRegisterServer, DllUnregisterServer: record and remove ZirbTextbox.ZirbText, ZirbTextbox.Property1 and
//   the type library ZirbTextbox in the per-user control registry (0, or E_FAIL);
// - DllGetClassObject: a new instance by program identifier ("ZirbTextbox.ZirbText" or
//   "ZirbTextbox.Property1", without regard to case) with the given parent; null for any other identifier;
// - DllCanUnloadNow: true while no instance the library made lives.
// (The registration entry points are declared in SelfRegistration.h.)
extern "C" {
QObject* DllGetClassObject(const char* programId, QWidget* parent);
bool DllCanUnloadNow();
}

namespace ZirbTextbox {
ControlRegistry::Library registration();
} // namespace ZirbTextbox
