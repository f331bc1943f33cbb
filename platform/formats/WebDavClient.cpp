/*
 * Carries each WebDAV request through one libcurl easy handle that a client keeps and resets
 * between requests, so an open connection can serve the next request. The public request methods
 * pack the method, URL, extra headers and body into a Request and pass it to perform. perform
 * first refuses a bad scheme, or a password bound for a host that is neither https nor local, then
 * sets the handle's options and runs the transfer. The Received callbacks share one object per
 * transfer: onBody fills the reply's body up to kMaxBodyBytes, onHeader takes the status words and
 * ETag, onRead feeds the upload, and onProgress ends the transfer once a stop flag is set.
 * Afterwards perform turns a failure code into a message for the user, or reads the HTTP status.
 */
#include "platform/formats/WebDavClient.h"

#include "platform/os/CurlFailure.h"

#include <QHostAddress>
#include <cstring>
#include <curl/curl.h>
#include <mutex>

namespace {

// Bounds only the setting up of a connection; the silence limit covers the transfer after it.
constexpr long kConnectSeconds = 5;

// Read by every client as it is made, on whichever thread makes it.
std::atomic<int> g_defaultSilentSeconds{WebDavClient::kSilentSeconds};

// Lets a unique_ptr free the whole header list that curl_slist_append builds.
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

// What the answer brings beside its body: the status line's words and the ETag.
struct Received {
    // Points to perform's local reply, so everything a callback writes lands in what perform
    // returns.
    WebDavReply* reply = nullptr;
    const QByteArray* upload = nullptr;
    // How many bytes of the upload onRead has already handed over; the next call copies from here.
    qsizetype uploaded = 0;
    // Set by onBody when the body would pass the bound, so perform can tell this abort from the
    // others.
    bool tooLarge = false;
    const std::atomic<bool>* stop = nullptr;
    const std::atomic<bool>* ending = nullptr;

    // Called about once a second while nothing moves too: a stop asked for ends the transfer.
    static int onProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        const auto* received = static_cast<Received*>(self);
        // A non-zero return makes libcurl abort with CURLE_ABORTED_BY_CALLBACK, which perform
        // reports as stopped.
        return (received->stop && *received->stop) || (received->ending && *received->ending) ? 1 : 0;
    }

    // An answer past the bound ends the transfer: the client holds it whole.
    static size_t onBody(char* data, size_t size, size_t count, void* self) {
        auto* received = static_cast<Received*>(self);
        // For example, a 16 KiB chunk arriving when the body already holds 256 MiB less 8 KiB is
        // refused whole.
        const qsizetype length = qsizetype(size * count);
        // Returning fewer bytes than given makes libcurl fail the transfer; tooLarge lets perform
        // report the size instead of that code.
        if (received->reply->body.size() + length > WebDavClient::kMaxBodyBytes) {
            received->tooLarge = true;
            return 0;
        }
        received->reply->body.append(data, length);
        return size * count;
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* self) {
        auto* received = static_cast<Received*>(self);
        // Each call brings one header line with its line ending, which trimmed removes.
        const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
        if (line.startsWith("HTTP/")) {
            // A new status line (after a "100 Continue") starts the headers again.
            received->reply->reason = QString::fromUtf8(line).section(QLatin1Char(' '), 2);
            received->reply->etag.clear();
        } else if (line.toLower().startsWith("etag:")) {
            received->reply->etag = line.mid(5).trimmed();
        }
        return size * count;
    }

    static size_t onRead(char* buffer, size_t size, size_t count, void* self) {
        auto* received = static_cast<Received*>(self);
        // Copies the smaller of the buffer and what is left: a 100-byte body with 60 sent and a
        // 64-byte buffer gives 40; a result of 0 tells libcurl the upload is over.
        const qsizetype n = qMin(qsizetype(size * count), received->upload->size() - received->uploaded);
        std::memcpy(buffer, received->upload->constData() + received->uploaded, size_t(n));
        received->uploaded += n;
        return size_t(n);
    }
};

// The server closed the connection before its answer was in (also one kept open from the request before, which the
// request cannot be sent again on).
bool brokenOff(CURLcode code) {
    // These codes all get one plain message in perform instead of the library's own cause.
    return code == CURLE_GOT_NOTHING || code == CURLE_RECV_ERROR || code == CURLE_SEND_ERROR ||
           code == CURLE_SEND_FAIL_REWIND || code == CURLE_PARTIAL_FILE;
}

} // namespace

QString WebDavReply::failure() const {
    // A transfer that failed gives its own message.
    if (!answered())
        return error;
    // For example "De server weigert: 404 Not Found"; trimmed drops the trailing space when the
    // reason is empty.
    return QStringLiteral("De server weigert: %1 %2").arg(status).arg(reason).trimmed();
}

struct WebDavClient::Handle {
    CURL* curl = nullptr;
    Handle() {
        // curl_global_init must run once before any handle is made; call_once keeps that so when
        // clients are made on several threads at once.
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        // A null handle is kept; perform then fails each request with a message instead of
        // connecting.
        curl = curl_easy_init();
    }
    ~Handle() {
        if (curl)
            curl_easy_cleanup(curl);
    }
};

struct WebDavClient::Request {
    const char* method;
    QUrl url;
    QList<QByteArray> headers;
    QByteArray body;
    bool hasBody = false;
};

// Copies the default limit as it stands now; a later change of the default leaves this client
// alone.
WebDavClient::WebDavClient(const QString& user, const QString& password)
    : m_handle(std::make_unique<Handle>()), m_user(user), m_password(password),
      m_silentSeconds(g_defaultSilentSeconds.load()) {}

void WebDavClient::setDefaultSilenceLimit(int seconds) {
    g_defaultSilentSeconds = seconds;
}

WebDavClient::~WebDavClient() = default;

// Any https URL may carry the password.
bool WebDavClient::mayCarryPassword(const QUrl& url) {
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
        return true;
    const QString host = url.host();
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

WebDavReply WebDavClient::perform(const Request& request) {
    WebDavReply reply;
    const QString scheme = request.url.scheme().toLower();
    // Checked before any connection: an ftp or file URL fails here, with the URL in the message.
    if (!request.url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        reply.error = QStringLiteral("Ongeldig serveradres: %1").arg(request.url.toString());
        return reply;
    }
    // Without a password no secret goes out, so any http host is allowed.
    if (!m_password.isEmpty() && !mayCarryPassword(request.url)) {
        reply.error = QStringLiteral("Het wachtwoord gaat alleen over https of naar deze computer, niet naar %1")
                          .arg(request.url.host());
        return reply;
    }
    CURL* h = m_handle->curl;
    if (!h) {
        reply.error = QStringLiteral("De verbinding kon niet worden voorbereid.");
        return reply;
    }
    // A reset keeps the open connection for the next request.
    curl_easy_reset(h);
    // libcurl writes its own message here when the transfer fails; CurlFailure::libraryText reads
    // it.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Received received;
    received.reply = &reply;
    received.upload = &request.body;
    received.stop = m_stop;
    received.ending = m_ending;
    const QByteArray url = request.url.toEncoded();
    // Each option is set anew for every request, since the reset clears those of the request
    // before.
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its time-outs, which a worker thread needs.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    // Fewer than 1 byte a second for m_silentSeconds ends the transfer as timed out; while bytes
    // keep coming, a slow server is waited for.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, long(m_silentSeconds));
    // Without progress switched on, onProgress is never called and a stop goes unseen.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &Received::onProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &received);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // Sets the method word as given, so PROPFIND and REPORT go out as written.
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, request.method);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Received::onBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &received);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &Received::onHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &received);
    const QByteArray user = m_user.toUtf8();
    const QByteArray password = m_password.toUtf8();
    // Without a user no credentials are set, and the password is not sent.
    if (!m_user.isEmpty()) {
        curl_easy_setopt(h, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        curl_easy_setopt(h, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, password.constData());
    }
    if (request.hasBody) {
        curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(h, CURLOPT_READFUNCTION, &Received::onRead);
        curl_easy_setopt(h, CURLOPT_READDATA, &received);
        // With the size given, libcurl sends a Content-Length instead of a chunked body.
        curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(request.body.size()));
    }
    // Each append returns the new head of the list, so the pointer is released to it and taken
    // back; the list is freed once perform returns.
    HeaderList headers;
    // No "Expect: 100-continue": the small bodies go at once.
    headers.reset(curl_slist_append(headers.release(), "Expect:"));
    for (const QByteArray& header : request.headers)
        headers.reset(curl_slist_append(headers.release(), header.constData()));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());

    const CURLcode code = curl_easy_perform(h);
    // Checked first, because onBody's abort shows as a write error; the partial body is dropped so
    // no caller reads it as an answer.
    if (received.tooLarge) {
        reply.errorNumber = long(code);
        reply.error = QStringLiteral("Het antwoord van de server is groter dan %1 MB.").arg(kMaxBodyBytes >> 20);
        reply.body.clear();
        reply.status = 0;
        return reply;
    }
    // Only onProgress gives this code, so a stop or ending flag was set.
    if (code == CURLE_ABORTED_BY_CALLBACK) {
        reply.errorNumber = long(code);
        reply.error = QStringLiteral("Gestopt.");
        reply.stopped = true;
        return reply;
    }
    if (code != CURLE_OK) {
        // The request went out, then silence: the server took it and is still at it (a time-out before anything
        // went out is a server that cannot be reached).
        long sent = 0;
        // A time-out while connecting leaves sent at 0, so silent stays false.
        curl_easy_getinfo(h, CURLINFO_REQUEST_SIZE, &sent);
        reply.silent = code == CURLE_OPERATION_TIMEDOUT && sent > 0;
        // A broken-off connection gets one fixed message; otherwise CurlFailure's common cause is
        // used, or its other cause when there is no common one.
        const QString library = CurlFailure::libraryText(code, errorBuffer);
        const QString common = brokenOff(code) ? QStringLiteral("De verbinding met de server is verbroken.")
                                               : CurlFailure::commonCause(code, library);
        reply.errorNumber = long(code);
        reply.error = common.isEmpty() ? CurlFailure::otherCause(int(code)) : common;
        reply.status = 0;
        return reply;
    }
    // Reached only on success, so this is the code of the final answer, after any "100 Continue".
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &reply.status);
    return reply;
}

WebDavReply WebDavClient::propfind(const QUrl& url, int depth, const QByteArray& body) {
    // Depth tells the server how far below the URL to answer: 0 for the resource itself, 1 for its
    // direct members too.
    return perform({"PROPFIND",
                    url,
                    {"Depth: " + QByteArray::number(depth), "Content-Type: application/xml; charset=utf-8"},
                    body,
                    true});
}

WebDavReply WebDavClient::report(const QUrl& url, int depth, const QByteArray& body) {
    return perform({"REPORT",
                    url,
                    {"Depth: " + QByteArray::number(depth), "Content-Type: application/xml; charset=utf-8"},
                    body,
                    true});
}

WebDavReply WebDavClient::get(const QUrl& url) {
    return perform({"GET", url, {}, QByteArray(), false});
}

WebDavReply WebDavClient::put(const QUrl& url, const QByteArray& body, const QByteArray& contentType,
                              const QByteArray& ifMatch) {
    // Exactly one condition header is sent: If-None-Match with no ETag, If-Match with one.
    return perform(
        {"PUT",
         url,
         {"Content-Type: " + contentType, ifMatch.isEmpty() ? QByteArray("If-None-Match: *") : "If-Match: " + ifMatch},
         body,
         true});
}

// Without an ETag no condition is sent, so the resource is deleted whatever it holds.
WebDavReply WebDavClient::remove(const QUrl& url, const QByteArray& ifMatch) {
    QList<QByteArray> headers;
    if (!ifMatch.isEmpty())
        headers << "If-Match: " + ifMatch;
    return perform({"DELETE", url, headers, QByteArray(), false});
}
