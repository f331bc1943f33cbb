/*
 * Registers with Forms one factory per window name of the address records, actions and reminders;
 * each lambda makes a new window of its type when that name is loaded, so this must run before any
 * of them is loaded by name.
 */
#include "records/RecordsForms.h"

#include "framework/Forms.h"
#include "framework/WindowNames.h"
#include "records/frmActie.h"
#include "records/frmActielijst.h"
#include "records/frmAdres.h"
#include "records/frmContact.h"
#include "records/frmContactpersoon.h"
#include "records/frmReminder.h"

void registerRecordsForms() {
    Forms::registerForm(WindowName::frmAdres, [] { return new frmAdres; });
    Forms::registerForm(WindowName::frmReminder, [] { return new frmReminder; });
    Forms::registerForm(WindowName::frmContact, [] { return new frmContact; });
    Forms::registerForm(WindowName::frmContactpersoon, [] { return new frmContactpersoon; });
    Forms::registerForm(WindowName::frmActie, [] { return new frmActie; });
    Forms::registerForm(WindowName::frmActielijst, [] { return new frmActielijst; });
}
