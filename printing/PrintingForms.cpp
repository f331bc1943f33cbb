/*
 * Registers one factory per printing window with Forms, each making a fresh window when that name
 * is loaded. It then hands one DYMO label printer to the label job.
 */
#include "printing/PrintingForms.h"

#include "framework/Forms.h"
#include "framework/WindowNames.h"
#include "printing/DymoLabelPrint.h"
#include "printing/frmEtiketFormaat.h"
#include "printing/frmEtiketindeling.h"
#include "printing/frmPrintEtiket.h"
#include "printing/rptAdres.h"
#include "printing/rptAdresActies.h"
#include "printing/rptAdresContacten.h"

void registerPrintingForms() {
    Forms::registerForm(WindowName::frmPrintEtiket, [] { return new frmPrintEtiket; });
    Forms::registerForm(WindowName::rptAdres, [] { return new rptAdres; });
    Forms::registerForm(WindowName::rptAdresContacten, [] { return new rptAdresContacten; });
    Forms::registerForm(WindowName::rptAdresActies, [] { return new rptAdresActies; });
    Forms::registerForm(WindowName::frmEtiketFormaat, [] { return new frmEtiketFormaat; });
    Forms::registerForm(WindowName::frmEtiketindeling, [] { return new frmEtiketindeling; });
    // A function-level static outlives this call, so the pointer the job keeps stays valid;
    // calling again installs the same object again.
    static DymoLabelPrint dymoLabels;
    DymoLabelJob::install(&dymoLabels);
}
