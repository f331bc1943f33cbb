#include "controls/ControlRegistration.h"

namespace {
// A function of this library alone: a host that holds another library's entry points under the same names
// may answer for those names.
void anchor() {}
} // namespace

namespace ControlRegistration {
ControlRegistry::Library library() {
    return {QStringLiteral("ZirbControls"),
            {QStringLiteral("ZirbControls.ZirbFlexPager"), QStringLiteral("ZirbControls.ZirbDrop"),
             QStringLiteral("ZirbControls.ZirbButton"), QStringLiteral("ZirbControls.ZirbText")},
            QStringLiteral("1.00.0009")};
}
} // namespace ControlRegistration

extern "C" int DllRegisterServer() {
    return ControlRegistry::registerLibrary(ControlRegistration::library(),
                                            ControlRegistry::libraryFileOf(reinterpret_cast<const void*>(&anchor)));
}

extern "C" int DllUnregisterServer() {
    return ControlRegistry::unregisterLibrary(ControlRegistration::library());
}
