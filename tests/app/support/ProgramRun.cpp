#include "ProgramRun.h"

#include "platform/db/Connection.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>

ProgramRun::~ProgramRun() {
    for (QProcess* p : m_processes) {
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(5000);
        }
        delete p;
    }
}

QProcess* ProgramRun::start() {
    auto* p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home + QStringLiteral("/run"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QUORVEL_MESSAGE_LOG"), messages());
    env.insert(QStringLiteral("QUORVEL_SHOWN_LOG"), trace());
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
    p->start(qEnvironmentVariable("QUORVEL_BIN_DIR") + QStringLiteral("/Quorvel2"), {});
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
