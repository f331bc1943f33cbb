#pragma once

#include "platform/mail/MailMessage.h"

#include <QByteArray>

// Writes a message as it goes over the wire (RFC 5322 and MIME): headers, then the body as UTF-8 quoted-printable,
// and the attachments as base64 parts of a multipart/mixed message, or, with encoding 1, uuencoded after the text
// of a plain body. Every line ends in CR LF. It depends on nothing but the message: the same message gives the
// same bytes.
namespace MimeWriter {
QByteArray write(const MailMessage& message);
}
