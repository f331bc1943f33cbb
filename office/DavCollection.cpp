/*
 * Reads one CardDAV or CalDAV collection through WebDavClient. list chooses between a sync since a
 * kept token (listSince) and a full PROPFIND (listAnew), and keeps the result in m_self,
 * m_collections and m_cards so that later calls reuse it. subfolders builds a DavCollection for
 * each child, sharing the same client and memory; cardTexts walks the card paths in pieces and
 * calls fetch, which serves unchanged cards from the memory and asks the rest in one
 * addressbook-multiget. Each of the three requests goes through resourcesOf, which turns a reply
 * into resources or into m_error and m_interrupted.
 */
#include "office/DavCollection.h"

#include "office/CardDavMemory.h"
#include "platform/formats/WebDavClient.h"

#include <QBuffer>
#include <algorithm>

namespace {
const QByteArray kXml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

// Paths compare as the server writes them; a trailing "/" does not count.
QString bare(QString path) {
    // Chops every trailing slash, so "/a/b//" and "/a/b" compare equal.
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

QByteArray escaped(const QString& text) {
    // Escapes the XML special characters so that a token or href can sit inside element text.
    return text.toHtmlEscaped().toUtf8();
}

// "3 minuten", "20 seconden"
QString duration(int seconds) {
    // Whole minutes from two minutes up are told in minutes: 180 gives "3 minuten", while 90 stays
    // "90 seconden".
    return seconds >= 120 && seconds % 60 == 0 ? QStringLiteral("%1 minuten").arg(seconds / 60)
                                               : QStringLiteral("%1 seconden").arg(seconds);
}
} // namespace

DavCollection::DavCollection(WebDavClient& client, const QUrl& url, const WebDavResource& self, CardDavMemory* memory)
    : m_client(client), m_url(url), m_self(self), m_memory(memory) {}

QByteArray DavCollection::listBody(Listing what) {
    // A names listing leaves out the ETag; the token is asked only for a collection whose listing
    // the memory already holds.
    const QByteArray cards = what == Listing::Names ? "" : "<d:getetag/>";
    const QByteArray token = what == Listing::CardsAndToken ? "<d:sync-token/>" : "";
    return kXml + "<d:propfind xmlns:d=\"DAV:\"><d:prop><d:resourcetype/><d:displayname/>" + cards + token +
           "</d:prop></d:propfind>";
}

QByteArray DavCollection::syncBody(const QByteArray& token) {
    // Sync level 1 asks the changes of the collection's direct members only, each with its ETag.
    return kXml + "<d:sync-collection xmlns:d=\"DAV:\"><d:sync-token>" + escaped(QString::fromUtf8(token)) +
           "</d:sync-token><d:sync-level>1</d:sync-level><d:prop><d:getetag/></d:prop></d:sync-collection>";
}

QByteArray DavCollection::multigetBody(const QStringList& hrefs) {
    QByteArray body = kXml + "<c:addressbook-multiget xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:carddav\">"
                             "<d:prop><d:getetag/><c:address-data/></d:prop>";
    for (const QString& href : hrefs)
        body += "<d:href>" + escaped(href) + "</d:href>";
    return body + "</c:addressbook-multiget>";
}

QUrl DavCollection::urlOf(const QString& href) const {
    // Resolving against the collection's URL gives a full URL whether the server wrote an absolute
    // path or a relative one.
    return m_url.resolved(QUrl::fromEncoded(href.toUtf8()));
}

QString DavCollection::pathOf(const QString& href) const {
    return bare(urlOf(href).path(QUrl::FullyDecoded));
}

bool DavCollection::resourcesOf(const WebDavReply& reply, QList<WebDavResource>* resources, QByteArray* syncToken) {
    // A 207 whose body fails to parse keeps the reason the parser wrote into m_error, since the
    // branches below only cover interruptions and other statuses.
    if (reply.status == 207 && WebDavMultiStatus::parse(reply.body, resources, &m_error, syncToken))
        return true;
    // A server still at work, or a user who stopped: the read ends here and nothing is asked again.
    m_interrupted = reply.silent || reply.stopped;
    if (reply.silent)
        m_error = QStringLiteral("De server is bezig en heeft na %1 nog niet geantwoord. Probeer het over enkele "
                                 "minuten opnieuw: wat al is opgehaald, wordt dan niet opnieuw gevraagd.")
                      .arg(duration(m_client.silenceLimit()));
    else if (reply.stopped)
        m_error = QStringLiteral("Het ophalen is gestopt.");
    else if (reply.status != 207)
        m_error = reply.failure();
    return false;
}

bool DavCollection::list(bool withCards) {
    if (m_listFailed)
        return false;
    // Once listed, no new request is made unless cards are now wanted and the earlier listing held
    // names only.
    if (m_listed && (m_listedWithCards || !withCards))
        return true;
    // Read before, the collection is listed with its sync token, for the reads after.
    const Listing what = !withCards                                                  ? Listing::Names
                         : m_memory && m_memory->listings.contains(m_url.toString()) ? Listing::CardsAndToken
                                                                                     : Listing::Cards;
    // For cards a sync is tried first; when it fails, a full listing follows unless the failure
    // was an interruption, so a silent server or a stop is not asked again.
    m_listed = (withCards && listSince()) || (!m_interrupted && listAnew(what));
    m_listedWithCards = m_listed && withCards;
    // The failure is remembered: every later call returns false at once, without a request.
    m_listFailed = !m_listed;
    // Only a listing with cards goes into the memory, keyed by the collection's URL, as the base
    // for the next read's sync.
    if (m_listedWithCards && m_memory)
        m_memory->listings.insert(m_url.toString(), {m_self, m_collections, m_cards});
    return m_listed;
}

bool DavCollection::listAnew(Listing what) {
    QList<WebDavResource> resources;
    if (!resourcesOf(m_client.propfind(m_url, 1, listBody(what)), &resources))
        return false;
    m_collections.clear();
    m_cards.clear();
    const QString own = bare(m_url.path(QUrl::FullyDecoded));
    for (const WebDavResource& r : resources) {
        const QString path = pathOf(r.href);
        // The collection's own entry replaces m_self, which the memory keeps with the listing, and
        // is not counted among its members.
        if (path == own) {
            m_self = r;
            continue;
        }
        // Only what lies below this collection: a server that lists anything else is not followed there.
        if (!path.startsWith(own + QLatin1Char('/')))
            continue;
        if (r.collection) {
            m_collections << r;
        } else {
            // Cards are keyed by decoded path, so the QMap holds them in path order; the raw href
            // is kept for the multiget.
            m_cards.insert(path, {r.href, r.etag});
        }
    }
    // Child collections are sorted by href, so subfolders come out in a fixed order.
    std::sort(m_collections.begin(), m_collections.end(),
              [](const WebDavResource& a, const WebDavResource& b) { return a.href < b.href; });
    return true;
}

bool DavCollection::listSince() {
    // Without a kept token there is nothing to sync from, and list falls back to a full listing.
    if (!m_memory || m_memory->listings.value(m_url.toString()).self.syncToken.isEmpty())
        return false;
    const CardDavMemory::Listing kept = m_memory->listings.value(m_url.toString());
    QList<WebDavResource> changes;
    QByteArray token;
    // Refused (a token the server no longer knows): the collection is listed anew.
    if (!resourcesOf(m_client.report(m_url, 0, syncBody(kept.self.syncToken)), &changes, &token) || token.isEmpty())
        return false;
    // The kept listing is the base; only card changes are applied, and the child collections stay
    // as they were kept.
    m_self = kept.self;
    m_self.syncToken = token;
    m_collections = kept.collections;
    m_cards = kept.cards;
    for (const WebDavResource& r : changes) {
        const QString path = pathOf(r.href);
        // A removed member drops its card; a new or changed card takes its new ETag, which makes
        // known() false for it, so its text is fetched again.
        if (r.gone)
            m_cards.remove(path);
        else if (!r.collection)
            m_cards.insert(path, {r.href, r.etag});
    }
    return true;
}

bool DavCollection::subfolders(std::vector<std::unique_ptr<PimFolder>>* folders) {
    if (!list(false))
        return false;
    for (const WebDavResource& r : m_collections)
        folders->push_back(std::make_unique<DavCollection>(m_client, urlOf(r.href), r, m_memory));
    return true;
}

qsizetype DavCollection::cardTextCount() {
    return list(true) && m_self.addressBook ? m_cards.size() : 0;
}

bool DavCollection::known(const QString& path) const {
    const QByteArray& etag = m_cards.value(path).etag;
    // A card is known only when the listing gives an ETag and it equals the remembered one; an
    // empty ETag always means a fetch.
    return m_memory && !etag.isEmpty() && m_memory->cards.value(path).etag == etag;
}

bool DavCollection::fetch(const QStringList& paths, QHash<QString, QByteArray>* texts) {
    QStringList wanted;
    for (const QString& path : paths) {
        // Known cards come from the memory; the others are asked by href, as the server wrote it,
        // not by decoded path.
        if (known(path))
            texts->insert(path, m_memory->cards.value(path).text);
        else
            wanted << m_cards.value(path).href;
    }
    // A piece made only of known cards needs no request.
    if (wanted.isEmpty())
        return true;
    QList<WebDavResource> resources;
    if (!resourcesOf(m_client.report(m_url, 1, multigetBody(wanted)), &resources))
        return false;
    for (const WebDavResource& r : resources) {
        const QString path = pathOf(r.href);
        texts->insert(path, r.data);
        // Only cards that came with text are remembered, with the ETag this answer gave.
        if (m_memory && !r.data.isEmpty())
            m_memory->keep(path, r.etag, r.data);
    }
    return true;
}

bool DavCollection::cardTexts(const CardText& take) {
    if (!list(true))
        return false;
    if (!m_self.addressBook || m_cards.isEmpty())
        return true;
    // The QMap's keys come in path order, which fixes the order in which cards reach take.
    const QStringList paths = m_cards.keys();
    for (qsizetype first = 0; first < paths.size();) {
        // A piece runs on until it holds kPieceCards cards to fetch, the cards known already among them.
        qsizetype end = first;
        // Known cards do not count toward the limit: with kPieceCards 200 and the first 50 paths
        // known, the piece spans 250 paths and fetches 200.
        for (qsizetype wanted = 0; end < paths.size() && wanted < kPieceCards; ++end)
            wanted += known(paths.at(end)) ? 0 : 1;
        const QStringList piece = paths.mid(first, end - first);
        first = end;
        QHash<QString, QByteArray> texts;
        if (!fetch(piece, &texts)) {
            // Listed and partly read: the read ends here, with what it has, and may be taken up again.
            if (!m_interrupted) {
                // Reached only when resourcesOf set no interruption: the read is marked
                // interrupted and broken off, and the reason gets a prefix.
                m_interrupted = m_brokenOff = true;
                m_error = QStringLiteral("Het ophalen is afgebroken. %1").arg(m_error);
            }
            return false;
        }
        for (const QString& path : piece) {
            QByteArray text = texts.value(path);
            // A card the answer left out or sent without text is skipped.
            if (text.isEmpty())
                continue;
            QBuffer device(&text);
            device.open(QIODevice::ReadOnly);
            // take gets the path's last segment as the card's name and the text as a read-only
            // device; false from take ends the read as a success.
            if (!take(path.section(QLatin1Char('/'), -1), device))
                return true;
        }
    }
    return true;
}

QStringList DavCollection::names() const {
    // The path's last segment comes first, then the display name when the server gave one.
    QStringList names{m_self.segment()};
    if (!m_self.displayName.isEmpty())
        names << m_self.displayName;
    return names;
}
