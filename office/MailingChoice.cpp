#include "office/MailingChoice.h"

#include "core/Globals.h"
#include "core/clsConfig.h"
#include "framework/FormTranslation.h"
#include "platform/db/Connection.h"
#include "platform/mail/MailMessage.h"
#include "platform/mail/MailSettings.h"
#include "platform/mail/SmtpMailer.h"
#include "platform/ui/MessageBox.h"
#include "platform/vb/VbFormat.h"

namespace {

// Recipients of a list the question names; "..." stands for the others.
constexpr qsizetype kNamedInQuestion = 5;

QStringList namedInQuestion(const QStringList& lines) {
    QStringList shown = lines.mid(0, kNamedInQuestion);
    if (lines.size() > kNamedInQuestion)
        shown << QStringLiteral("...");
    return shown;
}

QSet<QString> envelopeMailboxes(const QStringList& envelope) {
    QSet<QString> mailboxes;
    mailboxes.reserve(envelope.size());
    for (const QString& address : envelope)
        mailboxes.insert(MailboxKey(address));
    return mailboxes;
}

// The message of the settings as a mailing keeps it, without the fingerprint of its attachments.
MailingMessage messageOf(const MailSettings& settings) {
    MailingMessage m;
    m.subject = settings.subject;
    m.body = settings.body;
    m.attachments = settings.attachments;
    m.attachmentFiles = SplitMailList(settings.attachments, settings.delimiter);
    m.from = settings.fromAddress;
    m.to = settings.to;
    m.toNames = settings.toNames;
    m.cc = settings.cc;
    m.ccNames = settings.ccNames;
    m.bcc = settings.bcc;
    return m;
}

// The envelope by where each stands in the mailing: reached, possibly reached, the rest.
void sortByState(const QHash<QString, MailingState>& states, const QStringList& envelope, QStringList* reached,
                 QStringList* unsure, QStringList* rest) {
    for (const QString& address : envelope) {
        switch (states.value(MailboxKey(address), MailingState::NotSent)) {
        case MailingState::Reached:
            reached->append(address);
            break;
        case MailingState::Unsure:
        case MailingState::UnderWay:
            unsure->append(address);
            break;
        default:
            rest->append(address);
        }
    }
}

} // namespace

MailingOwner MailingChoice::self() {
    return {g_sComputerNaam.isEmpty() ? GetComputerNaam() : g_sComputerNaam, g_sUserPad};
}

MailingChoice MailingChoice::forSend(Connection& book, const MailSettings& settings) {
    MailingChoice choice;
    choice.m_message = messageOf(settings);
    MailingStore store(book);
    const QList<StoredMailing> unfinished = store.unfinished().value;
    if (unfinished.isEmpty())
        return choice;
    choice.m_message.attachmentPrint = attachmentPrintOf(choice.m_message.attachmentFiles);
    choice.m_envelope = SmtpMailer::envelope(settings);
    const QSet<QString> mailboxes = envelopeMailboxes(choice.m_envelope);
    std::optional<MailingChoice> replaced;
    for (const StoredMailing& mailing : unfinished) {
        const QHash<QString, MailingState> states = store.states(mailing, self()).value;
        const bool same = mailing.message.sameMessage(choice.m_message);
        bool shared = false;
        bool coversAll = !states.isEmpty();
        bool reachedAny = false;
        for (auto it = states.cbegin(); it != states.cend(); ++it) {
            const bool inSend = mailboxes.contains(it.key());
            shared = shared || inSend;
            coversAll = coversAll && inSend;
            reachedAny = reachedAny || it.value() == MailingState::Reached || it.value() == MailingState::Unsure ||
                         it.value() == MailingState::UnderWay;
        }
        if (same && shared) {
            choice.m_kind = Kind::SameMessage;
            choice.m_mailing = mailing;
            sortByState(states, choice.m_envelope, &choice.m_reached, &choice.m_unsure, &choice.m_rest);
            return choice;
        }
        if (!same && coversAll && reachedAny && !replaced) {
            replaced = choice;
            replaced->m_kind = Kind::NewMessage;
            replaced->m_mailing = mailing;
            sortByState(states, choice.m_envelope, &replaced->m_reached, &replaced->m_unsure, &replaced->m_rest);
        }
    }
    return replaced.value_or(choice);
}

std::optional<MailingChoice> MailingChoice::forOpening(Connection& book, const MailSettings& settings) {
    MailingStore store(book);
    const QList<StoredMailing> unfinished = store.unfinished().value;
    if (unfinished.isEmpty())
        return std::nullopt;
    const QStringList envelope = SmtpMailer::envelope(settings);
    const QSet<QString> mailboxes = envelopeMailboxes(envelope);
    MailingMessage message = messageOf(settings);
    message.attachmentPrint = attachmentPrintOf(message.attachmentFiles);
    for (const StoredMailing& mailing : unfinished) {
        if (mailing.message.sameMessage(message))
            continue;
        const QHash<QString, MailingState> states = store.states(mailing, self()).value;
        const bool sameRecipients = !mailboxes.isEmpty() && states.size() == mailboxes.size() &&
                                    std::all_of(states.keyBegin(), states.keyEnd(),
                                                [&](const QString& key) { return mailboxes.contains(key); });
        if (!sameRecipients)
            continue;
        MailingChoice choice;
        choice.m_kind = Kind::SameMessage;
        choice.m_mailing = mailing;
        choice.m_message = message;
        choice.m_envelope = envelope;
        sortByState(states, envelope, &choice.m_reached, &choice.m_unsure, &choice.m_rest);
        return choice;
    }
    return std::nullopt;
}

QString MailingChoice::started() const {
    return Vb::Format(m_mailing.started, QStringLiteral("dd-mm-yyyy hh:mm"));
}

QString MailingChoice::question() const {
    switch (m_kind) {
    case Kind::Fresh:
        return QString();
    case Kind::NewMessage:
        return newMessageQuestion(m_message);
    case Kind::SameMessage:
        break;
    }
    return m_reached.isEmpty() && m_unsure.isEmpty() ? QString() : sameMessageQuestion();
}

int MailingChoice::buttons() const {
    if (m_kind == Kind::NewMessage)
        return Vb::YesNo | Vb::Question;
    if (!m_rest.isEmpty())
        return Vb::YesNoCancel | Vb::Question;
    // Those that may have it already are sent to only when asked for.
    if (!m_unsure.isEmpty())
        return Vb::YesNoCancel | Vb::Question | Vb::DefaultButton3;
    return Vb::YesNo | Vb::Question | Vb::DefaultButton2;
}

QString MailingChoice::sameMessageQuestion() const {
    const qsizetype all = m_envelope.size();
    QStringList lines;
    if (m_rest.isEmpty() && m_unsure.isEmpty())
        return TranslateWord(QStringLiteral("Alle %1 ontvanger(s) kregen het bericht al bij het verzenden van %2."))
                   .arg(all)
                   .arg(started()) +
               QStringLiteral("\r\n") + TranslateWord(QStringLiteral("Wilt u het opnieuw aan hen allen verzenden?"));
    if (!m_reached.isEmpty())
        lines << TranslateWord(QStringLiteral("%1 van deze %2 ontvanger(s) kregen het bericht al bij het verzenden van "
                                              "%3."))
                     .arg(m_reached.size())
                     .arg(all)
                     .arg(started());
    const QStringList& offered = m_rest.isEmpty() ? m_unsure : m_rest;
    if (m_rest.isEmpty()) {
        lines << TranslateWord(QStringLiteral("Mogelijk kregen de andere %1 ontvanger(s) het ook al: de server "
                                              "bevestigde de ontvangst niet:"))
                     .arg(m_unsure.size());
    } else {
        if (!m_unsure.isEmpty())
            lines << TranslateWord(QStringLiteral("%1 ontvanger(s) kregen het mogelijk al: de server bevestigde de "
                                                  "ontvangst niet; zij krijgen het nu niet."))
                         .arg(m_unsure.size());
        lines << TranslateWord(QStringLiteral("Nog niet bereikt, %1 ontvanger(s):")).arg(m_rest.size());
    }
    lines << namedInQuestion(offered) << QString()
          << TranslateWord(QStringLiteral("Ja: alleen aan deze %1 ontvanger(s) verzenden.")).arg(offered.size())
          << TranslateWord(QStringLiteral("Nee: opnieuw aan alle %1 ontvanger(s) verzenden.")).arg(all)
          << TranslateWord(QStringLiteral("Annuleren: niet verzenden."));
    return lines.join(QStringLiteral("\r\n"));
}

QString MailingChoice::newMessageQuestion(const MailingMessage& message) const {
    const MailingMessage& before = m_mailing.message;
    QStringList changed;
    if (!message.sameSubject(before))
        changed << TranslateWord(QStringLiteral("het onderwerp"));
    if (!message.sameBody(before))
        changed << TranslateWord(QStringLiteral("de tekst"));
    if (!message.sameAttachments(before))
        changed << TranslateWord(QStringLiteral("de bijlagen"));
    const QString what = changed.size() > 1 ? changed.mid(0, changed.size() - 1).join(QStringLiteral(", ")) +
                                                  TranslateWord(QStringLiteral(" en ")) + changed.last()
                                            : changed.value(0);
    return QStringList{
        // The user's texts last: what they hold is never read as a place for a value.
        TranslateWord(QStringLiteral("Dit is een nieuw bericht. Gewijzigd sinds het bericht \"%3\" dat op %4 al %1 "
                                     "van deze %2 ontvanger(s) bereikte: %5."))
            .arg(m_reached.size() + m_unsure.size())
            .arg(m_envelope.size())
            .arg(before.subject, started(), what),
        TranslateWord(QStringLiteral("Het nieuwe bericht gaat aan alle %1 ontvanger(s); het vorige verzenden wordt "
                                     "niet voortgezet."))
            .arg(m_envelope.size()),
        TranslateWord(QStringLiteral("Wilt u het nieuwe bericht verzenden?"))}
        .join(QStringLiteral("\r\n"));
}

QString MailingChoice::openingOffer() const {
    return TranslateWord(QStringLiteral("Het bericht \"%5\" van %6 is nog niet aan al deze %1 ontvanger(s) verzonden: "
                                        "%2 kregen het al, %3 mogelijk, %4 nog niet."))
               .arg(m_envelope.size())
               .arg(m_reached.size())
               .arg(m_unsure.size())
               .arg(m_rest.size())
               .arg(m_mailing.message.subject, started()) +
           QStringLiteral("\r\n") +
           TranslateWord(QStringLiteral("Wilt u dat bericht laden om het verzenden voort te zetten?"));
}

bool MailingChoice::sends(int answer) const {
    if (question().isEmpty())
        return true;
    return answer == Vb::Yes || (answer == Vb::No && (buttons() & 7) == Vb::YesNoCancel);
}

QStringList MailingChoice::leftOut(int answer) const {
    if (m_kind != Kind::SameMessage || answer != Vb::Yes || question().isEmpty())
        return {};
    // Yes sends to the rest, or, when none is left, to those who may have it; when everyone had it, to everyone.
    if (!m_rest.isEmpty())
        return m_reached + m_unsure;
    return m_unsure.isEmpty() ? QStringList() : m_reached;
}

MailingKey MailingChoice::continues() const {
    return m_kind == Kind::SameMessage ? m_mailing.key : MailingKey{};
}

MailingKey MailingChoice::replaces() const {
    return m_kind == Kind::NewMessage ? m_mailing.key : MailingKey{};
}
