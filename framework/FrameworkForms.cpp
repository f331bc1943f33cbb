/*
 * Registers a factory for each framework window under its window name, so that Forms::load can
 * create the window.
 */
#include "framework/FrameworkForms.h"

#include "framework/Forms.h"
#include "framework/WindowNames.h"
#include "framework/frmLogin.h"
#include "framework/frmZoekRecord.h"

void registerFrameworkForms() {
    Forms::registerForm(WindowName::frmLogin, [] { return new frmLogin; });
    Forms::registerForm(WindowName::frmZoekRecord, [] { return new frmZoekRecord; });
}
