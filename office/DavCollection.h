#pragma once

#include "office/PimFolder.h"
#include "platform/formats/WebDavMultiStatus.h"

class WebDavClient;
struct WebDavReply;

// A collection on a CalDAV/CardDAV server as a folder: an address book's cards in the order of their paths, then
// the collections below it in the same order. The collection is listed once, on first need.
class DavCollection : public PimFolder {
public:
    DavCollection(WebDavClient& client, const QUrl& url, const WebDavResource& self = {});

    bool subfolders(std::vector<std::unique_ptr<PimFolder>>* folders) override;
    bool cardTexts(const CardText& take) override;
    QStringList names() const override;
    bool isCalendar() const override { return m_self.calendar; }
    QUrl url() const override { return m_url; }

    // Why the last request failed; empty when none did.
    QString error() const override { return m_error; }

private:
    bool list();
    // The resources of a multi-status answer; false, with the reason kept, for any other answer.
    bool resourcesOf(const WebDavReply& reply, QList<WebDavResource>* resources);
    QUrl urlOf(const QString& href) const;

    WebDavClient& m_client;
    QUrl m_url;
    WebDavResource m_self;
    bool m_listed = false;
    QList<WebDavResource> m_collections;
    QStringList m_cards; // hrefs
    QString m_error;
};
