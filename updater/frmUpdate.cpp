/*
 * Runs one hidden update pass. A timer fires once after a startup delay, and MainProgramWait
 * signals when the program has ended. Any update_<program> file in the folder then goes through
 * CheckedUpdate, which either refuses it or runs it. Refusals and failures become a message box,
 * the program is restarted either way, and unloaded ends the pass.
 */
#include "updater/frmUpdate.h"

#include "platform/os/ReleaseVersion.h"
#include "platform/ui/MessageBox.h"
#include "updater/CheckedUpdate.h"
#include "updater/MainProgramWait.h"
#include "updater/UpdateCheck.h"
#include "updater/mdlWindowsProces.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>

namespace {
constexpr int kFirstTickMs = 2000;

// The wait before the first look at the program, which QUORVEL_UPDATER_FIRST_TICK_MS may shorten (tests do).
int firstTickMs() {
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("QUORVEL_UPDATER_FIRST_TICK_MS", &ok);
    // An unset, non-numeric or negative value falls back to 2000 ms; 0 makes the timer fire at
    // once.
    return ok && ms >= 0 ? ms : kFirstTickMs;
}

// What the updater tells the user; it shows these before it starts the program again.
const char* const kNotSigned = "De update is niet geïnstalleerd: de handtekening klopt niet.";
const char* const kNotNewer = "De update is niet geïnstalleerd: versie %1 is niet nieuwer dan de geïnstalleerde "
                              "versie %2.";
const char* const kNotStarted = "De update is mislukt: %1 kon niet worden gestart.";
const char* const kExitCode = "De update is mislukt: %1 is geëindigd met afsluitcode %2.";
const char* const kSignal = "De update is mislukt: %1 is afgebroken door signaal %2.";

QString text(const char* dutch) {
    return QString::fromUtf8(dutch);
}

void removeFile(const QString& path) {
    if (!path.isEmpty())
        QFile::remove(path);
}

// Kept for whoever looks into it, under a name the updater never runs.
void keepAside(const QString& update) {
    const QString kept = update + QStringLiteral(".failed");
    // Rename will not overwrite an existing file, so an older .failed copy is removed first.
    QFile::remove(kept);
    QFile::rename(update, kept);
}
} // namespace

frmUpdate::frmUpdate(const UpdaterNames& names, QObject* parent) : QObject(parent), m_names(names) {
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(firstTickMs());
    connect(Timer1, &QTimer::timeout, this, &frmUpdate::Timer1_Timer);
    Timer1->start();
}

void frmUpdate::Timer1_Timer() {
    // m_running is never cleared, so a later timeout cannot start a second wait.
    if (m_running)
        return;
    m_running = true;
    Timer1->stop();
    m_wait = new MainProgramWait(m_names.mainExe, m_names.folder, this);
    connect(m_wait, &MainProgramWait::ended, this, &frmUpdate::afterProgramEnded);
    m_wait->start();
}

void frmUpdate::afterProgramEnded() {
    QCoreApplication::processEvents();
    const QString update = m_names.findFile(m_names.updateName());
    // No update file means no report, only a restart.
    const QString report = update.isEmpty() ? QString() : runUpdate(update);

    QCoreApplication::processEvents();
    // The user learns what became of the update before the program comes back, whatever became of it.
    if (!report.isEmpty())
        MsgBox(report, Vb::OKOnly);
    restartProgram();
    QCoreApplication::processEvents();
    // main connects this signal queued to quit, so the application ends once this method has
    // returned.
    emit unloaded();
}

QString frmUpdate::runUpdate(const QString& update) {
    // A missing signature gives an empty path, which removeFile skips.
    const QString signature = m_names.findFile(m_names.updateName() + QStringLiteral(".sig"));
    const auto clearAway = [&] {
        removeFile(update);
        removeFile(signature);
    };
    // ReleaseVersion::kNumber is the installed version; a NotNewer verdict is reported against it.
    const CheckedUpdate checked(update, signature, UpdatePublicKey(), ReleaseVersion::kNumber, m_names.folder);
    if (checked.verdict() == CheckedUpdate::Verdict::NotSigned) {
        qWarning("The update's signature does not check: the update is deleted unrun.");
        clearAway();
        return text(kNotSigned);
    }
    if (checked.verdict() == CheckedUpdate::Verdict::NotNewer) {
        qWarning("The update is signed for a version that is not newer: the update is deleted unrun.");
        clearAway();
        // The installed version is shown with two decimals and a point in any locale, so 3.5
        // appears as "3.50".
        return text(kNotNewer).arg(checked.signedVersion(), QLocale::c().toString(ReleaseVersion::kNumber, 'f', 2));
    }
    const ShellResult result = checked.run(m_names.folder);
    if (result.succeeded()) {
        clearAway();
        return QString();
    }
    // The signature is deleted but the update is renamed to .failed, so no later pass finds an
    // update_ file to retry.
    removeFile(signature);
    keepAside(update);
    const QString name = QFileInfo(update).fileName();
    if (!result.started)
        return text(kNotStarted).arg(name);
    if (result.crashed)
        return text(kSignal).arg(name).arg(result.exitCode);
    return text(kExitCode).arg(name).arg(result.exitCode);
}

void frmUpdate::restartProgram() {
    // When no file has the program's name, nothing is started, but the updater still unloads.
    const QString program = m_names.findFile(m_names.mainExe);
    if (!program.isEmpty())
        ShellOpen(program, m_names.folder);
}

#include "moc_frmUpdate.cpp"
