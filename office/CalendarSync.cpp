#include "office/CalendarSync.h"

#include "core/CalendarLink.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "office/CalendarRun.h"
#include "office/CalendarWait.h"
#include "office/PimAccount.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <mutex>

namespace {
constexpr int kRetryMilliseconds = 60000;
constexpr int kFirstRetryMilliseconds = 5000;
// A background attempt claims this much work and gives up its turn after this long; the rest follows at once.
constexpr int kAttemptWork = 100;
constexpr qint64 kAttemptMilliseconds = 120000;
// The waiting work of one event that comes before new work on it.
constexpr int kEventWork = 1000;
// A server that let a request run into its time limit is not asked again at every action for a while: the work
// waits and the background asks, so that the windows do not wait for it time and again.
constexpr qint64 kSlowFailureMilliseconds = 2000;
constexpr qint64 kQuietMilliseconds = 60000;
// How long the program's end waits for a background attempt's request.
constexpr int kEndWaitMilliseconds = 2000;

QString kindText(CalendarWork::Kind kind) {
    switch (kind) {
    case CalendarWork::Kind::Write:
        return QStringLiteral("schrijven");
    case CalendarWork::Kind::Remove:
        return QStringLiteral("verwijderen");
    case CalendarWork::Kind::Silence:
        break;
    }
    return QStringLiteral("herinnering uit");
}

QString described(const CalendarWork& work) {
    return QStringLiteral("%1 %2").arg(kindText(work.kind), work.appointment.entryId);
}

// The calendar is mirrored: switched on, set up, and reached through this program's link.
bool mirrored() {
    return g_clsConfig && g_clsConfig->g_bSyncOutlook && g_clsConfig->g_bOutlookInstalled &&
           CalendarLink::isInstalled();
}

Connection* book() {
    Connection* db = ProgramConnection();
    return db && db->isOpen() ? db : nullptr;
}
} // namespace

// A background attempt: the work claimed for it, and what became of each piece (nullopt: not tried). The outcomes
// pass from the worker to the window thread under the lock.
struct CalendarSync::Attempt {
    QString book;
    PimAccount account;
    QList<CalendarWork> work;
    std::mutex lock;
    QList<std::optional<CalendarProblem>> outcomes;
    std::atomic<bool> stop{false};

    void run() {
        CalendarRun calendar(account);
        QElapsedTimer clock;
        clock.start();
        QSet<QString> waiting; // events whose earlier work waits: their later work waits too
        for (int i = 0; i < work.size() && !stop && clock.elapsed() < kAttemptMilliseconds; ++i) {
            if (waiting.contains(work.at(i).appointment.entryId))
                continue;
            const CalendarProblem problem = calendar.perform(work.at(i));
            {
                const std::lock_guard<std::mutex> guard(lock);
                outcomes[i] = problem;
            }
            if (problem.endsRun())
                break;
            if (problem.keepsWaiting())
                waiting << work.at(i).appointment.entryId;
        }
    }
};

CalendarSync& CalendarSync::instance() {
    static CalendarSync* sync = new CalendarSync; // lives as long as the program
    return *sync;
}

CalendarSync::CalendarSync() : QObject(QCoreApplication::instance()) {
    m_timer.setInterval(kRetryMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &CalendarSync::retry);
    m_firstRetry.setSingleShot(true);
    connect(&m_firstRetry, &QTimer::timeout, this, &CalendarSync::retry);
}

CalendarSync::~CalendarSync() {
    if (!m_thread)
        return;
    m_attempt->stop = true;
    // A request the server keeps waiting does not hold the program's end: the attempt is left to the process's exit.
    if (!m_thread->wait(kEndWaitMilliseconds))
        (void)m_attempt.release();
    else
        delete m_thread;
}

void CalendarSync::start() {
    if (m_timer.isActive())
        return;
    m_timer.start();
    m_firstRetry.start(kFirstRetryMilliseconds);
}

void CalendarSync::setRetryInterval(int milliseconds) {
    m_timer.setInterval(milliseconds);
    if (m_firstRetry.isActive())
        m_firstRetry.start(milliseconds);
}

void CalendarSync::retry() {
    if (m_thread || m_foreground || !mirrored())
        return;
    Connection* db = book();
    if (!db)
        return;
    CalendarBacklog backlog(*db);
    const std::optional<qint64> waiting = backlog.count();
    if (!waiting)
        return;
    if (*waiting == 0) {
        m_told = false;
        return;
    }
    CalendarBacklog::Claim claim = backlog.claim(CalendarBacklog::thisWorkstation(), kAttemptWork);
    if (claim.work.isEmpty())
        return;
    m_attempt = std::make_unique<Attempt>();
    m_attempt->book = db->path();
    m_attempt->account = PimAccount::load();
    m_attempt->work = claim.work;
    m_attempt->outcomes.resize(claim.work.size());
    Attempt* attempt = m_attempt.get();
    m_thread = QThread::create([attempt] { attempt->run(); });
    connect(m_thread, &QThread::finished, this, &CalendarSync::attemptEnded);
    m_thread->start();
}

void CalendarSync::attemptEnded() {
    if (!m_thread)
        return;
    m_thread->wait();
    delete std::exchange(m_thread, nullptr);
    const std::unique_ptr<Attempt> attempt = std::move(m_attempt);
    QList<std::optional<CalendarProblem>> outcomes;
    {
        const std::lock_guard<std::mutex> guard(attempt->lock);
        outcomes = attempt->outcomes;
    }
    // Work claimed in a book that is no longer open keeps its claim until it lapses.
    Connection* db = book();
    if (db && db->path() == attempt->book) {
        settle(attempt->work, outcomes);
        const bool progress =
            std::any_of(outcomes.cbegin(), outcomes.cend(),
                        [](const std::optional<CalendarProblem>& p) { return p && !p->keepsWaiting(); });
        if (progress) {
            m_quiet.invalidate();
            reached();
        }
    }
    emit retried();
}

void CalendarSync::stopRetry() {
    if (!m_thread)
        return;
    m_attempt->stop = true;
    QEventLoop loop;
    connect(this, &CalendarSync::retried, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void CalendarSync::settle(const QList<CalendarWork>& work, const QList<std::optional<CalendarProblem>>& outcomes) {
    Connection* db = book();
    if (!db)
        return;
    CalendarBacklog backlog(*db);
    std::optional<CalendarProblem> waiting;
    for (int i = 0; i < work.size(); ++i) {
        const std::optional<CalendarProblem>& outcome = outcomes.value(i);
        if (!outcome) {
            backlog.release(work.at(i).id, QString());
        } else if (outcome->keepsWaiting()) {
            backlog.release(work.at(i).id, outcome->technical());
            if (!waiting)
                waiting = outcome;
        } else {
            backlog.finish(work.at(i).id);
            if (!outcome->note().isEmpty())
                CalendarProblem::log(outcome->note());
            CalendarProblem::log(
                outcome->none() ? QStringLiteral("Uitgevoerd na wachten: %1").arg(described(work.at(i)))
                                : QStringLiteral("Opgegeven: %1: %2").arg(described(work.at(i)), outcome->technical()));
        }
    }
    // Once for each cause, not at every attempt of the background.
    if (waiting && waiting->kind() != m_loggedWaiting) {
        CalendarProblem::log(QStringLiteral("Wacht nog: %1").arg(waiting->technical()));
        m_loggedWaiting = waiting->kind();
    }
}

void CalendarSync::reached() {
    m_loggedWaiting = CalendarProblem::Kind::None;
    Connection* db = book();
    if (!db)
        return;
    const std::optional<qint64> waiting = CalendarBacklog(*db).count();
    if (waiting == 0)
        m_told = false;
    else if (waiting)
        QTimer::singleShot(0, this, &CalendarSync::retry);
}

void CalendarSync::tellBehind(const CalendarProblem& problem) {
    if (m_told)
        return;
    m_told = true;
    MsgBox(problem.waitingMessage(PimAccount::load()), Vb::OKOnly | Vb::Exclamation, g_sMelding);
}

// What the window says while it waits for the server.
QString waitText(const CalendarWork& work, const PimAccount& account) {
    switch (work.kind) {
    case CalendarWork::Kind::Write:
        return QStringLiteral("De afspraak \"%1\" wordt in de agenda op %2 gezet. De agendaserver antwoordt nog niet.")
            .arg(work.appointment.description.section(QLatin1Char('\n'), 0, 0).trimmed(), account.server());
    case CalendarWork::Kind::Remove:
        return QStringLiteral("De afspraak wordt uit de agenda op %1 verwijderd. De agendaserver antwoordt nog niet.")
            .arg(account.server());
    case CalendarWork::Kind::Silence:
        break;
    }
    return QStringLiteral("De herinnering van de afspraak wordt in de agenda op %1 uitgezet. De agendaserver antwoordt "
                          "nog niet.")
        .arg(account.server());
}

void CalendarSync::runNow(const PimAccount& account, const CalendarWork& work, const CalendarBacklog::Claim& earlier,
                          QList<std::optional<CalendarProblem>>& outcomes, std::optional<CalendarProblem>& outcome) {
    const bool heldElsewhere = earlier.heldBack.contains(work.appointment.entryId);
    std::atomic<bool> stop{false};
    QElapsedTimer clock;
    clock.start();
    m_foreground = true;
    CalendarWait::run(waitText(work, account), stop, [&] {
        CalendarRun calendar(account, &stop);
        for (int i = 0; i < earlier.work.size(); ++i) {
            outcomes[i] = calendar.perform(earlier.work.at(i));
            if (outcomes[i]->keepsWaiting())
                return;
        }
        if (!heldElsewhere)
            outcome = calendar.perform(work);
    });
    m_foreground = false;
    for (const std::optional<CalendarProblem>& problem : outcomes + QList<std::optional<CalendarProblem>>{outcome}) {
        if (problem && problem->endsRun() && !problem->stoppedByUser() && clock.elapsed() > kSlowFailureMilliseconds) {
            m_quietProblem = *problem;
            m_quietServer = account.root;
            m_quiet.start();
        }
    }
}

CalendarSync::Outcome CalendarSync::carryOut(const CalendarWork& given) {
    const PimAccount account = PimAccount::load();
    CalendarWork work = given;
    const QString& uid = work.appointment.entryId;
    Connection* db = book();
    // The work of this event that waits comes first; while another workstation carries it out, this waits too.
    CalendarBacklog::Claim earlier;
    if (db) {
        CalendarBacklog backlog(*db);
        if (backlog.count() == 0)
            m_told = false; // caught up, here or elsewhere: a new delay is worth telling
        earlier = backlog.claim(CalendarBacklog::thisWorkstation(), kEventWork, uid);
    }
    // Written after the program removed its event: it is made again.
    for (const CalendarWork& before : std::as_const(earlier.work))
        if (before.kind == CalendarWork::Kind::Remove && work.kind == CalendarWork::Kind::Write)
            work.newEvent = true;
    QList<std::optional<CalendarProblem>> outcomes(earlier.work.size());
    std::optional<CalendarProblem> outcome;
    if (m_quiet.isValid() && m_quiet.elapsed() < kQuietMilliseconds && m_quietServer == account.root)
        outcome = m_quietProblem;
    else
        runNow(account, work, earlier, outcomes, outcome);
    settle(earlier.work, outcomes);

    if (outcome && outcome->none()) {
        if (!outcome->note().isEmpty())
            CalendarProblem::log(outcome->note());
        m_quiet.invalidate();
        reached();
        return Outcome::Done;
    }
    if (outcome && !outcome->keepsWaiting()) {
        CalendarProblem::log(QStringLiteral("Opgegeven: %1: %2").arg(described(work), outcome->technical()));
        if (outcome->kind() == CalendarProblem::Kind::Gone)
            return Outcome::Gone;
        if (!outcome->silent())
            MsgBox(outcome->refusedMessage(account), Vb::OKOnly | Vb::Exclamation, g_sMelding);
        return Outcome::GivenUp;
    }
    // It waits: for the calendar (why), or behind the earlier work of its event.
    CalendarProblem why = outcome ? *outcome : CalendarProblem();
    for (const std::optional<CalendarProblem>& before : outcomes) {
        if (before && before->keepsWaiting())
            why = *before;
    }
    CalendarProblem::log(QStringLiteral("Bewaard om later uit te voeren: %1: %2")
                             .arg(described(work), why.none() ? QStringLiteral("eerder werk wacht") : why.technical()));
    std::optional<CalendarBacklog> backlog;
    if (db)
        backlog.emplace(*db);
    if (!backlog || !backlog->add(work, why.technical())) {
        const QString error = backlog ? backlog->error() : QStringLiteral("Er is geen adresboek geopend.");
        CalendarProblem::log(QStringLiteral("Niet bewaard: %1: %2").arg(described(work), error));
        MsgBox(CalendarProblem::notKeptMessage(), Vb::OKOnly | Vb::Exclamation, g_sMelding);
        return Outcome::Waits;
    }
    // The user who chose not to wait knows it waits.
    if (!why.none() && !why.stoppedByUser())
        tellBehind(why);
    return Outcome::Waits;
}

#include "moc_CalendarSync.cpp"
