/*
 * Normalises the settings of a server account for a personal-information manager and turns
 * collection paths into URLs and back. of() normalises the input, load() reads the five setting
 * keys, and keep() writes them back. Passwords live in the user's secret store under scope "Pim",
 * keyed by host with port and by user.
 */
#include "office/PimAccount.h"

#include "core/SettingKeys.h"
#include "framework/ShowOutcome.h"
#include "platform/os/SecretStore.h"

const QString PimAccount::SecretScope = QStringLiteral("Pim");

namespace {
// "jan/agenda", "/jan/agenda/" and "jan\agenda" all read "jan/agenda/".
QString collectionPath(QString path) {
    // "/jan/agenda" reads "jan/agenda/", while an empty path stays empty, so url("") resolves to
    // the root itself.
    path = path.trimmed().replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

// The order must match of()'s parameters and keep()'s value list: server, user, calendar, address
// book, vCard folder.
QList<SettingKey> accountKeys() {
    return {SettingKeys::PimServer(), SettingKeys::PimUser(), SettingKeys::PimCalendar(), SettingKeys::PimAddressBook(),
            SettingKeys::PimVCardFolder()};
}
} // namespace

PimAccount PimAccount::of(const QString& server, const QString& user, const QString& calendar,
                          const QString& addressBook, const QString& vcardFolder) {
    PimAccount account;
    QString root = server.trimmed();
    if (!root.isEmpty()) {
        if (!root.contains(QStringLiteral("://")))
            root.prepend(QStringLiteral("https://"));
        if (!root.endsWith(QLatin1Char('/')))
            root += QLatin1Char('/');
        account.root = QUrl(root);
    }
    account.user = user.trimmed();
    account.calendarPath = collectionPath(calendar);
    account.addressBookPath = collectionPath(addressBook);
    account.vcardFolder = vcardFolder.trimmed();
    return account;
}

PimAccount PimAccount::load() {
    // value(i) gives the empty text for an entry that is missing, which of() then treats as unset.
    const QStringList stored = ShowOutcome(ReadSettings(accountKeys()));
    return of(stored.value(0), stored.value(1), stored.value(2), stored.value(3), stored.value(4));
}

CoreOutcome<> PimAccount::keep() const {
    // One trailing "/" is dropped before storing, and collectionPath() adds it back on load.
    const auto bare = [](QString path) { return path.endsWith(QLatin1Char('/')) ? path.chopped(1) : path; };
    return WriteSettings(accountKeys(),
                         {root.toString(), user, bare(calendarPath), bare(addressBookPath), vcardFolder});
}

QUrl PimAccount::url(const QString& path) const {
    QUrl relative;
    relative.setPath(collectionPath(path));
    return root.resolved(relative);
}

QString PimAccount::pathOf(const QUrl& collection) const {
    const QString base = root.path(QUrl::FullyDecoded);
    QString path = collection.path(QUrl::FullyDecoded);
    // A collection on another host or port, or outside the root's path, is returned whole in
    // display form. With root path "/dav/", the collection "/dav/jan/agenda/" reads "jan/agenda".
    if (collection.host() != root.host() || collection.port() != root.port() || !path.startsWith(base))
        return collection.toDisplayString();
    path = path.mid(base.size());
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

QString PimAccount::server() const {
    // A port of -1 means the URL names none, so the host alone is used; otherwise the result is
    // "host:port".
    return root.port() < 0 ? root.host() : QStringLiteral("%1:%2").arg(root.host()).arg(root.port());
}

QString PimAccount::password() const {
    // Without a server or a user there is no key to look up, so the password reads as empty.
    if (!hasServer() || user.isEmpty())
        return QString();
    return SecretStore::forUser().lookup(SecretScope, server(), user);
}

bool PimAccount::keepPassword(const QString& password) const {
    // This gives false without a server or user, and also when the store refuses the password.
    return hasServer() && !user.isEmpty() && SecretStore::forUser().store(SecretScope, server(), user, password);
}
