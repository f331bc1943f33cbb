#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// One file sent with a message: its name as the receiver sees it and its bytes.
struct MailAttachment {
    QString fileName;
    QByteArray data;
};

// One mailbox of an address header: the address and the name shown beside it (may be empty).
struct MailAddress {
    QString address;
    QString name;
};

// Everything a message holds, ready to be written out. Blind-copy recipients have no place here on purpose:
// they belong to the envelope alone.
struct MailMessage {
    MailAddress from;
    QList<MailAddress> to;
    QList<MailAddress> cc;
    QString replyTo;
    QString subject;
    QString body;
    bool html = false;
    // 1 high, 3 normal, 5 low.
    int priority = 3;
    // Asks the receiver's program for a read receipt to the sender.
    bool receipt = false;
    // 0: attachments as MIME parts; 1: uuencoded into a plain body.
    int encoding = 0;
    QList<MailAttachment> attachments;
    QDateTime date;
    // Without the angle brackets.
    QString messageId;
};

// Splits a list typed with a delimiter into its entries, each trimmed; empty entries stay, so that a second list
// can be paired with it by position.
QStringList SplitMailList(const QString& text, const QString& delimiter);

// The addresses of a list paired by position with the names of a second list; entries without an address are
// dropped after pairing.
QList<MailAddress> PairMailList(const QString& addresses, const QString& names, const QString& delimiter);

// The addresses a typed or stored value holds, in order: the value is split at "," and ";" outside quotes and angle
// brackets, and of a part written "<address>" or "Name <address>" the address in the brackets is taken. Empty parts
// go; a part that is no address (one with a line break, say) comes back whole, for the caller to name.
QStringList AddressesInValue(const QString& value);

// What two addresses share when they reach one mailbox, as mail servers compare them: the domain without regard to
// case (RFC 5321 2.4) and in its ASCII form, so that a domain written in Unicode and the same one in its "xn--" form
// are one; and the part before the "@" without regard to case, as the servers in use treat it, so that one person
// who is written in other capitals on several cards gets one mail.
QString MailboxKey(const QString& address);

// One mailbox a message can go to: a local part, one "@" and a domain, nothing that could end a line or a bracket of
// the SMTP dialogue. The local part may be quoted, and then holds blanks ("jan jansen"@voorbeeld.nl); unquoted it
// holds none, and neither does the domain.
bool IsMailboxAddress(const QString& address);
