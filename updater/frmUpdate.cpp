#include "updater/frmUpdate.h"

#include "platform/ui/MessageBox.h"
#include "updater/MainProgramWait.h"
#include "updater/UpdateCheck.h"
#include "updater/mdlWindowsProces.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace {
constexpr int kFirstTickMs = 2000;
constexpr long kErrNotStarted = 53; // VB's "File not found": the update could not be started

void removeFile(const QString& path) {
    if (!path.isEmpty())
        QFile::remove(path);
}
} // namespace

frmUpdate::frmUpdate(const UpdaterNames& names, QObject* parent) : QObject(parent), m_names(names) {
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kFirstTickMs);
    connect(Timer1, &QTimer::timeout, this, &frmUpdate::Timer1_Timer);
    Timer1->start();
}

void frmUpdate::Timer1_Timer() {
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
    QString failure;
    const QString update = m_names.findFile(m_names.updateName());
    const bool failed = !update.isEmpty() && !runUpdate(update, failure);

    QCoreApplication::processEvents();
    // The program comes back whatever became of the update.
    restartProgram();

    if (failed) {
        // Kept for whoever looks into it, under a name the updater never runs.
        const QString kept = update + QStringLiteral(".failed");
        QFile::remove(kept);
        QFile::rename(update, kept);
        MsgBox(failure, Vb::OKOnly);
    }
    QCoreApplication::processEvents();
    emit unloaded();
}

bool frmUpdate::runUpdate(const QString& update, QString& failure) {
    const QString signature = m_names.findFile(m_names.updateName() + QStringLiteral(".sig"));
    const auto clearAway = [&] {
        removeFile(update);
        removeFile(signature);
    };
    if (!UpdateIsSigned(update, signature, UpdatePublicKey())) {
        qWarning("The update's signature does not check: the update is deleted unrun.");
        clearAway();
        return true;
    }
    const ShellResult result = SyncShell(update, m_names.folder);
    removeFile(signature);
    if (result.succeeded()) {
        removeFile(update);
        return true;
    }
    const QString name = QFileInfo(update).fileName();
    long number = kErrNotStarted;
    QString description = QStringLiteral("%1 kon niet worden gestart").arg(name);
    if (result.started && result.crashed) {
        number = result.exitCode;
        description = QStringLiteral("%1 is afgebroken door signaal %2").arg(name).arg(result.exitCode);
    } else if (result.started) {
        number = result.exitCode;
        description = QStringLiteral("%1 is geëindigd met afsluitcode %2").arg(name).arg(result.exitCode);
    }
    failure = QStringLiteral("Fout: %1 %2 opgetreden. (SyncShell)").arg(number).arg(description);
    return false;
}

void frmUpdate::restartProgram() {
    const QString program = m_names.findFile(m_names.mainExe);
    if (!program.isEmpty())
        ShellOpen(program, m_names.folder);
}
