#include "framework/support/ThemeFixture.h"

#include "core/Forms.h"
#include "core/clsConfig.h"
#include "core/mdlSettings.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/VbTimer.h"

#include <QDir>
#include <QPixmap>
#include <QtTest>

namespace {
// The main window as the framework reaches it by name: its layout and quit timers, stopped. The real one lives in
// a library that the framework does not depend on.
void registerMainStandIn() {
    Forms::registerForm(QStringLiteral("mdiMain"), [] {
        auto* main = new QWidget;
        QPixmap icon(16, 16);
        icon.fill(Qt::darkBlue);
        main->setWindowIcon(QIcon(icon));
        for (const auto& [name, interval] : {std::pair{"tTimerMouse", 50}, std::pair{"TimerQuit", 250}}) {
            auto* timer = new VbTimer(main);
            timer->setObjectName(QLatin1String(name));
            timer->setInterval(interval);
        }
        return main;
    });
}
} // namespace

ThemeFixture::ThemeFixture(bool fontBold) {
    registerMainStandIn();
    g_sIniFile = g_sAppPad + QStringLiteral("Quorvel2.ini");
    {
        Connection store;
        store.open(g_sUserPad + QStringLiteral("Settings.db3"), Connection::OpenMode::CreateIfMissing);
    }
    OpenSettingsDB();
    g_clsConfig = new clsConfig;
    g_clsConfig->lBackColor = long(Back1);
    g_clsConfig->lBackColor2 = long(Back2);
    g_clsConfig->lForeColor = long(Text);
    g_clsConfig->sFont = Font;
    g_clsConfig->dblFontSize = FontSize;
    g_clsConfig->bFontBold = fontBold;
    g_clsConfig->bFontItalic = false;
    g_lBackColor2 = long(ReadOnly);
    MessageBoxSeam::setAutomatic(true);
    MessageBoxSeam::clear();
    DesktopOpenerSeam::setAutomatic(true);
    DesktopOpenerSeam::clear();
}

ThemeFixture::~ThemeFixture() {
    for (QWidget* window : Forms::loaded())
        Forms::unload(window);
    delete g_clsConfig;
    g_clsConfig = nullptr;
    g_bSettingsDB = false;
}
