#include "framework/FrameworkForms.h"

#include "core/Forms.h"
#include "framework/frmLogin.h"

void registerFrameworkForms() {
    Forms::registerForm(QStringLiteral("frmLogin"), [] { return new frmLogin; });
}
