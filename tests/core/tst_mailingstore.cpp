#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/MailingStore.h"
#include "core/WerkplekClaim.h"
#include "platform/db/Connection.h"
#include "platform/db/LockFile.h"
#include "shared/TestMain.h"
#include "support/TemplateCopy.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>
#endif

namespace {

const MailingOwner kHere{QStringLiteral("PC-BALIE"), QStringLiteral("/home/jan/Documents/Quorvel/")};
const MailingOwner kElsewhere{QStringLiteral("PC-ACHTER"), QStringLiteral("/home/piet/Documents/Quorvel/")};
const QDateTime kStart(QDate(2025, 3, 5), QTime(14, 7));

MailingMessage newsletter() {
    MailingMessage m;
    m.subject = QStringLiteral("Nieuwsbrief voorjaar");
    m.body = QStringLiteral("Beste klant,\n\nOnze nieuwsbrief.\n");
    m.from = QStringLiteral("info@jansen-bv.nl");
    m.bcc = QStringLiteral("a@x.nl;B@X.NL;c@x.nl;d@x.nl");
    return m;
}

RecipientOutcome outcome(const QString& address, RecipientOutcome::State state, const QString& reply = {}) {
    return {address, state, reply};
}

} // namespace

// The mailings kept in the book until they reached everyone, on a copy of the address-book template with a second
// workstation's connection: where each recipient stands as the server answers, a mailing broken off by a program that
// stopped, and a mailing forgotten once it is done.
class TestMailingStore : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    Connection m_db;
    Connection m_other;

    QHash<QString, MailingState> statesSeenBy(Connection& db, MailingKey key, const MailingOwner& self) {
        for (const StoredMailing& m : MailingStore(db).unfinished().value)
            if (m.key == key)
                return MailingStore(db).states(m, self).value;
        return {};
    }

private slots:
    void initTestCase() {
        const QString path = m_dir.filePath("Adresboek.db3");
        QVERIFY(copyTemplate(path));
        QVERIFY(m_db.open(path));
        QVERIFY(m_other.open(path));
    }

    void init() { QVERIFY(m_db.execute("DELETE FROM tblMailing")); }

    // Each message's recipients are under way before it goes and settled after; one still under way counts as unsure
    // for every program but the one that sends it, and the message comes back as it was kept.
    void recipientsStandWhereTheServerPutThem() {
        const QStringList envelope{"a@x.nl", "B@X.NL", "c@x.nl", "d@x.nl"};
        MailingStore store(m_db);
        const MailingKey key = store.start(newsletter(), kHere, envelope, kStart).value;
        QVERIFY(key.isValid());
        QVERIFY(store.offering(key, kHere, {"a@x.nl", "B@X.NL"}).value);
        QVERIFY(store
                    .settle(key, {outcome("a@x.nl", RecipientOutcome::State::Reached),
                                  outcome("B@X.NL", RecipientOutcome::State::Refused, "550 5.1.1 unknown")})
                    .value);
        QVERIFY(store.offering(key, kHere, {"c@x.nl"}).value);

        using S = MailingState;
        QCOMPARE(statesSeenBy(m_db, key, kHere),
                 (QHash<QString, S>{
                     {"a@x.nl", S::Reached}, {"b@x.nl", S::Refused}, {"c@x.nl", S::UnderWay}, {"d@x.nl", S::NotSent}}));
        QCOMPARE(statesSeenBy(m_other, key, kElsewhere).value("c@x.nl"), S::Unsure);
        const QList<StoredMailing> kept = MailingStore(m_other).unfinished().value;
        QCOMPARE(kept.size(), 1);
        QVERIFY(kept.first().running);
        QVERIFY(kept.first().message.sameMessage(newsletter()));
        QCOMPARE(kept.first().message.bcc, newsletter().bcc);
        QCOMPARE(kept.first().started, kStart);
        QCOMPARE(MailingStore(m_db).recipientsIn(key, S::Refused).value, QStringList{"B@X.NL"});
    }

    // A program that starts finds the mailings it still ran as broken off: stopped, those under way unsure; another
    // program's running mailing is left to it.
    void aBrokenMailingIsTakenByItsOwnProgramOnly() {
        MailingStore store(m_db);
        const MailingKey mine = store.start(newsletter(), kHere, {"a@x.nl", "b@x.nl", "c@x.nl"}, kStart).value;
        const MailingKey theirs = store.start(newsletter(), kElsewhere, {"z@x.nl"}, kStart).value;
        QVERIFY(store.settle(mine, {outcome("a@x.nl", RecipientOutcome::State::Reached)}).value);
        QVERIFY(store.offering(mine, kHere, {"b@x.nl"}).value);

        const QList<StoredMailing> broken = MailingStore(m_other).takeBroken(kHere, kStart.addSecs(600)).value;
        QCOMPARE(broken.size(), 1);
        QCOMPARE(broken.first().key, mine);
        QVERIFY(!broken.first().running);
        QCOMPARE(MailingStore(m_db).recipientsIn(mine, MailingState::Unsure).value, QStringList{"b@x.nl"});
        const MailingCounts counts = MailingStore(m_db).counts(mine).value;
        QCOMPARE(counts.recipients, 3);
        QCOMPARE(counts.reached, 1);
        QCOMPARE(counts.unsure, 1);
        QCOMPARE(counts.notSent, 1);
        QVERIFY(MailingStore(m_db).takeBroken(kHere, kStart).value.isEmpty());
        QCOMPARE(MailingStore(m_db).unfinished().value.size(), 2);
        QVERIFY(MailingStore(m_db).unfinished().value.first().key == theirs);
    }

    // A mailing belongs to the workstation that runs it while that workstation holds its number and beats: another
    // workstation's send leaves its recipients out (a new mailing of its own keeps them, as they never had this other
    // message) and cannot take it over. Killed (its number free) or silent too long, it runs nowhere: the other
    // workstation goes on with it, those it had under way unsure, and the first may send no further message of it.
    void aMailingRunsWhereItsWorkstationBeats_data() {
        QTest::addColumn<bool>("holdsNumber");
        QTest::addColumn<int>("silentSeconds");
        QTest::addColumn<bool>("runsThere");
        QTest::newRow("beating") << true << MailingStore::kSilentSeconds - 1 << true;
        QTest::newRow("killed") << false << 0 << false;
        QTest::newRow("silent too long") << true << MailingStore::kSilentSeconds << false;
    }
    void aMailingRunsWhereItsWorkstationBeats() {
        QFETCH(bool, holdsNumber);
        QFETCH(int, silentSeconds);
        QFETCH(bool, runsThere);
        const MailingOwner piet{kElsewhere.computer, kElsewhere.userFolder, 11, QStringLiteral("Piet")};
        const MailingOwner jan{kHere.computer, kHere.userFolder, 12, QStringLiteral("Jan")};
        LockFile number(WerkplekClaim::lockPath(m_db.path(), piet.workstation));
        QVERIFY(!holdsNumber || number.tryAcquireExclusive());
        MailingStore theirs(m_other);
        const MailingKey key = theirs.start(newsletter(), piet, {"a@x.nl", "b@x.nl", "c@x.nl", "d@x.nl"}, kStart).value;
        QVERIFY(key.isValid());
        QVERIFY(theirs.settle(key, {outcome("a@x.nl", RecipientOutcome::State::Reached)}).value);
        QVERIFY(theirs.offering(key, piet, {"b@x.nl"}).value);

        // Jan's send of the message, as if offered to go on with it, to the rest and one more.
        MailingPlan plan;
        plan.continues = key;
        MailingMessage another = newsletter();
        another.body = QStringLiteral("Beste klant,\n\nOnze tweede nieuwsbrief.\n");
        const QDateTime now = kStart.addSecs(silentSeconds);
        const CoreOutcome<MailingClaim> claimed =
            MailingStore(m_db).claim(plan, another, jan, {"C@x.nl", "d@x.nl", "e@x.nl"}, now);
        QVERIFY(!claimed.failure);
        const StoredMailing piets = MailingStore(m_db).unfinished().value.last();
        QCOMPARE(piets.key, key);
        QCOMPARE(MailingStore(m_db).runsElsewhere(piets, jan, now), runsThere);
        if (runsThere) {
            QVERIFY(claimed.value.key.isValid() && !(claimed.value.key == key));
            QCOMPARE(claimed.value.held.size(), 1);
            QCOMPARE(claimed.value.held.first().mailing.key, key);
            QCOMPARE(claimed.value.held.first().recipients, (QStringList{"C@x.nl", "d@x.nl"}));
            QCOMPARE(piets.owner.described(), QStringLiteral("PC-ACHTER (Piet)"));
            QCOMPARE(piets.runningSince, kStart);
            // Jan's own mailing goes to e alone, and keeps the two as not sent.
            QCOMPARE(MailingStore(m_db).recipientsIn(claimed.value.key, MailingState::NotSent).value,
                     (QStringList{"e@x.nl", "C@x.nl", "d@x.nl"}));
            QVERIFY(theirs.offering(key, piet, {"c@x.nl"}).value);
        } else {
            QCOMPARE(claimed.value.key, key);
            QVERIFY(claimed.value.held.isEmpty());
            QCOMPARE(piets.owner, jan);
            QCOMPARE(MailingStore(m_db).recipientsIn(key, MailingState::Unsure).value, QStringList{"b@x.nl"});
            const CoreOutcome<> refused = theirs.offering(key, piet, {"c@x.nl"});
            QVERIFY(!refused.value);
            QVERIFY2(refused.failure->description.contains("een andere werkplek nam de mailing over"),
                     qPrintable(refused.failure->description));
            // Piet's end leaves Jan's mailing running.
            QVERIFY(theirs.stop(key, piet, now).value);
            QVERIFY(MailingStore(m_db).unfinished().value.last().running);
        }
    }

    // Going on with a mailing sends to the recipients asked for, new ones included; once everyone was reached the
    // mailing is forgotten, its recipients with it.
    void aMailingIsForgottenOnceEveryoneWasReached() {
        MailingStore store(m_db);
        const MailingKey key = store.start(newsletter(), kHere, {"a@x.nl", "b@x.nl"}, kStart).value;
        QVERIFY(store
                    .settle(key, {outcome("a@x.nl", RecipientOutcome::State::Reached),
                                  outcome("b@x.nl", RecipientOutcome::State::Deferred, "450 busy")})
                    .value);
        QVERIFY(store.stop(key, kHere, kStart).value);
        QCOMPARE(store.unfinished().value.size(), 1);
        QVERIFY(!store.unfinished().value.first().running);

        QVERIFY(MailingStore(m_other).resume(key, kElsewhere, {"b@x.nl", "e@x.nl"}, kStart).value);
        QCOMPARE(MailingStore(m_other).counts(key).value.recipients, 3);
        QVERIFY(store
                    .settle(key, {outcome("b@x.nl", RecipientOutcome::State::Reached),
                                  outcome("e@x.nl", RecipientOutcome::State::Reached)})
                    .value);
        QVERIFY(store.stop(key, kElsewhere, kStart).value);
        QVERIFY(store.unfinished().value.isEmpty());
        QCOMPARE(m_db.scalar("SELECT Count(*) FROM tblMailingOntvanger").toLong(), 0);
        // A mailing that is gone cannot be gone on with.
        QVERIFY(!store.resume(key, kHere, {"a@x.nl"}, kStart).value);
    }

    // A mailing that gave nobody the message (the server refused it, or the program stopped before the first message
    // went) guards against nothing: it is not kept, and a start after it has nothing to tell.
    void aMailingThatGaveNobodyTheMessageIsNotKept() {
        MailingStore store(m_db);
        const MailingKey refused = store.start(newsletter(), kHere, {"a@x.nl", "b@x.nl"}, kStart).value;
        QVERIFY(store.settle(refused, {outcome("a@x.nl", RecipientOutcome::State::Refused, "550 5.7.1 quota")}).value);
        QVERIFY(store.stop(refused, kHere, kStart).value);
        QVERIFY(store.unfinished().value.isEmpty());
        QVERIFY(store.start(newsletter(), kHere, {"a@x.nl"}, kStart).value.isValid());
        QVERIFY(store.takeBroken(kHere, kStart).value.isEmpty());
        QVERIFY(store.unfinished().value.isEmpty());
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestMailingStore)
#include "tst_mailingstore.moc"
