/*
 * Puts mail-account settings where the mail window reads them, and brings that window up for
 * tests. keep writes Key=Value texts into the SendMail section of the program's INI file, and
 * addAccountValue adds rows to the RegSettings table of the settings database. shownWithAccount
 * loads the window through the form registry, waits until it is on screen and fills in the server,
 * the sender address and the sender name.
 */
#include "MailAccountRows.h"

#include "controls/ZirbText.h"
#include "core/Globals.h"
#include "core/mdlSettings.h"
#include "framework/Forms.h"
#include "framework/ShowOutcome.h"
#include "office/frmMail.h"
#include "platform/db/Connection.h"
#include "shared/CardParts.h"

#include <QTest>

namespace MailAccountRows {

void keep(const QStringList& keyValues) {
    // Everything before the first '=' is the key and everything after it is the value, so
    // "Port=25=x" keeps "25=x" under Port.
    for (const QString& keyValue : keyValues)
        ShowOutcome(WriteINI(g_sIniFile, QStringLiteral("SendMail"), keyValue.section(QLatin1Char('='), 0, 0),
                             keyValue.section(QLatin1Char('='), 1)));
}

void addAccountValue(const QString& subKey, const QString& valueName, const QString& value) {
    Connection store;
    QVERIFY(store.open(g_sSettingsDB));
    const QString root = QStringLiteral("Software\\Microsoft\\Internet Account Manager");
    QVERIFY(store.execute(QStringLiteral("INSERT INTO RegSettings (KeyName, ValueName, ValueSetting) VALUES (?,?,?)"),
                          {subKey.isEmpty() ? root : root + QLatin1Char('\\') + subKey, valueName, value}));
}

frmMail* load() {
    return qobject_cast<frmMail*>(Forms::load(QStringLiteral("frmMail")));
}

frmMail* shownWithAccount(int port) {
    frmMail* w = load();
    w->show();
    if (!QTest::qWaitForWindowExposed(w))
        return nullptr;
    CardParts::part<ZirbText>(w, "txtServer")->setText(QStringLiteral("127.0.0.1:%1").arg(port));
    CardParts::part<ZirbText>(w, "txtFrom")->setText(QStringLiteral("info@jansen-bv.nl"));
    CardParts::part<ZirbText>(w, "txtFromName")->setText(QStringLiteral("Jansen & Zonen B.V."));
    return w;
}

} // namespace MailAccountRows
