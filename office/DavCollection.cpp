#include "office/DavCollection.h"

#include "platform/formats/WebDavClient.h"

#include <QBuffer>
#include <algorithm>

namespace {
const QByteArray kListBody = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                             "<d:propfind xmlns:d=\"DAV:\"><d:prop><d:resourcetype/><d:displayname/>"
                             "<d:getcontenttype/></d:prop></d:propfind>";

QByteArray multigetBody(const QStringList& hrefs) {
    QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                      "<c:addressbook-multiget xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:carddav\">"
                      "<d:prop><d:getetag/><c:address-data/></d:prop>";
    for (const QString& href : hrefs)
        body += "<d:href>" + href.toHtmlEscaped().toUtf8() + "</d:href>";
    return body + "</c:addressbook-multiget>";
}

// Paths compare as the server writes them; a trailing "/" does not count.
QString bare(QString path) {
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}
} // namespace

DavCollection::DavCollection(WebDavClient& client, const QUrl& url, const WebDavResource& self)
    : m_client(client), m_url(url), m_self(self) {}

QUrl DavCollection::urlOf(const QString& href) const {
    return m_url.resolved(QUrl::fromEncoded(href.toUtf8()));
}

bool DavCollection::resourcesOf(const WebDavReply& reply, QList<WebDavResource>* resources) {
    if (reply.status != 207) {
        m_error = reply.failure();
        return false;
    }
    return WebDavMultiStatus::parse(reply.body, resources, &m_error);
}

bool DavCollection::list() {
    if (m_listed)
        return true;
    QList<WebDavResource> resources;
    if (!resourcesOf(m_client.propfind(m_url, 1, kListBody), &resources))
        return false;
    const QString own = bare(m_url.path(QUrl::FullyDecoded));
    for (const WebDavResource& r : resources) {
        const QString path = bare(urlOf(r.href).path(QUrl::FullyDecoded));
        if (path == own) {
            m_self = r;
            continue;
        }
        // Only what lies below this collection: a server that lists anything else is not followed there.
        if (!path.startsWith(own + QLatin1Char('/')))
            continue;
        if (r.collection)
            m_collections << r;
        else
            m_cards << r.href;
    }
    std::sort(m_collections.begin(), m_collections.end(),
              [](const WebDavResource& a, const WebDavResource& b) { return a.href < b.href; });
    std::sort(m_cards.begin(), m_cards.end());
    m_listed = true;
    return true;
}

bool DavCollection::subfolders(std::vector<std::unique_ptr<PimFolder>>* folders) {
    if (!list())
        return false;
    for (const WebDavResource& r : m_collections)
        folders->push_back(std::make_unique<DavCollection>(m_client, urlOf(r.href), r));
    return true;
}

bool DavCollection::cardTexts(const CardText& take) {
    if (!list())
        return false;
    if (!m_self.addressBook || m_cards.isEmpty())
        return true;
    QList<WebDavResource> resources;
    if (!resourcesOf(m_client.report(m_url, 1, multigetBody(m_cards)), &resources))
        return false;
    std::sort(resources.begin(), resources.end(),
              [](const WebDavResource& a, const WebDavResource& b) { return a.href < b.href; });
    for (WebDavResource& r : resources) {
        if (r.data.isEmpty())
            continue;
        QBuffer text(&r.data);
        text.open(QIODevice::ReadOnly);
        if (!take(QUrl(r.href).fileName(), text))
            break;
    }
    return true;
}

QStringList DavCollection::names() const {
    QStringList names{m_self.segment()};
    if (!m_self.displayName.isEmpty())
        names << m_self.displayName;
    return names;
}
