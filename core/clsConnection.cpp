#include "core/clsConnection.h"

#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/QueryRows.h"
#include "core/SettingKeys.h"
#include "core/SqlHelpers.h"
#include "core/clsConfig.h"
#include "core/mdlMeldingen.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"

#include <QFile>
#include <cmath>

clsConnection* g_clsConnection = nullptr;
QString g_sDbPassword;
QString g_sDateDelimiter;
int g_iTrue = 0;

namespace {
const QString kDatabaseFile = QStringLiteral("Adresboek.db3");
const QString kTemplateFile = QStringLiteral("AdresboekTemplate.db3");
constexpr long kPathFileAccessError = 75;
// Record numbers never grow past 10^18, so the prefix ranges stop there.
constexpr int kHighestRangeExponent = 16;

// The highest key whose text begins with the workstation's two figures: one range per length of number, each
// answered from an index on the key.
QString prefixMaximumSql(const QString& table, const QString& key, long workstation) {
    const QString k = BracketName(key);
    const int highestExponent = workstation < 10 ? 0 : kHighestRangeExponent;
    QStringList ranges;
    qint64 scale = 1;
    for (int exponent = 0; exponent <= highestExponent; ++exponent, scale *= 10)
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
    sDB = ReadSetting(SettingKeys::Database());
    if (!FileExists(sDB)) {
        sDB = g_sUserPad + kDatabaseFile;
        const QString templatePath = g_sAppPad + kTemplateFile;
        if (!FileExists(sDB) && FileExists(templatePath)) {
            // The template in the program folder may be read-only; the user's copy must not be.
            if (!QFile::copy(templatePath, sDB) ||
                !QFile::setPermissions(sDB, QFile::permissions(sDB) | QFile::ReadOwner | QFile::WriteOwner)) {
                ShowErrorBox(kPathFileAccessError, QStringLiteral("Path/File access error"),
                             QStringLiteral("clsConnection"), QStringLiteral("Set_Properties"));
                return;
            }
        }
    }
    g_sDbPassword = ReadSetting(SettingKeys::DbPassword());
    ConnectionString = ConnectionStringFor(sDB);
    g_sDateDelimiter = QStringLiteral("#");
    g_iTrue = -1;
}

void clsConnection::cOpen() {
    if (ConnectionString.isEmpty()) {
        bConnected = false;
        return;
    }
    if (!m_connection)
        m_connection = std::make_unique<::Connection>();
    m_connection->close();
    if (m_connection->open(DataSourceOf(ConnectionString))) {
        bConnected = true;
        return;
    }
    m_connection.reset();
    bConnected = false;
    MsgBox(g_sMsgConnectieMislukt, Vb::Exclamation, g_sMelding);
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
    const QString prefix = workstation < 0 ? QStringLiteral("-%1").arg(-workstation, 2, 10, QLatin1Char('0'))
                                           : QStringLiteral("%1").arg(workstation, 2, 10, QLatin1Char('0'));
    // No record number's text begins with "00" or "-", nor are the first two figures of any number a number of
    // three: those workstations find no maximum.
    Variant maximum = Variant::null();
    if (workstation > 0 && workstation < 100) {
        const QueryRows rows = readRows(m_connection.get(), prefixMaximumSql(r_sTabel, r_sIndex, workstation));
        if (!rows.ok || rows.rows.isEmpty())
            return 0;
        maximum = rows.rows.first().first();
    }
    if (workstation > 0 && maximum.isNull())
        return recordNumber(prefix, 1);
    if (workstation <= 0)
        return maximum.isNull() ? 100000001.0 : maximum.toDouble() + 1;
    const qint64 highest = static_cast<qint64>(std::floor(maximum.toDouble()));
    const QString text = QString::number(highest);
    // A number outside the nine-figure scheme, such as a key carried over from older data.
    if (text.size() < 9)
        return recordNumber(prefix, 1);
    return recordNumber(prefix, text.mid(2).toLongLong() + 1);
}
