#pragma once

// The floor of the mail benchmarks: a message handed to a loopback SMTP server by libcurl on the calling thread, in
// one transfer with nothing around it.
#include <QByteArray>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <curl/curl.h>

namespace Bench {

// The message's bytes to the server on that port, for the recipients, each offered once; true when it took them.
inline bool bareSmtpUpload(int port, const QByteArray& message, const QStringList& recipients) {
    const auto readFrom = [](char* buffer, size_t size, size_t count, void* data) -> size_t {
        auto* rest = static_cast<QByteArray*>(data);
        const size_t n = std::min(size * count, size_t(rest->size()));
        memcpy(buffer, rest->constData(), n);
        rest->remove(0, qsizetype(n));
        return n;
    };
    CURL* h = curl_easy_init();
    QByteArray rest = message;
    curl_slist* rcpt = nullptr;
    for (const QString& recipient : recipients)
        rcpt = curl_slist_append(rcpt, ('<' + recipient.toUtf8() + '>').constData());
    curl_easy_setopt(h, CURLOPT_URL, QByteArray("smtp://127.0.0.1:" + QByteArray::number(port) + "/bench").constData());
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, "<info@jansen-bv.nl>");
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_READFUNCTION, +readFrom);
    curl_easy_setopt(h, CURLOPT_READDATA, &rest);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size()));
    const CURLcode code = curl_easy_perform(h);
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(h);
    return code == CURLE_OK;
}

} // namespace Bench
