#pragma once

#include "core/CoreOutcome.h"

#include <QString>
#include <optional>

// The account a mail window starts from. What the last send kept lies in the settings store's section SendMail;
// the default mail account of the account store (the settings store's RegSettings) fills in when nothing is kept.
// A password is never part of it: passwords live in the secret store alone.
struct MailAccount {
    QString server;
    QString popServer;
    QString from;
    QString fromName;
    QString userName;
    // 0 MIME, 1 uuencoded attachments.
    int encoding = 0;
    bool login = false;

    // What the last send kept; a saved encoding other than 1 reads 0.
    static MailAccount kept();
    // Keeps the account for the next window, as one write of the section, on the calling thread; what to tell the
    // user comes back.
    CoreOutcome<> keep() const;
    // The default mail account of the account store: its SMTP and POP3 hosts, sender and user, a field empty when
    // the account holds no such value; nothing when the store names no default account.
    static std::optional<MailAccount> defaultAccount();
    // Certificates (PEM) trusted beside the system's own: the setting CaFile of section SendMail.
    static QString caFile();
};
