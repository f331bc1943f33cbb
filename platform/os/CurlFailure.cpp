/*
 * Turns a libcurl result code into text: the library's own text for the log, and short Dutch
 * sentences for the user that name the common causes or, for any other code, give its number.
 */
#include "platform/os/CurlFailure.h"

#include <QDebug>
#include <curl/curl.h>

namespace CurlFailure {

QString libraryText(int code, const char* errorBuffer) {
    // A non-empty error buffer from the transfer is more specific than the generic text for the
    // code, so it is preferred.
    return errorBuffer && errorBuffer[0] ? QString::fromUtf8(errorBuffer)
                                         : QString::fromUtf8(curl_easy_strerror(CURLcode(code)));
}

QString commonCause(int code, const QString& libraryText) {
    // The library's own words are English and go to the log; the user reads the cause.
    qWarning().noquote() << "libcurl:" << libraryText;
    switch (code) {
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return QStringLiteral("Het certificaat van de server wordt niet vertrouwd.");
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("Geen verbinding met de server: de naam van de server is onbekend.");
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Geen verbinding met de server: de server weigert de verbinding of is niet bereikbaar.");
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("De server antwoordt niet op tijd.");
    default:
        return QString();
    }
}

QString otherCause(int code) {
    return QStringLiteral("De verbinding met de server is mislukt (foutcode %1).").arg(code);
}

} // namespace CurlFailure
