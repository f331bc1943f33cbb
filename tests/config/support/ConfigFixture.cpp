/*
 * Builds the settings-dialog test bed on a MainWindowFixture. The constructor readies the dialog
 * seam and the program folder, then opens the main window on its address list, and the destructor
 * unloads any dialog still loaded. Tests open the dialog from the toolbar or straight to a page,
 * find its controls by name, click tabs and buttons, and read the recorded message boxes as
 * boxText strings. Each helper looks the frmConfig up afresh through Forms.
 */
#include "config/support/ConfigFixture.h"

#include "config/ConfigForms.h"
#include "config/frmConfig.h"
#include "controls/ZirbButton.h"
#include "core/Globals.h"
#include "core/clsConfig.h"
#include "core/clsUser.h"
#include "framework/Forms.h"
#include "mainwindow/mdiMain.h"
#include "platform/db/Connection.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TabStrip.h"

#include <QDir>
#include <QFile>
#include <QTest>

ConfigFixture::ConfigFixture() : m_program(std::make_unique<MainWindowFixture>()) {
    registerConfigForms();
    DialogSeam::setAutomatic(true);
    DialogSeam::clear();
    const QString built = qEnvironmentVariable("QUORVEL_BIN_DIR") + QLatin1Char('/');
    // A build that made neither file, or only one, stops the whole run here with qFatal.
    for (const char* file : {"Sjabloon.dotx", "Export.db3"}) {
        if (!QFile::copy(built + QLatin1String(file), g_sAppPad + QLatin1String(file)))
            qFatal("The build made no %s in %s", file, qPrintable(built));
    }
    m_main = m_program->open();
    m_program->showAddresses(m_main);
}

ConfigFixture::~ConfigFixture() {
    // While the main window is still there to be given back.
    close();
    DialogSeam::setAutomatic(false);
}

// Admin is stored as -1 for an administrator and 0 otherwise, so setUser(true, false) writes
// Admin=-1 and GEBRUIK='PRIVE'.
void ConfigFixture::setUser(bool admin, bool business) {
    g_clsUser->bAdmin = admin;
    g_clsConfig->ZakelijkGebruik = business;
    // The rights are read from the book again before every write and every settings page.
    db().execute(QStringLiteral("UPDATE tblGebruiker SET Admin=? WHERE Gebruikersnaam=?"),
                 {Variant(admin ? -1 : 0), Variant(g_clsUser->Gebruikersnaam)});
    db().execute(QStringLiteral("UPDATE tblSystem SET Waarde=? WHERE Item='GEBRUIK'"),
                 {Variant(business ? QStringLiteral("BEDRIJF") : QStringLiteral("PRIVE"))});
}

frmConfig* ConfigFixture::openFromButton() {
    // Index 1 is taken as the settings button. The result is null when the click loaded no
    // frmConfig.
    m_main->cmdToolbar_Click(1);
    return dialog();
}

frmConfig* ConfigFixture::dialog() {
    // qobject_cast yields null both when no form of that name is loaded and when the form found is
    // no frmConfig.
    return qobject_cast<frmConfig*>(Forms::find(QStringLiteral("frmConfig")));
}

frmConfig* ConfigFixture::showDialog() {
    frmConfig* config = dialog();
    if (!config)
        return nullptr;
    config->show();
    config->activateWindow();
    // Waits until the window system has exposed the dialog, so that test clicks land on a shown
    // window. It gives null when that never happens.
    if (!QTest::qWaitForWindowExposed(config))
        return nullptr;
    return config;
}

frmConfig* ConfigFixture::openPage(const QString& key) {
    if (!openFromButton() || !showDialog())
        return nullptr;
    // The page is chosen by its key, not by its position.
    tabs()->selectKey(key);
    return dialog();
}

QList<QWidget*> ConfigFixture::controls(const char* name) {
    QList<QWidget*> found;
    if (frmConfig* config = dialog())
        for (QWidget* widget : config->findChildren<QWidget*>(QLatin1String(name))) {
            const QWidget* parent = widget->parentWidget();
            if (!parent || (!parent->inherits("ZirbText") && !parent->inherits("ZirbDrop")))
                found << widget;
        }
    return found;
}

TabStrip* ConfigFixture::tabs() {
    return control<TabStrip>("tabConfig");
}

void ConfigFixture::clickTab(const QString& key) {
    QTest::mouseClick(tabs(), Qt::LeftButton, {}, tabs()->tabRect(tabs()->indexOfKey(key)).center());
}

void ConfigFixture::click(ZirbButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

bool ConfigFixture::close() {
    frmConfig* config = dialog();
    // No loaded dialog counts as closed.
    if (!config)
        return true;
    return Forms::unload(config);
}

QStringList ConfigFixture::boxes() {
    QStringList out;
    for (const MessageBoxSeam::Shown& box : MessageBoxSeam::shown())
        out << boxText(box.title, box.prompt, box.buttons);
    return out;
}

QString ConfigFixture::boxText(const QString& title, const QString& prompt, int buttons) {
    // Title and prompt fill %1 and %2 in one pass, then the button value fills %3. For example,
    // boxText("Melding", "Klaar", 0) gives "Melding | Klaar | 0".
    return QStringLiteral("%1 | %2 | %3").arg(title, prompt).arg(buttons);
}

QString ConfigFixture::programTitle() {
    return QCoreApplication::applicationName();
}
