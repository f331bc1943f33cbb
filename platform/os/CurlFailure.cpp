#include "platform/os/CurlFailure.h"

#include <curl/curl.h>

namespace CurlFailure {

QString libraryText(int code, const char* errorBuffer) {
    return errorBuffer && errorBuffer[0] ? QString::fromUtf8(errorBuffer)
                                         : QString::fromUtf8(curl_easy_strerror(CURLcode(code)));
}

QString commonCause(int code, const QString& libraryText) {
    switch (code) {
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return QStringLiteral("Het certificaat van de server wordt niet vertrouwd (%1)").arg(libraryText);
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Geen verbinding met de server (%1)").arg(libraryText);
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("De server antwoordt niet op tijd (%1)").arg(libraryText);
    default:
        return QString();
    }
}

} // namespace CurlFailure
