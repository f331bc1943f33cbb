#include "textbox/LibraryEntryPoints.h"

#include "textbox/LibraryInstance.h"
#include "textbox/Property1.h"
#include "textbox/ZirbText.h"

namespace {
const QString ControlId = QStringLiteral("ZirbTextbox.ZirbText");
const QString PageId = QStringLiteral("ZirbTextbox.Property1");

// A function of this library alone: a host that holds another library's entry points under the same names
// may answer for those names.
void anchor() {}
} // namespace

namespace ZirbTextbox {
ControlRegistry::Library registration() {
    return {QStringLiteral("ZirbTextbox"), {ControlId, PageId}, QStringLiteral("1.00")};
}
} // namespace ZirbTextbox

extern "C" int DllRegisterServer() {
    return ControlRegistry::registerLibrary(ZirbTextbox::registration(),
                                            ControlRegistry::libraryFileOf(reinterpret_cast<const void*>(&anchor)));
}

extern "C" int DllUnregisterServer() {
    return ControlRegistry::unregisterLibrary(ZirbTextbox::registration());
}

extern "C" QObject* DllGetClassObject(const char* programId, QWidget* parent) {
    const QString id = QString::fromUtf8(programId);
    if (id.compare(ControlId, Qt::CaseInsensitive) == 0)
        return new ZirbTextbox::ZirbText(parent);
    if (id.compare(PageId, Qt::CaseInsensitive) == 0)
        return new ZirbTextbox::Property1(parent);
    return nullptr;
}

extern "C" bool DllCanUnloadNow() {
    return ZirbTextbox::LibraryInstance::living() == 0;
}
