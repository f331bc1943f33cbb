#pragma once

#include "platform/mail/MailMessage.h"

#include <QByteArray>
#include <QList>
#include <QString>

// One header field of a message, folded before a blank wherever a line would pass 78 characters. Text that is
// not plain printable ASCII goes out as encoded words (UTF-8), so that a line break typed into a field is carried
// inside the field and never starts a header of its own.
class MimeHeader {
public:
    explicit MimeHeader(const QByteArray& name);

    // Text that the receiver must read back exactly as given.
    void addText(const QString& text);
    // Mailboxes separated by commas; a name equal to the address is left out.
    void addMailboxes(const QList<MailAddress>& mailboxes);
    // A token that is never broken, after a blank.
    void addToken(const QByteArray& token);
    // A parameter (RFC 2231 for names that are not plain ASCII or too long), after a ";" that ends the previous
    // token.
    void addParameter(const QByteArray& attribute, const QString& value);

    // The folded field with its closing CR LF.
    QByteArray toBytes() const;

    // True when the text cannot go out as it is: anything outside printable ASCII, a blank at either end, or
    // something that reads as an encoded word.
    static bool needsEncoding(const QString& text);

private:
    void addPhrase(const QString& name);
    void addEncodedWords(const QString& text);
    void fold();
    int room() const;

    QByteArray m_bytes;
    int m_lineLength = 0;
};
