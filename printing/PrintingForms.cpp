#include "printing/PrintingForms.h"

#include "core/Forms.h"
#include "printing/frmEtiketFormaat.h"
#include "printing/frmEtiketindeling.h"
#include "printing/frmPrintEtiket.h"
#include "printing/rptAdres.h"
#include "printing/rptAdresActies.h"
#include "printing/rptAdresContacten.h"

void registerPrintingForms() {
    Forms::registerForm(QStringLiteral("frmPrintEtiket"), [] { return new frmPrintEtiket; });
    Forms::registerForm(QStringLiteral("rptAdres"), [] { return new rptAdres; });
    Forms::registerForm(QStringLiteral("rptAdresContacten"), [] { return new rptAdresContacten; });
    Forms::registerForm(QStringLiteral("rptAdresActies"), [] { return new rptAdresActies; });
    Forms::registerForm(QStringLiteral("frmEtiketFormaat"), [] { return new frmEtiketFormaat; });
    Forms::registerForm(QStringLiteral("frmEtiketindeling"), [] { return new frmEtiketindeling; });
}
