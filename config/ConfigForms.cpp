#include "config/ConfigForms.h"

#include "config/frmConfig.h"
#include "config/frmOnlineUpdate.h"
#include "core/Forms.h"

void registerConfigForms() {
    Forms::registerForm(QStringLiteral("frmOnlineUpdate"), [] { return new frmOnlineUpdate; });
    Forms::registerForm(QStringLiteral("frmConfig"), [] { return new frmConfig; });
}
