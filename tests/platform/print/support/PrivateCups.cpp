/*
 * Runs a cupsd of the test's own. The constructor builds a folder under /tmp, links the system's
 * daemon helpers and filters into it, writes cupsd.conf, cups-files.conf, printers.conf and one
 * PPD per queue, then starts cupsd on a loopback port and points CUPS_SERVER at it. Starting is
 * tried on up to three ports, because a port found free can be taken before cupsd binds it; start
 * proves that cupsd holds the port by finding the listening socket's inode among cupsd's open
 * descriptors in /proc. The queries afterwards go through the CUPS library's default connection,
 * and some of them read cupsd's debug log to see which filters a job went through. The destructor
 * stops cupsd and restores the earlier CUPS_SERVER.
 */
#include "platform/print/support/PrivateCups.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSize>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>

#include <csignal>
#include <cups/cups.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The test printer as an office printer is set up: its papers (by default A4, its default, and Letter), a printable
// area some points inside the paper's edges, and PDF in, handed on by the printing system's usual filters (pdftopdf
// fits the pages to the paper).
const char* const kPpd = R"PPD(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "TESTA4.PPD"
*Manufacturer: "Test"
*Product: "(Test A4)"
*ModelName: "Test A4"
*ShortNickName: "Test A4"
*NickName: "Test A4"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter2: "application/vnd.cups-pdf application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*DefaultPageSize: %1
%2*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*DefaultPageRegion: %1
%3*CloseUI: *PageRegion
*DefaultImageableArea: %1
%4*DefaultPaperDimension: %1
%5)PPD";

// The papers of the test printer, points across and down.
const QMap<QString, QSize> kPapers = {
    {"A4", {595, 842}}, {"Letter", {612, 792}}, {"A5", {420, 595}}, {"EnvDL", {312, 624}}, {"EnvC5", {459, 649}}};

// Fills the template's five placeholders: %1 is the default paper, and each paper adds one
// PageSize, PageRegion, ImageableArea and PaperDimension line. Example: A4 with margin 18 gives
// ImageableArea "18 18 577 824", since 595 - 18 = 577 and 842 - 18 = 824. A paper missing from
// kPapers gets QMap's default size of 0 by 0.
QByteArray testPrinterPpd(const PrivateCups::Queue& queue) {
    const int m = queue.marginPoints;
    QString sizes, regions, areas, dimensions;
    for (const QString& paper : queue.papers) {
        const QSize size = kPapers.value(paper);
        const QString setup =
            QStringLiteral("\"<</PageSize[%1 %2]>>setpagedevice\"\n").arg(size.width()).arg(size.height());
        sizes += QStringLiteral("*PageSize %1/%1: ").arg(paper) + setup;
        regions += QStringLiteral("*PageRegion %1/%1: ").arg(paper) + setup;
        areas += QStringLiteral("*ImageableArea %1/%1: \"%2 %2 %3 %4\"\n")
                     .arg(paper)
                     .arg(m)
                     .arg(size.width() - m)
                     .arg(size.height() - m);
        dimensions +=
            QStringLiteral("*PaperDimension %1/%1: \"%2 %3\"\n").arg(paper).arg(size.width()).arg(size.height());
    }
    // The multi-string arg replaces all placeholders in one pass, so text inserted for one
    // placeholder is not scanned again. Latin-1 matches the PPD's declared encoding.
    return QString::fromLatin1(kPpd).arg(queue.defaultPaper, sizes, regions, areas, dimensions).toLatin1();
}

bool writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    // True only when the file opened and every byte was written; QFile closes the file when it
    // goes out of scope.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

int freePort() {
    QTcpServer probe;
    // Port 0 lets the kernel pick a free port. The probe closes on return, so the port is only
    // likely to still be free when cupsd binds it, which is why the constructor retries. Returns 0
    // if listening fails.
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

// The inode of the socket listening on the loopback port, as the kernel lists it; 0 while none listens.
qint64 listeningSocket(int port) {
    QFile table(QStringLiteral("/proc/net/tcp"));
    // An unreadable table reads as nothing listening, so start keeps waiting until its deadline.
    if (!table.open(QIODevice::ReadOnly))
        return 0;
    // "  3: 0100007F:9C41 00000000:0000 0A ... 0 123456 ...": local address, remote address, state (0A listening)
    // and, after the owner's uid and a timeout, the inode.
    const QByteArray local = "0100007F:" + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    for (const QByteArray& line : table.readAll().split('\n')) {
        // simplified collapses the alignment spaces so the fields index as in the sample above: 1
        // the local address, 3 the state, 9 the inode.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 9 && fields[1] == local && fields[3] == "0A")
            return fields[9].toLongLong();
    }
    return 0;
}

// Whether the process holds the socket of that inode.
bool ownsSocket(qint64 pid, qint64 inode) {
    const QByteArray socket = "socket:[" + QByteArray::number(inode) + "]";
    const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(pid));
    // Each entry of /proc/<pid>/fd is a symbolic link whose target, "socket:[<inode>]" for a
    // socket, is no real file. QDir::System is the filter that lists such entries.
    for (const QString& fd : descriptors.entryList(QDir::System | QDir::NoDotAndDotDot)) {
        char target[64];
        // readlink writes no terminating zero, so its returned length bounds the QByteArray. A
        // target filling all 64 bytes may be cut short and then does not match.
        const ssize_t length =
            ::readlink(QFile::encodeName(descriptors.filePath(fd)).constData(), target, sizeof(target));
        if (length > 0 && QByteArray(target, length) == socket)
            return true;
    }
    return false;
}
} // namespace

namespace {
// Each name becomes a queue on the default test printer: empty PPD, the standard margin, and
// Queue's default papers and states.
QList<PrivateCups::Queue> testPrinters(const QStringList& names) {
    QList<PrivateCups::Queue> queues;
    for (const QString& name : names)
        queues.append({name, QByteArray(), PrivateCups::MarginPoints});
    return queues;
}
} // namespace

PrivateCups::PrivateCups(const QStringList& queues) : PrivateCups(testPrinters(queues)) {}

// The folder lies where the printing system's own user reaches it, whatever the test's temporary folder is.
PrivateCups::PrivateCups(const QList<Queue>& queues, const QStringList& withoutFilters)
    : m_dir(QStringLiteral("/tmp/cupsd-XXXXXX")), m_previousServer(qgetenv("CUPS_SERVER")) {
    // Without cupsd nothing is set up: m_problem makes isReady false, and stop later finds no
    // process to end.
    if (QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
            .isEmpty()) {
        m_problem = QStringLiteral("cupsd is not installed (scripts/setup installs cups-daemon)");
        return;
    }
    // The filters run as the printing system's own user, who must reach them.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                            QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    // A port another program took meanwhile leaves cupsd without it: another port is tried.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // A fresh port on each attempt, since the previous one was taken or failed.
        const int port = freePort();
        // Cleared at every attempt so that problem() reports only the latest attempt's reason.
        m_problem.clear();
        // Rewritten on every attempt because cupsd.conf carries the port. Folders and links from
        // an earlier attempt are kept by mkpath and the exists checks.
        if (!writeConfiguration(queues, withoutFilters, port)) {
            m_problem = QStringLiteral("the configuration of cupsd could not be written in ") + m_dir.path();
            return;
        }
        if (start(port)) {
            // Set before cupsSetServer(nullptr), so the library, told to read its server again,
            // finds this address.
            qputenv("CUPS_SERVER", QStringLiteral("127.0.0.1:%1").arg(port).toUtf8());
            // The printing library keeps its server and connection until told to read the environment again.
            cupsSetServer(nullptr);
            // May still set m_problem while cupsd keeps running.
            waitForQueues(queues);
            return;
        }
        // A failed attempt's cupsd is stopped before the next one, so no two daemons use the same
        // folder at once.
        stop();
    }
}

PrivateCups::~PrivateCups() {
    // Stops cupsd first, then restores the environment. qgetenv returns empty both for an unset
    // and an empty variable, and either case is restored as unset.
    stop();
    if (m_previousServer.isEmpty())
        qunsetenv("CUPS_SERVER");
    else
        qputenv("CUPS_SERVER", m_previousServer);
    // Makes later library calls in the process read the restored environment instead of keeping
    // the private server.
    cupsSetServer(nullptr);
}

bool PrivateCups::writeConfiguration(const QList<Queue>& queues, const QStringList& withoutFilters, int port) {
    const QDir root(m_dir.path());
    for (const char* folder : {"spool", "tmp", "cache", "state", "log", "out", "ppd", "bin/filter"})
        if (!root.mkpath(QLatin1String(folder)))
            return false;
    // The filters run as the printing system's own user and keep their work files there.
    if (::chmod(QFile::encodeName(root.filePath(QStringLiteral("tmp"))).constData(), 01777) != 0)
        return false;
    // ServerBin is the folder's bin, so cupsd looks for its helper programs and filters there;
    // daemon links to the system's helpers.
    const QString daemon = root.filePath(QStringLiteral("bin/daemon"));
    // The exists check lets a retry pass over the link an earlier attempt made, since QFile::link
    // fails when the name is taken.
    if (!QFileInfo::exists(daemon) && !QFile::link(QStringLiteral("/usr/lib/cups/daemon"), daemon))
        return false;
    // The system's filters, so that a driver's queue converts its jobs as on a real system.
    const QDir systemFilters(QStringLiteral("/usr/lib/cups/filter"));
    // Each system filter is linked by name unless it is in withoutFilters; a job that needs a
    // left-out filter finds none in the folder.
    for (const QString& filter : systemFilters.entryList(QDir::Files)) {
        if (withoutFilters.contains(filter))
            continue;
        const QString link = root.filePath(QStringLiteral("bin/filter/") + filter);
        if (!QFileInfo::exists(link) && !QFile::link(systemFilters.filePath(filter), link))
            return false;
    }
    // Listens only on loopback. Debug logging writes the job lines that chainOfNewestJob and
    // scalingOfNewestJob read, and MaxLogSize 0 keeps the log from being rotated. The open
    // location and policy let removeQueue's administrative request through without authentication.
    const QByteArray conf = QStringLiteral("Listen 127.0.0.1:%1\nLogLevel debug\nMaxLogSize 0\nDefaultAuthType None\n"
                                           "WebInterface No\nBrowsing No\n"
                                           "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                           "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                                           "</Policy>\n")
                                .arg(port)
                                .toUtf8();
    const QString r = m_dir.path();
    const QByteArray files = QStringLiteral("ServerRoot %1\nServerBin %1/bin\nRequestRoot %1/spool\nTempDir %1/tmp\n"
                                            "CacheDir %1/cache\nStateDir %1/state\nErrorLog %1/log/error_log\n"
                                            "AccessLog %1/log/access_log\nPageLog %1/log/page_log\nFileDevice Yes\n")
                                 .arg(r)
                                 .toUtf8();
    QByteArray printers;
    for (int i = 0; i < queues.size(); ++i) {
        const QByteArray name = queues[i].name.toUtf8();
        // The first queue is written as DefaultPrinter, which makes it the system default that
        // systemDefault returns.
        const QByteArray tag = i == 0 ? "DefaultPrinter" : "Printer";
        // paused becomes State Stopped, so jobs are held; accepting false becomes Accepting No, so
        // jobs are refused.
        printers += "<" + tag + " " + name + ">\nInfo " + name + "\nDeviceURI file://" +
                    outputOf(queues[i].name).toUtf8() + "\nState " + (queues[i].paused ? "Stopped" : "Idle") +
                    "\nAccepting " + (queues[i].accepting ? "Yes" : "No") + "\nShared No\n</" + tag + ">\n";
        // A raw queue gets no PPD, so cupsd hands its jobs to the file backend without filters.
        if (queues[i].ppd == "raw")
            continue;
        // A given PPD is written byte for byte; an empty one is generated from the queue's papers
        // and margin.
        const QByteArray ppd = queues[i].ppd.isEmpty() ? testPrinterPpd(queues[i]) : queues[i].ppd;
        if (!writeFile(root.filePath(QStringLiteral("ppd/%1.ppd").arg(queues[i].name)), ppd))
            return false;
    }
    return writeFile(root.filePath(QStringLiteral("cupsd.conf")), conf) &&
           writeFile(root.filePath(QStringLiteral("cups-files.conf")), files) &&
           writeFile(root.filePath(QStringLiteral("printers.conf")), printers);
}

bool PrivateCups::start(int port) {
    const QDir root(m_dir.path());
    // Merged channels let start's failure message read cupsd's output and errors together with one
    // readAll.
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // A test that dies takes its printing system with it.
    m_cupsd.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // -f keeps cupsd in the foreground as QProcess's child, so stop can end it; -c and -s name the
    // two configuration files.
    m_cupsd.start(QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin")}),
                  {QStringLiteral("-f"), QStringLiteral("-c"), root.filePath(QStringLiteral("cupsd.conf")),
                   QStringLiteral("-s"), root.filePath(QStringLiteral("cups-files.conf"))});
    if (!m_cupsd.waitForStarted(10000)) {
        m_problem = QStringLiteral("cupsd did not start: ") + m_cupsd.errorString();
        return false;
    }
    // Listening on the port is what tells: something answering there may be another program that took the port
    // between its choice and cupsd's start.
    const QDeadlineTimer deadline(30000);
    // Polls every 20 ms for up to 30 s.
    while (!deadline.hasExpired()) {
        // waitForFinished(0) lets QProcess notice an exit without blocking; the message carries
        // cupsd's output and the log's end.
        if (m_cupsd.state() == QProcess::NotRunning || m_cupsd.waitForFinished(0)) {
            m_problem = QStringLiteral("cupsd stopped: %1 %2").arg(QString::fromUtf8(m_cupsd.readAll()), log());
            return false;
        }
        const qint64 listener = listeningSocket(port);
        // A listener held by cupsd means success. A listener held by another process fails this
        // attempt so that the constructor tries a new port. No listener yet means keep polling.
        if (listener != 0 && ownsSocket(m_cupsd.processId(), listener))
            return true;
        if (listener != 0) {
            m_problem = QStringLiteral("another program listens on port %1, which cupsd was to take").arg(port);
            return false;
        }
        QThread::msleep(20);
    }
    m_problem = QStringLiteral("cupsd did not listen on port %1 within 30 s").arg(port);
    return false;
}

void PrivateCups::stop() {
    // Nothing to do when cupsd never started or has already stopped.
    if (m_cupsd.state() == QProcess::NotRunning)
        return;
    // SIGTERM first so cupsd can shut down; SIGKILL only if it is still running after 10 s.
    m_cupsd.terminate();
    if (!m_cupsd.waitForFinished(10000)) {
        m_cupsd.kill();
        m_cupsd.waitForFinished();
    }
}

// Polls every 100 ms for up to 30 s. Each round fetches the full destination list from the server
// in CUPS_SERVER and strikes off the queue names it finds.
void PrivateCups::waitForQueues(const QList<Queue>& queues) {
    QStringList missing;
    for (const Queue& queue : queues)
        missing << queue.name;
    const QDeadlineTimer patience(30000);
    while (!missing.isEmpty() && !patience.hasExpired()) {
        cups_dest_t* dests = nullptr;
        const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
        missing.removeIf([&](const QString& name) {
            return cupsGetDest(name.toUtf8().constData(), nullptr, count, dests) != nullptr;
        });
        cupsFreeDests(count, dests);
        if (!missing.isEmpty())
            QThread::msleep(100);
    }
    // cupsd keeps running; only problem() reports the queues that never appeared.
    if (!missing.isEmpty())
        m_problem = QStringLiteral("cupsd did not list the queues %1 within 30 s: %2")
                        .arg(missing.join(QStringLiteral(", ")), log());
}

// Asks the installed driver program to print the model's PPD. A missing program, a non-zero exit
// or a run beyond 30 s gives an empty result with the reason in problem.
QByteArray PrivateCups::dymoPpd(const QString& model, QString& problem, const QString& loaded) {
    const QString driver = QStringLiteral("/usr/lib/cups/driver/dymo");
    if (!QFileInfo(driver).isExecutable()) {
        problem =
            QStringLiteral("the DYMO printer driver is not installed (scripts/setup installs printer-driver-dymo)");
        return QByteArray();
    }
    QProcess process;
    process.start(driver, {QStringLiteral("cat"), QStringLiteral("dymo:0/cups/model/%1.ppd").arg(model)});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        problem = QStringLiteral("the DYMO driver gave no PPD for %1: %2")
                      .arg(model, QString::fromUtf8(process.readAllStandardError()));
        return QByteArray();
    }
    QByteArray ppd = process.readAllStandardOutput();
    if (loaded.isEmpty())
        return ppd;
    // The label must exist as a PageSize choice, e.g. "*PageSize w79h252/", before it can be made
    // the default.
    if (!ppd.contains("*PageSize " + loaded.toUtf8() + "/")) {
        problem = QStringLiteral("the DYMO driver's %1 has no label %2").arg(model, loaded);
        return QByteArray();
    }
    // The driver's default label is the one the queue holds, as the printer's set-up leaves it.
    QString text = QString::fromLatin1(ppd);
    // Each of the four Default lines has its value, up to the line's end, replaced with the loaded
    // label: "*DefaultPageSize: <driver's choice>" becomes "*DefaultPageSize: w79h252".
    for (const char* keyword : {"PageSize", "PageRegion", "ImageableArea", "PaperDimension"})
        text.replace(QRegularExpression(QStringLiteral("\\*Default%1: [^\\n]*").arg(keyword)),
                     QStringLiteral("*Default%1: %2").arg(keyword, loaded));
    // A Latin-1 round trip leaves every byte of the PPD as it was.
    return text.toLatin1();
}

QString PrivateCups::log() const {
    QFile file(QDir(m_dir.path()).filePath(QStringLiteral("log/error_log")));
    // Only the last 3000 bytes, to keep failure messages short; empty when cupsd has written no
    // log.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll().right(3000)) : QString();
}

int PrivateCups::newestJob() const {
    // cupsd gives each new job a higher id, so the largest id is the newest job; 0 means there are
    // no jobs.
    int newest = 0;
    for (const int id : jobIds(CUPS_WHICHJOBS_ALL))
        newest = qMax(newest, id);
    return newest;
}

QStringList PrivateCups::chainOfNewestJob() const {
    const int newest = newestJob();
    QFile file(QDir(m_dir.path()).filePath(QStringLiteral("log/error_log")));
    // Empty both when there is no job and when the log cannot be read.
    if (newest == 0 || !file.open(QIODevice::ReadOnly))
        return {};
    // "[Job 3] Started filter /.../bin/filter/pdftopdf (PID 1234)", "[Job 3] Started backend /.../file (PID 1235)"
    const QByteArray job = "[Job " + QByteArray::number(newest) + "] Started ";
    QStringList chain;
    // Log lines come in the order cupsd started the programs, which gives the chain its order.
    for (const QByteArray& line : file.readAll().split('\n')) {
        // indexOf finds the prefix wherever it sits in the line. The closing bracket keeps job 3
        // from matching "[Job 30]".
        const qsizetype at = line.indexOf(job);
        if (at < 0)
            continue;
        // The first word says filter or backend, and the second is the program's path; only its
        // file name is kept, e.g. "pdftopdf".
        const QList<QByteArray> words = line.mid(at + job.size()).split(' ');
        if (words.size() >= 2 && (words[0] == "filter" || words[0] == "backend"))
            chain << QFileInfo(QString::fromUtf8(words[1])).fileName();
    }
    return chain;
}

QString PrivateCups::scalingOfNewestJob() const {
    const int newest = newestJob();
    QFile file(QDir(m_dir.path()).filePath(QStringLiteral("log/error_log")));
    if (newest == 0 || !file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray mode = "[Job " + QByteArray::number(newest) + "] pdftopdf: Print scaling mode: ";
    // The first line logged for the job wins, and the rest of that line is the mode.
    for (const QByteArray& line : file.readAll().split('\n'))
        if (const qsizetype at = line.indexOf(mode); at >= 0)
            return QString::fromUtf8(line.mid(at + mode.size())).trimmed();
    return QString();
}

QString PrivateCups::outputOf(const QString& queue) const {
    // The same path printers.conf gives each queue as its device URI, and it keeps the .pdf suffix
    // whatever the queue writes.
    return QDir(m_dir.path()).filePath(QStringLiteral("out/%1.pdf").arg(queue));
}

int PrivateCups::jobCount() const {
    // Each count goes through jobIds, so it blocks until cupsd answers.
    return int(jobIds(CUPS_WHICHJOBS_ALL).size());
}

int PrivateCups::completedJobCount() const {
    return int(jobIds(CUPS_WHICHJOBS_COMPLETED).size());
}

int PrivateCups::activeJobCount() const {
    return int(jobIds(CUPS_WHICHJOBS_ACTIVE).size());
}

PrivateCups::JobHistory PrivateCups::newestJobHistory() const {
    const int newest = newestJob();
    cups_job_t* jobs = nullptr;
    // A second request, after newestJob's. A history left at its default (state 0, not started)
    // means the newest job was not listed.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    JobHistory history;
    for (int i = 0; i < count; ++i)
        if (jobs[i].id == newest)
            // The printing system keeps the time it started a job; one it never started has none.
            history = {int(jobs[i].state), jobs[i].processing_time != 0};
    cupsFreeJobs(count, jobs);
    return history;
}

QList<int> PrivateCups::jobIds(int which) {
    // A cupsd busy on a loaded machine may not answer at once: read as no jobs, a count taken before printing
    // would let the wait for the new job end at once, on the last job's file.
    QDeadlineTimer patience(30000);
    // cupsGetJobs2 returns a negative count on failure. Failures are retried every 100 ms, and
    // after 30 s qFatal ends the whole run instead of returning a count that would be wrong.
    for (;;) {
        cups_job_t* jobs = nullptr;
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, which);
        if (count >= 0) {
            QList<int> ids;
            for (int i = 0; i < count; ++i)
                ids << jobs[i].id;
            cupsFreeJobs(count, jobs);
            return ids;
        }
        if (patience.hasExpired())
            qFatal("The private cupsd does not list its jobs: %s", cupsLastErrorString());
        QThread::msleep(100);
    }
}

bool PrivateCups::useUserFolder(const QString& folder) {
    // lpoptions lives in .cups, so that folder is created with the home folder.
    if (!QDir().mkpath(folder + QStringLiteral("/.cups")))
        return false;
    // QDir::homePath also reads HOME, so chooseUserMedia and userDefault use the same folder that
    // the printing library reads.
    qputenv("HOME", QFile::encodeName(folder));
    return true;
}

bool PrivateCups::chooseUserMedia(const QString& queue, const QString& media, const QString& option) {
    const QString options = QDir::homePath() + QStringLiteral("/.cups/lpoptions");
    // An empty media removes the whole file, all queues' choices with it; a file already absent
    // also counts as success.
    if (media.isEmpty())
        return !QFileInfo::exists(options) || QFile::remove(options);
    // Replaces the whole file with one line: queue "Office" and media "A5" give "Dest Office
    // media=A5". An earlier Default line is not kept.
    return writeFile(options, QStringLiteral("Dest %1 %2=%3\n").arg(queue, option, media).toUtf8());
}

bool PrivateCups::removeQueue(const QString& queue) {
    char uri[HTTP_MAX_URI];
    // Builds the ipp URI of the queue on localhost, the form a delete request names a printer by.
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     queue.toUtf8().constData());
    ipp_t* request = ippNewRequest(IPP_OP_CUPS_DELETE_PRINTER);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    // The response is discarded and the outcome read from cupsLastError; statuses up to
    // IPP_STATUS_OK_CONFLICTING are the successful ones.
    ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/admin/"));
    if (cupsLastError() <= IPP_STATUS_OK_CONFLICTING)
        return true;
    m_problem =
        QStringLiteral("the queue %1 could not be removed: %2").arg(queue, QString::fromUtf8(cupsLastErrorString()));
    return false;
}

QString PrivateCups::systemDefault() const {
    // Asks the server in CUPS_SERVER for its default destination's name.
    return QString::fromUtf8(cupsGetDefault2(CUPS_HTTP_DEFAULT));
}

QString PrivateCups::userDefault() const {
    QFile options(QDir::homePath() + QStringLiteral("/.cups/lpoptions"));
    if (!options.open(QIODevice::ReadOnly))
        return QString();
    // Takes the first word after the first "Default " line: "Default Office sides=two-sided" gives
    // "Office".
    for (const QByteArray& line : options.readAll().split('\n'))
        if (line.startsWith("Default "))
            return QString::fromUtf8(line.mid(8)).section(QLatin1Char(' '), 0, 0);
    return QString();
}
