#pragma once

#include "office/PimAccount.h"

#include <atomic>
#include <memory>

struct CardDavMemory;
class PimFolder;
class WebDavClient;

// One operation's way into the account's folders: the account as read, and one client for all its requests, which
// carries the account's password. Made and used off the window thread.
class PimSession {
public:
    explicit PimSession(const PimAccount& account);
    ~PimSession();

    const PimAccount& account() const { return m_account; }
    WebDavClient& client();

    // For a read the user follows: how long the server may stay silent, the requests to stop (the user's and the
    // program's end), and what earlier reads brought (none: everything is fetched). Set before the first request.
    void setPatience(int silentSeconds, const std::atomic<bool>* stop, const std::atomic<bool>* ending);
    void setMemory(CardDavMemory* memory) { m_memory = memory; }

    // The server's root as a folder; null without a server.
    std::unique_ptr<PimFolder> root();
    // Where a contacts path starts: the vCard folder when one is set, else the server's root.
    std::unique_ptr<PimFolder> contactsBase();
    // The default contacts: the vCard folder when one is set, else the default address book.
    std::unique_ptr<PimFolder> defaultContacts();

private:
    PimAccount m_account;
    std::unique_ptr<WebDavClient> m_client;
    int m_silentSeconds = 0; // 0: the client's own limit
    const std::atomic<bool>* m_stop = nullptr;
    const std::atomic<bool>* m_ending = nullptr;
    CardDavMemory* m_memory = nullptr;
};
