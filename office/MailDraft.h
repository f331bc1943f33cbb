#pragma once

#include <QString>
#include <optional>

// A mail composed in the mail window and kept, not sent, for the user's next mail window: its recipients, subject,
// text and attachments, in a file of the user's own beside the settings (MailDraft.json in the user folder, readable
// by the user alone). One draft at a time; keeping one replaces the one kept.
struct MailDraft {
    QString to;
    QString toName;
    QString cc;
    QString ccName;
    QString bcc;
    QString subject;
    QString body;
    QString attachments;

    bool operator==(const MailDraft&) const = default;
    bool isEmpty() const { return *this == MailDraft{}; }

    // The file the draft is kept in.
    static QString path();
    // The draft kept; none when none is kept or its file cannot be read.
    static std::optional<MailDraft> kept();
    // Keeps the draft, written whole or not at all; an empty one removes the draft kept. The reason when it could
    // not be kept, else empty.
    QString keep() const;
    // Removes the draft kept.
    static void forget();
};
