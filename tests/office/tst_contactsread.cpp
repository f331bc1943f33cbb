/*
 * Tests contact reading through GetOutlookContacts from two sources: a folder tree of vCard files
 * and a CardDAV server run by RadicalePeer. initTestCase fills both with the same cards in the
 * same order, so each test can switch source with PimSettings::apply and expect the same result.
 * The tests check the order of the names, field-by-field equality between the sources, how paths
 * pick folders, that a missing account, wrong password or unreachable server give no contacts, and
 * that an answer that never ends stops at a bound and returns an error message.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "mainwindow/support/MainWindowFixture.h"
#include "office/mdlOutlook.h"
#include "shared/FileContent.h"
#include "shared/TestMain.h"
#include "support/PimSettings.h"
#include "support/RadicalePeer.h"

#include <QProcess>
#include <QTest>
#endif

namespace {
// A vCard 2.1 card with quoted-printable Latin-1 fields and a soft line break: the "=" at the end
// of the ADR line joins it to the next line. The folder holds this form and the server holds
// kElse3_0, so serverGivesTheSameCards requires both encodings to decode to the same fields.
const QByteArray kElse2_1 = "BEGIN:VCARD\r\nVERSION:2.1\r\n"
                            "N;ENCODING=QUOTED-PRINTABLE;CHARSET=ISO-8859-1:M=FCller;Else;;;\r\n"
                            "FN;ENCODING=QUOTED-PRINTABLE;CHARSET=ISO-8859-1:Else M=FCller\r\n"
                            "EMAIL;INTERNET;PREF:else@muller.nl\r\n"
                            "TEL;HOME;VOICE:010-2345678\r\n"
                            "ADR;HOME;ENCODING=QUOTED-PRINTABLE;CHARSET=ISO-8859-1:;;Coolsingel 40=\r\n"
                            ";Rotterdam;;3011 AD;Nederland\r\n"
                            "END:VCARD\r\n";
// The same contact as a server keeps it: CardDAV servers speak 3.0 and later.
const QByteArray kElse3_0 = "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:else\r\nN:M\xc3\xbcller;Else;;;\r\n"
                            "FN:Else M\xc3\xbcller\r\nEMAIL;TYPE=INTERNET,PREF:else@muller.nl\r\n"
                            "TEL;TYPE=HOME,VOICE:010-2345678\r\n"
                            "ADR;TYPE=HOME:;;Coolsingel 40;Rotterdam;;3011 AD;Nederland\r\nEND:VCARD\r\n";
// A card whose third line has no colon. In b.vcf it stands before kElse2_1, and the expected name
// lists leave it out, so the reader must skip it and still read the next card in the same file.
const QByteArray kUnreadable = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Kapot\r\nhier ontbreekt de dubbele punt\r\n"
                               "END:VCARD\r\n";
// A vCard 4.0 card with a tel: URI as its phone value and PREF=1 on the email. It sits in the
// deepest folder on both sides.
const QByteArray kFrits4_0 = "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:frits\r\nFN:Frits Visser\r\n"
                             "N:Visser;Frits;;;\r\nORG:Visser Transport\r\nEMAIL;PREF=1:frits@visser.nl\r\n"
                             "TEL;VALUE=uri;TYPE=work:tel:+31-58-2123456\r\n"
                             "ADR;TYPE=work:;;Zuiderkade 8;Leeuwarden;;8911 AB;\r\nEND:VCARD\r\n";

// Answers every request with a multistatus that never ends.
const char kEndlessServer[] = R"(
import socket
server = socket.socket()
server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
server.bind(('127.0.0.1', 0))
server.listen(5)
print(server.getsockname()[1], flush=True)
while True:
    client, _ = server.accept()
    client.recv(65536)
    try:
        client.sendall(b'HTTP/1.1 207 Multi-Status\r\nContent-Type: application/xml\r\nConnection: close\r\n\r\n'
                       b'<?xml version="1.0"?><multistatus xmlns="DAV:"><response><href>')
        while True:
            client.sendall(b'x' * 65536)
    except OSError:
        pass
    client.close()
)";

// The names in the order the reader returns them, joined with '|' as names() does: the root
// folder's three, then Werk's two, then Klanten's one.
const QString kAll = QStringLiteral("Anna Bakker|Bram de Boer|Carla Smit|Dirk Jansen|Else Müller|Frits Visser");
// The contacts of Werk and its subfolder only, without the root's.
const QString kWerk = QStringLiteral("Dirk Jansen|Else Müller|Frits Visser");

// Creates the parent directories first. Returns false if the file can't be opened or if fewer
// bytes were written than given.
bool writeCardFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The cards of a file, one text each.
QList<QByteArray> cardsOf(const QByteArray& text) {
    // Splits on LF only, so each part keeps its CR, and appending '\n' restores the CRLF endings.
    // Text before the first BEGIN:VCARD is dropped because there is no card yet to append it to.
    QList<QByteArray> cards;
    for (QByteArray part : text.split('\n')) {
        if (part.startsWith("BEGIN:VCARD"))
            cards << QByteArray();
        if (!cards.isEmpty())
            cards.last() += part + '\n';
    }
    return cards;
}

// An empty list gives an empty string, which the data rows use to mean that nothing was read.
QString names(const QList<tOutlookContact>& contacts) {
    QStringList list;
    for (const tOutlookContact& c : contacts)
        list << c.sFullName;
    return list.join(QLatin1Char('|'));
}

// One "name.field=value" line for each field 1..FieldCount of each contact, so comparing two
// results compares every field in order.
QStringList everyField(const QList<tOutlookContact>& contacts) {
    QStringList lines;
    for (const tOutlookContact& c : contacts)
        for (int n = 1; n <= tOutlookContact::FieldCount; ++n)
            lines << c.sFullName + QLatin1Char('.') + tOutlookContact::fieldName(n) + QLatin1Char('=') + c.field(n);
    return lines;
}
} // namespace

class TestContactsRead : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_fixture;
    // Started once in initTestCase and shared by every test; useServer points the settings at its
    // root.
    RadicalePeer m_radicale;
    QTemporaryDir m_dir;
    // Root of the vCard folder tree inside m_dir. useFolder selects it.
    QString m_tree;

    // Only the last PimSettings member is set; the five server fields stay empty. The member order
    // is visible in useServer: root, user, password, calendar path, contact path, folder.
    void useFolder() { PimSettings{QString(), QString(), QString(), QString(), QString(), m_tree}.apply(); }
    void useServer() {
        PimSettings{m_radicale.root(), "jan", "geheim", "jan/agenda", "jan/contacten", QString()}.apply();
    }
    // Any value other than "folder" selects the server.
    void use(const QString& source) {
        if (source == QLatin1String("folder"))
            useFolder();
        else
            useServer();
    }

private slots:
    // The server must be running before its collections can be added. writeVCardFixture returns
    // problem text, which is empty on success.
    void initTestCase() {
        QVERIFY2(m_radicale.start(), qPrintable(m_radicale.error()));
        m_fixture = std::make_unique<MainWindowFixture>();
        m_tree = m_dir.filePath("Contacten");
        const QString problem = writeVCardFixture("tree", m_tree);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // The unreadable card comes first in this file, so the readable card after it shows that
        // reading went on past it.
        QVERIFY(writeCardFile(m_tree + "/Werk/b.vcf", kUnreadable + kElse2_1));
        QVERIFY(writeCardFile(m_tree + "/Werk/Klanten/c.vcf", kFrits4_0));

        // The same cards on the server, one resource each, in the same order; the collections below are named
        // apart from their display names.
        m_radicale.addCollection("jan", QString());
        // A calendar collection on the same account. Only jan/contacten and the collections below
        // it are address books.
        m_radicale.addCollection("jan/agenda", "VCALENDAR");
        m_radicale.addCollection("jan/contacten", "VADDRESSBOOK", "Contacten");
        // The path segments differ from the display names, so pathsLeadToFolders can address the
        // same collection both ways.
        m_radicale.addCollection("jan/contacten/werk-2024", "VADDRESSBOOK", "Werk");
        m_radicale.addCollection("jan/contacten/werk-2024/klanten-a", "VADDRESSBOOK", "Klanten");
        // Numbers the root cards across both files as 01.vcf, 02.vcf, …: two digits, zero-padded,
        // base 10. The third card becomes "03.vcf", which keeps the folder's card order.
        int n = 0;
        for (const char* file : {"01-team.vcf", "02-klant.vcf"})
            for (const QByteArray& c : cardsOf(fileContent(m_tree + '/' + file)))
                m_radicale.addItem("jan/contacten", QString("%1.vcf").arg(++n, 2, 10, QChar('0')), c);
        // The server's b.vcf holds only the 3.0 card, without the unreadable one.
        m_radicale.addItem("jan/contacten/werk-2024", "a.vcf", fileContent(m_tree + "/Werk/a.vcf"));
        m_radicale.addItem("jan/contacten/werk-2024", "b.vcf", kElse3_0);
        m_radicale.addItem("jan/contacten/werk-2024/klanten-a", "c.vcf", kFrits4_0);
    }
    void cleanupTestCase() { m_fixture.reset(); }

    // Each row runs the same check against one source.
    void treeIsReadFolderByFolder_data() {
        QTest::addColumn<QString>("source");
        QTest::newRow("vCard folder") << "folder";
        QTest::newRow("address book") << "server";
    }
    // Three contacts (a group card among them passed over), then two below, then one below those.
    void treeIsReadFolderByFolder() {
        QFETCH(QString, source);
        use(source);
        // "default" reads the whole tree, root first.
        QCOMPARE(names(GetOutlookContacts("default")), kAll);
    }

    // Each apply switches the source before the next read.
    void serverGivesTheSameCards() {
        useFolder();
        const QStringList fromFolder = everyField(GetOutlookContacts("default"));
        useServer();
        QCOMPARE(everyField(GetOutlookContacts("default")), fromFolder);
        // Six contacts times FieldCount lines, so two empty reads can't pass the comparison above.
        QCOMPARE(fromFolder.size(), 6 * tOutlookContact::FieldCount);
    }

    // An empty "read" value means that no contact was returned.
    void pathsLeadToFolders_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("read");
        QTest::newRow("folder: subfolder") << "folder"
                                           << "Werk" << kWerk;
        QTest::newRow("folder: backslashes") << "folder"
                                             << "Werk\\Klanten"
                                             << "Frits Visser";
        // Per this row, folder names match regardless of case and with either separator.
        QTest::newRow("folder: slashes, other case") << "folder"
                                                     << "werk/klanten"
                                                     << "Frits Visser";
        // Capitalised, the word is looked up as a folder name. Only the lowercase "default" reads
        // the whole tree.
        QTest::newRow("folder: Default is a name") << "folder"
                                                   << "Default"
                                                   << "";
        // A leading separator leads to no folder.
        QTest::newRow("folder: leading backslash") << "folder"
                                                   << "\\Werk"
                                                   << "";
        QTest::newRow("folder: missing") << "folder"
                                         << "Werk\\Bestaatniet"
                                         << "";
        QTest::newRow("folder: empty last part") << "folder"
                                                 << "Werk\\"
                                                 << "";
        // On the server a path goes through the account segment "jan" and then the collections'
        // display names.
        QTest::newRow("server: display names") << "server"
                                               << "jan\\Contacten\\Werk" << kWerk;
        // The URL path segments of the collections lead to the same collections as their display
        // names.
        QTest::newRow("server: path segments") << "server"
                                               << "jan/contacten/werk-2024/klanten-a"
                                               << "Frits Visser";
        QTest::newRow("server: Default is a name") << "server"
                                                   << "Default"
                                                   << "";
        // A leading backslash gives nothing on the server as well.
        QTest::newRow("server: leading backslash") << "server"
                                                   << "\\jan\\contacten"
                                                   << "";
        QTest::newRow("server: missing") << "server"
                                         << "jan\\bestaatniet"
                                         << "";
    }
    void pathsLeadToFolders() {
        QFETCH(QString, source);
        QFETCH(QString, path);
        QFETCH(QString, read);
        use(source);
        QCOMPARE(names(GetOutlookContacts(path)), read);
    }

    void nothingWithoutAnAccountOrAServer_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("password");
        QTest::newRow("no account") << ""
                                    << "";
        QTest::newRow("wrong password") << "root"
                                        << "fout";
        QTest::newRow("server down") << "http://127.0.0.1:1/"
                                     << "geheim";
    }
    void nothingWithoutAnAccountOrAServer() {
        QFETCH(QString, server);
        QFETCH(QString, password);
        // The "root" row uses the running server's root, so only the password is wrong. Each row
        // keeps the contact path set.
        PimSettings{server == "root" ? m_radicale.root() : server, "jan", password, "", "jan/contacten", ""}.apply();
        QCOMPARE(GetOutlookContacts("default").size(), 0);
    }

    // A server whose answer never ends: the read stops at the bound, which the message names.
    void anAnswerPastItsBound() {
        QProcess server;
        // The child process prints its port on stdout before it accepts connections.
        server.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(kEndlessServer)});
        // Waits up to 30 s for the port line.
        QVERIFY2(server.waitForReadyRead(30000), qPrintable(server.errorString()));
        const QString port = QString::fromLatin1(server.readLine().trimmed());
        PimSettings{"http://127.0.0.1:" + port + "/", "jan", "geheim", "", "jan/contacten", ""}.apply();
        QString failure;
        // The failure out-parameter receives the message that the bound was passed.
        QCOMPARE(GetOutlookContacts("default", &failure).size(), 0);
        QCOMPARE(failure, QString("Het antwoord van de server is groter dan 256 MB."));
        // The child loops forever, so it is killed rather than waited on.
        server.kill();
        server.waitForFinished();
    }
};

QUORVEL_TEST_MAIN(TestContactsRead)
#include "tst_contactsread.moc"
