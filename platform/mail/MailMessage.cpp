#include "platform/mail/MailMessage.h"

#include <QUrl>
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
    const QString trimmed = address.trimmed();
    const qsizetype at = trimmed.lastIndexOf(QLatin1Char('@'));
    if (at < 0)
        return trimmed.toCaseFolded();
    const QString domain = trimmed.mid(at + 1);
    // The ASCII form is already folded to lower case; a domain that has none is compared as it is written.
    const QByteArray ascii = QUrl::toAce(domain);
    return trimmed.left(at).toCaseFolded() + QLatin1Char('@') +
           (ascii.isEmpty() ? domain.toCaseFolded() : QString::fromLatin1(ascii).toLower());
}

namespace {

// Nothing that ends a line, no bracket of the dialogue, no blank: what may stand outside quotes.
bool isPlainPart(QStringView part) {
    return !part.isEmpty() && std::none_of(part.cbegin(), part.cend(), [](QChar c) {
        return c.unicode() <= 0x20 || c.unicode() == 0x7F || c == QLatin1Char('<') || c == QLatin1Char('>') ||
               c == QLatin1Char('"') || c == QLatin1Char('@');
    });
}

// Where the quoted local part at the start ends (the index of its closing quote), or -1 when it is not closed or
// holds what may not stand in the dialogue.
qsizetype quotedPartEnd(const QString& address) {
    for (qsizetype i = 1; i < address.size(); ++i) {
        const QChar c = address.at(i);
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QLatin1Char('<') || c == QLatin1Char('>'))
            return -1;
        if (c == QLatin1Char('\\'))
            ++i;
        else if (c == QLatin1Char('"'))
            return i;
    }
    return -1;
}

} // namespace

bool IsMailboxAddress(const QString& address) {
    qsizetype at;
    if (address.startsWith(QLatin1Char('"'))) {
        const qsizetype close = quotedPartEnd(address);
        // The quotes hold something, and the "@" follows them at once.
        if (close < 2 || close + 1 >= address.size() || address.at(close + 1) != QLatin1Char('@'))
            return false;
        at = close + 1;
    } else {
        at = address.indexOf(QLatin1Char('@'));
        if (at <= 0 || !isPlainPart(QStringView(address).left(at)))
            return false;
    }
    return isPlainPart(QStringView(address).mid(at + 1));
}
