#include "platform/print/CupsQueue.h"

#include "platform/print/QueuePpd.h"

#include <QFile>
#include <QLoggingCategory>

#include <algorithm>

#include <cups/cups.h>
#include <cups/ppd.h>

// The PPD functions are the printing library's only way to a driver's papers under their own names.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

Q_LOGGING_CATEGORY(lcCups, "quorvel.cups")

namespace CupsQueue {

namespace {
constexpr double kMillimetresPerPoint = 25.4 / 72;

const QString kRemoved = QStringLiteral("hij is uit het afdruksysteem verwijderd");

// What happened to a queue that is not there, as the user reads it.
QString whyMissing() {
    QString server;
    if (!serverAnswers(server))
        return QStringLiteral("het afdruksysteem (CUPS) op %1 antwoordt niet").arg(server);
    return kRemoved;
}

// Why the queue did not take the job, as the user reads it: the printing system's status in words; its own English
// goes to the log. A queue removed meanwhile is named so, whatever the printing system answered for it.
QString refusal(const QString& queue) {
    const ipp_status_t status = cupsLastError();
    qCWarning(lcCups).noquote() << "The queue" << queue << "did not take the job:" << Qt::hex << int(status)
                                << cupsLastErrorString();
    if (!present(queue))
        return whyMissing();
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
    case IPP_STATUS_ERROR_PRINTER_IS_DEACTIVATED:
        return QStringLiteral("hij neemt geen afdrukopdrachten aan (in het afdruksysteem staat hij op weigeren)");
    case IPP_STATUS_ERROR_NOT_FOUND:
    case IPP_STATUS_ERROR_GONE:
        return kRemoved;
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED:
        return QStringLiteral("u mag er niet op afdrukken");
    case IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED:
    case IPP_STATUS_ERROR_DOCUMENT_FORMAT_ERROR:
    case IPP_STATUS_ERROR_DOCUMENT_UNPRINTABLE:
        return QStringLiteral("hij kan dit soort document niet afdrukken");
    case IPP_STATUS_ERROR_REQUEST_ENTITY:
        return QStringLiteral("het document is te groot voor hem");
    case IPP_STATUS_ERROR_ATTRIBUTES_OR_VALUES:
    case IPP_STATUS_ERROR_CONFLICTING:
        return QStringLiteral("hij kent een van de gevraagde instellingen (papier, kleur of aantal) niet");
    case IPP_STATUS_ERROR_BUSY:
    case IPP_STATUS_ERROR_TEMPORARY:
    case IPP_STATUS_ERROR_TOO_MANY_JOBS:
    case IPP_STATUS_ERROR_TOO_MANY_DOCUMENTS:
        return QStringLiteral("hij heeft het te druk; probeer het straks opnieuw");
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_TIMEOUT:
        return QStringLiteral("het afdruksysteem (CUPS) is niet bereikbaar");
    default:
        return QStringLiteral("het afdruksysteem weigerde de opdracht (foutcode %1)").arg(int(status), 0, 16);
    }
}

int addOptions(const Options& options, bool withFormat, cups_option_t** cupsOptions) {
    int count = 0;
    if (withFormat)
        count = cupsAddOption("document-format", options.format.toUtf8().constData(), count, cupsOptions);
    count = cupsAddOption("print-color-mode", options.colour ? "color" : "monochrome", count, cupsOptions);
    if (options.highQuality)
        count = cupsAddOption("print-quality", "5", count, cupsOptions);
    if (options.copies > 1) {
        count = cupsAddIntegerOption("copies", options.copies, count, cupsOptions);
        count = cupsAddOption("collate", options.collate ? "true" : "false", count, cupsOptions);
    }
    if (!options.sides.isEmpty())
        count = cupsAddOption("sides", options.sides.toUtf8().constData(), count, cupsOptions);
    if (!options.media.isEmpty())
        count = cupsAddOption("media", options.media.toUtf8().constData(), count, cupsOptions);
    return count;
}
} // namespace

int submit(const QString& queue, const QString& file, const Options& options, QString& reason) {
    cups_option_t* cupsOptions = nullptr;
    const int count = addOptions(options, true, &cupsOptions);
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, queue.toUtf8().constData(), QFile::encodeName(file).constData(),
                                   options.title.toUtf8().constData(), count, cupsOptions);
    cupsFreeOptions(count, cupsOptions);
    if (job <= 0)
        reason = refusal(queue);
    return job;
}

StreamedJob::~StreamedJob() {
    cancel();
}

bool StreamedJob::open(const QString& queue, const Options& options, QString& reason) {
    cancel();
    m_queue = queue.toUtf8();
    m_http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr);
    if (!m_http) {
        qCWarning(lcCups).noquote() << "No connection to the printing system for" << queue;
        reason = QStringLiteral("het afdruksysteem (CUPS) is niet bereikbaar");
        return false;
    }
    cups_option_t* cupsOptions = nullptr;
    const int count = addOptions(options, false, &cupsOptions);
    m_job = cupsCreateJob(m_http, m_queue.constData(), options.title.toUtf8().constData(), count, cupsOptions);
    cupsFreeOptions(count, cupsOptions);
    if (m_job <= 0) {
        m_job = 0;
        reason = refusal(queue);
        disconnect();
        return false;
    }
    m_writing = cupsStartDocument(m_http, m_queue.constData(), m_job, options.title.toUtf8().constData(),
                                  options.format.toUtf8().constData(), 1) == HTTP_STATUS_CONTINUE;
    if (!m_writing) {
        reason = refusal(queue);
        cancel();
        return false;
    }
    return true;
}

bool StreamedJob::write(const char* data, std::size_t length) {
    return m_writing && cupsWriteRequestData(m_http, data, length) == HTTP_STATUS_CONTINUE;
}

bool StreamedJob::finish(QString& reason) {
    if (!m_writing) {
        reason = refusal(QString::fromUtf8(m_queue));
        cancel();
        return false;
    }
    m_writing = false;
    if (cupsFinishDocument(m_http, m_queue.constData()) != IPP_STATUS_OK) {
        reason = refusal(QString::fromUtf8(m_queue));
        cancel();
        return false;
    }
    m_job = 0;
    disconnect();
    return true;
}

void StreamedJob::cancel() {
    // Over another connection, while this one still holds the document open: ending the document first would hand
    // the printing system a whole job, which it starts at once.
    if (m_job > 0 && cupsCancelJob2(CUPS_HTTP_DEFAULT, m_queue.constData(), m_job, 0) > IPP_STATUS_OK_CONFLICTING)
        qCWarning(lcCups).noquote() << "The job" << m_job << "on" << QString::fromUtf8(m_queue)
                                    << "could not be cancelled:" << cupsLastErrorString();
    m_job = 0;
    // The document left unended is dropped with its connection: the printing system never takes it.
    m_writing = false;
    disconnect();
}

void StreamedJob::disconnect() {
    if (m_http)
        httpClose(m_http);
    m_http = nullptr;
}

namespace {
// Lengths come in hundredths of millimetres.
Media mediaOf(const cups_size_t& size) {
    Media m;
    m.name = QString::fromUtf8(size.media);
    m.title = m.name;
    m.size = QSizeF(size.width, size.length) / 100;
    m.margins = QMarginsF(size.left, size.top, size.right, size.bottom) / 100;
    return m;
}

// A driver's paper: lengths in points, its printable area from the paper's lower left corner.
Media mediaOf(ppd_file_t* ppd, const ppd_size_t& size) {
    Media m;
    m.name = QString::fromUtf8(size.name);
    const ppd_choice_t* choice = ppdFindChoice(ppdFindOption(ppd, "PageSize"), size.name);
    m.title = choice && choice->text[0] ? QString::fromUtf8(choice->text) : m.name;
    m.size = QSizeF(size.width, size.length) * kMillimetresPerPoint;
    m.margins =
        QMarginsF(size.left, size.length - size.top, size.width - size.right, size.bottom) * kMillimetresPerPoint;
    return m;
}

bool driverPapers(const QString& queue, Papers& papers) {
    const QueuePpd description(queue);
    ppd_file_t* ppd = description.ppd();
    if (!ppd)
        return false;
    for (int i = 0; i < ppd->num_sizes; ++i) {
        const ppd_size_t& size = ppd->sizes[i];
        // A driver that takes sizes of the user's own offers them as one "Custom" size without measures.
        if (size.width > 0 && size.length > 0 && qstrcmp(size.name, "Custom") != 0)
            papers.offered.append(mediaOf(ppd, size));
    }
    const ppd_size_t* marked = ppdPageSize(ppd, nullptr);
    if (!marked || papers.offered.isEmpty())
        return false;
    papers.current = mediaOf(ppd, *marked);
    return true;
}

// The size of that paper on the queue; the paper is named as the printing system does ("iso_a4_210x297mm") or as a
// PPD does ("A4"), and may be followed by a tray ("A4,Tray1"). False when the queue does not offer it.
bool sizeOf(cups_dest_t* dest, cups_dinfo_t* info, const QByteArray& media, Media& found) {
    for (const QByteArray& part : media.split(',')) {
        QByteArray name = part.trimmed();
        cups_size_t size{};
        bool known = !name.isEmpty() && cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, dest, info, name.constData(),
                                                               CUPS_MEDIA_FLAGS_DEFAULT, &size);
        if (!known && !name.isEmpty())
            if (pwg_media_t* standard = pwgMediaForPPD(name.constData())) {
                name = standard->pwg;
                known = cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, dest, info, name.constData(),
                                               CUPS_MEDIA_FLAGS_DEFAULT, &size);
            }
        if (!known)
            continue;
        // The name asked for: the printing system calls the same paper "..._borderless" where the queue prints to
        // its edges, a name the queue's own page sizes may not know.
        found = mediaOf(size);
        found.name = QString::fromUtf8(name);
        found.title = found.name;
        return true;
    }
    return false;
}

// The queue's description of its papers and options; null when it gives none.
struct Destination {
    explicit Destination(const QString& queue) {
        dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.toUtf8().constData(), nullptr);
        if (dest)
            info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
    }
    ~Destination() {
        cupsFreeDestInfo(info);
        if (dest)
            cupsFreeDests(1, dest);
    }
    Destination(const Destination&) = delete;
    Destination& operator=(const Destination&) = delete;

    cups_dest_t* dest = nullptr;
    cups_dinfo_t* info = nullptr;
};

// What the printing system tells of a queue without a driver of its own (a driverless one).
bool systemPapers(const QString& queue, Papers& papers) {
    const Destination queueInfo(queue);
    if (!queueInfo.info)
        return false;
    cups_dest_t* dest = queueInfo.dest;
    const int count = cupsGetDestMediaCount(CUPS_HTTP_DEFAULT, dest, queueInfo.info, CUPS_MEDIA_FLAGS_DEFAULT);
    for (int i = 0; i < count; ++i) {
        cups_size_t size{};
        if (!cupsGetDestMediaByIndex(CUPS_HTTP_DEFAULT, dest, queueInfo.info, i, CUPS_MEDIA_FLAGS_DEFAULT, &size))
            continue;
        const Media paper = mediaOf(size);
        // A paper also offered borderless, or from another tray, is one size.
        const bool known = std::any_of(papers.offered.cbegin(), papers.offered.cend(),
                                       [&paper](const Media& m) { return m.size == paper.size; });
        if (!known && !paper.size.isEmpty())
            papers.offered.append(paper);
    }
    // The user's own choice of paper for the queue (lpoptions, by the printing system's name or the PPD's), else
    // the queue's default paper. (The printing library's "default media" answers Letter for any queue that also
    // offers Letter.)
    bool found = false;
    for (const char* option : {"media", "PageSize"})
        found = found ||
                sizeOf(dest, queueInfo.info, cupsGetOption(option, dest->num_options, dest->options), papers.current);
    if (!found)
        if (ipp_attribute_t* queueDefault = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, queueInfo.info, "media"))
            found = sizeOf(dest, queueInfo.info, ippGetString(queueDefault, 0, nullptr), papers.current);
    return found && !papers.offered.isEmpty();
}
} // namespace

bool papers(const QString& queue, Papers& papers, QString& reason) {
    papers = Papers();
    if (driverPapers(queue, papers))
        return true;
    papers = Papers();
    if (systemPapers(queue, papers))
        return true;
    reason = QString::fromUtf8(cupsLastErrorString());
    return false;
}

bool present(const QString& queue) {
    if (queue.isEmpty())
        return false;
    // An instance of a queue is named as Qt names it, "queue/instance".
    const QByteArray name = queue.section(QLatin1Char('/'), 0, 0).toUtf8();
    const QByteArray instance = queue.section(QLatin1Char('/'), 1).toUtf8();
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    const bool found =
        cupsGetDest(name.constData(), instance.isEmpty() ? nullptr : instance.constData(), count, dests) != nullptr;
    cupsFreeDests(count, dests);
    return found;
}

QString unavailable(const QString& queue) {
    if (present(queue))
        return QString();
    return QStringLiteral("De printer \"%1\" is niet (meer) beschikbaar: %2.").arg(queue, whyMissing());
}

QString replaced(const QString& gone, const QString& chosen) {
    const QString why = QStringLiteral("De printer \"%1\" is niet meer beschikbaar: %2").arg(gone, whyMissing());
    if (chosen.isEmpty())
        return why + QStringLiteral("; er is geen andere printer.");
    return why + QStringLiteral("; gekozen is de printer \"%1\".").arg(chosen);
}

QString serverPages() {
    QString host = QString::fromUtf8(cupsServer());
    if (host.isEmpty() || host.startsWith(QLatin1Char('/')))
        host = QStringLiteral("localhost");
    else if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('[')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    return QStringLiteral("http://%1:%2/printers/").arg(host).arg(ippPort());
}

bool serverAnswers(QString& server) {
    const char* host = cupsServer();
    server = QString::fromUtf8(host);
    if (!host[0] || host[0] != '/')
        server += QLatin1Char(':') + QString::number(ippPort());
    http_t* http = httpConnect2(host, ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
    if (!http)
        return false;
    httpClose(http);
    return true;
}

} // namespace CupsQueue
