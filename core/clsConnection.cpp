#include "core/clsConnection.h"

#include "core/FileHelpers.h"
#include "core/FileProblems.h"
#include "core/Globals.h"
#include "core/QueryRows.h"
#include "core/SettingKeys.h"
#include "core/SqlHelpers.h"
#include "core/WerkplekClaim.h"
#include "core/clsConfig.h"
#include "core/mdlMeldingen.h"
#include "core/mdlSettings.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"

#include <QFileInfo>
#include <cmath>

clsConnection* g_clsConnection = nullptr;
QString g_sDbPassword;
QString g_sDateDelimiter;
int g_iTrue = 0;
QString g_sWildcard = QStringLiteral("%");

namespace {
const QString kDatabaseFile = QStringLiteral("Adresboek.db3");
const QString kTemplateFile = QStringLiteral("AdresboekTemplate.db3");
// Record numbers never grow past 10^18, so the prefix ranges stop there.
constexpr int kHighestRangeExponent = 16;

// The highest key whose text begins with the workstation's two figures: one range per length of number, each
// answered from an index on the key.
QString prefixMaximumSql(const QString& table, const QString& key, long workstation) {
    const QString k = BracketName(key);
    QStringList ranges;
    qint64 scale = 1;
    for (int exponent = 0; exponent <= kHighestRangeExponent; ++exponent, scale *= 10)
        ranges << QStringLiteral("SELECT MAX(%1) AS m FROM %2 WHERE %1 >= %3 AND %1 < %4")
                      .arg(k, BracketName(table))
                      .arg(workstation * scale)
                      .arg((workstation + 1) * scale);
    return QStringLiteral("SELECT MAX(m) AS Maximum FROM (%1) AS r").arg(ranges.join(QStringLiteral(" UNION ALL ")));
}

double recordNumber(const QString& prefix, qint64 counter) {
    return (prefix + QStringLiteral("%1").arg(counter, 7, 10, QLatin1Char('0'))).toDouble();
}
} // namespace

clsConnection::clsConnection() : m_connection(std::make_unique<::Connection>()) {}

clsConnection::~clsConnection() = default;

void clsConnection::Set_Properties() {
    // A named address book is the one to work in: when it cannot be reached, start-up says so rather than open
    // another one.
    const SettingKey database = SettingKeys::Database();
    const QString named = ReadINI(g_sIniFile, database.section, database.key, QString());
    sDB = named.isEmpty() ? database.defaultValue : named;
    if (named.isEmpty() && !FileExists(sDB))
        sDB = g_sUserPad + kDatabaseFile;
    // The private address book is made from the template when missing; a file of no bytes (a copy that never got
    // its content) is an address book that was never made.
    const QFileInfo file(sDB);
    const bool makeNew =
        (named.isEmpty() && !file.exists()) || (file.isFile() && file.size() == 0 && file.isWritable());
    const QString templatePath = g_sAppPad + kTemplateFile;
    if (makeNew && FileExists(templatePath)) {
        QString reason;
        if (!CopyFileWhole(templatePath, sDB, &reason)) {
            FileProblems::showFailure(g_sMsgSchrijvenMislukt, sDB, reason);
            return;
        }
    }
    g_sDbPassword = ReadSetting(SettingKeys::DbPassword());
    ConnectionString = ConnectionStringFor(sDB);
    g_sDateDelimiter = QStringLiteral("#");
    g_iTrue = -1;
    g_sWildcard = QStringLiteral("%");
}

void clsConnection::cOpen() {
    if (ConnectionString.isEmpty()) {
        bConnected = false;
        return;
    }
    if (!m_connection)
        m_connection = std::make_unique<::Connection>();
    m_connection->close();
    const QString path = DataSourceOf(ConnectionString);
    if (m_connection->open(path)) {
        bConnected = true;
        return;
    }
    // A file that is there but would not open (a full disk, a file that can only be read) is named, with why.
    QString prompt = g_sMsgConnectieMislukt;
    if (QFileInfo::exists(path))
        prompt += QStringLiteral("\r\n") + (FileProblems::hasLittleRoom(path)
                                                ? g_sMsgSchijfVol + QLatin1Char(' ') + path
                                                : path + QStringLiteral("\r\n") + m_connection->lastError());
    m_connection.reset();
    bConnected = false;
    MsgBox(prompt, Vb::Exclamation, g_sMelding);
}

void clsConnection::cClose() {
    if (m_connection)
        m_connection->close();
    bConnected = false;
}

bool clsConnection::Execute(const QString& sExecute, bool) {
    if (!m_connection || !m_connection->isOpen())
        return false;
    return m_connection->execute(sExecute);
}

double clsConnection::GetID(const QString& r_sTabel, const QString& r_sIndex) {
    const long workstation = g_clsConfig ? g_clsConfig->lWerkPlekNr : 0;
    // Only a number of two figures gives keys that no other workstation makes: with another one every call would
    // find no number of its own and hand out the same first key again.
    if (workstation < WerkplekClaim::kFirstNumber || workstation > WerkplekClaim::kLastNumber) {
        if (m_connection)
            m_connection->setLastError(
                QStringLiteral("Workstation number %1 gives no record numbers (10 to 99)").arg(workstation));
        return 0;
    }
    const QString prefix = QString::number(workstation);
    const QueryRows rows = readRows(m_connection.get(), prefixMaximumSql(r_sTabel, r_sIndex, workstation));
    if (!rows.ok || rows.rows.isEmpty())
        return 0;
    const Variant maximum = rows.rows.first().first();
    if (maximum.isNull())
        return recordNumber(prefix, 1);
    const qint64 highest = static_cast<qint64>(std::floor(maximum.toDouble()));
    const QString text = QString::number(highest);
    // A number outside the nine-figure scheme, such as a key carried over from older data.
    if (text.size() < 9)
        return recordNumber(prefix, 1);
    return recordNumber(prefix, text.mid(2).toLongLong() + 1);
}
