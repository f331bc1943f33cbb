#include "platform/mail/MailMessage.h"

#include <algorithm>

QStringList SplitMailList(const QString& text, const QString& delimiter) {
    QStringList entries;
    if (text.trimmed().isEmpty())
        return entries;
    const QStringList parts = delimiter.isEmpty() ? QStringList{text} : text.split(delimiter);
    for (const QString& part : parts)
        entries << part.trimmed();
    return entries;
}

QList<MailAddress> PairMailList(const QString& addresses, const QString& names, const QString& delimiter) {
    const QStringList a = SplitMailList(addresses, delimiter);
    const QStringList n = SplitMailList(names, delimiter);
    QList<MailAddress> list;
    for (int i = 0; i < a.size(); ++i) {
        if (!a.at(i).isEmpty())
            list.append({a.at(i), i < n.size() ? n.at(i) : QString()});
    }
    return list;
}

namespace {

bool hasControlCharacter(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

// The address of one part: the one in its closing angle brackets, else the part itself.
QString addressOfPart(const QString& part) {
    if (hasControlCharacter(part) || !part.endsWith(QLatin1Char('>')))
        return part;
    const qsizetype open = part.lastIndexOf(QLatin1Char('<'));
    return open < 0 ? part : part.mid(open + 1, part.size() - open - 2).trimmed();
}

} // namespace

QStringList AddressesInValue(const QString& value) {
    QStringList addresses;
    QString part;
    bool quoted = false;
    bool bracketed = false;
    const auto take = [&] {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            addresses << addressOfPart(trimmed);
        part.clear();
    };
    for (const QChar c : value) {
        if (c == QLatin1Char('"') && !bracketed)
            quoted = !quoted;
        else if (c == QLatin1Char('<') && !quoted)
            bracketed = true;
        else if (c == QLatin1Char('>') && !quoted)
            bracketed = false;
        else if ((c == QLatin1Char(',') || c == QLatin1Char(';')) && !quoted && !bracketed) {
            take();
            continue;
        }
        part += c;
    }
    take();
    return addresses;
}

QString MailboxKey(const QString& address) {
    return address.trimmed().toCaseFolded();
}
