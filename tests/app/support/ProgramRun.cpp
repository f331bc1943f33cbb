/*
 * Builds the environment and command line for each start of the program and hands them to a
 * WatchedProcess, which the run owns until it is destroyed. Each start gets its own error log. The
 * home, documents folder, message log and shown log are shared by all starts. The preset methods
 * prepare the documents folder before start(): they copy the empty stores from the build folder
 * and write the test's rows into them.
 */
#include "ProgramRun.h"

#include "platform/db/Connection.h"
#include "shared/OtherAccount.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

// Deletes every WatchedProcess that start() returned, so none of them may be used after the run is
// gone.
ProgramRun::~ProgramRun() {
    qDeleteAll(m_processes);
}

void ProgramRun::setComputer(const QString& networkNamespace, const QString& hostName) {
    m_namespace = networkNamespace;
    m_hostName = hostName;
}

// The program folder of the build, or for another account a copy in the home it is given: the checkout may lie
// in a folder only its owner may enter.
QString ProgramRun::programFolderFor(WatchedProcess* process) {
    const QString built = qEnvironmentVariable("QUORVEL_BIN_DIR");
    // Account 0, the default, runs the build folder in place.
    if (!m_account)
        return built;
    if (const QString closed = OtherAccount::closedFolderOnTheWay(m_home); !closed.isEmpty()) {
        process->refuse(QStringLiteral("account %1 may not enter %2, on the way to its home folder %3")
                            .arg(m_account)
                            .arg(closed, m_home));
        return built;
    }
    const QString copy = m_home + QStringLiteral("/program");
    // The copy is made once, and later starts find Quorvel2 in it and reuse it. If copying fails,
    // the process is refused but still gets the copy's path.
    if (!QFileInfo::exists(copy + QStringLiteral("/Quorvel2")) && !OtherAccount::copyFolder(built, copy))
        process->refuse(QStringLiteral("the program folder %1 could not be copied to %2").arg(built, copy));
    return copy;
}

WatchedProcess* ProgramRun::start() {
    auto* p = new WatchedProcess(QStringLiteral("Quorvel2"),
                                 m_home + QStringLiteral("/errors.%1.log").arg(m_processes.size() + 1));
    m_processes.append(p);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), m_home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home + QStringLiteral("/run"));
    // Offscreen, message boxes are written to the message log. On a display the variable is
    // removed, so boxes wait for an answer there.
    if (m_display.isEmpty()) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QUORVEL_MESSAGE_LOG"), messages());
    } else {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), m_display);
        env.remove(QStringLiteral("QUORVEL_MESSAGE_LOG"));
    }
    env.insert(QStringLiteral("QUORVEL_SHOWN_LOG"), trace());
    // Inserted last, so a variable set with setEnvironment overrides every value set above.
    env.insert(m_extra);
    QDir().mkpath(m_home + QStringLiteral("/run"));
    // Made owner-only, as a runtime folder is expected to be.
    QFile::setPermissions(m_home + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    p->setProcessEnvironment(env);
    // The modifier runs in the child between fork and exec, so only the program gets the limit. A
    // limit of zero leaves file sizes unlimited.
    if (const rlim_t limit = rlim_t(m_fileSizeLimit); limit > 0)
        p->setChildProcessModifier([limit] {
            ::signal(SIGXFSZ, SIG_IGN); // the write fails instead of ending the program
            const struct rlimit size { limit, limit };
            ::setrlimit(RLIMIT_FSIZE, &size);
        });
    // Each wrapper ends in exec, so the process started here is the program itself.
    QStringList command{programFolderFor(p) + QStringLiteral("/Quorvel2")};
    if (m_account) {
        // The home folder is handed over before runAs wraps the command, so the program can write
        // its logs there.
        if (!OtherAccount::giveTo(m_home, m_account))
            qWarning("cannot give %s to %u", qPrintable(m_home), m_account);
        command = OtherAccount::runAs(m_account, command);
    }
    // The namespace wrapper goes outside the account wrapper. In the sh script, $0 is "sh" and $1
    // is the host name; shift drops the name so that exec runs the wrapped command unchanged.
    if (!m_namespace.isEmpty())
        command = QStringList{QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("exec"), m_namespace,
                              QStringLiteral("unshare"), QStringLiteral("--uts"), QStringLiteral("--"),
                              QStringLiteral("sh"), QStringLiteral("-c"),
                              // the kernel takes any name, as Windows does ("PC_1")
                              QStringLiteral("printf %s \"$1\" >/proc/sys/kernel/hostname && shift && exec \"$@\""),
                              QStringLiteral("sh"), m_hostName} +
                  command;
    // A refused process is returned without being started, so the test can read why.
    if (!p->isRefused())
        p->start(command.first(), command.mid(1));
    return p;
}

void ProgramRun::presetSettings(const QList<QStringList>& rows) {
    QDir().mkpath(documents());
    const QString path = documents() + QStringLiteral("Settings.db3");
    // QFile::copy does not overwrite an existing file, so a store already in the documents folder
    // is kept and the rows are added to it.
    QFile::copy(qEnvironmentVariable("QUORVEL_BIN_DIR") + QStringLiteral("/Settings.db3"), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    Connection c;
    QVERIFY(c.open(path));
    // Each row is section, key and value, and must have all three. A failed QVERIFY ends this
    // method and fails the test.
    for (const QStringList& row : rows)
        QVERIFY(c.execute(QStringLiteral("INSERT INTO IniSettings (SectionName, KeyValue, [Values]) VALUES (?, ?, ?)"),
                          {row[0], row[1], row[2]}));
}

void ProgramRun::presetAddressBook(const QString& gebruik) {
    QDir().mkpath(documents());
    const QString path = documents() + QStringLiteral("Adresboek.db3");
    QFile::copy(qEnvironmentVariable("QUORVEL_BIN_DIR") + QStringLiteral("/AdresboekTemplate.db3"), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    Connection c;
    QVERIFY(c.open(path));
    QVERIFY(c.execute(QStringLiteral("UPDATE tblSystem SET Waarde = ? WHERE Item = 'GEBRUIK'"), {gebruik}));
}

qint64 ProgramRun::workstationRows() const {
    Connection c;
    if (!c.open(documents() + QStringLiteral("Adresboek.db3")))
        return -1;
    // Returns -1 when the address book cannot be opened, so that case is told apart from a count
    // of zero.
    return c.scalar(QStringLiteral("SELECT count(*) FROM tblWerkplek")).toLong();
}

QString ProgramRun::readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
