#include "framework/support/ThemeFixture.h"

#include "core/clsConfig.h"
#include "core/mdlSettings.h"
#include "framework/Forms.h"
#include "framework/WindowNames.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/VbTimer.h"
#include "shared/MainListStandIn.h"

#include <QDir>
#include <QPixmap>
#include <QTest>

namespace {
// The main window as the framework reaches it by name: its layout and quit timers, stopped. The real one lives in
// a library that the framework does not depend on.
void registerMainStandIn() {
    Forms::registerForm(WindowName::mdiMain, [] {
        auto* main = new MainListStandIn;
        QPixmap icon(16, 16);
        icon.fill(Qt::darkBlue);
        main->setWindowIcon(QIcon(icon));
        for (const auto& [which, name, interval] : {std::tuple{MainListWindow::Timer::Mouse, "tTimerMouse", 50},
                                                    std::tuple{MainListWindow::Timer::Quit, "TimerQuit", 250}}) {
            auto* timer = new VbTimer(main);
            timer->setObjectName(QLatin1String(name));
            timer->setInterval(interval);
            // `timers` is indexed by `MainListWindow::Timer`, so code that looks a timer up by its
            // role finds these.
            main->timers[which] = timer;
        }
        return main;
    });
}
} // namespace

ThemeFixture::ThemeFixture(bool fontBold) {
    registerMainStandIn();
    g_sIniFile = g_sAppPad + QStringLiteral("Quorvel2.ini");
    {
        // The inner scope ends the connection at the brace, leaving only the file that
        // `CreateIfMissing` made for `OpenSettingsDB` to open.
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
    // The read-only colour differs from `Back2`, so a test can tell which of the two a locked box
    // was given.
    g_lBackColor2 = long(ReadOnly);
    MessageBoxSeam::setAutomatic(true);
    MessageBoxSeam::clear();
    DesktopOpenerSeam::setAutomatic(true);
    DesktopOpenerSeam::clear();
}

ThemeFixture::~ThemeFixture() {
    // Windows are unloaded while `g_clsConfig` still exists; the config is deleted only after
    // that.
    for (QWidget* window : Forms::loaded())
        Forms::unload(window);
    delete g_clsConfig;
    g_clsConfig = nullptr;
    // The flag is reset so the next fixture's `OpenSettingsDB` starts from a closed store.
    g_bSettingsDB = false;
}
