#include "config/ConfigForms.h"

#include "config/frmOnlineUpdate.h"
#include "core/Forms.h"

void registerConfigForms() {
    Forms::registerForm(QStringLiteral("frmOnlineUpdate"), [] { return new frmOnlineUpdate; });
}
