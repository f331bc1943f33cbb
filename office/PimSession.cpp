/*
 * Opens the account's folders for one operation, all of them sharing one WebDAV client. The
 * client, and with it the kept password, comes from the first call that needs the server, and
 * takes the patience settings as they stand at that moment. A vCard folder, when set, wins over
 * the server for contacts.
 */
#include "office/PimSession.h"

#include "office/DavCollection.h"
#include "office/VCardDirectory.h"
#include "platform/formats/WebDavClient.h"

#include <QDir>

PimSession::PimSession(const PimAccount& account) : m_account(account) {}

PimSession::~PimSession() = default;

WebDavClient& PimSession::client() {
    // Made on first need, so a session that only reads a vCard folder never reads the password;
    // setPatience after this has no effect on the client.
    if (!m_client) {
        m_client = std::make_unique<WebDavClient>(m_account.user, m_account.password());
        if (m_silentSeconds > 0)
            m_client->setSilenceLimit(m_silentSeconds);
        m_client->setStop(m_stop, m_ending);
    }
    return *m_client;
}

void PimSession::setPatience(int silentSeconds, const std::atomic<bool>* stop, const std::atomic<bool>* ending) {
    m_silentSeconds = silentSeconds;
    m_stop = stop;
    m_ending = ending;
}

std::unique_ptr<PimFolder> PimSession::root() {
    if (!m_account.hasServer())
        return nullptr;
    return std::make_unique<DavCollection>(client(), m_account.root, WebDavResource(), m_memory);
}

std::unique_ptr<PimFolder> PimSession::contactsBase() {
    if (!m_account.vcardFolder.isEmpty())
        return QDir(m_account.vcardFolder).exists() ? std::make_unique<VCardDirectory>(m_account.vcardFolder) : nullptr;
    return root();
}

std::unique_ptr<PimFolder> PimSession::defaultContacts() {
    if (!m_account.vcardFolder.isEmpty())
        return contactsBase();
    if (!m_account.hasServer() || m_account.addressBookPath.isEmpty())
        return nullptr;
    return std::make_unique<DavCollection>(client(), m_account.url(m_account.addressBookPath), WebDavResource(),
                                           m_memory);
}
