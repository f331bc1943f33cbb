/*
 * Reads and writes the mail account of the settings store's SendMail section, and reads the
 * store's default mail account one value at a time through the shared global g_vRegValue. kept()
 * and keep() use one key list in one order, so each index stands for the same field on both sides.
 * caFile() reads a single setting of the same section.
 */
#include "office/MailAccount.h"

#include "core/Globals.h"
#include "core/mdlSettings.h"
#include "framework/ShowOutcome.h"
#include "platform/vb/VbText.h"

namespace {
const QString kSection = QStringLiteral("SendMail");
// kept() reads values by their index in this list and keep() writes them in the same order, so a
// key added or moved here must be matched in both.
const QStringList kKeys = {QStringLiteral("Server"),   QStringLiteral("PopServer"), QStringLiteral("From"),
                           QStringLiteral("FromName"), QStringLiteral("UserName"),  QStringLiteral("Encoding"),
                           QStringLiteral("Login")};
const QString kAccounts = QStringLiteral("Software\\Microsoft\\Internet Account Manager");

// One value of the account store; a missing value reads as the empty text.
QString accountValue(const QString& keyPath, const QString& valueName) {
    // QueryValue leaves its result in the global g_vRegValue; clearing it first keeps a value from
    // an earlier read from being taken for this one when none is set.
    g_vRegValue = Variant();
    ShowOutcome(QueryValue(keyPath, valueName));
    return g_vRegValue.isEmpty() || g_vRegValue.isNull() ? QString() : g_vRegValue.toString();
}
} // namespace

MailAccount MailAccount::kept() {
    const QStringList values = ShowOutcome(
        ReadINIKeys(kSection, kKeys,
                    {QString(), QString(), QString(), QString(), QString(), QStringLiteral("0"), QStringLiteral("0")}));
    MailAccount account;
    account.server = values.value(0);
    account.popServer = values.value(1);
    account.from = values.value(2);
    account.fromName = values.value(3);
    account.userName = values.value(4);
    // Any saved encoding other than 1, such as 2 or a text that Val reads as 0, becomes 0; keep()
    // writes with the same rule.
    account.encoding = Vb::Val(values.value(5)) == 1 ? 1 : 0;
    account.login = Vb::Val(values.value(6)) != 0;
    return account;
}

CoreOutcome<> MailAccount::keep() const {
    return WriteINIKeys(kSection, kKeys,
                        {server, popServer, from, fromName, userName, QString::number(encoding == 1 ? 1 : 0),
                         QString::number(login ? 1 : 0)});
}

std::optional<MailAccount> MailAccount::defaultAccount() {
    const QString name = accountValue(kAccounts, QStringLiteral("Default Mail Account"));
    // Without the default account's name no key path to its values can be built.
    if (name.isEmpty())
        return std::nullopt;
    MailAccount account;
    const QString key = kAccounts + QStringLiteral("\\Accounts\\") + name;
    account.server = accountValue(key, QStringLiteral("SMTP Server"));
    account.fromName = accountValue(key, QStringLiteral("SMTP Display Name"));
    account.popServer = accountValue(key, QStringLiteral("POP3 Server"));
    account.from = accountValue(key, QStringLiteral("SMTP Email Address"));
    account.userName = accountValue(key, QStringLiteral("POP3 User Name"));
    return account;
}

QString MailAccount::caFile() {
    // Read from the settings file at each call, with the empty text as the default.
    return ShowOutcome(ReadINI(g_sIniFile, kSection, QStringLiteral("CaFile"), QString()));
}
