/*
 * Parses a WebDAV multi-status XML answer with pugixml into one WebDavResource per response that
 * has an href. Elements are matched by their local name through WordXml::localName, so a namespace
 * prefix, or none, makes no difference. parse walks the root's response children: for each it
 * reads the href and a 404 status, then hands the prop of each propstat with status 200 to
 * readProperties. That fills the resource's type flags, name, ETag, sync token and data.
 */
#include "platform/formats/WebDavMultiStatus.h"

#include "platform/formats/WordXml.h"

#include <QUrl>
#include <cstring>
#include <pugixml.hpp>

namespace {

// A text or comment node never matches, whatever it holds.
bool is(const pugi::xml_node& node, const char* local) {
    return node.type() == pugi::node_element && std::strcmp(WordXml::localName(node.name()), local) == 0;
}

// Returns the first direct child with that local name, or pugixml's null node, which reads as
// false and gives empty text, so callers chain it without checks.
pugi::xml_node child(const pugi::xml_node& node, const char* local) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (is(c, local))
            return c;
    return pugi::xml_node();
}

QByteArray nodeText(const pugi::xml_node& node) {
    return QByteArray(node.child_value()).trimmed();
}

// "HTTP/1.1 200 OK"
bool hasCode(const pugi::xml_node& status, const char* code) {
    // Compares only the second word: "HTTP/1.1 404 Not Found" matches "404"; a missing status has
    // no words and matches nothing.
    const QList<QByteArray> words = nodeText(status).split(' ');
    return words.size() >= 2 && words[1] == code;
}

void readProperties(const pugi::xml_node& prop, WebDavResource& r) {
    for (pugi::xml_node p = prop.first_child(); p; p = p.next_sibling()) {
        if (is(p, "resourcetype")) {
            // Set from each child's presence, so a later resourcetype in another 200 propstat
            // overwrites all three.
            r.collection = bool(child(p, "collection"));
            r.addressBook = bool(child(p, "addressbook"));
            r.calendar = bool(child(p, "calendar"));
        } else if (is(p, "displayname")) {
            r.displayName = QString::fromUtf8(nodeText(p));
        } else if (is(p, "getetag")) {
            r.etag = nodeText(p);
        } else if (is(p, "sync-token")) {
            r.syncToken = nodeText(p);
        } else if (is(p, "address-data") || is(p, "calendar-data")) {
            // Not trimmed, unlike the other values: card or calendar text is kept as sent.
            r.data = QByteArray(p.child_value());
        }
    }
}

} // namespace

QString WebDavResource::segment() const {
    QString path = href;
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    // For example "/dav/Contacts%20Work/" loses its slash and gives "Contacts Work"; an href
    // without a slash is taken whole.
    return QUrl::fromPercentEncoding(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1).toUtf8());
}

bool WebDavMultiStatus::parse(const QByteArray& xml, QList<WebDavResource>* resources, QString* error,
                              QByteArray* syncToken) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.constData(), size_t(xml.size()));
    const pugi::xml_node root = document.document_element();
    if (!parsed || !is(root, "multistatus")) {
        if (error)
            *error = QStringLiteral("De server gaf geen lijst van items: %1")
                         .arg(parsed ? QStringLiteral("geen multistatus") : QString::fromUtf8(parsed.description()));
        return false;
    }
    // Cleared only once the document is known to be a multistatus, so a failed parse leaves the
    // caller's list as it was.
    resources->clear();
    if (syncToken)
        *syncToken = nodeText(child(root, "sync-token"));
    for (pugi::xml_node response = root.first_child(); response; response = response.next_sibling()) {
        if (!is(response, "response"))
            continue;
        WebDavResource r;
        r.href = QString::fromUtf8(nodeText(child(response, "href")));
        // A status on the response itself, outside any propstat, marks it gone.
        r.gone = hasCode(child(response, "status"), "404");
        for (pugi::xml_node propstat = response.first_child(); propstat; propstat = propstat.next_sibling())
            if (is(propstat, "propstat") && hasCode(child(propstat, "status"), "200"))
                readProperties(child(propstat, "prop"), r);
        // A response without an href is dropped.
        if (!r.href.isEmpty())
            resources->append(r);
    }
    return true;
}
