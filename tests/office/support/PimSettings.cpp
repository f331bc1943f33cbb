/*
 * Writes a contacts and calendar account into the program's settings and the user's secret store,
 * and runs the vCard fixture script. apply writes all five settings, empty ones included, so
 * clear, which applies a default-constructed PimSettings, blanks each of them.
 */
#include "PimSettings.h"

#include "core/SettingKeys.h"
#include "framework/ShowOutcome.h"
#include "office/PimAccount.h"
#include "platform/os/SecretStore.h"

#include <QFileInfo>
#include <QProcess>
#include <QUrl>

void PimSettings::apply() const {
    ShowOutcome(WriteSetting(SettingKeys::PimServer(), server));
    ShowOutcome(WriteSetting(SettingKeys::PimUser(), user));
    ShowOutcome(WriteSetting(SettingKeys::PimCalendar(), calendar));
    ShowOutcome(WriteSetting(SettingKeys::PimAddressBook(), addressBook));
    ShowOutcome(WriteSetting(SettingKeys::PimVCardFolder(), vcardFolder));
    // The password is stored only when there is a server, under the server as PimAccount reads it
    // back from the settings just written, so the settings must be written first.
    if (!server.isEmpty())
        SecretStore::forUser().store(PimAccount::SecretScope, PimAccount::load().server(), user, password);
}

void PimSettings::clear() {
    PimSettings().apply();
}

QString writeVCardFixture(const QString& what, const QString& path) {
    const QString python = QStringLiteral("/usr/bin/python3");
    if (!QFileInfo(python).isExecutable())
        return QStringLiteral("%1 is missing: the vCard fixtures need Debian's python3 with python3-vobject")
            .arg(python);
    QProcess process;
    process.start(python, {QStringLiteral(QUORVEL_VCARD_FIXTURES), what, path});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral(
                   "the vCard fixture script failed (python3-vobject missing? scripts/setup installs it): ") +
               QString::fromUtf8(process.readAllStandardError());
    return QString();
}
