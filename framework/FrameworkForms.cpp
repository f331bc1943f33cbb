#include "framework/FrameworkForms.h"

#include "core/Forms.h"
#include "framework/frmLogin.h"
#include "framework/frmZoekRecord.h"

void registerFrameworkForms() {
    Forms::registerForm(QStringLiteral("frmLogin"), [] { return new frmLogin; });
    Forms::registerForm(QStringLiteral("frmZoekRecord"), [] { return new frmZoekRecord; });
}
