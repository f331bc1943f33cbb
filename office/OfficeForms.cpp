/*
 * Registers one factory per office window with the form registry, so that loading a window by its
 * name builds a new window of that class.
 */
#include "office/OfficeForms.h"

#include "framework/Forms.h"
#include "framework/WindowNames.h"
#include "office/frmExcel.h"
#include "office/frmImportOutlook.h"
#include "office/frmImportXLS.h"
#include "office/frmMail.h"
#include "office/frmPimAccount.h"
#include "office/frmWord.h"

void registerOfficeForms() {
    Forms::registerForm(WindowName::frmImportOutlook, [] { return new frmImportOutlook; });
    Forms::registerForm(WindowName::frmImportXLS, [] { return new frmImportXLS; });
    Forms::registerForm(WindowName::frmExcel, [] { return new frmExcel; });
    // This entry is what lets the mailing recovery load frmMail by name and cast it back.
    Forms::registerForm(WindowName::frmMail, [] { return new frmMail; });
    Forms::registerForm(WindowName::frmPimAccount, [] { return new frmPimAccount; });
    Forms::registerForm(WindowName::frmWord, [] { return new frmWord; });
}
