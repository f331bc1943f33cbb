/*
 * Tests an account as typed by asking the server step by step, gathering the user's lines in
 * Dutch. A Check holds the account, one WebDAV client carrying user and password, and the result.
 * run() checks the vCard folder, logs in on the root with a PROPFIND for the current user's
 * principal, lists the calendars and address books under the principal's home sets, and then
 * checks the set calendar and address book. Each fail() adds a line and clears passed, so one run
 * reports every problem it reaches.
 */
#include "office/PimAccountCheck.h"

#include "office/PimAccount.h"
#include "platform/formats/WebDavClient.h"
#include "platform/formats/WebDavMultiStatus.h"

#include <QDir>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace {
// A depth-0 PROPFIND on the root that asks only for the principal; its answer is also the log-in
// test, since a 401 there means the credentials were refused.
const QByteArray kPrincipalBody = "<?xml version=\"1.0\" encoding=\"utf-8\"?><d:propfind xmlns:d=\"DAV:\"><d:prop>"
                                  "<d:current-user-principal/></d:prop></d:propfind>";
// Asks the principal for the CalDAV and CardDAV home sets in one request; their hrefs are where
// findCollections lists.
const QByteArray kHomesBody = "<?xml version=\"1.0\" encoding=\"utf-8\"?><d:propfind xmlns:d=\"DAV:\" "
                              "xmlns:c=\"urn:ietf:params:xml:ns:caldav\" xmlns:a=\"urn:ietf:params:xml:ns:carddav\">"
                              "<d:prop><c:calendar-home-set/><a:addressbook-home-set/></d:prop></d:propfind>";
// Asks for resourcetype, from which calendars are told from address books, and the display name;
// used to list a home at depth 1 and to check one collection at depth 0.
const QByteArray kListBody = "<?xml version=\"1.0\" encoding=\"utf-8\"?><d:propfind xmlns:d=\"DAV:\"><d:prop>"
                             "<d:resourcetype/><d:displayname/></d:prop></d:propfind>";

// The hrefs inside the named properties of a multi-status answer, in their order.
QStringList hrefsIn(const QByteArray& xml, const QStringList& properties) {
    QXmlStreamReader reader(xml);
    QStringList hrefs;
    // The depth of nesting in the named properties, so an href counts only inside one of them and
    // each response's own href is skipped;
    // <current-user-principal><href>/p/jan/</href></current-user-principal> gives ["/p/jan/"].
    int inside = 0;
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        // Local names only, so whatever prefix a server gives the namespaces does not matter.
        const QString name = reader.name().toString();
        if (reader.isStartElement() && properties.contains(name))
            ++inside;
        else if (reader.isEndElement() && properties.contains(name))
            --inside;
        else if (reader.isStartElement() && inside > 0 && name == QLatin1String("href"))
            hrefs << reader.readElementText().trimmed();
    }
    return hrefs;
}

// One test run, with state kept between its steps, which must run in run()'s order:
// findCollections fills m_calendars and m_addressBooks, which checkCollection then offers as
// choices.
class Check {
public:
    Check(const PimAccount& account, const QString& password) : m_account(account), m_client(account.user, password) {}

    PimAccountCheck::Result run();

private:
    void fail(const QString& line) {
        m_result.passed = false;
        m_result.lines << line;
    }
    bool checkFolder();
    // The log-in on the root; the user's principal comes back, empty when the server names none.
    bool logIn(QUrl* principal);
    // The calendars and address books of the user's homes, as paths below the root.
    void findCollections(const QUrl& principal);
    void checkCollection(const QString& path, bool calendar);
    QString unreachable(const WebDavReply& reply) const;

    const PimAccount& m_account;
    WebDavClient m_client;
    PimAccountCheck::Result m_result;
    QStringList m_calendars;
    QStringList m_addressBooks;
};

bool Check::checkFolder() {
    const QFileInfo folder(m_account.vcardFolder);
    if (!folder.isDir()) {
        fail(QStringLiteral("De map met vCard-bestanden bestaat niet: %1. Kies een bestaande map bij Map met "
                            "vCard-bestanden.")
                 .arg(m_account.vcardFolder));
        return false;
    }
    // A directory needs execute (search) permission as well as read before its entries can be
    // listed.
    if (!folder.isReadable() || !folder.isExecutable()) {
        fail(QStringLiteral("De map met vCard-bestanden kan niet worden gelezen: %1. Vraag de beheerder van de "
                            "computer om leesrechten, of kies een andere map.")
                 .arg(m_account.vcardFolder));
        return false;
    }
    // Counts only readable .vcf files directly in the folder, not those in its subfolders.
    const qsizetype cards =
        QDir(m_account.vcardFolder).entryList({QStringLiteral("*.vcf")}, QDir::Files | QDir::Readable).size();
    m_result.lines << QStringLiteral("Map met vCard-bestanden gevonden: %1 (%2 vCard-bestanden in de map zelf).")
                          .arg(m_account.vcardFolder)
                          .arg(cards);
    return true;
}

QString Check::unreachable(const WebDavReply& reply) const {
    if (reply.errorNumber == 0) // refused before it left: the address, or a password that would go in the clear
        return reply.error + QStringLiteral(". Controleer het adres bij Server; een wachtwoord gaat alleen over "
                                            "een adres dat met https:// begint.");
    return QStringLiteral("De server %1 antwoordt niet: %2. Controleer het adres bij Server en de "
                          "netwerkverbinding.")
        .arg(m_account.server(), reply.error);
}

bool Check::logIn(QUrl* principal) {
    const WebDavReply reply = m_client.propfind(m_account.root, 0, kPrincipalBody);
    if (!reply.answered()) {
        fail(unreachable(reply));
        return false;
    }
    // The server wants credentials; the message differs for an empty user, where there were none
    // to refuse.
    if (reply.status == 401) {
        fail(m_account.user.isEmpty()
                 ? QStringLiteral("De server %1 vraagt om aanmelding: vul Gebruiker en Wachtwoord in.")
                       .arg(m_account.server())
                 : QStringLiteral("De server %1 weigert de aanmelding van gebruiker \"%2\": controleer Gebruiker en "
                                  "Wachtwoord.")
                       .arg(m_account.server(), m_account.user));
        return false;
    }
    // Anything but 207 Multi-Status means no WebDAV collection answers at the root.
    if (reply.status != 207) {
        fail(QStringLiteral("De server %1 antwoordt op %2 met \"%3 %4\": daar staat geen agenda- of "
                            "adresboekserver. Controleer het adres bij Server.")
                 .arg(m_account.server(), m_account.root.toDisplayString())
                 .arg(reply.status)
                 .arg(reply.reason)
                 .trimmed());
        return false;
    }
    m_result.lines << (m_account.user.isEmpty()
                           ? QStringLiteral("De server %1 antwoordt.").arg(m_account.server())
                           : QStringLiteral("Aangemeld op %1 als \"%2\".").arg(m_account.server(), m_account.user));
    const QStringList principals = hrefsIn(reply.body, {QStringLiteral("current-user-principal")});
    if (!principals.isEmpty())
        *principal = m_account.root.resolved(QUrl::fromEncoded(principals.first().toUtf8()));
    return true;
}

void Check::findCollections(const QUrl& principal) {
    if (principal.isEmpty())
        return;
    QList<QUrl> homes;
    const WebDavReply sets = m_client.propfind(principal, 0, kHomesBody);
    // A failed home-set request is no failure of the test; the principal itself is listed instead.
    if (sets.status == 207)
        for (const QString& href :
             hrefsIn(sets.body, {QStringLiteral("calendar-home-set"), QStringLiteral("addressbook-home-set")}))
            if (const QUrl home = principal.resolved(QUrl::fromEncoded(href.toUtf8())); !homes.contains(home))
                homes << home;
    if (homes.isEmpty())
        homes << principal;
    for (const QUrl& home : std::as_const(homes)) {
        const WebDavReply listed = m_client.propfind(home, 1, kListBody);
        QList<WebDavResource> resources;
        QString error;
        // A home that cannot be listed or parsed is skipped without a line, as the lists serve
        // only as suggestions.
        if (listed.status != 207 || !WebDavMultiStatus::parse(listed.body, &resources, &error))
            continue;
        for (const WebDavResource& r : std::as_const(resources)) {
            // Each href is resolved against its home and turned into a path as the page's boxes
            // take it; a resource that is both calendar and address book lands in both lists.
            const QString path = m_account.pathOf(home.resolved(QUrl::fromEncoded(r.href.toUtf8())));
            if (r.calendar)
                m_calendars << path;
            if (r.addressBook)
                m_addressBooks << path;
        }
    }
}

void Check::checkCollection(const QString& path, bool calendar) {
    const QString what = calendar ? QStringLiteral("agenda") : QStringLiteral("adresboek");
    const QString the = calendar ? QStringLiteral("de agenda") : QStringLiteral("het adresboek");
    const QString box = calendar ? QStringLiteral("Agenda") : QStringLiteral("Adresboek");
    const QStringList& found = calendar ? m_calendars : m_addressBooks;
    const QString offered =
        found.isEmpty() ? QString() : QStringLiteral(" Op de server staan: %1.").arg(found.join(QStringLiteral(", ")));
    // Stored paths end in "/"; messages show them as typed, "jan/agenda/" as "jan/agenda".
    const QString shown = path.chopped(1);
    // No path set is no failure: only a hint, and only when the server offered candidates.
    if (path.isEmpty()) {
        if (!found.isEmpty())
            m_result.lines << QStringLiteral("Er is geen %1 ingevuld.%2 Vul er een in bij %3.").arg(what, offered, box);
        return;
    }
    const WebDavReply reply = m_client.propfind(m_account.url(path), 0, kListBody);
    QList<WebDavResource> resources;
    QString error;
    if (!reply.answered()) {
        fail(unreachable(reply));
    } else if (reply.status == 404) {
        // Capitalises the article opening the sentence: "de agenda" becomes "De agenda".
        fail(QStringLiteral("%1 \"%2\" bestaat niet op de server.%3 Controleer %4.")
                 .arg(the.left(1).toUpper() + the.mid(1), shown, offered, box));
    } else if (reply.status == 401 || reply.status == 403) {
        fail(QStringLiteral("Gebruiker \"%1\" mag %2 \"%3\" niet lezen. Vraag de beheerder van de server om "
                            "rechten, of kies bij %4 een andere.")
                 .arg(m_account.user, the, shown, box));
    } else if (reply.status != 207 || !WebDavMultiStatus::parse(reply.body, &resources, &error) ||
               resources.isEmpty()) {
        fail(QStringLiteral("De server antwoordt niet zoals een %1 dat doet: %2.").arg(what, reply.failure()));
    } else if (calendar ? !resources.first().calendar : !resources.first().addressBook) {
        fail(QStringLiteral("\"%1\" is geen %2.%3 Controleer %4.").arg(shown, what, offered, box));
    } else {
        m_result.lines << QStringLiteral("%1 \"%2\" gevonden.").arg(box, shown);
    }
}

// passed starts true and only fail() clears it; with neither a server nor a folder there is
// nothing to test.
PimAccountCheck::Result Check::run() {
    m_result.passed = true;
    if (!m_account.hasServer() && m_account.vcardFolder.isEmpty()) {
        fail(QStringLiteral("Vul een server in bij Server, of kies een map bij Map met vCard-bestanden."));
        return m_result;
    }
    if (!m_account.vcardFolder.isEmpty())
        checkFolder();
    QUrl principal;
    // Collections are checked only after a log-in that worked; both are checked even when the
    // first fails, so each gets its own line.
    if (m_account.hasServer() && logIn(&principal)) {
        findCollections(principal);
        checkCollection(m_account.calendarPath, true);
        checkCollection(m_account.addressBookPath, false);
    }
    return m_result;
}
} // namespace

// A fresh Check each run, so no lines or lists carry over; the password is passed in, so the
// caller chooses between typed and stored.
PimAccountCheck::Result PimAccountCheck::run(const PimAccount& account, const QString& password) {
    return Check(account, password).run();
}
