#include "framework/mdlMain.h"

#include "core/DeletedRows.h"
#include "core/FileHelpers.h"
#include "core/FileProblems.h"
#include "core/Globals.h"
#include "core/SettingKeys.h"
#include "core/SqlHelpers.h"
#include "core/TextHelpers.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "core/mdlRegisterSystemFiles.h"
#include "core/mdlSettings.h"
#include "core/mdlText.h"
#include "core/mdlUpdate.h"
#include "framework/AddressBookAtStart.h"
#include "framework/BookBusyNotice.h"
#include "framework/FormTranslation.h"
#include "framework/Forms.h"
#include "framework/KeptTyping.h"
#include "framework/MainListWindow.h"
#include "framework/ShowOutcome.h"
#include "framework/UnsavedTyping.h"
#include "framework/WindowHandovers.h"
#include "framework/WindowNames.h"
#include "platform/db/Connection.h"
#include "platform/os/SessionSignals.h"
#include "platform/os/SingleInstance.h"
#include "platform/ui/CloseReason.h"
#include "platform/ui/FirstPaintWatch.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageNames.h"
#include "platform/ui/WorkerWait.h"
#include "platform/vb/ProgramLanguage.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <exception>

namespace {
const QString kIntro = WindowName::frmIntro;
const QString kMain = WindowName::mdiMain;
const QString kToolbar = WindowName::frmToolbar;
const QString kOnlineUpdate = WindowName::frmOnlineUpdate;
const QString kLogin = WindowName::frmLogin;
// How long start-up waits at most for the start-up window's first paint.
constexpr int kIntroPaintMs = 3000;

// Held for the life of the process: a second copy finds it taken.
SingleInstance& instanceLock() {
    static SingleInstance lock(QStringLiteral("Quorvel2"));
    return lock;
}

// Process tests and the start-up benchmark learn from this which windows the program has shown; with
// QUORVEL_SHOWN_PICTURES=<folder> also what the window showed then, as "<name>.png" in that folder.
void noteShown(const QString& name, QWidget* window = nullptr) {
    const QString path = qEnvironmentVariable("QUORVEL_SHOWN_LOG");
    if (path.isEmpty())
        return;
    QFile log(path);
    if (log.open(QIODevice::Append | QIODevice::Text))
        log.write((name + QLatin1Char('\n')).toUtf8());
    const QString pictures = qEnvironmentVariable("QUORVEL_SHOWN_PICTURES");
    if (window && !pictures.isEmpty())
        window->grab().save(QDir(pictures).filePath(name + QStringLiteral(".png")));
}

bool logIn() {
    if (g_clsConfig->ZakelijkGebruik) {
        auto* login = qobject_cast<QDialog*>(Forms::load(kLogin));
        if (login) {
            QTimer::singleShot(0, login, [] { noteShown(kLogin); });
            login->exec();
        }
        Forms::unload(kLogin);
        return !g_clsUser->Gebruikersnaam.isEmpty();
    }
    g_clsUser->Gebruikersnaam = QStringLiteral("Admin");
    g_clsUser->bAdmin = true;
    ShowOutcome(g_clsUser->CheckGebruikers());
    return true;
}

void showMainWindow() {
    QWidget* main = Forms::load(kMain);
    auto* list = Forms::handover<MainListWindow>(main);
    QWidget* toolbar = Forms::load(kToolbar);
    if (auto* bar = Forms::handover<MenuBarWindow>(toolbar)) {
        bar->setWidth(100000);
        if (list)
            list->holdMenuBar(toolbar);
    }
    Forms::unload(kIntro);
    if (main)
        main->show();
    if (toolbar)
        toolbar->show();
    if (list) {
        list->layOutPanes();
        // The main window counts as shown once it has painted itself.
        FirstPaintWatch::after(main, [] { noteShown(kMain); });
    }
}

// The configuration record claimed this workstation's number together with its row; the row is written here
// only when it is missing. A workstation without its row stops rather than share a number.
bool registerWorkstation() {
    const qint64 number = g_clsConfig->lWerkPlekNr;
    Connection* db = g_clsConnection->Connection();
    const auto hasRow = [&] {
        return db->scalar(QStringLiteral("SELECT count(*) FROM tblWerkplek WHERE WerkplekID = ?"), {number}).toLong() ==
               1;
    };
    if (hasRow())
        return true;
    db->execute(QStringLiteral("INSERT INTO tblWerkplek (WerkplekID,IpAdres,HostName,Markering)VALUES(?,?,?,?)"),
                {number, g_clsConfig->IpAdres, GetComputerNaam(), QStringLiteral("Markering_") + g_sComputerNaam});
    return hasRow();
}

// With no other copy running, no window anywhere shows a row read before: the book's record of deleted rows is
// forgotten, so that it holds no more than the deletes of the copies that run together.
void forgetDeletesWhenAlone() {
    Connection* db = g_clsConnection->Connection();
    const Variant others = db->scalar(QStringLiteral("SELECT count(*) FROM tblWerkplek WHERE WerkplekID<>?"),
                                      {qint64(g_clsConfig->lWerkPlekNr)});
    if (others.isNumber() && others.toLong() == 0)
        DeletedRows::forget(*db);
}

// How start-up ended when it did not reach the main window.
enum class Ending { MainWindowShown, AsAsked, Failed };

// A write on the way that failed for want of room or through an I/O error ends start-up with a message naming
// the file; the step that met it may have shown its own error box.
bool storageFailedSince(quint64 failures) {
    const Connection::StorageFailure failure = Connection::storageFailure();
    if (failure.count == failures)
        return false;
    ShowNotices({FileProblems::failure(g_sMsgSchrijvenMislukt, failure.path, failure.message)});
    return true;
}

// A close request from the session ends start-up at its next step, as the user's close would.
bool closing() {
    return SessionSignals::requested();
}

Ending startUp() {
    g_sAppPad = withSlash(QCoreApplication::applicationDirPath());
    g_sIniFile =
        g_sAppPad + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral(".ini");
    // Dutch until the configuration names the program's language.
    ProgramLanguage::use(SettingKeys::Language().defaultValue);
    g_sDecimalSeparator = DecimalSeparatorOfLocale();
    ShowOutcome(LoadMeldingen(false));
    ShowBookBusyWaits();

    if (!CheckUserFolders()) {
        MsgBox(g_sMsgGeenSchrijfrechten + QLatin1Char(' ') + g_sTempPad, Vb::Exclamation, g_sMelding);
        return Ending::Failed;
    }
    InstallFonts();
    // Without its settings the program would not know which address book to open.
    if (!OpenSettingsDB()) {
        ShowNotices({FileProblems::failure(g_sMsgInstellingenNietBeschikbaar, g_sSettingsDB)});
        return Ending::Failed;
    }
    if (closing())
        return Ending::AsAsked;

    if (QWidget* intro = Forms::load(kIntro)) {
        intro->show();
        intro->activateWindow();
        intro->setFocus();
        // The steps below hold the event loop until the main window shows: the window paints first.
        FirstPaintWatch::after(intro, [intro] { noteShown(kIntro, intro); });
        FirstPaintWatch::waitFor(intro, kIntroPaintMs);
    }
    RegisterCustomOCX();
    InitMessageNames();
    g_bFirstActivate = true;
    if (closing())
        return Ending::AsAsked;

    const quint64 storageFailures = Connection::storageFailure().count;
    g_clsConnection = new clsConnection;
    ShowOutcome(g_clsConnection->Set_Properties());
    // Nothing writes to the address book, its journal mode included, before it has been accepted.
    if (!AddressBookAtStart::accept())
        return Ending::Failed;
    ShowOutcome(g_clsConnection->cOpen());
    if (!g_clsConnection->bConnected || !ShowOutcome(UpdateDatabase()))
        return Ending::Failed;
    if (closing())
        return Ending::AsAsked;

    // Rows of copies that stopped without removing theirs go while the number is claimed, in one write
    // transaction, so that no copy starting meanwhile loses its fresh row.
    g_clsConfig = new clsConfig;
    ShowOutcome(g_clsConfig->Loaded());
    if (g_clsConfig->lWerkPlekNr == 0 || storageFailedSince(storageFailures))
        return Ending::Failed;
    ShowOutcome(g_clsConfig->LoadVertaling());
    ShowOutcome(LoadMeldingen(true));
    if (storageFailedSince(storageFailures))
        return Ending::Failed;
    ShowOutcome(Load_Aanhef_Selecties());
    g_clsUser = new clsUser;
    if (closing())
        return Ending::AsAsked;

    if (!RunLiveUpdate() || closing())
        return Ending::AsAsked;
    if (!logIn() || closing())
        return Ending::AsAsked;
    ShowOutcome(g_clsConfig->TellRemovedLanguage());
    if (!registerWorkstation())
        return Ending::Failed;
    forgetDeletesWhenAlone();
    ShowOutcome(WriteSetting(SettingKeys::Gebruiker(), g_clsUser->Gebruikersnaam));
    // The texts met before the log-in are stored now that a user works with the program, if that user may change
    // the address book.
    ShowOutcome(StorePendingTexts());
    if (storageFailedSince(storageFailures))
        return Ending::Failed;
    if (closing())
        return Ending::AsAsked;
    showMainWindow();
    return Ending::MainWindowShown;
}

int exitStatus = 0;
} // namespace

bool RunLiveUpdate() {
    if (IsTrueSetting(ShowOutcome(ReadSetting(SettingKeys::DisableLiveUpdate()))))
        return true;
    QPointer<QWidget> window = Forms::load(kOnlineUpdate);
    auto* update = Forms::handover<LiveUpdateWindow>(window);
    while (window && update && Forms::find(kOnlineUpdate)) {
        if (update->liveUpdateDisabled() || update->unloadRequested() || SessionSignals::requested()) {
            Forms::unload(window);
            break;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
    }
    return !g_bAfsluiten;
}

bool Main() {
    exitStatus = 0;
    if (!instanceLock().acquire())
        return false; // another copy runs: end without a word
    try {
        const Ending ending = startUp();
        if (ending == Ending::MainWindowShown)
            return true;
        if (ending == Ending::Failed)
            exitStatus = kStartUpFailed;
    } catch (const std::exception& e) {
        ShowErrorBox(0, QString::fromUtf8(e.what()), QStringLiteral("mdlMain"), QStringLiteral("Main"));
        exitStatus = kStartUpFailed;
    }
    QuitApplication();
    return false;
}

int StartUpExitStatus() {
    return exitStatus;
}

void QuitApplication() {
    if (MainListWindow* main = MainListWindow::loaded())
        main->stopTimers();
    // Every window was asked about its typing before the quit began, or the program ends with no choice left.
    noMoreTypingQuestions();
    Forms::unloadAll(kMain);
    // Releasing the user record removes this workstation's row while the connection is still open; a start-up
    // that ended before the record existed has claimed a row all the same.
    if (!g_clsUser && g_clsConfig)
        g_clsUser = new clsUser;
    delete g_clsUser;
    g_clsUser = nullptr;
    if (g_clsConnection)
        g_clsConnection->cClose();
    delete g_clsConfig; // removes the Temp folder
    g_clsConfig = nullptr;
    delete g_clsConnection;
    g_clsConnection = nullptr;
    g_bAfsluiten = true;
    ReleaseMessageNames();
    askAboutTypingAgain();
}

void LogOutToLogIn() {
    static bool loggingOut = false;
    if (loggingOut || !g_clsUser)
        return;
    loggingOut = true;
    // What was typed is asked about first: a window the user keeps keeps the session as it is.
    if (!askEveryWindowAboutTyping()) {
        loggingOut = false;
        return;
    }
    MainListWindow* list = MainListWindow::loaded();
    QWidget* main = MainListWindow::loadedWindow();
    if (list)
        list->stopTimers();
    // Every window of the session closes; the main window waits, hidden, for the next user.
    const QList<QWidget*> windows = Forms::loaded();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        if ((*it)->objectName() != kMain && (*it)->objectName() != kToolbar)
            Forms::unload(*it);
    askAboutTypingAgain();
    if (main)
        main->hide();
    g_clsUser->LogOut();
    const bool loggedIn = logIn();
    loggingOut = false;
    if (!loggedIn) {
        if (main)
            closeWindow(main, UnloadMode::AppWindows);
        if (!g_bAfsluiten)
            QuitApplication();
        QCoreApplication::quit();
        return;
    }
    ShowOutcome(WriteSetting(SettingKeys::Gebruiker(), g_clsUser->Gebruikersnaam));
    StorePendingTextsSoon();
    if (list && main)
        list->beginSession();
}

void CloseForSession() {
    // A request again while the windows' questions are up changes nothing: what they hold is kept already.
    static bool closing = false;
    if (closing)
        return;
    // The session may end the program before every question is answered: what was typed is kept first.
    KeptTyping::keepForNextStart();
    if (WorkerRunning()) {
        AskWorkersToStop();
        WhenWorkersDone(CloseForSession);
        return;
    }
    closing = true;
    if (QWidget* main = MainListWindow::loadedWindow())
        closeWindow(main, UnloadMode::AppWindows);
    closing = false;
    if (g_bAfsluiten)
        QCoreApplication::quit();
}

QString GetSpecialFolder(long folderNumber) {
    if (folderNumber != 5)
        return QString();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

bool CheckUserFolders() {
    bool ok = true;
    const QString documents = withSlash(GetSpecialFolder(5));
    QDir dir;
    if (!FolderExists(documents + QStringLiteral("Quorvel")))
        ok = dir.mkpath(documents + QStringLiteral("Quorvel")) && ok;
    g_sUserPad = documents + QStringLiteral("Quorvel/");
    for (const char* sub : {"Temp", "Sjablonen"})
        if (!FolderExists(g_sUserPad + QLatin1String(sub)))
            ok = dir.mkpath(g_sUserPad + QLatin1String(sub)) && ok;
    g_sTempPad = g_sUserPad + QStringLiteral("Temp/");
    return ok && FolderExists(g_sTempPad) && FolderExists(g_sUserPad + QStringLiteral("Sjablonen"));
}

void InstallFonts() {
    const QString fonts =
        withSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) + QStringLiteral("fonts/");
    const QString installed = fonts + QStringLiteral("WINGDNG2.TTF");
    const QString shipped = g_sAppPad + QStringLiteral("WINGDNG2.TTF");
    if (!FolderExists(fonts) || FileExists(installed) || !FileExists(shipped))
        return;
    QFile::copy(shipped, installed);
    if (FileExists(installed) && FileExists(shipped))
        QFile::remove(shipped);
    else
        MsgBox(g_sMsgFontNietGeinstalleerd + QStringLiteral("\r\n") + shipped, Vb::Exclamation, g_sMelding);
}
