#include "platform/mail/RecipientBatches.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// Every server takes this many recipients in one message (RFC 5321 4.5.3.1.8).
constexpr qsizetype kEveryServerTakes = 100;
// The most one transaction offers.
constexpr qsizetype kMostPerTransaction = 1000;
// libcurl ends a transfer whose replies pass 300 KB; the recipients' replies keep well below, leaving room for the
// greeting, EHLO, the log-in and the rest.
constexpr qsizetype kReplyBudget = 200 * 1024;
// The longest reply line RFC 5321 allows, assumed until the server's own replies are seen.
constexpr qsizetype kLongestLine = 512;

// A reply's code and, when it has one, its enhanced status code (RFC 3463): "452 4.5.3 ..." gives 452, 5, 3.
struct ReplyCode {
    int basic = 0;
    int subject = -1;
    int detail = -1;
};

ReplyCode codeOf(const QString& reply) {
    static const QRegularExpression pattern(
        QStringLiteral("^([2-5]\\d\\d)(?:[ -][245]\\.(\\d{1,3})\\.(\\d{1,3})\\b)?"));
    const QRegularExpressionMatch match = pattern.match(reply);
    ReplyCode code;
    if (!match.hasMatch())
        return code;
    code.basic = match.captured(1).toInt();
    if (match.hasCaptured(2)) {
        code.subject = match.captured(2).toInt();
        code.detail = match.captured(3).toInt();
    }
    return code;
}

bool isAccepted(const QString& reply) {
    return codeOf(reply).basic / 100 == 2;
}

// Put off for now (450 busy, 451 greylisted, 452 full): worth another round later. 421 is no answer about the
// recipient: the server is closing the connection.
bool isPutOff(const QString& reply) {
    const int code = codeOf(reply).basic;
    return code / 100 == 4 && code != 421;
}

} // namespace

RecipientBatches::RecipientBatches(QStringList recipients)
    : m_queue(std::move(recipients)), m_total(m_queue.size()), m_growth(kEveryServerTakes) {
    m_result.recipients = m_total;
}

bool RecipientBatches::isTooMany(const QString& reply) {
    const ReplyCode code = codeOf(reply);
    if (code.basic < 400)
        return false;
    // 452 alone is "too many recipients" (RFC 5321 4.5.3.1.10); with an enhanced code only x.5.3 is: 452 4.2.2
    // is a full mailbox.
    return code.subject >= 0 ? code.subject == 5 && code.detail == 3 : code.basic == 452;
}

qsizetype RecipientBatches::batchSize() const {
    const qsizetype longest = m_longestReply > 0 ? m_longestReply : kLongestLine;
    const qsizetype ceiling = std::clamp(kReplyBudget / longest, qsizetype(1), kMostPerTransaction);
    return std::min(m_limit > 0 ? m_limit : m_growth, ceiling);
}

QStringList RecipientBatches::next() const {
    return m_queue.mid(0, batchSize());
}

qsizetype RecipientBatches::settle(const QStringList& replies, qsizetype longestReply, Message message,
                                   const QString& messageReply) {
    const QStringList offered = next();
    m_longestReply = std::max(m_longestReply, longestReply);
    qsizetype taken = 0;
    qsizetype accepted = 0;
    qsizetype settledNow = 0;
    bool tooMany = false;
    QStringList again;
    using State = RecipientOutcome::State;
    m_lastSettled.clear();
    m_lastSettled.reserve(offered.size());
    for (qsizetype i = 0; i < offered.size(); ++i) {
        const QString& address = offered.at(i);
        const QString reply = replies.value(i);
        accepted += isAccepted(reply) ? 1 : 0;
        if (isAccepted(reply) && message == Message::Delivered) {
            ++taken;
            m_result.reached.append(address);
            m_lastSettled.append({address, State::Reached, QString()});
        } else if (isAccepted(reply) && message == Message::ReplyLost) {
            m_result.uncertain.append({address, QString()});
            m_lastSettled.append({address, State::Unsure, QString()});
        } else if (isAccepted(reply) && message == Message::Refused) {
            m_result.refused.append({address, messageReply});
            m_lastSettled.append({address, State::Refused, messageReply});
        } else if (isAccepted(reply) || reply.isEmpty() || codeOf(reply).basic == 421) {
            again << address;
            m_lastSettled.append({address, State::NotSent, QString()});
            continue;
        } else if (isTooMany(reply)) {
            tooMany = true;
            again << address;
            m_lastSettled.append({address, State::NotSent, QString()});
            continue;
        } else if (isPutOff(reply)) {
            m_deferred.append({address, reply});
            m_lastSettled.append({address, State::Deferred, reply});
        } else {
            m_result.refused.append({address, reply});
            m_lastSettled.append({address, State::Refused, reply});
        }
        ++settledNow;
    }
    m_result.delivered += taken;
    if (accepted > 0 && tooMany)
        m_limit = accepted;
    else if (message == Message::Delivered && !tooMany && m_limit == 0)
        m_growth = std::max(m_growth, offered.size() * 2);
    m_queue = again + m_queue.mid(offered.size());
    return settledNow;
}

void RecipientBatches::retryDeferred() {
    QStringList again;
    for (const Entry& entry : std::as_const(m_deferred))
        again << entry.address;
    m_deferred.clear();
    m_queue = again + m_queue;
}

void RecipientBatches::stop(const QString& reason, bool byUser) {
    for (const QString& address : std::as_const(m_queue))
        m_result.notSent.append({address, reason});
    m_queue.clear();
    m_result.deferred.append(m_deferred);
    m_deferred.clear();
    m_result.stopped = reason;
    m_result.stoppedByUser = byUser;
}
