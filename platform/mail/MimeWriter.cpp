/*
 * Builds one whole message from a MailMessage: the header fields in a fixed order, then one of
 * three bodies. Encoding 1 gives a plain text with the attachments uuencoded into it. Otherwise a
 * message without attachments gets one text part whose headers join the message's own, and one
 * with attachments gets a multipart/mixed body of the text part and a base64 part per file.
 */
#include "platform/mail/MimeWriter.h"

#include "platform/mail/MimeEncoding.h"
#include "platform/mail/MimeHeader.h"

#include <QCryptographicHash>
#include <QMimeDatabase>

namespace {

// A field whose whole value is one unbroken token, such as the date or the Message-ID.
QByteArray field(const QByteArray& name, const QByteArray& value) {
    MimeHeader header(name);
    header.addToken(value);
    return header.toBytes();
}

QByteArray textPart(const QString& body, bool html) {
    MimeHeader type("Content-Type");
    type.addToken(html ? "text/html" : "text/plain");
    type.addParameter("charset", QStringLiteral("UTF-8"));
    return type.toBytes() + field("Content-Transfer-Encoding", "quoted-printable") + "\r\n" +
           MimeEncoding::quotedPrintable(MimeEncoding::crlfText(body));
}

// The type is guessed from the file name's extension alone, never from the data; an unknown one
// goes out as application/octet-stream.
QByteArray attachmentPart(const MailAttachment& attachment) {
    static const QMimeDatabase types;
    const QMimeType type = types.mimeTypeForFile(attachment.fileName, QMimeDatabase::MatchExtension);
    MimeHeader contentType("Content-Type");
    contentType.addToken(type.isDefault() ? QByteArray("application/octet-stream") : type.name().toLatin1());
    contentType.addParameter("name", attachment.fileName);
    MimeHeader disposition("Content-Disposition");
    disposition.addToken("attachment");
    disposition.addParameter("filename", attachment.fileName);
    return contentType.toBytes() + field("Content-Transfer-Encoding", "base64") + disposition.toBytes() + "\r\n" +
           MimeEncoding::base64Lines(attachment.data);
}

// Neither quoted-printable nor base64 can hold "=_", so no part can contain the boundary.
QByteArray boundaryFor(const MailMessage& message) {
    // The boundary follows from the Message-ID, so writing the same message twice gives the same
    // bytes.
    return "=_Part_" + QCryptographicHash::hash(message.messageId.toUtf8(), QCryptographicHash::Sha1).toHex().left(24);
}

} // namespace

namespace MimeWriter {

QByteArray write(const MailMessage& message) {
    QByteArray out;
    out += field("Date", MimeEncoding::rfc5322Date(message.date));
    MimeHeader from("From");
    from.addMailboxes({message.from});
    out += from.toBytes();
    MimeHeader to("To");
    if (message.to.isEmpty() && message.cc.isEmpty())
        to.addToken("undisclosed-recipients:;");
    else
        to.addMailboxes(message.to);
    // With To empty and Cc given the To field is left out; with both empty it carries
    // "undisclosed-recipients:;".
    if (!message.to.isEmpty() || message.cc.isEmpty())
        out += to.toBytes();
    if (!message.cc.isEmpty()) {
        MimeHeader cc("Cc");
        cc.addMailboxes(message.cc);
        out += cc.toBytes();
    }
    if (!message.replyTo.isEmpty()) {
        MimeHeader replyTo("Reply-To");
        replyTo.addMailboxes({{message.replyTo, QString()}});
        out += replyTo.toBytes();
    }
    MimeHeader subject("Subject");
    subject.addText(message.subject);
    out += subject.toBytes();
    out += field("Message-ID", '<' + message.messageId.toUtf8() + '>');
    out += field("MIME-Version", "1.0");
    // Any priority but 1 or 5 counts as normal: 2 or 0 becomes 3.
    const int priority = message.priority == 1 || message.priority == 5 ? message.priority : 3;
    out += field("X-Priority", QByteArray::number(priority));
    if (message.receipt) {
        MimeHeader receipt("Disposition-Notification-To");
        receipt.addMailboxes({message.from});
        out += receipt.toBytes();
    }

    if (message.encoding == 1) {
        // The old way: one plain text, the files uuencoded after it.
        QString text = message.body;
        for (const MailAttachment& attachment : message.attachments)
            text += QStringLiteral("\r\n\r\n") +
                    QString::fromUtf8(MimeEncoding::uuencode(attachment.fileName, attachment.data));
        // The HTML flag counts for nothing here: the body and its blocks go out as plain text.
        return out + textPart(text, false);
    }
    if (message.attachments.isEmpty())
        return out + textPart(message.body, message.html);

    const QByteArray boundary = boundaryFor(message);
    MimeHeader type("Content-Type");
    type.addToken("multipart/mixed");
    type.addParameter("boundary", QString::fromLatin1(boundary));
    // The blank line after Content-Type ends the message's header.
    out += type.toBytes() + "\r\n";
    // The text part's quoted-printable body may end without a line break, so one is added before
    // the next delimiter; attachment parts end in CR LF already.
    out += "--" + boundary + "\r\n" + textPart(message.body, message.html) + "\r\n";
    for (const MailAttachment& attachment : message.attachments)
        out += "--" + boundary + "\r\n" + attachmentPart(attachment);
    return out + "--" + boundary + "--\r\n";
}

} // namespace MimeWriter
