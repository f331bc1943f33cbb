#include "office/OfficeForms.h"

#include "core/Forms.h"
#include "office/frmExcel.h"
#include "office/frmImportOutlook.h"
#include "office/frmImportXLS.h"
#include "office/frmMail.h"
#include "office/frmWord.h"

void registerOfficeForms() {
    Forms::registerForm(QStringLiteral("frmImportOutlook"), [] { return new frmImportOutlook; });
    Forms::registerForm(QStringLiteral("frmImportXLS"), [] { return new frmImportXLS; });
    Forms::registerForm(QStringLiteral("frmExcel"), [] { return new frmExcel; });
    Forms::registerForm(QStringLiteral("frmMail"), [] { return new frmMail; });
    Forms::registerForm(QStringLiteral("frmWord"), [] { return new frmWord; });
}
