/*
 * Registers factories so the settings dialog and the online-update window can be created by their
 * window names.
 */
#include "config/ConfigForms.h"

#include "config/frmConfig.h"
#include "config/frmOnlineUpdate.h"
#include "framework/Forms.h"
#include "framework/WindowNames.h"

void registerConfigForms() {
    Forms::registerForm(WindowName::frmOnlineUpdate, [] { return new frmOnlineUpdate; });
    Forms::registerForm(WindowName::frmConfig, [] { return new frmConfig; });
}
