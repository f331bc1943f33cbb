#include "core/clsConnection.h"

#include "core/FileHelpers.h"
#include "core/FileProblems.h"
#include "core/Globals.h"
#include "core/RecordNumbering.h"
#include "core/SettingKeys.h"
#include "core/SqlHelpers.h"
#include "core/clsConfig.h"
#include "core/mdlMeldingen.h"
#include "core/mdlSettings.h"
#include "platform/db/Connection.h"

#include <QFileInfo>

clsConnection* g_clsConnection = nullptr;
QString g_sDbPassword;
QString g_sDateDelimiter;
int g_iTrue = 0;
QString g_sWildcard = QStringLiteral("%");

namespace {
const QString kDatabaseFile = QStringLiteral("Adresboek.db3");
const QString kTemplateFile = QStringLiteral("AdresboekTemplate.db3");
} // namespace

clsConnection::clsConnection() : m_connection(std::make_unique<::Connection>()) {}

clsConnection::~clsConnection() = default;

CoreOutcome<> clsConnection::Set_Properties() {
    CoreOutcome<> set;
    // A named address book is the one to work in: when it cannot be reached, start-up says so rather than open
    // another one.
    const SettingKey database = SettingKeys::Database();
    const QString named = set.take(ReadINI(g_sIniFile, database.section, database.key, QString()));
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
            set.notices.append(FileProblems::failure(g_sMsgSchrijvenMislukt, sDB, reason));
            return set;
        }
    }
    g_sDbPassword = set.take(ReadSetting(SettingKeys::DbPassword()));
    ConnectionString = ConnectionStringFor(sDB);
    g_sDateDelimiter = QStringLiteral("#");
    g_iTrue = -1;
    g_sWildcard = QStringLiteral("%");
    set.value = true;
    return set;
}

CoreOutcome<> clsConnection::cOpen() {
    if (ConnectionString.isEmpty()) {
        bConnected = false;
        return {false};
    }
    if (!m_connection)
        m_connection = std::make_unique<::Connection>();
    m_connection->close();
    const QString path = DataSourceOf(ConnectionString);
    if (m_connection->open(path)) {
        bConnected = true;
        return {true};
    }
    // A file that is there but would not open (a full disk, a file that can only be read) is named, with why.
    QString prompt = g_sMsgConnectieMislukt;
    if (QFileInfo::exists(path))
        prompt += QStringLiteral("\r\n") + (FileProblems::hasLittleRoom(path)
                                                ? g_sMsgSchijfVol + QLatin1Char(' ') + path
                                                : path + QStringLiteral("\r\n") + m_connection->lastError());
    m_connection.reset();
    bConnected = false;
    return {false, {MeldingNotice(prompt, Vb::Exclamation)}};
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

qint64 clsConnection::GetID(const QString& r_sTabel, const QString& r_sIndex) {
    if (!m_connection)
        return 0;
    // Taken in the caller's transaction, which writes the row; a caller without one gets one of its own, so that
    // the counter is read and moved under the write lock.
    const bool own = !m_connection->inTransaction();
    if (own && !m_connection->beginTransaction())
        return 0;
    RecordNumbering numbering;
    QString error;
    qint64 key = 0;
    if (numbering.start(*m_connection, r_sTabel, r_sIndex, g_clsConfig ? g_clsConfig->lWerkPlekNr : 0, &error))
        key = numbering.take(&error);
    if (own && key != 0 && !m_connection->commit())
        key = 0;
    if (own && key == 0)
        m_connection->rollback();
    if (key == 0 && !error.isEmpty())
        m_connection->setLastError(error);
    return key;
}
