#include "ProgramRun.h"

#include "platform/db/Connection.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {
void giveTo(const QString& folder, uint id) {
    if (::chown(QFile::encodeName(folder).constData(), id, id) != 0)
        qWarning("cannot give %s to %u", qPrintable(folder), id);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        if (::lchown(QFile::encodeName(it.next()).constData(), id, id) != 0)
            qWarning("cannot give %s to %u", qPrintable(it.filePath()), id);
}
} // namespace

ProgramRun::~ProgramRun() {
    for (QProcess* p : m_processes) {
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(5000);
        }
        delete p;
    }
}

void ProgramRun::setComputer(const QString& networkNamespace, const QString& hostName) {
    m_namespace = networkNamespace;
    m_hostName = hostName;
}

QProcess* ProgramRun::start() {
    auto* p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), m_home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home + QStringLiteral("/run"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QUORVEL_MESSAGE_LOG"), messages());
    env.insert(QStringLiteral("QUORVEL_SHOWN_LOG"), trace());
    env.insert(m_extra);
    QDir().mkpath(m_home + QStringLiteral("/run"));
    QFile::setPermissions(m_home + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(m_keepErrors ? QProcess::SeparateChannels : QProcess::ForwardedErrorChannel);
    if (const rlim_t limit = rlim_t(m_fileSizeLimit); limit > 0)
        p->setChildProcessModifier([limit] {
            ::signal(SIGXFSZ, SIG_IGN); // the write fails instead of ending the program
            const struct rlimit size { limit, limit };
            ::setrlimit(RLIMIT_FSIZE, &size);
        });
    // Each wrapper ends in exec, so the process started here is the program itself.
    QStringList command{qEnvironmentVariable("QUORVEL_BIN_DIR") + QStringLiteral("/Quorvel2")};
    if (m_account) {
        giveTo(m_home, m_account);
        const QString id = QString::number(m_account);
        command = QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=") + id,
                              QStringLiteral("--regid=") + id, QStringLiteral("--clear-groups"), QStringLiteral("--")} +
                  command;
    }
    if (!m_namespace.isEmpty())
        command = QStringList{QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("exec"), m_namespace,
                              QStringLiteral("unshare"), QStringLiteral("--uts"), QStringLiteral("--"),
                              QStringLiteral("sh"), QStringLiteral("-c"),
                              // the kernel takes any name, as Windows does ("PC_1")
                              QStringLiteral("printf %s \"$1\" >/proc/sys/kernel/hostname && shift && exec \"$@\""),
                              QStringLiteral("sh"), m_hostName} +
                  command;
    p->start(command.first(), command.mid(1));
    m_processes.append(p);
    return p;
}

void ProgramRun::presetSettings(const QList<QStringList>& rows) {
    QDir().mkpath(documents());
    const QString path = documents() + QStringLiteral("Settings.db3");
    QFile::copy(qEnvironmentVariable("QUORVEL_BIN_DIR") + QStringLiteral("/Settings.db3"), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    Connection c;
    QVERIFY(c.open(path));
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
    return c.scalar(QStringLiteral("SELECT count(*) FROM tblWerkplek")).toLong();
}

QString ProgramRun::readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
