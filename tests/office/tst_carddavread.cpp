#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "framework/Forms.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "office/CardDavMemory.h"
#include "office/OfficeForms.h"
#include "office/PimAccount.h"
#include "office/frmImportOutlook.h"
#include "office/mdlOutlook.h"
#include "platform/formats/WebDavClient.h"
#include "platform/ui/MessageBox.h"
#include "records/support/BoxAnswer.h"
#include "shared/CardParts.h"
#include "shared/Screenshots.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"
#include "support/DavProxy.h"
#include "support/PimSettings.h"
#include "support/RadicalePeer.h"

#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressBar>
#include <QTest>
#include <QTreeView>
#endif

using CardParts::part;

namespace {
constexpr int kCards = 600;
const QString kBook = QStringLiteral("jan/contacten");
// The client's own patience with a silent server, shortened here, and an answer that comes well after it: the
// client counts a silence from when the last bytes it sent or received leave its five-second average of the speed.
constexpr int kClientSilentSeconds = 1;
constexpr int kSlowAnswerSeconds = 9;
// A read's own patience, and a server that stays silent for longer.
constexpr int kReadSilentSeconds = 2;
constexpr int kBusySeconds = 10;

QByteArray card(int i, const QString& name) {
    return QString("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:kaart-%1\r\nFN:%2\r\nN:%2;;;;\r\n"
                   "EMAIL;TYPE=INTERNET:relatie%1@voorbeeld.nl\r\nTEL;TYPE=WORK,VOICE:030-%3\r\n"
                   "ADR;TYPE=WORK:;;Stationsplein %4;Utrecht;;3511 ED;Nederland\r\nEND:VCARD\r\n")
        .arg(i, 4, 10, QChar('0'))
        .arg(name)
        .arg(2000000 + i)
        .arg(i % 200 + 1)
        .toUtf8();
}

QString nameOf(int i) {
    return QString("Relatie %1").arg(i, 4, 10, QChar('0'));
}

QString itemOf(int i) {
    return QString("kaart-%1.vcf").arg(i, 4, 10, QChar('0'));
}

// The requests by what they ask, counted: "PROPFIND propfind/0", "REPORT addressbook-multiget/200" ...
QMap<QString, int> asked(const QStringList& requests) {
    QMap<QString, int> counts;
    for (const QString& line : requests) {
        const QStringList words = line.split(' ');
        counts[words.at(0) + ' ' + words.value(words.size() - 2)] += 1;
    }
    return counts;
}
} // namespace

// A CardDAV address book of 600 cards on the suite's Radicale, behind a proxy that writes down every request and holds
// answers back as a server does that is still building them: the read waits for a server that is slow to answer, asks
// it for each piece of work once, can be stopped, says when the server is busy, and a read again asks only for what
// changed or was not read yet.
class TestCardDavRead : public QObject {
    Q_OBJECT

    RadicalePeer m_radicale;
    std::unique_ptr<MainWindowFixture> m_fixture;
    mdiMain* m_main = nullptr;

    void useProxy(const DavProxy& proxy) {
        PimSettings{proxy.root(), "jan", "geheim", QString(), kBook, QString()}.apply();
    }
    ContactsRead read(const QString& root, const ContactsReading& reading) {
        PimSettings{root, "jan", "geheim", QString(), kBook, QString()}.apply();
        return ReadOutlookContacts(PimAccount::load(), "default", reading);
    }
    static QString names(const QList<tOutlookContact>& contacts, int from, int count) {
        QStringList list;
        for (int i = from; i < from + count && i < contacts.size(); ++i)
            list << contacts.at(i).sFullName;
        return list.join('|');
    }

private slots:
    void initTestCase() {
        QVERIFY2(m_radicale.start(), qPrintable(m_radicale.error()));
        WebDavClient::setDefaultSilenceLimit(kClientSilentSeconds);
        m_fixture = std::make_unique<MainWindowFixture>();
        registerOfficeForms();
        m_radicale.addCollection("jan", QString());
        m_radicale.addCollection(kBook, "VADDRESSBOOK", "Contacten");
        // Written straight into the storage: the server meets them first when asked, as after a restore.
        for (int i = 1; i <= kCards; ++i)
            m_radicale.addItem(kBook, itemOf(i), card(i, nameOf(i)));
    }
    void cleanupTestCase() {
        m_fixture.reset();
        WebDavClient::setDefaultSilenceLimit(WebDavClient::kSilentSeconds);
    }
    void init() { m_main = m_fixture->open(); }
    void cleanup() {
        Forms::unload("frmImportOutlook");
        m_main = nullptr;
    }

    // The server answers the listing only long after the client's own patience has run out: the window waits, busy,
    // with its stop button, and lists all cards, fetched in pieces; no request is made twice.
    void aSlowServerIsWaitedFor() {
        DavProxy proxy;
        QVERIFY2(proxy.start(m_radicale.port(), {{"PROPFIND"}, kSlowAnswerSeconds, 1}), qPrintable(proxy.error()));
        useProxy(proxy);
        auto* w = qobject_cast<frmImportOutlook*>(Forms::load("frmImportOutlook"));
        Forms::show(w, Forms::Modality::Modeless, m_main);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        bool waitingShown = false;
        QTimer look;
        connect(&look, &QTimer::timeout, this, [&] {
            if (waitingShown || proxy.requests().isEmpty())
                return;
            waitingShown =
                part<QProgressBar>(w, "Progress")->isVisible() && part<QProgressBar>(w, "Progress")->maximum() == 0 &&
                part<ZirbButton>(w, "cmdStop")->isVisible() && !part<ZirbButton>(w, "cmdGetContacts")->isEnabled();
            if (waitingShown)
                saveScreenshot(w, "frmImportOutlook_wacht_op_server.png");
        });
        look.start(100);
        MessageBoxSeam::clear();
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(part<ZirbButton>(w, "cmdGetContacts"), Qt::LeftButton);
        QVERIFY2(clock.elapsed() >= kSlowAnswerSeconds * 1000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(shownPrompts(), QStringList());
        QVERIFY(waitingShown);
        const QAbstractItemModel* list = part<QTreeView>(w, "lvContacts")->model();
        QCOMPARE(list->rowCount(), kCards);
        QCOMPARE(list->index(kCards - 1, 6).data().toString(), nameOf(kCards));
        const QStringList requests = proxy.requests();
        QCOMPARE(asked(requests),
                 (QMap<QString, int>{{"PROPFIND propfind/0", 1}, {"REPORT addressbook-multiget/200", kCards / 200}}));
        QCOMPARE(QSet<QString>(requests.cbegin(), requests.cend()).size(), requests.size());
    }

    // Stopped while the server builds its answer, with the stop button or Esc: the read ends at once, before the
    // server answers, says so in a box answered with Return, and asks nothing more; the window stays.
    void stoppedWhileTheServerWorks_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("Stoppen") << "Stoppen";
        QTest::newRow("Esc") << "Esc";
    }
    void stoppedWhileTheServerWorks() {
        QFETCH(QString, way);
        DavProxy proxy;
        QVERIFY2(proxy.start(m_radicale.port(), {{"PROPFIND"}, 120, -1}), qPrintable(proxy.error()));
        useProxy(proxy);
        QPointer<frmImportOutlook> w = qobject_cast<frmImportOutlook*>(Forms::load("frmImportOutlook"));
        Forms::show(w, Forms::Modality::Modeless, m_main);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTimer look;
        connect(&look, &QTimer::timeout, this, [&] {
            if (proxy.requests().isEmpty())
                return;
            look.stop();
            if (way == "Stoppen")
                QTest::mouseClick(part<ZirbButton>(w, "cmdStop"), Qt::LeftButton);
            else
                QTest::keyClick(w, Qt::Key_Escape);
        });
        look.start(50);
        BoxAnswer answer({"<Return>"});
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(part<ZirbButton>(w, "cmdGetContacts"), Qt::LeftButton);
        QTRY_VERIFY(answer.done());
        QVERIFY2(clock.elapsed() < 100000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(answer.answered(), QStringList{"Actie mislukt.\r\nHet ophalen is gestopt."});
        QCOMPARE(proxy.requests().size(), 1);
        QVERIFY(w && w->isVisible());
        QCOMPARE(part<QTreeView>(w, "lvContacts")->model()->rowCount(), 0);
        QVERIFY(part<ZirbButton>(w, "cmdGetContacts")->isEnabled() && !part<ZirbButton>(w, "cmdStop")->isVisible());
    }

    // A server that stays silent past the read's patience is busy: the read says so and to try again, having asked
    // once; tried again, it reads every card.
    void aBusyServerIsToldToTryAgain() {
        DavProxy proxy;
        QVERIFY2(proxy.start(m_radicale.port(), {{"PROPFIND"}, kBusySeconds, 1}), qPrintable(proxy.error()));
        CardDavMemory memory;
        ContactsReading reading;
        reading.silentSeconds = kReadSilentSeconds;
        reading.memory = &memory;
        const ContactsRead busy = read(proxy.root(), reading);
        QVERIFY(!busy.complete);
        QCOMPARE(busy.contacts.size(), 0);
        QCOMPARE(busy.failure,
                 QString("De server is bezig en heeft na %1 seconden nog niet geantwoord. Probeer het over "
                         "enkele minuten opnieuw: wat al is opgehaald, wordt dan niet opnieuw gevraagd.")
                     .arg(kReadSilentSeconds));
        QCOMPARE(asked(proxy.requests()), (QMap<QString, int>{{"PROPFIND propfind/0", 1}}));
        reading.silentSeconds = ContactsReading::kSilentSeconds;
        const ContactsRead again = read(proxy.root(), reading);
        QVERIFY(again.complete);
        QCOMPARE(again.contacts.size(), kCards);
    }

    // A read stopped after 200 cards keeps them; read again, the server is asked only for the cards not fetched yet
    // (the listing now with the book's sync token); once more after changes on the server, only what changed since,
    // by the token, and those cards.
    void aReadAgainAsksOnlyForWhatIsNew() {
        DavProxy proxy;
        QVERIFY2(proxy.start(m_radicale.port()), qPrintable(proxy.error()));
        CardDavMemory memory;
        std::atomic<bool> stop{false};
        ContactsReading reading;
        reading.memory = &memory;
        reading.stop = &stop;
        reading.progress = [&](qsizetype done, qsizetype) { stop = stop || done == 200; };
        const ContactsRead stopped = read(proxy.root(), reading);
        QVERIFY(!stopped.complete);
        QCOMPARE(stopped.failure, QString("Het ophalen is gestopt."));
        QCOMPARE(stopped.contacts.size(), 200);
        QCOMPARE(asked(proxy.requests()),
                 (QMap<QString, int>{{"PROPFIND propfind/0", 1}, {"REPORT addressbook-multiget/200", 1}}));

        proxy.forgetRequests();
        stop = false;
        reading.progress = {};
        const ContactsRead rest = read(proxy.root(), reading);
        QVERIFY(rest.complete);
        QCOMPARE(rest.contacts.size(), kCards);
        QCOMPARE(asked(proxy.requests()), (QMap<QString, int>{{"PROPFIND propfind/0", 1},
                                                              {"REPORT addressbook-multiget/200", kCards / 200 - 1}}));

        // Changed, removed and added by another program meanwhile.
        QCOMPARE(m_radicale.request("PUT", kBook + '/' + itemOf(10), "jan", "geheim", card(10, "Relatie tien")).status /
                     100,
                 2);
        QCOMPARE(m_radicale.request("DELETE", kBook + '/' + itemOf(20), "jan", "geheim").status / 100, 2);
        QCOMPARE(
            m_radicale.request("PUT", kBook + '/' + itemOf(9999), "jan", "geheim", card(9999, nameOf(9999))).status /
                100,
            2);
        proxy.forgetRequests();
        const ContactsRead changed = read(proxy.root(), reading);
        QVERIFY(changed.complete);
        QCOMPARE(changed.contacts.size(), kCards);
        QCOMPARE(names(changed.contacts, 8, 3), QString("Relatie 0009|Relatie tien|Relatie 0011"));
        QCOMPARE(names(changed.contacts, 17, 3), QString("Relatie 0018|Relatie 0019|Relatie 0021"));
        QCOMPARE(changed.contacts.last().sFullName, nameOf(9999));
        QCOMPARE(asked(proxy.requests()),
                 (QMap<QString, int>{{"REPORT sync-collection/0", 1}, {"REPORT addressbook-multiget/2", 1}}));
        // Put back as the other tests expect it.
        m_radicale.request("PUT", kBook + '/' + itemOf(10), "jan", "geheim", card(10, nameOf(10)));
        m_radicale.request("PUT", kBook + '/' + itemOf(20), "jan", "geheim", card(20, nameOf(20)));
        m_radicale.request("DELETE", kBook + '/' + itemOf(9999), "jan", "geheim");
    }
};

QUORVEL_TEST_MAIN(TestCardDavRead)
#include "tst_carddavread.moc"
