#include "office/OfficeForms.h"

#include "core/Forms.h"
#include "office/frmImportOutlook.h"
#include "office/frmImportXLS.h"

void registerOfficeForms() {
    Forms::registerForm(QStringLiteral("frmImportOutlook"), [] { return new frmImportOutlook; });
    Forms::registerForm(QStringLiteral("frmImportXLS"), [] { return new frmImportXLS; });
}
