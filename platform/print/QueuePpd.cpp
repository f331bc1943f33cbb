#include "platform/print/QueuePpd.h"

#include <QFile>

#include <cups/cups.h>
#include <cups/ppd.h>

// The PPD functions are the printing library's only way to a driver's papers under their own names and to the
// raster it reads; they are deprecated for queues without a driver.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

QueuePpd::QueuePpd(const QString& queue) {
    const QByteArray name = queue.toUtf8();
    const char* file = cupsGetPPD2(CUPS_HTTP_DEFAULT, name.constData());
    if (!file) {
        m_problem = QString::fromUtf8(cupsLastErrorString());
        return;
    }
    m_file = QFile::decodeName(file);
    m_ppd = ppdOpenFile(file);
    if (!m_ppd) {
        m_problem = QStringLiteral("the PPD of %1 cannot be read").arg(queue);
        return;
    }
    ppdMarkDefaults(m_ppd);
    if (cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr)) {
        cupsMarkOptions(m_ppd, dest->num_options, dest->options);
        cupsFreeDests(1, dest);
    }
}

QueuePpd::~QueuePpd() {
    if (m_ppd)
        ppdClose(m_ppd);
    if (!m_file.isEmpty())
        QFile::remove(m_file);
}
