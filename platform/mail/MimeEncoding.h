#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The body encodings of a message; every line they write ends in CR LF and stays within 76 characters.
namespace MimeEncoding {
// Text with its line breaks (CR LF, CR or LF) made CR LF, as UTF-8.
QByteArray crlfText(const QString& text);
// Quoted-printable (RFC 2045) of CR LF text: line breaks kept, soft breaks where a line grows too long.
QByteArray quotedPrintable(const QByteArray& crlfText);
// Base64 in lines of 76 characters.
QByteArray base64Lines(const QByteArray& data);
// A uuencoded block from "begin 644 name" to "end"; control characters in the name become "_".
QByteArray uuencode(const QString& fileName, const QByteArray& data);
// The date as RFC 5322 writes it, in English whatever the user's language: "Tue, 05 Mar 2024 14:07:00 +0100".
QByteArray rfc5322Date(const QDateTime& date);
} // namespace MimeEncoding
