#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A printing system of the test's own: cupsd on a free loopback port in a temporary folder, with printer queues
// that write what they print to a file in that folder: by default a printer set up as an office's is, with A4 (its
// default) and Letter, a printable area 18 points inside the paper's edges (or as far as the queue says), taking PDF
// through the printing system's usual filters and writing PDF; or a queue on a driver's PPD, whose filters make what
// the printer would receive. The filters are the system's, as on the user's desktop (cups-filters and Ghostscript
// with them, so that Ghostscript rasterizes for a raster driver), unless the test leaves some out. The process's
// CUPS_SERVER points at it while it runs. A missing cupsd, or one that does not start, is a failure that says so
// (problem()).
class PrivateCups {
public:
    // The distance from the paper's edges to the printable area of the test printer, points.
    static constexpr int MarginPoints = 18;

    struct Queue {
        QString name;
        QByteArray ppd; // empty: the test printer; "raw": none, a queue that passes jobs on as they are
        int marginPoints = MarginPoints; // of the test printer; 0 prints the whole sheet
        // The papers the test printer offers, by their PPD names ("A4", "Letter", "A5", "EnvDL", "EnvC5"), and its
        // default.
        QStringList papers = {QStringLiteral("A4"), QStringLiteral("Letter")};
        QString defaultPaper = QStringLiteral("A4");
        // A queue that takes no jobs, as one set to refuse them ("cupsreject").
        bool accepting = true;
        // A queue that takes jobs and keeps them, printing none, as one paused by its administrator ("cupsdisable").
        bool paused = false;
    };
    // The queues by name; the first is the system's default printer. The filters named in `withoutFilters` are
    // left out, as on a system without the package that brings them.
    explicit PrivateCups(const QStringList& queues);
    explicit PrivateCups(const QList<Queue>& queues, const QStringList& withoutFilters = {});
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    bool isReady() const { return m_problem.isEmpty(); }
    QString problem() const { return m_problem; }
    // The file the queue writes its jobs to.
    QString outputOf(const QString& queue) const;
    // The jobs the queues took, finished or not.
    int jobCount() const;
    // The jobs that are done: printed to their file, or stopped.
    int completedJobCount() const;
    // The jobs still to be printed or printing.
    int activeJobCount() const;
    // The newest job as the printing system keeps it: its state (an ipp_jstate_t; 0 when there is no job) and whether
    // it ever started printing it.
    struct JobHistory {
        int state = 0;
        bool started = false;
    };
    JobHistory newestJobHistory() const;
    // The end of cupsd's log, for a failure's message.
    QString log() const;
    // How pdftopdf put the newest job's pages on the paper, as it logged it: "Do not scale, center, crop if needed"
    // for pages of the paper's size, "Scale to fit printable area" and the like for others; empty when pdftopdf did
    // not run.
    QString scalingOfNewestJob() const;
    // The programs the newest job went through, as cupsd started them: its filters in their order, then the
    // backend ("pdftopdf", "file"). Empty while cupsd has not logged them.
    QStringList chainOfNewestJob() const;
    // The printing system's default printer, as every program of the user finds it.
    QString systemDefault() const;
    // Removes the queue from the printing system, as an administrator does while the program runs (its jobs with it).
    // False, with the printing system's reason in problem(), when it is still there.
    bool removeQueue(const QString& queue);
    // The user's own choice of default printer, when one was stored; empty otherwise.
    QString userDefault() const;

    // Makes `folder` the user's folder (HOME), where the printing system reads the user's own choices for the
    // queues. It reads the folder's name once, at its first use: call this before. False when it cannot be made.
    static bool useUserFolder(const QString& folder);
    // The user's choice of paper for the queue, as `lpoptions -p <queue> -o media=<media>` stores it (or the option
    // named, "PageSize" as a PPD names it); an empty media forgets the user's choices. False when they cannot be
    // written.
    static bool chooseUserMedia(const QString& queue, const QString& media, const QString& option = "media");

    // The PPD of a DYMO printer model as the installed driver gives it ("lw450" the LabelWriter 450), with the
    // labels of that key loaded (its default, "w79h252" the 30252 Address labels) where one is given; empty, with
    // the reason, when the driver is missing or has no such label.
    static QByteArray dymoPpd(const QString& model, QString& problem, const QString& loaded = QString());

private:
    bool writeConfiguration(const QList<Queue>& queues, const QStringList& withoutFilters, int port);
    int newestJob() const;
    // The ids of the jobs that cupsGetJobs2 lists for `which`.
    static QList<int> jobIds(int which);
    // Starts cupsd and waits until it listens on the port itself. False, with the reason in problem(), when it
    // stopped or another program listens there.
    bool start(int port);
    void stop();
    // Waits until cupsd lists every queue, as a program asks for them; the reason in problem() when it does not.
    void waitForQueues(const QList<Queue>& queues);

    QTemporaryDir m_dir;
    QProcess m_cupsd;
    QString m_problem;
    QByteArray m_previousServer;
};
