#pragma once

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

// Starts the real program as its own process, offscreen, with a home folder of its own; message boxes and shown
// windows go to logs in that folder.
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
    QProcess* start();
    QString errorOutput(QProcess* process) const { return QString::fromUtf8(process->readAllStandardError()); }

    QString shown() const { return readAll(trace()); }
    QString messageLog() const { return readAll(messages()); }

    // Settings the program finds on its first start, written into a copy of the empty store.
    void presetSettings(const QList<QStringList>& rows);
    void presetAddressBook(const QString& gebruik);
    qint64 workstationRows() const;

private:
    static QString readAll(const QString& path);
    QString m_home;
    bool m_keepErrors = false;
    qint64 m_fileSizeLimit = 0;
    QList<QProcess*> m_processes;
};
