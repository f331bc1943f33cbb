// What the mail window tells of the recipients a send did not surely reach: in its box each group counted with its
// first ones named, what stopped or limited the mailing first; under Status every one of them.
#include "framework/FormTranslation.h"
#include "office/frmMail.h"

namespace {

// Recipients of each group named in the box; the status list names them all.
constexpr qsizetype kNamedInBox = 5;

struct Group {
    const QList<MailingResult::Entry>* entries;
    // The box's heading, with %1 for the count, and the label of each status line.
    const char* heading;
    const char* label;
    // Whether each line carries the server's reply.
    bool withReply;
};

// The first ones of a group as the box names them, "..." for the others.
QStringList named(const QStringList& lines) {
    QStringList box = lines.mid(0, kNamedInBox);
    if (lines.size() > kNamedInBox)
        box << QStringLiteral("...");
    return box;
}

} // namespace

QString frmMail::reportRecipients(const MailingResult& result, bool withNotSent) {
    // What the connection and the server did comes first, the values that are no address last.
    const Group groups[] = {
        {&result.uncertain,
         "Mogelijk verzonden aan %1 ontvanger(s): de server bevestigde de ontvangst niet; het bericht is hun niet nog "
         "eens gestuurd:",
         "Mogelijk verzonden aan", false},
        {withNotSent ? &result.notSent : nullptr, "Niet verzonden aan %1 ontvanger(s):", "Niet verzonden aan", false},
        {&result.deferred, "Nog uitgesteld door de server, %1 ontvanger(s):", "Nog uitgesteld door de server", true},
        {&result.refused, "Geweigerd door de server, %1 ontvanger(s):", "Geweigerd door de server", true},
        {&result.held, "Niet verzonden: een andere werkplek verzendt hun een bericht, %1 ontvanger(s):",
         "Niet verzonden, andere werkplek", true},
        {&result.skipped, "Geen geldig e-mailadres, %1 waarde(n) overgeslagen:", "Geen geldig e-mailadres", false},
    };
    QStringList box;
    bool cut = false;
    for (const Group& group : groups) {
        if (!group.entries || group.entries->isEmpty())
            continue;
        const QString label = TranslateWord(QString::fromUtf8(group.label)) + QStringLiteral(": ");
        if (!box.isEmpty())
            box << QString();
        box << TranslateWord(QString::fromUtf8(group.heading)).arg(group.entries->size());
        QStringList lines;
        lines.reserve(group.entries->size());
        for (const MailingResult::Entry& entry : *group.entries) {
            lines << (group.withReply && !entry.reply.isEmpty()
                          ? entry.address + QStringLiteral(" (") + entry.reply + QLatin1Char(')')
                          : entry.address);
            m_pendingStatus << label + lines.last();
        }
        box << named(lines);
        cut = cut || lines.size() > kNamedInBox;
    }
    flushStatus();
    if (cut)
        box << QString() << TranslateWord(QStringLiteral("De volledige lijsten staan onder Status."));
    return box.join(QStringLiteral("\r\n"));
}

QString frmMail::partlySentText(const MailingResult& result) {
    QStringList lines;
    if (result.stoppedByUser)
        lines << result.stopped;
    else if (!result.stopped.isEmpty())
        lines << TranslateWord(QStringLiteral("Het verzenden is gestopt:")) + QLatin1Char(' ') + result.stopped;
    lines << TranslateWord(QStringLiteral("Bericht verzonden aan %1 van %2 ontvanger(s)."))
                 .arg(result.delivered)
                 .arg(result.recipients)
          << QString() << reportRecipients(result, true);
    return lines.join(QStringLiteral("\r\n"));
}
