#pragma once

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

// How long a started program may take to reach a step (a window shown, its end) before a test calls it hung.
// No measure of speed: under the sanitizers on a busy machine the program takes over 40 s to show its first window.
inline constexpr int kProgramStepLimitMs = 300000;

// Starts the real program as its own process, offscreen, with a home folder of its own; message boxes and shown
// windows go to logs in that folder. Optionally under another account, on another computer (a network namespace
// with a host name of its own), or with variables of its own in the environment.
class ProgramRun {
public:
    explicit ProgramRun(const QString& home) : m_home(home) {}
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    QString documents() const { return m_home + QStringLiteral("/Documents/Quorvel/"); }
    QString messages() const { return m_home + QStringLiteral("/messages.log"); }
    QString trace() const { return m_home + QStringLiteral("/shown.log"); }

    // The program's error output is kept (errorOutput) instead of passed on to the test's.
    void keepErrorOutput() { m_keepErrors = true; }
    // No file the program writes may grow past this size: a write beyond it fails as on a full disk.
    void limitFileSize(qint64 bytes) { m_fileSizeLimit = bytes; }
    // Runs the program under that user and group id; the home folder becomes theirs when the program starts.
    void setAccount(uint id) { m_account = id; }
    // Runs the program inside that network namespace, with its own host name.
    void setComputer(const QString& networkNamespace, const QString& hostName);
    void setEnvironment(const QString& name, const QString& value) { m_extra.insert(name, value); }
    QProcess* start();
    QString errorOutput(QProcess* process) const { return QString::fromUtf8(process->readAllStandardError()); }

    QString shown() const { return readAll(trace()); }
    QString messageLog() const { return readAll(messages()); }
    bool mainWindowShown() const { return shown().contains(QStringLiteral("mdiMain")); }

    // Settings the program finds on its first start, written into a copy of the empty store.
    void presetSettings(const QList<QStringList>& rows);
    void presetAddressBook(const QString& gebruik);
    qint64 workstationRows() const;

    static QString readAll(const QString& path);

private:
    QString m_home;
    uint m_account = 0;
    QString m_namespace;
    QString m_hostName;
    QProcessEnvironment m_extra;
    bool m_keepErrors = false;
    qint64 m_fileSizeLimit = 0;
    QList<QProcess*> m_processes;
};
