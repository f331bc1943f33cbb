/*
 * Gives each test a throwaway installation of the program. It creates a temporary folder with
 * program and user subfolders, points the path globals at them, and copies the settings store and
 * address-book template from the build folder named by QUORVEL_BIN_DIR. It then switches the
 * message-box, shown-window and desktop seams to automatic or recording, registers the form lists,
 * and creates the connection, configuration and user objects in start-up order. g_current records
 * which fixture owns the globals, so only the newest fixture tears them down. open and openLaidOut
 * load the main window on top of this; the remaining helpers write rows through db() or read back
 * recorded state.
 */
#include "mainwindow/support/MainWindowFixture.h"
#include "framework/ShowOutcome.h"

#include "controls/ZirbFlexPager.h"
#include "core/Globals.h"
#include "core/QueryRows.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "core/clsUser.h"
#include "core/mdlSettings.h"
#include "core/mdlUpdate.h"
#include "framework/Forms.h"
#include "framework/UnsavedTyping.h"
#include "mainwindow/MainWindowForms.h"
#include "mainwindow/PaneSplitter.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/MainControls.h"
#include "platform/db/Connection.h"
#include "platform/db/DateText.h"
#include "platform/ui/CloseReason.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MouseButtons.h"
#include "platform/ui/VbTimer.h"
#include "platform/vb/Clock.h"
#include "printing/PrintingForms.h"
#include "records/RecordsForms.h"
#include "shared/GridQueryForTests.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {
// The fixture whose program the globals hold now.
MainWindowFixture* g_current = nullptr;
} // namespace

// Set first, so an older fixture still alive sees a newer owner in its destructor and leaves the
// globals alone.
MainWindowFixture::MainWindowFixture() {
    g_current = this;
    // The paths end in a slash because the globals are joined directly to file names, as with the
    // ini file below. m_root removes the whole tree when the fixture dies.
    m_app = m_root.filePath(QStringLiteral("bin/"));
    m_user = m_root.filePath(QStringLiteral("Documents/Quorvel/"));
    QDir().mkpath(m_app);
    QDir().mkpath(m_user + QStringLiteral("Temp"));
    QDir().mkpath(m_user + QStringLiteral("Sjablonen"));
    g_sAppPad = m_app;
    g_sUserPad = m_user;
    g_sTempPad = m_user + QStringLiteral("Temp/");
    g_sIniFile = m_app + QStringLiteral("Quorvel2.ini");
    g_bAfsluiten = false;
    g_bFirstActivate = false;
    // When the variable is unset, this becomes "/" and the sources are looked up at the filesystem
    // root.
    const QString built = qEnvironmentVariable("QUORVEL_BIN_DIR") + QLatin1Char('/');
    QFile::copy(built + QStringLiteral("Settings.db3"), m_app + QStringLiteral("Settings.db3"));
    QFile::copy(built + QStringLiteral("AdresboekTemplate.db3"), m_app + QStringLiteral("AdresboekTemplate.db3"));
    // Runs only after g_sAppPad is set and Settings.db3 has been copied into that folder.
    OpenSettingsDB();

    MessageBoxSeam::setAutomatic(true);
    // clear() drops whatever a previous fixture recorded, so counts in a test start at zero.
    MessageBoxSeam::clear();
    ShowSeam::setRecording(true);
    ShowSeam::clear();
    DesktopOpenerSeam::setAutomatic(true);
    DesktopOpenerSeam::clear();
    // Registration lets Forms::load find windows by name, such as "mdiMain" in open().
    registerMainWindowForms();
    registerRecordsForms();
    registerPrintingForms();

    // The order matters: the connection is configured and opened and the database upgraded before
    // the configuration is loaded. The user object comes last.
    g_clsConnection = new clsConnection;
    ShowOutcome(g_clsConnection->Set_Properties());
    ShowOutcome(g_clsConnection->cOpen());
    ShowOutcome(UpdateDatabase());
    g_clsConfig = new clsConfig;
    ShowOutcome(g_clsConfig->Loaded());
    g_clsUser = new clsUser;
    // Name and admin flag are set before CheckGebruikers runs.
    g_clsUser->Gebruikersnaam = QStringLiteral("Admin");
    g_clsUser->bAdmin = true;
    ShowOutcome(g_clsUser->CheckGebruikers());
}

MainWindowFixture::~MainWindowFixture() {
    // A test's init that failed a check has no cleanup, so the next init makes its fixture while this one lives:
    // the program's globals are the newer one's then, and only it may close them.
    if (g_current && g_current != this)
        return;
    // Cleared before closing, so the constructor of a fixture made later does not meet a stale
    // owner.
    g_current = nullptr;
    // What a failed case left typed goes unasked, as when the program ends with no choice left.
    noMoreTypingQuestions();
    // Closed as if closed by code, not by the user.
    if (QWidget* main = Forms::find(QStringLiteral("mdiMain")))
        closeWindow(main, UnloadMode::Code);
    // As at quit: windows that only hide while the program runs close now.
    g_bAfsluiten = true;
    Forms::unloadAll();
    // Flushes pending deleteLater calls, so the windows are actually destroyed before the user,
    // configuration and connection objects are deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Deleted in the reverse order of creation and nulled, so a later lookup sees no object
    // instead of a freed one.
    delete g_clsUser;
    g_clsUser = nullptr;
    delete g_clsConfig;
    g_clsConfig = nullptr;
    delete g_clsConnection;
    g_clsConnection = nullptr;
    // The clock and mouse-button overrides return to their unset state for the next test.
    Clock::reset();
    MouseButtons::set(std::nullopt);
    ShowSeam::setRecording(false);
    // Reset here, after unloadAll has seen it set.
    g_bAfsluiten = false;
    // Undoes noMoreTypingQuestions from the start of the destructor.
    askAboutTypingAgain();
}

// The menu-bar window is loaded before the main window takes it into its top pane, and
// ResizeControls runs only after both are shown.
mdiMain* MainWindowFixture::open() {
    auto* main = qobject_cast<mdiMain*>(Forms::load(QStringLiteral("mdiMain")));
    QWidget* toolbar = Forms::load(QStringLiteral("frmToolbar"));
    toolbar->setProperty("Width", 100000);
    main->holdMenuBar(toolbar);
    main->show();
    toolbar->show();
    main->ResizeControls();
    return main;
}

mdiMain* MainWindowFixture::openLaidOut() {
    mdiMain* main = open();
    // qWaitFor polls for up to its default five seconds, using tTimerMouse going idle as the sign
    // that the layout has run. qFail records the failure but does not leave this function, so the
    // window is still returned.
    if (!QTest::qWaitFor([main] { return !MainControls::tTimerMouse(main)->isActive(); }))
        QTest::qFail("the layout after showing did not run", __FILE__, __LINE__);
    return main;
}

// Dereferences without a check, so it relies on the connection created in the constructor.
Connection& MainWindowFixture::db() {
    return *g_clsConnection->Connection();
}

// The start time is stored on timeOnlyDay() and the end one hour (3600 s) later; a reminder at
// 14:30 gives 14:30 and 15:30. QTime::addSecs wraps, so 23:30 ends at 00:30 on the same day.
// Herinneren is -1 when flagged and 0 otherwise, and AdresID stays NULL.
void MainWindowFixture::addAction(int key, const QString& subject, const QDateTime& reminder, bool flagged) {
    db().execute(QStringLiteral("INSERT INTO tblBijzondereDagen(BijzondereDagenID,AdresID,DatumAgendapunt,Starttijd,"
                                "Eindtijd,Omschrijving,Herinneren,Herinnerdatum)VALUES(?,NULL,?,?,?,?,?,?)"),
                 {key, canonicalDateText(reminder.date()), canonicalDateText(QDateTime(timeOnlyDay(), reminder.time())),
                  canonicalDateText(QDateTime(timeOnlyDay(), reminder.time().addSecs(3600))), subject,
                  Variant(flagged ? -1 : 0), canonicalDateText(reminder)});
}

void MainWindowFixture::showAddresses(mdiMain* main) {
    const QList<QStringList> addresses = {
        {"Bakkerij Van der Meulen B.V.", "Dorpsstraat 12", "3941 JK", "Doorn", "Nederland"},
        {"Garage De Vries", "Industrieweg 4", "8601 CD", "Sneek", "Nederland"},
        {"Jansen, Petra", "Lindelaan 27", "5611 AB", "Eindhoven", "Nederland"},
        {"Hoveniersbedrijf 't Groene Hart", "Polderweg 3", "2451 VL", "Leimuiden", "Nederland"},
        {"Notariskantoor Bakker & Zn.", "Keizersgracht 415", "1016 EK", "Amsterdam", "Nederland"},
        {"Smit, Johan", "Molenstraat 8", "6811 GE", "Arnhem", "Nederland"},
        {"Dijkstra Installatietechniek", "Celsiusweg 19", "9207 AN", "Drachten", "Nederland"},
        {"Van den Berg Advies", "Stationsplein 1", "3511 ED", "Utrecht", "Nederland"},
    };
    // Keys count up from here, so the eight rows get 100000001 to 100000008.
    int key = 100000001;
    for (const QStringList& a : addresses)
        db().execute(QStringLiteral("INSERT INTO tblAdres(AdresID,Adresnaam,Postadres,Postcode,Plaats,Land)"
                                    "VALUES(?,?,?,?,?,?)"),
                     {key++, a[0], a[1], a[2], a[3], a[4]});
    // The grid gets the rows sorted by Adresnaam and keyed on tblAdres.AdresID.
    MainControls::AdresZirbFlexPager(main)->LoadData(
        gridQuery(QStringLiteral("SELECT tblAdres.AdresID, tblAdres.Adresnaam, tblAdres.Postadres, tblAdres.Postcode, "
                                 "tblAdres.Plaats, tblAdres.Land FROM tblAdres ORDER BY tblAdres.Adresnaam"),
                  QStringLiteral("tblAdres.AdresID")));
}

QStringList MainWindowFixture::storedSettings() const {
    // A separate connection is opened to the store; if it fails to open, the result is an empty
    // list.
    Connection store;
    QStringList lines;
    if (!store.open(g_sSettingsDB))
        return lines;
    // There is no ORDER BY, so rows come in the order the store returns them.
    const QueryRows rows = readRows(&store, QStringLiteral("SELECT SectionName, KeyValue, [Values] FROM IniSettings"));
    for (const QList<Variant>& row : rows.rows)
        lines << row[0].toString() + QLatin1Char('/') + row[1].toString() + QLatin1Char('=') + row[2].toString();
    return lines;
}

int MainWindowFixture::paneAndSplitterWidth(const mdiMain* main) {
    return MainControls::picMenu(main)->width() + MainControls::fraHorSplit(main)->width();
}

QStringList MainWindowFixture::shownWindows() {
    QStringList lines;
    // A recorded modal window named "frmX" with an empty owner reads "frmX modal owner ''".
    for (const ShowSeam::Shown& shown : ShowSeam::shown())
        lines << QString("%1 %2 owner '%3'").arg(shown.name, shown.modal ? "modal" : "modeless", shown.owner);
    return lines;
}
