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

} // namespace

RecipientBatches::RecipientBatches(QStringList recipients)
    : m_queue(std::move(recipients)), m_total(m_queue.size()), m_growth(kEveryServerTakes) {}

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

bool RecipientBatches::settle(const QStringList& replies, qsizetype longestReply, bool delivered,
                              const QString& failure) {
    const QStringList offered = next();
    m_longestReply = std::max(m_longestReply, longestReply);
    qsizetype taken = 0;
    QStringList later;
    QStringList unsent; // accepted in a message that did not go, or never answered
    for (qsizetype i = 0; i < offered.size(); ++i) {
        const QString reply = replies.value(i);
        if (isAccepted(reply) && delivered)
            ++taken;
        else if (isAccepted(reply))
            unsent << offered.at(i);
        else if (isTooMany(reply))
            later << offered.at(i);
        else if (!reply.isEmpty())
            m_notSent.append({offered.at(i), reply});
        else
            unsent << offered.at(i);
    }
    const QStringList rest = m_queue.mid(offered.size());

    if (delivered && taken > 0) {
        m_sent += taken;
        if (!later.isEmpty())
            m_limit = taken;
        else if (m_limit == 0)
            m_growth = std::max(m_growth, offered.size() * 2);
        m_queue = later + unsent + rest;
        return true;
    }
    // The server refused every one of them, each for a reason of its own: the others may fare better.
    if (!delivered && later.isEmpty() && unsent.isEmpty()) {
        m_queue = rest;
        return true;
    }
    // The message did not go, or the server takes no recipient at all: nobody still waiting gets it.
    m_queue = later + unsent + rest;
    giveUp(failure);
    return false;
}

void RecipientBatches::giveUp(const QString& reason) {
    for (const QString& address : std::as_const(m_queue))
        m_notSent.append({address, reason});
    m_queue.clear();
}
