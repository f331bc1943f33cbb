/*
 * Decides, before a send or when a mail window opens, how the message relates to the unfinished
 * mailings of MailingStore. holdBack first sets aside the recipients of mailings that run on
 * another workstation. Then a stored mailing of the same message that shares recipients is
 * continued, or one of another message that covers all recipients and reached someone is replaced.
 * sortByState splits the remaining envelope by stored state. After forSend or forOpening builds
 * the choice, question() and buttons() make the message box, and sends(), leftOut() and plan()
 * turn the user's answer into what is sent and stored.
 */
#include "office/MailingChoice.h"

#include "core/Globals.h"
#include "core/clsConfig.h"
#include "core/clsUser.h"
#include "framework/FormTranslation.h"
#include "platform/db/Connection.h"
#include "platform/mail/MailMessage.h"
#include "platform/mail/MailSettings.h"
#include "platform/mail/SmtpMailer.h"
#include "platform/ui/MessageBox.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbFormat.h"

namespace {

// Recipients of a list the question names; "..." stands for the others.
constexpr qsizetype kNamedInQuestion = 5;

// For 7 lines the first 5 and "..." come back; for 5 or fewer, the lines alone.
QStringList namedInQuestion(const QStringList& lines) {
    QStringList shown = lines.mid(0, kNamedInQuestion);
    if (lines.size() > kNamedInQuestion)
        shown << QStringLiteral("...");
    return shown;
}

// Envelope addresses are stored in MailboxKey form, the form the stored states are keyed by, so
// the two compare alike.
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
    // The attachments text is split by the settings' delimiter so that the fingerprint can be made
    // from the files alone.
    m.attachmentFiles = SplitMailList(settings.attachments, settings.delimiter);
    m.from = settings.fromAddress;
    m.to = settings.to;
    m.toNames = settings.toNames;
    m.cc = settings.cc;
    m.ccNames = settings.ccNames;
    m.bcc = settings.bcc;
    return m;
}

QString moment(const QDateTime& when) {
    return Vb::Format(when, QStringLiteral("dd-mm-yyyy hh:mm"));
}

} // namespace

// The workstation's name is asked of the system while the global is still empty; without a config
// the number is 0, and without a user the name is empty.
MailingOwner MailingChoice::self() {
    return {g_sComputerNaam.isEmpty() ? GetComputerNaam() : g_sComputerNaam, g_sUserPad,
            g_clsConfig ? g_clsConfig->lWerkPlekNr : 0, g_clsUser ? g_clsUser->Gebruikersnaam : QString()};
}

// m_recipients keeps the full envelope count that heldLines reports. A mailing counts as held only
// when the store says it runs elsewhere now, and each of its mailboxes gets that mailing's index
// in m_held.
void MailingChoice::holdBack(MailingStore& store, const QList<StoredMailing>& unfinished, const QStringList& envelope) {
    m_recipients = envelope.size();
    const QDateTime now = Clock::now();
    QHash<QString, int> holderOf;
    for (const StoredMailing& mailing : unfinished) {
        if (!store.runsElsewhere(mailing, self(), now))
            continue;
        // A mailbox already claimed by an earlier running mailing stays with that mailing.
        for (const QString& mailbox : store.states(mailing, self()).value.keys()) {
            if (!holderOf.contains(mailbox))
                holderOf.insert(mailbox, int(m_held.size()));
        }
        m_held.append({mailing, false, {}});
    }
    for (const QString& address : envelope) {
        const int holder = holderOf.value(MailboxKey(address), -1);
        (holder < 0 ? m_envelope : m_held[holder].recipients) << address;
    }
    // Holds that share none of this envelope are dropped only after every address is placed,
    // because removing entries shifts the indexes in holderOf.
    m_held.removeIf([](const MailingHold& hold) { return hold.recipients.isEmpty(); });
}

// An address with no stored state counts as not sent. Refused addresses go to both m_refused and
// m_rest, so they are offered again. Example: a Reached, b Unsure, c Refused and d unknown give
// reached a, unsure b, refused c, and rest c and d.
void MailingChoice::sortByState(MailingStore& store, const StoredMailing& mailing,
                                const QHash<QString, MailingState>& states) {
    m_mailing = mailing;
    for (const QString& address : std::as_const(m_envelope)) {
        switch (states.value(MailboxKey(address), MailingState::NotSent)) {
        case MailingState::Reached:
            m_reached.append(address);
            break;
        case MailingState::Unsure:
        case MailingState::UnderWay:
            m_unsure.append(address);
            break;
        case MailingState::Refused:
            m_refused.append(address);
            m_rest.append(address);
            break;
        default:
            m_rest.append(address);
        }
    }
    // The server's replies are read from the store only when some address was refused.
    if (!m_refused.isEmpty())
        m_refusals = store.replies(mailing.key, MailingState::Refused).value;
}

// With no unfinished mailing the choice holds only the message; no fingerprint is made and no
// question is asked.
MailingChoice MailingChoice::forSend(Connection& book, const MailSettings& settings) {
    MailingChoice choice;
    choice.m_message = messageOf(settings);
    MailingStore store(book);
    const QList<StoredMailing> unfinished = store.unfinished().value;
    if (unfinished.isEmpty())
        return choice;
    // The attachment fingerprint is made only when stored mailings exist to compare against.
    choice.m_message.attachmentPrint = attachmentPrintOf(choice.m_message.attachmentFiles);
    choice.holdBack(store, unfinished, SmtpMailer::envelope(settings));
    const QSet<QString> mailboxes = envelopeMailboxes(choice.m_envelope);
    std::optional<MailingChoice> replaced;
    for (const StoredMailing& mailing : unfinished) {
        // One that runs elsewhere is never gone on with nor replaced; it shares none of the envelope left.
        if (std::any_of(choice.m_held.cbegin(), choice.m_held.cend(),
                        [&](const MailingHold& hold) { return hold.mailing.key == mailing.key; }))
            continue;
        const QHash<QString, MailingState> states = store.states(mailing, self()).value;
        const bool same = mailing.message.sameMessage(choice.m_message);
        bool shared = false;
        // A mailing with no stored states starts with coversAll false, so it is never replaced.
        bool coversAll = !states.isEmpty();
        bool reachedAny = false;
        for (auto it = states.cbegin(); it != states.cend(); ++it) {
            const bool inSend = mailboxes.contains(it.key());
            shared = shared || inSend;
            coversAll = coversAll && inSend;
            // Unsure and UnderWay count as possibly reached, so a mailing that may have reached
            // someone can be replaced.
            reachedAny = reachedAny || it.value() == MailingState::Reached || it.value() == MailingState::Unsure ||
                         it.value() == MailingState::UnderWay;
        }
        // The first same-message mailing that shares a mailbox is taken at once, ahead of any
        // replacement found earlier in the loop.
        if (same && shared) {
            choice.m_kind = Kind::SameMessage;
            choice.sortByState(store, mailing, states);
            return choice;
        }
        // Only the first different-message mailing whose recipients all lie in this send is
        // copied; the loop goes on because a later same-message mailing takes precedence.
        if (!same && coversAll && reachedAny && !replaced) {
            replaced = choice;
            replaced->m_kind = Kind::NewMessage;
            replaced->sortByState(store, mailing, states);
        }
    }
    return replaced.value_or(choice);
}

std::optional<MailingChoice> MailingChoice::forOpening(Connection& book, const MailSettings& settings) {
    MailingStore store(book);
    const QList<StoredMailing> unfinished = store.unfinished().value;
    if (unfinished.isEmpty())
        return std::nullopt;
    MailingChoice choice;
    choice.m_message = messageOf(settings);
    choice.holdBack(store, unfinished, SmtpMailer::envelope(settings));
    // Held recipients alone are enough for an offer, so no fingerprint is made then.
    if (!choice.m_held.isEmpty())
        return choice;
    const QSet<QString> mailboxes = envelopeMailboxes(choice.m_envelope);
    choice.m_message.attachmentPrint = attachmentPrintOf(choice.m_message.attachmentFiles);
    // Unlike forSend, a mailing of the same message is passed over; the offer is to load a
    // different stored message whose recipients match exactly.
    for (const StoredMailing& mailing : unfinished) {
        if (mailing.message.sameMessage(choice.m_message))
            continue;
        const QHash<QString, MailingState> states = store.states(mailing, self()).value;
        // Equal counts, with every stored key in the envelope set, mean the two sets are equal; an
        // empty envelope never matches.
        const bool sameRecipients = !mailboxes.isEmpty() && states.size() == mailboxes.size() &&
                                    std::all_of(states.keyBegin(), states.keyEnd(),
                                                [&](const QString& key) { return mailboxes.contains(key); });
        if (!sameRecipients)
            continue;
        choice.m_kind = Kind::SameMessage;
        choice.sortByState(store, mailing, states);
        return choice;
    }
    return std::nullopt;
}

QString MailingChoice::started() const {
    return moment(m_mailing.started);
}

QStringList MailingChoice::heldLines() const {
    QStringList lines;
    // One line per hold, then one closing line. %1 counts the hold's recipients and %2 the whole
    // envelope counted in holdBack, not what is left after it.
    for (const MailingHold& hold : m_held) {
        // The user's texts last: what they hold is never read as a place for a value.
        lines << TranslateWord(QStringLiteral("Werkplek %3 verzendt sinds %4 het bericht \"%5\" aan %1 van deze %2 "
                                              "ontvanger(s)."))
                     .arg(hold.recipients.size())
                     .arg(m_recipients)
                     .arg(hold.mailing.owner.described(), moment(hold.mailing.runningSince),
                          hold.mailing.message.subject);
    }
    lines << TranslateWord(QStringLiteral("Zolang dat verzenden loopt, krijgen zij van deze werkplek geen bericht."));
    return lines;
}

QString MailingChoice::mailingQuestion() const {
    switch (m_kind) {
    case Kind::Fresh:
        return QString();
    case Kind::NewMessage:
        return newMessageQuestion(m_message);
    case Kind::SameMessage:
        break;
    }
    // A same-message choice asks only when someone was reached or may have been; when all of the
    // envelope is still to be sent, there is nothing to ask.
    return m_reached.isEmpty() && m_unsure.isEmpty() ? QString() : sameMessageQuestion();
}

QString MailingChoice::question() const {
    const QString asked = mailingQuestion();
    if (m_held.isEmpty())
        return asked;
    QStringList lines = heldLines();
    // When every recipient is held, the box only informs; otherwise it asks about the rest, or
    // adds the mailing question after a blank line.
    if (m_envelope.isEmpty())
        lines << TranslateWord(QStringLiteral("Er is niemand anders om het bericht aan te verzenden."));
    else if (asked.isEmpty())
        lines << TranslateWord(QStringLiteral("Wilt u het bericht aan de andere %1 ontvanger(s) verzenden?"))
                     .arg(m_envelope.size());
    else
        lines << QString() << asked;
    return lines.join(QStringLiteral("\r\n"));
}

int MailingChoice::buttons() const {
    // Nothing can be sent, so only OK is offered, and sends() answers false.
    if (!m_held.isEmpty() && m_envelope.isEmpty())
        return Vb::OKOnly | Vb::Information;
    // Yes or No: for a new message, Yes sends the new message; with no mailing question, Yes sends
    // to those not held.
    if (m_kind == Kind::NewMessage || mailingQuestion().isEmpty())
        return Vb::YesNo | Vb::Question;
    // Yes sends to the rest, No to everyone, and Cancel sends nothing; Yes is the default.
    if (!m_rest.isEmpty())
        return Vb::YesNoCancel | Vb::Question;
    // Those that may have it already are sent to only when asked for.
    if (!m_unsure.isEmpty())
        return Vb::YesNoCancel | Vb::Question | Vb::DefaultButton3;
    // Everyone was reached: only a resend to all is possible, so No, the default, keeps from
    // sending.
    return Vb::YesNo | Vb::Question | Vb::DefaultButton2;
}

QString MailingChoice::sameMessageQuestion() const {
    const qsizetype all = m_envelope.size();
    QStringList lines;
    // Only reached addresses remain, so the question is whether to send to all of them again.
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
    // Yes is offered for the rest when any is left, else for the unsure, matching what leftOut()
    // lets through.
    const QStringList& offered = m_rest.isEmpty() ? m_unsure : m_rest;
    if (m_rest.isEmpty()) {
        lines << TranslateWord(QStringLiteral("Mogelijk kregen de andere %1 ontvanger(s) het ook al: de server "
                                              "bevestigde de ontvangst niet:"))
                     .arg(m_unsure.size())
              << namedInQuestion(m_unsure);
    } else {
        if (!m_unsure.isEmpty())
            lines << TranslateWord(QStringLiteral("%1 ontvanger(s) kregen het mogelijk al: de server bevestigde de "
                                                  "ontvangst niet; zij krijgen het nu niet."))
                         .arg(m_unsure.size());
        // Refused addresses are also in m_rest and are listed apart with their replies, so they
        // are removed here to be counted once.
        const QSet<QString> refused(m_refused.cbegin(), m_refused.cend());
        QStringList notReached = m_rest;
        notReached.removeIf([&](const QString& address) { return refused.contains(address); });
        if (!notReached.isEmpty())
            lines << TranslateWord(QStringLiteral("Nog niet bereikt, %1 ontvanger(s):")).arg(notReached.size())
                  << namedInQuestion(notReached);
        if (!m_refused.isEmpty()) {
            QStringList withReplies;
            for (const QString& address : m_refused) {
                // Replies are keyed by MailboxKey; an address without a reply is shown bare.
                const QString reply = m_refusals.value(MailboxKey(address));
                withReplies << (reply.isEmpty() ? address : address + QStringLiteral(" (") + reply + QLatin1Char(')'));
            }
            lines << TranslateWord(QStringLiteral("Geweigerd door de server, %1 ontvanger(s); zij krijgen het opnieuw "
                                                  "aangeboden:"))
                         .arg(m_refused.size())
                  << namedInQuestion(withReplies);
        }
    }
    lines << QString()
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
    // Three changes give "het onderwerp, de tekst en de bijlagen", one gives that one alone, and
    // none gives the empty text.
    const QString what = changed.size() > 1 ? changed.mid(0, changed.size() - 1).join(QStringLiteral(", ")) +
                                                  TranslateWord(QStringLiteral(" en ")) + changed.last()
                                            : changed.value(0);
    // The user's texts last: what they hold is never read as a place for a value.
    QStringList lines{
        TranslateWord(QStringLiteral("Dit is een nieuw bericht. Gewijzigd sinds het bericht \"%3\" dat op "
                                     "%4 al %1 van deze %2 ontvanger(s) bereikte: %5."))
            .arg(m_reached.size())
            .arg(m_envelope.size())
            .arg(before.subject, started(), what)};
    if (!m_unsure.isEmpty())
        lines << TranslateWord(QStringLiteral("%1 ontvanger(s) kregen het mogelijk ook: de server bevestigde de "
                                              "ontvangst niet."))
                     .arg(m_unsure.size());
    lines << TranslateWord(
                 QStringLiteral("Het nieuwe bericht gaat aan alle %1 ontvanger(s); het vorige verzenden wordt "
                                "niet voortgezet."))
                 .arg(m_envelope.size())
          << TranslateWord(QStringLiteral("Wilt u het nieuwe bericht verzenden?"));
    return lines.join(QStringLiteral("\r\n"));
}

QString MailingChoice::openingOffer() const {
    if (!m_held.isEmpty())
        return heldLines().join(QStringLiteral("\r\n"));
    // %5 and %6 hold the subject and the start moment, placed last so that the subject's text is
    // never read as a place for a value.
    QString offer = TranslateWord(QStringLiteral("Het bericht \"%5\" van %6 is nog niet aan al deze %1 ontvanger(s) "
                                                 "verzonden: %2 kregen het al, %3 mogelijk, %4 nog niet."))
                        .arg(m_envelope.size())
                        .arg(m_reached.size())
                        .arg(m_unsure.size())
                        .arg(m_rest.size())
                        .arg(m_mailing.message.subject, started());
    if (!m_refused.isEmpty())
        offer += QStringLiteral("\r\n") +
                 TranslateWord(QStringLiteral("Van wie het nog niet kregen, weigerde de server er %1."))
                     .arg(m_refused.size());
    return offer + QStringLiteral("\r\n") +
           TranslateWord(QStringLiteral("Wilt u dat bericht laden om het verzenden voort te zetten?"));
}

bool MailingChoice::sends(int answer) const {
    // With no question the message goes out without asking.
    if (question().isEmpty())
        return true;
    if (!m_held.isEmpty() && m_envelope.isEmpty())
        return false;
    // Masking with 7 keeps the button set; No sends only in a Yes/No/Cancel box, where it means
    // sending to everyone.
    return answer == Vb::Yes || (answer == Vb::No && (buttons() & 7) == Vb::YesNoCancel);
}

// Held recipients are always left out. Example: with a reached, b unsure and c in the rest, Yes
// leaves out a and b, while No leaves out only the held ones.
QStringList MailingChoice::leftOut(int answer) const {
    QStringList out;
    for (const MailingHold& hold : m_held)
        out << hold.recipients;
    if (m_kind != Kind::SameMessage || answer != Vb::Yes || mailingQuestion().isEmpty())
        return out;
    // Yes sends to the rest, or, when none is left, to those who may have it; when everyone had it, to everyone.
    if (!m_rest.isEmpty())
        return out + m_reached + m_unsure;
    return m_unsure.isEmpty() ? out : out + m_reached;
}

MailingPlan MailingChoice::plan(int answer) const {
    MailingPlan plan;
    // The send either goes on with the stored mailing or replaces it, never both; an empty key
    // means neither.
    plan.continues = m_kind == Kind::SameMessage ? m_mailing.key : MailingKey{};
    plan.replaces = m_kind == Kind::NewMessage ? m_mailing.key : MailingKey{};
    // A mailing of another message never gave them this one: the send's mailing keeps them as not sent yet.
    for (const MailingHold& hold : m_held) {
        if (!hold.mailing.message.sameMessage(m_message))
            plan.keptBack << hold.recipients;
    }
    const QStringList out = leftOut(answer);
    const QSet<QString> left(out.cbegin(), out.cend());
    // Those reached or unsure who are sent to after all are marked as resent. Example: with Yes
    // and a rest left, none is resent; with No, all of them are.
    for (const QString& address : m_reached + m_unsure) {
        if (!left.contains(address))
            plan.resent << address;
    }
    return plan;
}
