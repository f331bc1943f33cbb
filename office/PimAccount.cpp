#include "office/PimAccount.h"

#include "core/SettingKeys.h"
#include "framework/ShowOutcome.h"
#include "platform/os/SecretStore.h"

const QString PimAccount::SecretScope = QStringLiteral("Pim");

namespace {
// "jan/agenda", "/jan/agenda/" and "jan\agenda" all read "jan/agenda/".
QString collectionPath(QString path) {
    path = path.trimmed().replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}
} // namespace

PimAccount PimAccount::load() {
    PimAccount account;
    QString server = ShowOutcome(ReadSetting(SettingKeys::PimServer())).trimmed();
    if (!server.isEmpty()) {
        if (!server.contains(QStringLiteral("://")))
            server.prepend(QStringLiteral("https://"));
        if (!server.endsWith(QLatin1Char('/')))
            server += QLatin1Char('/');
        account.root = QUrl(server);
    }
    account.user = ShowOutcome(ReadSetting(SettingKeys::PimUser())).trimmed();
    account.calendarPath = collectionPath(ShowOutcome(ReadSetting(SettingKeys::PimCalendar())));
    account.addressBookPath = collectionPath(ShowOutcome(ReadSetting(SettingKeys::PimAddressBook())));
    account.vcardFolder = ShowOutcome(ReadSetting(SettingKeys::PimVCardFolder())).trimmed();
    return account;
}

QUrl PimAccount::url(const QString& path) const {
    QUrl relative;
    relative.setPath(collectionPath(path));
    return root.resolved(relative);
}

QString PimAccount::server() const {
    return root.port() < 0 ? root.host() : QStringLiteral("%1:%2").arg(root.host()).arg(root.port());
}

QString PimAccount::password() const {
    if (!hasServer() || user.isEmpty())
        return QString();
    return SecretStore::forUser().lookup(SecretScope, server(), user);
}
