#pragma once

#include "shared/WatchedProcess.h"

#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Starts the real program as its own process, offscreen, with a home folder of its own; message boxes and shown
// windows go to logs in that folder. Or on an X display, where its boxes and dialogs show as a user sees them.
// Optionally under another account, on another computer (a network namespace with a host name of its own), or with
// variables of its own in the environment.
class ProgramRun {
public:
    explicit ProgramRun(const QString& home) : m_home(home) {}
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    QString documents() const { return m_home + QStringLiteral("/Documents/Quorvel/"); }
    QString messages() const { return m_home + QStringLiteral("/messages.log"); }
    QString trace() const { return m_home + QStringLiteral("/shown.log"); }

    // No file the program writes may grow past this size: a write beyond it fails as on a full disk.
    void limitFileSize(qint64 bytes) { m_fileSizeLimit = bytes; }
    // Runs the program under that user and group id; the home folder becomes theirs when the program starts, and
    // so does a copy of the program folder in it, wherever the checkout lies.
    void setAccount(uint id) { m_account = id; }
    // Runs the program inside that network namespace, with its own host name.
    void setComputer(const QString& networkNamespace, const QString& hostName);
    void setEnvironment(const QString& name, const QString& value) { m_extra.insert(name, value); }
    // Shows the program on that X display: its boxes and dialogs wait for an answer there, none is logged instead.
    void setDisplay(const QString& display) { m_display = display; }
    WatchedProcess* start();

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
    QString m_display;
    QProcessEnvironment m_extra;
    qint64 m_fileSizeLimit = 0;
    QList<WatchedProcess*> m_processes;

    QString programFolderFor(WatchedProcess* process);
};
