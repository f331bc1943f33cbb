#include "core/MailingStore.h"

#include "platform/db/AdoError.h"
#include "platform/db/Connection.h"
#include "platform/mail/MailMessage.h"
#include "platform/vb/VbFormat.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kMailingRunning = QStringLiteral("Bezig");
const QString kMailingStopped = QStringLiteral("Onderbroken");

Variant mailingMoment(const QDateTime& when) {
    return Variant(Vb::Format(when, QStringLiteral("yyyy-mm-dd hh:mm:ss")));
}

Variant stateValue(MailingState s) {
    return Variant(qint64(s));
}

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

const QString kSetRecipientState =
    QStringLiteral("UPDATE tblMailingOntvanger SET Stand=?,Antwoord=? WHERE MailingID=? AND Mailbox=?");

// The rows of these recipients, each not sent yet.
QList<QList<Variant>> mailingRecipientRows(MailingKey key, const QStringList& recipients) {
    QList<QList<Variant>> rows;
    rows.reserve(recipients.size());
    for (const QString& address : recipients)
        rows.append(
            {Variant(key.value), Variant(MailboxKey(address)), Variant(address), stateValue(MailingState::NotSent)});
    return rows;
}

const QString kMailingColumns = QStringLiteral(
    "MailingID,Status,Gestart,Computernaam,Gebruikersmap,Afzender,Onderwerp,Tekst,Bijlagen,BijlagenKenmerk,Aan,"
    "AanNaam,Cc,CcNaam,Bcc");

StoredMailing storedMailingOf(const QList<Variant>& row) {
    StoredMailing m;
    m.key = MailingKey{storedKey(row.at(0))};
    m.running = row.at(1).toString() == kMailingRunning;
    m.started = row.at(2).toDateTime();
    m.owner = {row.at(3).toString(), row.at(4).toString()};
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
    return m;
}

} // namespace

QString attachmentPrintOf(const QStringList& files) {
    QCryptographicHash print(QCryptographicHash::Sha256);
    bool any = false;
    for (const QString& path : files) {
        if (path.isEmpty())
            continue;
        any = true;
        print.addData(QFileInfo(path).fileName().toUtf8());
        print.addData(QByteArrayView("\n", 1));
        QFile file(path);
        // A book this program has open is read through its connection only: a plain read would drop its locks.
        if (!Connection::isInUse(path) && file.open(QIODevice::ReadOnly))
            print.addData(&file);
        print.addData(QByteArrayView("\n", 1));
    }
    return any ? QString::fromLatin1(print.result().toHex()) : QString();
}

bool MailingStore::inOneTransaction(const std::function<bool()>& steps) {
    clearError();
    if (!m_connection.beginTransaction())
        return fail(m_connection.errorNumber(), m_connection.lastError());
    if (steps() && m_connection.commit())
        return true;
    const Failure failed = errorNumber() != 0 ? Failure{errorNumber(), error()}
                                              : Failure{m_connection.errorNumber(), m_connection.lastError()};
    if (m_connection.inTransaction())
        m_connection.rollback();
    return fail(failed.number, failed.description);
}

bool MailingStore::runForEach(const QString& sql, const QList<QList<Variant>>& values) {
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
    const QueryRows rows = readRows(QStringLiteral("SELECT ") + kMailingColumns +
                                        QStringLiteral(" FROM tblMailing ORDER BY MailingID DESC"),
                                    {}, -1);
    QList<StoredMailing> mailings;
    for (const QList<Variant>& row : rows.rows)
        mailings.append(storedMailingOf(row));
    return outcome(mailings);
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

CoreOutcome<MailingCounts> MailingStore::counts(MailingKey key) {
    const QueryRows rows =
        readRows(QStringLiteral("SELECT Stand, Count(*) FROM tblMailingOntvanger WHERE MailingID=? GROUP BY Stand"),
                 {Variant(key.value)}, -1);
    MailingCounts counts;
    for (const QList<Variant>& row : rows.rows) {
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

CoreOutcome<MailingKey> MailingStore::start(const MailingMessage& message, const MailingOwner& owner,
                                            const QStringList& recipients, const QDateTime& when) {
    MailingKey key;
    // The mailing and its recipients come together or not at all.
    const bool ok = inOneTransaction([&] {
        if (!run(QStringLiteral("INSERT INTO tblMailing(Status,Gestart,Bijgewerkt,Computernaam,Gebruikersmap,"
                                "Afzender,Onderwerp,Tekst,Bijlagen,BijlagenKenmerk,Aan,AanNaam,Cc,CcNaam,Bcc)VALUES(?,"
                                "?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                 {Variant(kMailingRunning), mailingMoment(when), mailingMoment(when), Variant(owner.computer),
                  Variant(owner.userFolder), Variant(message.from), Variant(message.subject), Variant(message.body),
                  Variant(message.attachments), Variant(message.attachmentPrint), Variant(message.to),
                  Variant(message.toNames), Variant(message.cc), Variant(message.ccNames), Variant(message.bcc)}))
            return false;
        key = MailingKey{m_connection.lastInsertRowId()};
        return runForEach(
            QStringLiteral("INSERT INTO tblMailingOntvanger(MailingID,Mailbox,Adres,Stand)VALUES(?,?,?,?)"),
            mailingRecipientRows(key, recipients));
    });
    return outcome(ok ? key : MailingKey{});
}

CoreOutcome<> MailingStore::resume(MailingKey key, const MailingOwner& owner, const QStringList& recipients,
                                   const QDateTime& when) {
    return outcome(inOneTransaction([&] {
        if (!run(QStringLiteral("UPDATE tblMailing SET Status=?,Bijgewerkt=?,Computernaam=?,Gebruikersmap=? WHERE "
                                "MailingID=?"),
                 {Variant(kMailingRunning), mailingMoment(when), Variant(owner.computer), Variant(owner.userFolder),
                  Variant(key.value)}))
            return false;
        if (m_connection.changes() != 1)
            return fail(AdoError::kProviderFailed, QStringLiteral("de mailing is niet meer in het adresboek"));
        // Each recipient is not sent again until the server answers, whether the mailing knew it or not.
        Statement update = m_connection.prepare(
            QStringLiteral("UPDATE tblMailingOntvanger SET Stand=?,Antwoord=Null WHERE MailingID=? AND Mailbox=?"));
        Statement insert = m_connection.prepare(
            QStringLiteral("INSERT INTO tblMailingOntvanger(MailingID,Mailbox,Adres,Stand)VALUES(?,?,?,?)"));
        if (!update || !insert)
            return fail(m_connection.errorNumber(), m_connection.lastError());
        for (const QList<Variant>& row : mailingRecipientRows(key, recipients)) {
            if (!update.run({row.at(3), row.at(0), row.at(1)}))
                return fail(m_connection.errorNumber(), m_connection.engineMessage());
            if (m_connection.changes() == 0 && !insert.run(row))
                return fail(m_connection.errorNumber(), m_connection.engineMessage());
        }
        return true;
    }));
}

CoreOutcome<> MailingStore::offering(MailingKey key, const QStringList& recipients) {
    QList<QList<Variant>> rows;
    rows.reserve(recipients.size());
    for (const QString& address : recipients)
        rows.append(
            {stateValue(MailingState::UnderWay), Variant::null(), Variant(key.value), Variant(MailboxKey(address))});
    return outcome(inOneTransaction([&] { return runForEach(kSetRecipientState, rows); }));
}

CoreOutcome<> MailingStore::settle(MailingKey key, const QList<RecipientOutcome>& outcomes) {
    QList<QList<Variant>> rows;
    rows.reserve(outcomes.size());
    for (const RecipientOutcome& o : outcomes)
        rows.append({stateValue(mailingStateOf(o.state)), o.reply.isEmpty() ? Variant::null() : Variant(o.reply),
                     Variant(key.value), Variant(MailboxKey(o.address))});
    return outcome(inOneTransaction([&] { return runForEach(kSetRecipientState, rows); }));
}

CoreOutcome<> MailingStore::stop(MailingKey key, const QDateTime& when) {
    clearError();
    // Nothing to guard against once everyone has it, or while nobody may have it.
    const auto count = [&](const QString& states) {
        return m_connection.scalar(
            QStringLiteral("SELECT Count(*) FROM tblMailingOntvanger WHERE MailingID=? AND Stand ") + states,
            {Variant(key.value)});
    };
    const Variant notReached = count(QStringLiteral("<> %1").arg(int(MailingState::Reached)));
    const Variant out = count(QStringLiteral("IN (%1,%2,%3)")
                                  .arg(int(MailingState::UnderWay))
                                  .arg(int(MailingState::Reached))
                                  .arg(int(MailingState::Unsure)));
    if (notReached.isEmpty() || out.isEmpty()) {
        fail(m_connection.errorNumber(), m_connection.lastError());
        return outcome(false);
    }
    if (notReached.toLong() == 0 || out.toLong() == 0)
        return forget(key);
    return outcome(inOneTransaction([&] {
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
    const QueryRows rows = readRows(QStringLiteral("SELECT ") + kMailingColumns +
                                        QStringLiteral(" FROM tblMailing WHERE Status=? AND Computernaam=? AND "
                                                       "Gebruikersmap=? ORDER BY MailingID DESC"),
                                    {Variant(kMailingRunning), Variant(owner.computer), Variant(owner.userFolder)}, -1);
    if (!rows.ok)
        return outcome(QList<StoredMailing>());
    QList<StoredMailing> broken;
    for (const QList<Variant>& row : rows.rows) {
        StoredMailing mailing = storedMailingOf(row);
        if (!stop(mailing.key, when).value)
            return outcome(QList<StoredMailing>());
        mailing.running = false;
        // One that had not yet given anyone the message is gone: there is nothing to tell of it.
        const Variant kept = m_connection.scalar(QStringLiteral("SELECT Count(*) FROM tblMailing WHERE MailingID=?"),
                                                 {Variant(mailing.key.value)});
        if (kept.toLong() == 1)
            broken.append(mailing);
    }
    return outcome(broken);
}
