#pragma once

#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <QString>

// Hands a finished document to a printer queue of the printing system (CUPS, on the server that CUPS_SERVER or the
// user's client settings name).
namespace CupsQueue {
struct Options {
    QString title;
    bool colour = true;      // asks the queue for colour
    bool highQuality = true; // asks the queue for its best quality
    int copies = 1;
    QString media; // the queue's name of the paper, such as a PPD's page size key; empty: the queue's own
    // The document's format as the printing system names it: a PDF, or a page raster of the printing system's own
    // ("application/vnd.cups-raster") for a driver that takes one.
    QString format = QStringLiteral("application/pdf");
};
// The job's number; 0, with the printing system's reason, when the queue did not take it.
int submit(const QString& queue, const QString& file, const Options& options, QString& reason);

// The paper a queue holds, and where the queue can print on it.
struct Media {
    QString name;      // the printing system's name of the paper, such as "iso_a4_210x297mm", for a job's "media"
    QSizeF size;       // millimetres
    QMarginsF margins; // millimetres from the paper's edges to the printable area; 0 where it prints to the edge
};
// The paper the user chose for the queue (lpoptions "media", or "PageSize" as a PPD names it), else the queue's own
// default paper. False, with the printing system's reason, when the queue does not tell.
bool defaultMedia(const QString& queue, Media& media, QString& reason);
// Every paper the queue offers, once each size, in the queue's order. False, with the reason, when it tells none.
bool offeredMedia(const QString& queue, QList<Media>& media, QString& reason);

// Whether the printing system's server answers; `server` receives its name (a host and port, or a socket's path).
bool serverAnswers(QString& server);

} // namespace CupsQueue
