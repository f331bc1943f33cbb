#include "config/ConfigForms.h"
#include "core/Forms.h"
#include "core/mdlMain.h"
#include "framework/FrameworkForms.h"
#include "mainwindow/MainWindowForms.h"
#include "office/mdlOutlook.h"
#include "platform/os/SessionSignals.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvel2"));
    registerFrameworkForms();
    registerMainWindowForms();
    registerConfigForms();

    // A close request from the session closes the main window as the user would.
    SessionSignals sessionSignals;
    // Before the main window is up, a dialog that start-up waits for (the log-in) is closed instead; a request
    // that finds neither is kept until the main window stands.
    bool closePending = false;
    QObject::connect(&sessionSignals, &SessionSignals::closeRequested, &app, [&closePending] {
        if (QWidget* main = Forms::find(QStringLiteral("mdiMain")); main && main->isVisible())
            main->close();
        else if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
        else
            closePending = true;
    });

    InstallOutlookLink();
    if (!Main())
        return StartUpExitStatus();
    if (QWidget* main = Forms::find(QStringLiteral("mdiMain")); closePending && main)
        main->close();
    return QApplication::exec();
}
