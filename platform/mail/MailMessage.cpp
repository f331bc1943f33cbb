#include "platform/mail/MailMessage.h"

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
