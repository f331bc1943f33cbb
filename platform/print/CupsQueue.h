#pragma once

#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <QString>

#include <cstddef>

typedef struct _http_s http_t;

// Hands a finished document to a printer queue of the printing system (CUPS, on the server that CUPS_SERVER or the
// user's client settings name). A queue that does not take a job is told in the user's language: why, in words
// (the printing system's own English goes to the log).
namespace CupsQueue {
struct Options {
    QString title;
    bool colour = true;      // asks the queue for colour
    bool highQuality = true; // asks the queue for its best quality
    int copies = 1;
    bool collate = false; // several copies come out one whole copy after the other
    QString sides;        // "one-sided", "two-sided-long-edge" or "two-sided-short-edge"; empty: the queue's own
    QString media;        // the queue's name of the paper, such as a PPD's page size key; empty: the queue's own
    // The document's format as the printing system names it: a PDF, or a page raster of the printing system's own
    // ("application/vnd.cups-raster") for a driver that takes one.
    QString format = QStringLiteral("application/pdf");
};
// The job's number; 0, with the reason in the user's language, when the queue did not take it.
int submit(const QString& queue, const QString& file, const Options& options, QString& reason);

// A job whose document goes to the queue while it is being made, so that no part of it needs to be held: opened
// before the first byte, written piece by piece, and finished or, on a failure halfway, cancelled. A job that is
// neither finished nor cancelled is cancelled when it goes.
class StreamedJob {
public:
    StreamedJob() = default;
    ~StreamedJob();
    StreamedJob(const StreamedJob&) = delete;
    StreamedJob& operator=(const StreamedJob&) = delete;

    // False, with the reason in the user's language, when the queue does not take a job.
    bool open(const QString& queue, const Options& options, QString& reason);
    // False when the printing system stopped taking the document.
    bool write(const char* data, std::size_t length);
    // Ends the document; false, with the reason in the user's language, when the queue did not take it.
    bool finish(QString& reason);
    // Drops the job: the queue prints none of it. A job whose document is still being written is cancelled before
    // the document ends, and the document is then left unended, so that the printing system never has it whole to
    // start printing.
    void cancel();

private:
    // Ends the connection the document went over, unended where it was not.
    void disconnect();

    QByteArray m_queue;
    int m_job = 0;
    bool m_writing = false;
    // The document's own connection: the job is cancelled over the program's usual one while the document is still
    // open on this.
    http_t* m_http = nullptr;
};

// The paper a queue holds, and where the queue can print on it.
struct Media {
    // The printing system's name of the paper for a job's "media": a driver's own (a PPD's page size key, such as
    // "A4" or "w79h252.2"), else the printing system's ("iso_a4_210x297mm").
    QString name;
    QString title;     // as the driver shows it ("30252 Address"); the name where it shows none
    QSizeF size;       // millimetres
    QMarginsF margins; // millimetres from the paper's edges to the printable area; 0 where it prints to the edge
};
struct Papers {
    QList<Media> offered; // every paper the queue offers, in the queue's order
    // The paper the user chose for the queue (lpoptions "media", or "PageSize" as a PPD names it), else the queue's
    // own default paper.
    Media current;
};
// Read from the queue's driver where it has one, which names each of its papers (labels of one size, too) and its
// printable area, else from what the printing system tells of the queue. False, with the printing system's reason,
// when the queue tells neither.
bool papers(const QString& queue, Papers& papers, QString& reason);

// Whether the printing system's server answers; `server` receives its name (a host and port, or a socket's path).
bool serverAnswers(QString& server);
// The web pages of the printers of that server, where a user sets them up ("http://host:631/printers/"); those of
// this computer's own where the server is reached through a local socket.
QString serverPages();

// Whether the printing system has a queue of that name now, as its list of printers gives it.
bool present(const QString& queue);
// Why a document cannot go to the queue now, as the user reads it: "De printer "X" is niet (meer) beschikbaar: " and
// what happened (it was removed, or the printing system does not answer). Empty while the queue is there.
QString unavailable(const QString& queue);
// What a window tells when the printer it would have opened on, the one used last, is gone and it opens on another
// (`chosen`; empty when there is none): "De printer "X" is niet meer beschikbaar: " what happened, and which printer
// is chosen.
QString replaced(const QString& gone, const QString& chosen);

} // namespace CupsQueue
