/*
 * Registers each main-window dialog with `Forms` under its `WindowName`, so that `Forms::load` can
 * build it by name.
 */
#include "mainwindow/MainWindowForms.h"

#include "framework/Forms.h"
#include "framework/WindowNames.h"
#include "mainwindow/frmAbout.h"
#include "mainwindow/frmCopySelectie.h"
#include "mainwindow/frmIntro.h"
#include "mainwindow/frmSelectie.h"
#include "mainwindow/frmSitemap.h"
#include "mainwindow/frmToolbar.h"
#include "mainwindow/mdiMain.h"

void registerMainWindowForms() {
    // Each lambda makes a new window only when `Forms` calls it, not at registration.
    Forms::registerForm(WindowName::frmIntro, [] { return new frmIntro; });
    Forms::registerForm(WindowName::mdiMain, [] { return new mdiMain; });
    Forms::registerForm(WindowName::frmToolbar, [] { return new frmToolbar; });
    Forms::registerForm(WindowName::frmSelectie, [] { return new frmSelectie; });
    Forms::registerForm(WindowName::frmSitemap, [] { return new frmSitemap; });
    Forms::registerForm(WindowName::frmCopySelectie, [] { return new frmCopySelectie; });
    Forms::registerForm(WindowName::frmAbout, [] { return new frmAbout; });
}
