#include "config/ConfigForms.h"
#include "core/Globals.h"
#include "framework/Forms.h"
#include "framework/FrameworkForms.h"
#include "framework/KeptTyping.h"
#include "framework/mdlMain.h"
#include "mainwindow/MainWindowForms.h"
#include "office/MailingRecovery.h"
#include "office/OfficeForms.h"
#include "office/mdlOutlook.h"
#include "platform/os/SessionSignals.h"
#include "platform/print/DymoLabelWriter.h"
#include "printing/PrintingForms.h"
#include "records/RecordsForms.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    // A close request from the session is noted from the first moment on; start-up sees it at its next step.
    SessionSignals::catchRequests();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvel2"));
    registerFrameworkForms();
    registerMainWindowForms();
    registerRecordsForms();
    registerPrintingForms();
    registerConfigForms();
    registerOfficeForms();
    RegisterDymoLabelWriter();

    SessionSignals sessionSignals;
    bool started = false;
    QObject::connect(&sessionSignals, &SessionSignals::closeRequested, &app, [&started] {
        if (started)
            CloseForSession();
        else if (QWidget* modal = QApplication::activeModalWidget())
            modal->close(); // a dialog start-up waits for (the log-in); start-up then ends
    });

    InstallOutlookLink();
    if (!Main())
        return StartUpExitStatus();
    started = true;
    if (SessionSignals::requested()) {
        CloseForSession();
        if (!g_bAfsluiten)
            QuitApplication();
        return 0;
    }
    // A mailing the last run did not end is told once the main window is up.
    QTimer::singleShot(0, &OfferBrokenMailings);
    // So is what the end of the last session kept of the typing it could not wait for.
    QTimer::singleShot(0, &KeptTyping::tellIfAny);
    return QApplication::exec();
}
