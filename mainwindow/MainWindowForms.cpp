#include "mainwindow/MainWindowForms.h"

#include "core/Forms.h"
#include "mainwindow/frmAbout.h"
#include "mainwindow/frmCopySelectie.h"
#include "mainwindow/frmIntro.h"
#include "mainwindow/frmSelectie.h"
#include "mainwindow/frmSitemap.h"
#include "mainwindow/frmToolbar.h"
#include "mainwindow/mdiMain.h"

void registerMainWindowForms() {
    Forms::registerForm(QStringLiteral("frmIntro"), [] { return new frmIntro; });
    Forms::registerForm(QStringLiteral("mdiMain"), [] { return new mdiMain; });
    Forms::registerForm(QStringLiteral("frmToolbar"), [] { return new frmToolbar; });
    Forms::registerForm(QStringLiteral("frmSelectie"), [] { return new frmSelectie; });
    Forms::registerForm(QStringLiteral("frmSitemap"), [] { return new frmSitemap; });
    Forms::registerForm(QStringLiteral("frmCopySelectie"), [] { return new frmCopySelectie; });
    Forms::registerForm(QStringLiteral("frmAbout"), [] { return new frmAbout; });
}
