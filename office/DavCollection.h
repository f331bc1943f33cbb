#pragma once

#include "office/CardDavMemory.h"
#include "office/PimFolder.h"

class WebDavClient;
struct WebDavReply;

// A collection on a CalDAV/CardDAV server as a folder: an address book's cards in the order of their paths, then
// the collections below it in the same order. The collection is listed once, on first need: for its subfolders only
// the names and kinds of what it holds (servers answer that at once), for its cards also each card's ETag. A listing
// that failed is not asked again. The cards are fetched kPieceCards at a time, each a request the server answers
// quickly.
//
// With a memory of earlier reads, a card whose ETag is unchanged is not fetched again, and a collection read before is
// listed with its sync token, where the server offers one, so that the reads after ask only what changed since. A
// first listing asks no token: a server may have to read and record every card's history to give one (Radicale
// does), which would make the first read of a large book far slower.
class DavCollection : public PimFolder {
public:
    static constexpr qsizetype kPieceCards = 200;

    DavCollection(WebDavClient& client, const QUrl& url, const WebDavResource& self = {},
                  CardDavMemory* memory = nullptr);

    bool subfolders(std::vector<std::unique_ptr<PimFolder>>* folders) override;
    bool cardTexts(const CardText& take) override;
    qsizetype cardTextCount() override;
    QStringList names() const override;
    bool isCalendar() const override { return m_self.calendar; }
    QUrl url() const override { return m_url; }

    // Why the last request failed; empty when none did.
    QString error() const override { return m_error; }
    bool interrupted() const override { return m_interrupted; }
    bool brokenOff() const override { return m_brokenOff; }

    // The requests' bodies: the listing of a collection, a sync since a token, the cards of those paths.
    enum class Listing { Names, Cards, CardsAndToken };
    static QByteArray listBody(Listing what);
    static QByteArray syncBody(const QByteArray& token);
    static QByteArray multigetBody(const QStringList& hrefs);

private:
    bool list(bool withCards);
    bool listAnew(Listing what);
    // The listing kept from an earlier read, brought up to date by the sync token; false when the server cannot.
    bool listSince();
    // The resources of a multi-status answer; false, with the reason kept, for any other answer.
    bool resourcesOf(const WebDavReply& reply, QList<WebDavResource>* resources, QByteArray* syncToken = nullptr);
    // The card's text is kept from an earlier read, with the ETag the listing gives.
    bool known(const QString& path) const;
    // The texts of the cards of one piece: those kept, and the others fetched; false when the request failed.
    bool fetch(const QStringList& paths, QHash<QString, QByteArray>* texts);
    QUrl urlOf(const QString& href) const;
    QString pathOf(const QString& href) const;

    WebDavClient& m_client;
    QUrl m_url;
    WebDavResource m_self;
    CardDavMemory* m_memory;
    bool m_listed = false;
    bool m_listedWithCards = false;
    bool m_listFailed = false;
    bool m_interrupted = false;
    bool m_brokenOff = false;
    QList<WebDavResource> m_collections;
    QMap<QString, CardDavMemory::CardRef> m_cards; // by path (decoded)
    QString m_error;
};
