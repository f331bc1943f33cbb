/*
 * Keeps the book's record of mailings in tblMailing and each recipient's state in
 * tblMailingOntvanger, so that workstations sharing a book do not send one message to a mailbox
 * twice. A send goes through start or resume, which run claim to split the recipients against
 * mailings running elsewhere and write the mailing. Then offering marks each batch UnderWay,
 * settle records the server's answers, beat refreshes Bijgewerkt, and stop ends the mailing.
 * Writes made of several statements go through inOneTransaction. Recipients are matched by the
 * MailboxKey of their address.
 */
#include "core/MailingStore.h"

#include "core/WerkplekClaim.h"
#include "platform/db/AdoError.h"
#include "platform/db/Connection.h"
#include "platform/mail/MailMessage.h"
#include "platform/vb/VbFormat.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace {

const QString kMailingRunning = QStringLiteral("Bezig");
const QString kMailingStopped = QStringLiteral("Onderbroken");

// The pattern is fixed and puts the year first, so the stored text orders the way the moments do.
Variant mailingMoment(const QDateTime& when) {
    return Variant(Vb::Format(when, QStringLiteral("yyyy-mm-dd hh:mm:ss")));
}

// The enum's number is what Stand holds, and states and counts read it back the same way.
Variant stateValue(MailingState s) {
    return Variant(qint64(s));
}

// NotSent, and any state not listed, maps to NotSent.
MailingState mailingStateOf(RecipientOutcome::State s) {
    switch (s) {
    case RecipientOutcome::State::Reached:
        return MailingState::Reached;
    case RecipientOutcome::State::Unsure:
        return MailingState::Unsure;
    case RecipientOutcome::State::Refused:
        return MailingState::Refused;
    case RecipientOutcome::State::Deferred:
        return MailingState::Deferred;
    case RecipientOutcome::State::NotSent:
        break;
    }
    return MailingState::NotSent;
}

// Bound in this order: state, reply, MailingID, then the mailbox key.
const QString kSetRecipientState =
    QStringLiteral("UPDATE tblMailingOntvanger SET Stand=?,Antwoord=? WHERE MailingID=? AND Mailbox=?");

// The rows of these recipients, each not sent yet.
QList<QList<Variant>> mailingRecipientRows(MailingKey key, const QStringList& recipients) {
    // Each row is in insert order (MailingID, Mailbox, Adres, Stand); goOn reorders it for its
    // update as at(3), at(0), at(1).
    QList<QList<Variant>> rows;
    rows.reserve(recipients.size());
    for (const QString& address : recipients)
        rows.append(
            {Variant(key.value), Variant(MailboxKey(address)), Variant(address), stateValue(MailingState::NotSent)});
    return rows;
}

// storedMailingOf reads these by position, so this order and its indices must change together: for
// example Werkplek is index 15 and Bijgewerkt 18.
const QString kMailingColumns = QStringLiteral(
    "MailingID,Status,Gestart,Computernaam,Gebruikersmap,Afzender,Onderwerp,Tekst,Bijlagen,BijlagenKenmerk,Aan,"
    "AanNaam,Cc,CcNaam,Bcc,Werkplek,Gebruiker,BezigSinds,Bijgewerkt");

StoredMailing storedMailingOf(const QList<Variant>& row) {
    StoredMailing m;
    m.key = MailingKey{storedKey(row.at(0))};
    // A mailing counts as running only when Status is exactly Bezig; Onderbroken or any other text
    // reads as stopped.
    m.running = row.at(1).toString() == kMailingRunning;
    m.started = row.at(2).toDateTime();
    // The owner is built from columns 3, 4, 15 and 16; Werkplek is read through storedKey.
    m.owner = {row.at(3).toString(), row.at(4).toString(), long(storedKey(row.at(15))), row.at(16).toString()};
    MailingMessage& message = m.message;
    message.from = row.at(5).toString();
    message.subject = row.at(6).toString();
    message.body = row.at(7).toString();
    message.attachments = row.at(8).toString();
    message.attachmentPrint = row.at(9).toString();
    message.to = row.at(10).toString();
    message.toNames = row.at(11).toString();
    message.cc = row.at(12).toString();
    message.ccNames = row.at(13).toString();
    message.bcc = row.at(14).toString();
    // A mailing kept before the book knew since when it ran started running then.
    const QDateTime since = row.at(17).isNull() || row.at(17).isEmpty() ? QDateTime() : row.at(17).toDateTime();
    m.runningSince = since.isValid() ? since : m.started;
    // An unreadable Bijgewerkt gives an invalid moment, which runsElsewhere counts as no beat.
    m.beat = row.at(18).toDateTime();
    return m;
}

// Each address once, by mailbox, in order.
QStringList eachMailboxOnce(const QStringList& addresses) {
    // The first address of each mailbox wins; later addresses with the same MailboxKey are
    // dropped.
    QSet<QString> seen;
    QStringList once;
    for (const QString& address : addresses) {
        const QString mailbox = MailboxKey(address);
        if (!seen.contains(mailbox)) {
            seen.insert(mailbox);
            once << address;
        }
    }
    return once;
}

// Bound with ownerValues, whose four values follow this column order.
const QString kOwnerColumns = QStringLiteral("Computernaam=?,Gebruikersmap=?,Werkplek=?,Gebruiker=?");

QList<Variant> ownerValues(const MailingOwner& owner) {
    return {Variant(owner.computer), Variant(owner.userFolder), Variant(qint64(owner.workstation)),
            Variant(owner.user)};
}

} // namespace

QString attachmentPrintOf(const QStringList& files) {
    QCryptographicHash print(QCryptographicHash::Sha256);
    // any stays false when every path is empty, giving the empty text instead of the hash of
    // nothing.
    bool any = false;
    for (const QString& path : files) {
        if (path.isEmpty())
            continue;
        any = true;
        // The file name, not the full path, goes into the print, so the same files under another
        // folder give the same print; newlines separate each file's name from its content.
        print.addData(QFileInfo(path).fileName().toUtf8());
        print.addData(QByteArrayView("\n", 1));
        QFile file(path);
        // A book this program has open is read through its connection only: a plain read would drop its locks.
        if (!Connection::isInUse(path) && file.open(QIODevice::ReadOnly))
            print.addData(&file);
        // This separator is added whether or not the content was read, so every file adds the same
        // framing.
        print.addData(QByteArrayView("\n", 1));
    }
    // The hex form of a SHA-256 result, 64 characters.
    return any ? QString::fromLatin1(print.result().toHex()) : QString();
}

QString programMailSubject(const QDateTime& when) {
    // The same text that OpenMailWindow puts in a new subject, which isProgramMailSubject
    // recognises.
    return QStringLiteral("Email ") + Vb::Format(when, QStringLiteral("dd-mm-yyyy hh:mm"));
}

bool isProgramMailSubject(const QString& subject) {
    // Only the whole text in programMailSubject's form matches: "Email ", then two, two and four
    // digits joined by dashes, a space, and two and two digits joined by a colon.
    static const QRegularExpression own(QStringLiteral("^Email \\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d$"));
    return own.match(subject).hasMatch();
}

QString MailingOwner::described() const {
    // With no user, only the computer name is given.
    return user.isEmpty() ? computer : computer + QStringLiteral(" (") + user + QLatin1Char(')');
}

bool MailingStore::inOneTransaction(const std::function<bool()>& steps) {
    // Clears the store's error first, so that a failure left by an earlier call is not taken for
    // one of these steps.
    clearError();
    // A transaction that cannot begin fails with the connection's error, and no step runs.
    if (!m_connection.beginTransaction())
        return fail(m_connection.errorNumber(), m_connection.lastError());
    if (steps() && m_connection.commit())
        return true;
    // An error the steps recorded is kept over the connection's; when the commit failed instead,
    // no store error is set, so the connection's error is used.
    const Failure failed = errorNumber() != 0 ? Failure{errorNumber(), error()}
                                              : Failure{m_connection.errorNumber(), m_connection.lastError()};
    // The rollback runs only while the connection still reports an open transaction.
    if (m_connection.inTransaction())
        m_connection.rollback();
    return fail(failed.number, failed.description);
}

bool MailingStore::runForEach(const QString& sql, const QList<QList<Variant>>& values) {
    // Prepared once and run for each row. The first failing row stops the loop; the rows before it
    // stay written unless the caller's transaction rolls back.
    Statement statement = m_connection.prepare(sql);
    if (!statement)
        return fail(m_connection.errorNumber(), m_connection.lastError());
    for (const QList<Variant>& row : values) {
        if (!statement.run(row))
            return fail(m_connection.errorNumber(), m_connection.engineMessage());
    }
    return true;
}

CoreOutcome<QList<StoredMailing>> MailingStore::unfinished() {
    // Reads every stored mailing, running or stopped, newest key first.
    const QueryRows rows = readRows(QStringLiteral("SELECT ") + kMailingColumns +
                                        QStringLiteral(" FROM tblMailing ORDER BY MailingID DESC"),
                                    {}, -1);
    QList<StoredMailing> mailings;
    for (const QList<Variant>& row : rows.rows)
        mailings.append(storedMailingOf(row));
    return outcome(mailings);
}

bool MailingStore::runsElsewhere(const StoredMailing& mailing, const MailingOwner& self, const QDateTime& now) const {
    // A mailing that is stopped, or that this very owner runs, is never elsewhere.
    if (!mailing.running || mailing.owner == self)
        return false;
    // A killed program lets go of its number at once; one that holds it may still have stopped beating.
    if (mailing.owner.workstation > 0 && !WerkplekClaim::isHeld(m_connection.path(), mailing.owner.workstation))
        return false;
    // The mailing counts as elsewhere only when its last beat is valid and younger than
    // kSilentSeconds; an invalid beat counts as silent.
    return mailing.beat.isValid() && mailing.beat.secsTo(now) < kSilentSeconds;
}

CoreOutcome<QHash<QString, MailingState>> MailingStore::states(const StoredMailing& mailing, const MailingOwner& self) {
    const QueryRows rows = readRows(QStringLiteral("SELECT Mailbox, Stand FROM tblMailingOntvanger WHERE MailingID=?"),
                                    {Variant(mailing.key.value)}, -1);
    // Under way here means the message goes now; anywhere else the program that sent it stopped or still waits.
    const bool runsHere = mailing.running && mailing.owner == self;
    QHash<QString, MailingState> states;
    states.reserve(rows.rows.size());
    for (const QList<Variant>& row : rows.rows) {
        auto s = MailingState(row.at(1).toLong());
        if (s == MailingState::UnderWay && !runsHere)
            s = MailingState::Unsure;
        states.insert(row.at(0).toString(), s);
    }
    return outcome(states);
}

CoreOutcome<QHash<QString, QString>> MailingStore::replies(MailingKey key, MailingState where) {
    // Only rows in that state are read, keyed by mailbox.
    const QueryRows rows =
        readRows(QStringLiteral("SELECT Mailbox, Antwoord FROM tblMailingOntvanger WHERE MailingID=? AND Stand=?"),
                 {Variant(key.value), stateValue(where)}, -1);
    QHash<QString, QString> replies;
    for (const QList<Variant>& row : rows.rows)
        replies.insert(row.at(0).toString(), row.at(1).toString());
    return outcome(replies);
}

CoreOutcome<MailingCounts> MailingStore::counts(MailingKey key) {
    const QueryRows rows =
        readRows(QStringLiteral("SELECT Stand, Count(*) FROM tblMailingOntvanger WHERE MailingID=? GROUP BY Stand"),
                 {Variant(key.value)}, -1);
    MailingCounts counts;
    for (const QList<Variant>& row : rows.rows) {
        // Each Stand's count is added to the total and to one bucket: UnderWay counts as unsure,
        // and Deferred as not sent.
        const qsizetype n = row.at(1).toLong();
        counts.recipients += n;
        switch (MailingState(row.at(0).toLong())) {
        case MailingState::Reached:
            counts.reached += n;
            break;
        case MailingState::Unsure:
        case MailingState::UnderWay:
            counts.unsure += n;
            break;
        case MailingState::Refused:
            counts.refused += n;
            break;
        case MailingState::NotSent:
        case MailingState::Deferred:
            counts.notSent += n;
            break;
        }
    }
    return outcome(counts);
}

CoreOutcome<QStringList> MailingStore::recipientsIn(MailingKey key, MailingState where) {
    const QueryRows rows = readRows(
        QStringLiteral("SELECT Adres FROM tblMailingOntvanger WHERE MailingID=? AND Stand=? ORDER BY OntvangerID"),
        {Variant(key.value), stateValue(where)}, -1);
    QStringList addresses;
    addresses.reserve(rows.rows.size());
    for (const QList<Variant>& row : rows.rows)
        addresses.append(row.at(0).toString());
    return outcome(addresses);
}

bool MailingStore::readHolders(const MailingOwner& self, const QDateTime& now, QList<StoredMailing>* holders,
                               QHash<QString, int>* holderOf) {
    // Only running mailings can hold mailboxes. Each one that runs elsewhere gets its index in
    // holders recorded for every mailbox it has.
    const QueryRows rows = readRows(QStringLiteral("SELECT ") + kMailingColumns +
                                        QStringLiteral(" FROM tblMailing WHERE Status=? ORDER BY MailingID DESC"),
                                    {Variant(kMailingRunning)}, -1);
    // Any failed read returns false, and the caller's transaction then rolls back.
    if (!rows.ok)
        return false;
    for (const QList<Variant>& row : rows.rows) {
        const StoredMailing mailing = storedMailingOf(row);
        if (!runsElsewhere(mailing, self, now))
            continue;
        const QueryRows boxes = readRows(QStringLiteral("SELECT Mailbox FROM tblMailingOntvanger WHERE MailingID=?"),
                                         {Variant(mailing.key.value)}, -1);
        if (!boxes.ok)
            return false;
        for (const QList<Variant>& box : boxes.rows)
            holderOf->insert(box.at(0).toString(), int(holders->size()));
        holders->append(mailing);
    }
    return true;
}

bool MailingStore::goOn(MailingKey key, const MailingOwner& owner, const QStringList& recipients,
                        const QStringList& kept, const QSet<QString>& known, const QDateTime& when) {
    // Bijgewerkt and BezigSinds both take this moment, so the taken-over mailing runs and beats
    // from now on under this owner.
    QList<Variant> values{Variant(kMailingRunning), mailingMoment(when), mailingMoment(when)};
    // The values follow the SET order: Status, Bijgewerkt, BezigSinds, the four owner columns,
    // then the key.
    values << ownerValues(owner) << Variant(key.value);
    if (!run(QStringLiteral("UPDATE tblMailing SET Status=?,Bijgewerkt=?,BezigSinds=?,") + kOwnerColumns +
                 QStringLiteral(" WHERE MailingID=?"),
             values))
        return false;
    // Those a program that stopped had under way may have it.
    if (!run(QStringLiteral("UPDATE tblMailingOntvanger SET Stand=? WHERE MailingID=? AND Stand=?"),
             {stateValue(MailingState::Unsure), Variant(key.value), stateValue(MailingState::UnderWay)}))
        return false;
    // Each recipient is not sent again until the server answers, whether the mailing knew it or not; those kept back
    // stand where they stood, or are not sent when the mailing did not know them.
    Statement update = m_connection.prepare(
        QStringLiteral("UPDATE tblMailingOntvanger SET Stand=?,Antwoord=Null WHERE MailingID=? AND Mailbox=?"));
    Statement insert = m_connection.prepare(
        QStringLiteral("INSERT INTO tblMailingOntvanger(MailingID,Mailbox,Adres,Stand)VALUES(?,?,?,?)"));
    if (!update || !insert)
        return fail(m_connection.errorNumber(), m_connection.lastError());
    // Each recipient is first updated back to NotSent with its reply cleared; when changes()
    // reports no row changed, the recipient is new to the mailing and is inserted.
    for (const QList<Variant>& row : mailingRecipientRows(key, recipients)) {
        if (!update.run({row.at(3), row.at(0), row.at(1)}))
            return fail(m_connection.errorNumber(), m_connection.engineMessage());
        if (m_connection.changes() == 0 && !insert.run(row))
            return fail(m_connection.errorNumber(), m_connection.engineMessage());
    }
    // Kept-back mailboxes that the mailing already has are left as they stand; only unknown ones
    // are inserted, as NotSent.
    for (const QList<Variant>& row : mailingRecipientRows(key, eachMailboxOnce(kept))) {
        if (!known.contains(row.at(1).toString()) && !insert.run(row))
            return fail(m_connection.errorNumber(), m_connection.engineMessage());
    }
    return true;
}

bool MailingStore::startNew(const MailingMessage& message, const MailingOwner& owner, const QStringList& recipients,
                            const QStringList& kept, const QDateTime& when, MailingKey* key) {
    // Gestart, Bijgewerkt and BezigSinds take the same moment; these 14 values plus the four owner
    // values match the 18 placeholders.
    QList<Variant> values{Variant(kMailingRunning), mailingMoment(when),          mailingMoment(when),
                          mailingMoment(when),      Variant(message.from),        Variant(message.subject),
                          Variant(message.body),    Variant(message.attachments), Variant(message.attachmentPrint),
                          Variant(message.to),      Variant(message.toNames),     Variant(message.cc),
                          Variant(message.ccNames), Variant(message.bcc)};
    values << ownerValues(owner);
    if (!run(QStringLiteral("INSERT INTO tblMailing(Status,Gestart,Bijgewerkt,BezigSinds,Afzender,Onderwerp,Tekst,"
                            "Bijlagen,BijlagenKenmerk,Aan,AanNaam,Cc,CcNaam,Bcc,Computernaam,Gebruikersmap,Werkplek,"
                            "Gebruiker)VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
             values))
        return false;
    *key = MailingKey{m_connection.lastInsertRowId()};
    // Kept-back addresses get rows too, as NotSent, with one row per mailbox across both lists.
    return runForEach(QStringLiteral("INSERT INTO tblMailingOntvanger(MailingID,Mailbox,Adres,Stand)VALUES(?,?,?,?)"),
                      mailingRecipientRows(*key, eachMailboxOnce(recipients + kept)));
}

CoreOutcome<MailingClaim> MailingStore::claim(const MailingPlan& plan, const MailingMessage& message,
                                              const MailingOwner& owner, const QStringList& recipients,
                                              const QDateTime& when) {
    MailingClaim claim;
    // The test and the claim in one write transaction: two workstations that send at the same moment are taken one
    // after the other, and the second finds what the first claimed.
    const bool ok = inOneTransaction([&] {
        QList<StoredMailing> holders;
        QHash<QString, int> holderOf;
        if (!readHolders(owner, when, &holders, &holderOf))
            return false;
        QList<MailingHold> held;
        for (const StoredMailing& holder : std::as_const(holders))
            held.append({holder, false, {}});
        QStringList free;
        QStringList kept = plan.keptBack;
        // Each recipient is either free or held by the mailing holding its mailbox. Held
        // recipients whose holder sends another message are also kept back; those whose holder
        // sends the same message are left to that holder.
        for (const QString& address : recipients) {
            const int holder = holderOf.value(MailboxKey(address), -1);
            if (holder < 0) {
                free << address;
                continue;
            }
            held[holder].recipients << address;
            if (!holders.at(holder).message.sameMessage(message))
                kept << address;
        }
        // True when that mailing is one of the holders just read: it runs elsewhere now, and is
        // neither continued nor replaced here.
        const auto runsElsewhereNow = [&](MailingKey key) {
            return std::any_of(holders.cbegin(), holders.cend(), [&](const StoredMailing& h) { return h.key == key; });
        };
        // A mailing to continue that another workstation now runs falls to the else branch, where
        // the free recipients start a new mailing.
        if (plan.continues.isValid() && !runsElsewhereNow(plan.continues)) {
            const QueryRows rows = readRows(QStringLiteral("SELECT ") + kMailingColumns +
                                                QStringLiteral(" FROM tblMailing WHERE MailingID=?"),
                                            {Variant(plan.continues.value)}, 1);
            if (!rows.ok)
                return false;
            // A mailing deleted since it was chosen fails the claim, and the transaction rolls
            // back.
            if (rows.rows.isEmpty())
                return fail(AdoError::kProviderFailed, QStringLiteral("de mailing is niet meer in het adresboek"));
            const StoredMailing continued = storedMailingOf(rows.rows.first());
            // The states are read for this owner, so another owner's UnderWay rows come back as
            // Unsure.
            const CoreOutcome<QHash<QString, MailingState>> read = this->states(continued, owner);
            if (read.failure)
                return false;
            const QHash<QString, MailingState>& states = read.value;
            QSet<QString> resent;
            for (const QString& address : plan.resent)
                resent.insert(MailboxKey(address));
            // Whom it reached, or may have, since the user chose: another workstation went on with it meanwhile.
            MailingHold meanwhile{continued, true, {}};
            QStringList going;
            for (const QString& address : std::as_const(free)) {
                const QString mailbox = MailboxKey(address);
                const MailingState s = states.value(mailbox, MailingState::NotSent);
                // Reached, Unsure and UnderWay count as had. For example, a free address whose
                // mailbox stands Reached goes to meanwhile, not to going, unless resent lists it.
                const bool had = s == MailingState::Reached || s == MailingState::Unsure || s == MailingState::UnderWay;
                (had && !resent.contains(mailbox) ? meanwhile.recipients : going) << address;
            }
            held << meanwhile;
            // The mailboxes the mailing already has, so that goOn inserts none of them twice.
            const QList<QString> known = states.keys();
            if (!goOn(continued.key, owner, going, kept, QSet<QString>(known.cbegin(), known.cend()), when))
                return false;
            claim.key = continued.key;
        } else {
            // A replaced mailing is deleted only when no other workstation runs it; a failed
            // delete fails the claim.
            if (plan.replaces.isValid() && !runsElsewhereNow(plan.replaces) && !forget(plan.replaces).value)
                return false;
            // When every recipient is held elsewhere, no new mailing is written and claim.key is
            // not set.
            if (!free.isEmpty() && !startNew(message, owner, free, kept, when, &claim.key))
                return false;
        }
        // Holders that got none of these recipients are dropped from what the claim reports.
        held.removeIf([](const MailingHold& h) { return h.recipients.isEmpty(); });
        claim.held = held;
        return true;
    });
    // A failed transaction returns a default claim.
    return outcome(ok ? claim : MailingClaim{});
}

CoreOutcome<MailingKey> MailingStore::start(const MailingMessage& message, const MailingOwner& owner,
                                            const QStringList& recipients, const QDateTime& when) {
    // With an empty plan nothing is continued, replaced or kept back, so the free recipients start
    // a new mailing.
    const CoreOutcome<MailingClaim> started = claim({}, message, owner, recipients, when);
    return {started.value.key, {}, started.failure};
}

CoreOutcome<> MailingStore::resume(MailingKey key, const MailingOwner& owner, const QStringList& recipients,
                                   const QDateTime& when) {
    MailingPlan plan;
    plan.continues = key;
    plan.resent = recipients;
    const CoreOutcome<MailingClaim> resumed = claim(plan, {}, owner, recipients, when);
    // True only when the claim went on with this very key. A mailing now run elsewhere yields a
    // new key, or none, and so false.
    return {resumed.value.key == key, {}, resumed.failure};
}

bool MailingStore::ownedBy(MailingKey key, const MailingOwner& owner, bool running) {
    // Counts the rows of this key whose owner matches by computer and user folder; with running
    // set, Status must also be Bezig. Workstation number and user are not compared.
    const Variant n = m_connection.scalar(
        QStringLiteral("SELECT Count(*) FROM tblMailing WHERE MailingID=? AND Computernaam=? AND Gebruikersmap=?") +
            (running ? QStringLiteral(" AND Status=?") : QString()),
        running ? QList<Variant>{Variant(key.value), Variant(owner.computer), Variant(owner.userFolder),
                                 Variant(kMailingRunning)}
                : QList<Variant>{Variant(key.value), Variant(owner.computer), Variant(owner.userFolder)});
    // An Empty result means the read failed and is recorded through fail; otherwise exactly one
    // row means owned.
    if (n.isEmpty())
        return fail(m_connection.errorNumber(), m_connection.lastError());
    return n.toLong() == 1;
}

CoreOutcome<> MailingStore::beat(MailingKey key, const MailingOwner& owner, const QDateTime& when) {
    // Status and owner are part of the WHERE clause, so a mailing that was taken over or stopped
    // has no row changed.
    return outcome(run(QStringLiteral("UPDATE tblMailing SET Bijgewerkt=? WHERE MailingID=? AND Status=? AND "
                                      "Computernaam=? AND Gebruikersmap=?"),
                       {mailingMoment(when), Variant(key.value), Variant(kMailingRunning), Variant(owner.computer),
                        Variant(owner.userFolder)}));
}

// Marks the batch UnderWay with its reply cleared, inside a transaction that first checks that
// this owner still runs the mailing.
CoreOutcome<> MailingStore::offering(MailingKey key, const MailingOwner& owner, const QStringList& recipients) {
    QList<QList<Variant>> rows;
    rows.reserve(recipients.size());
    for (const QString& address : recipients)
        rows.append(
            {stateValue(MailingState::UnderWay), Variant::null(), Variant(key.value), Variant(MailboxKey(address))});
    // A plain "not owned" becomes a failure with its own message; a failed read keeps the read's
    // error.
    return outcome(inOneTransaction([&] {
        if (!ownedBy(key, owner, true))
            return errorNumber() == 0
                       ? fail(AdoError::kProviderFailed, QStringLiteral("een andere werkplek nam de mailing over"))
                       : false;
        return runForEach(kSetRecipientState, rows);
    }));
}

CoreOutcome<> MailingStore::settle(MailingKey key, const QList<RecipientOutcome>& outcomes) {
    QList<QList<Variant>> rows;
    rows.reserve(outcomes.size());
    // An empty reply is stored as Null.
    for (const RecipientOutcome& o : outcomes)
        rows.append({stateValue(mailingStateOf(o.state)), o.reply.isEmpty() ? Variant::null() : Variant(o.reply),
                     Variant(key.value), Variant(MailboxKey(o.address))});
    return outcome(inOneTransaction([&] { return runForEach(kSetRecipientState, rows); }));
}

CoreOutcome<> MailingStore::stop(MailingKey key, const MailingOwner& owner, const QDateTime& when) {
    // The counts and the writes run in one transaction, so they see the same rows.
    return outcome(inOneTransaction([&] {
        // A mailing another workstation took over is its to stop.
        if (!ownedBy(key, owner, false))
            return errorNumber() == 0;
        // Nothing to guard against once everyone has it, or while nobody may have it.
        const auto count = [&](const QString& states) {
            return m_connection.scalar(
                QStringLiteral("SELECT Count(*) FROM tblMailingOntvanger WHERE MailingID=? AND Stand ") + states,
                {Variant(key.value)});
        };
        // notReached counts rows not Reached; out counts rows that have the message or may have
        // it.
        const Variant notReached = count(QStringLiteral("<> %1").arg(int(MailingState::Reached)));
        const Variant out = count(QStringLiteral("IN (%1,%2,%3)")
                                      .arg(int(MailingState::UnderWay))
                                      .arg(int(MailingState::Reached))
                                      .arg(int(MailingState::Unsure)));
        if (notReached.isEmpty() || out.isEmpty())
            return fail(m_connection.errorNumber(), m_connection.lastError());
        // For example, ten recipients all Reached give notReached 0, and ten all NotSent give out
        // 0; either way the mailing is deleted with its recipients.
        if (notReached.toLong() == 0 || out.toLong() == 0)
            return forget(key).value;
        // Otherwise UnderWay becomes Unsure, and the mailing is kept, marked Onderbroken.
        return run(QStringLiteral("UPDATE tblMailingOntvanger SET Stand=? WHERE MailingID=? AND Stand=?"),
                   {stateValue(MailingState::Unsure), Variant(key.value), stateValue(MailingState::UnderWay)}) &&
               run(QStringLiteral("UPDATE tblMailing SET Status=?,Bijgewerkt=? WHERE MailingID=?"),
                   {Variant(kMailingStopped), mailingMoment(when), Variant(key.value)});
    }));
}

CoreOutcome<> MailingStore::forget(MailingKey key) {
    // Its recipients go with it (ON DELETE CASCADE).
    return outcome(run(QStringLiteral("DELETE FROM tblMailing WHERE MailingID=?"), {Variant(key.value)}));
}

CoreOutcome<QList<StoredMailing>> MailingStore::takeBroken(const MailingOwner& owner, const QDateTime& when) {
    // This owner's mailings still marked running; each one is stopped here.
    const QueryRows rows = readRows(QStringLiteral("SELECT ") + kMailingColumns +
                                        QStringLiteral(" FROM tblMailing WHERE Status=? AND Computernaam=? AND "
                                                       "Gebruikersmap=? ORDER BY MailingID DESC"),
                                    {Variant(kMailingRunning), Variant(owner.computer), Variant(owner.userFolder)}, -1);
    // A failed read gives an empty list.
    if (!rows.ok)
        return outcome(QList<StoredMailing>());
    QList<StoredMailing> broken;
    for (const QList<Variant>& row : rows.rows) {
        StoredMailing mailing = storedMailingOf(row);
        // Any stop that fails ends the scan with an empty list.
        if (!stop(mailing.key, owner, when).value)
            return outcome(QList<StoredMailing>());
        // The copy that is returned no longer shows as running, matching the Onderbroken it now
        // has in the book.
        mailing.running = false;
        // One that had not yet given anyone the message is gone: there is nothing to tell of it.
        const Variant kept = m_connection.scalar(QStringLiteral("SELECT Count(*) FROM tblMailing WHERE MailingID=? "
                                                                "AND Status=?"),
                                                 {Variant(mailing.key.value), Variant(kMailingStopped)});
        // stop either deleted the mailing or marked it Onderbroken; only the kept ones are
        // returned.
        if (kept.toLong() == 1)
            broken.append(mailing);
    }
    return outcome(broken);
}
