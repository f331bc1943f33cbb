#include "office/OfficeForms.h"

#include "core/Forms.h"
#include "office/frmImportOutlook.h"

void registerOfficeForms() {
    Forms::registerForm(QStringLiteral("frmImportOutlook"), [] { return new frmImportOutlook; });
}
