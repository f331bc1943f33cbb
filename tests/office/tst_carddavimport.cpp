#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "core/QueryRows.h"
#include "framework/Forms.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "office/OfficeForms.h"
#include "office/frmImportOutlook.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WorkerWait.h"
#include "records/support/BoxAnswer.h"
#include "records/support/CardFixture.h"
#include "shared/CardParts.h"
#include "shared/Screenshots.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"
#include "support/DavProxy.h"
#include "support/PimSettings.h"
#include "support/RadicalePeer.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QPointer>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#endif

using CardParts::part;

namespace {
constexpr int kRelationCards = 5000;
const QString kRelationBook = QStringLiteral("jan/relaties");
// Where size is not what is shown, a book of its own that reads quickly.
constexpr int kQuickCards = 1000;
const QString kQuickBook = QStringLiteral("jan/leveranciers");
const QString kForeignBook = QStringLiteral("jan/buitenland");

QByteArray relationCard(int i) {
    return QString("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:relatie-%1\r\nFN:Relatie %1\r\nN:Relatie %1;;;;\r\n"
                   "EMAIL;TYPE=INTERNET:relatie%1@voorbeeld.nl\r\nEND:VCARD\r\n")
        .arg(i, 4, 10, QChar('0'))
        .toUtf8();
}

QString relationItem(int i) {
    return QString("relatie-%1.vcf").arg(i, 4, 10, QChar('0'));
}

// A Belgian customer as an address book writes her: one number without a type, a home address in Belgium.
const QByteArray kBelgian = "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:els\r\nFN:Els Peeters\r\nN:Peeters;Els;;;\r\n"
                            "EMAIL:els@peeters.be\r\nTEL:+32 3 234 56 78\r\n"
                            "ADR;TYPE=HOME:;;Meir 10;Antwerpen;;2000;Belgi\xc3\xab\r\nEND:VCARD\r\n";
// A Dutch one, her country written as English address books do, and a company abroad.
const QByteArray kDutch = "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:joop\r\nFN:Joop Kok\r\nN:Kok;Joop;;;\r\n"
                          "EMAIL:joop@kok.nl\r\nTEL;TYPE=VOICE:076-5141414\r\nTEL;TYPE=CELL:06-22334455\r\n"
                          "ADR;TYPE=HOME:;;Haven 4;Breda;;4811 CA;Netherlands\r\nEND:VCARD\r\n";
const QByteArray kCompany = "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:dubois\r\nFN:Marc Dubois\r\nN:Dubois;Marc;;;\r\n"
                            "ORG:Dubois Transport\r\nEMAIL:marc@dubois.fr\r\nTEL:+33 1 23 45 67 89\r\n"
                            "ADR;TYPE=WORK:;;Rue de Rivoli 5;Paris;;75001;France\r\nEND:VCARD\r\n";

} // namespace

// Contacts read from the suite's Radicale, behind a proxy that breaks a read off: the cards read stay listed, the box
// says how many of how many and offers to read the rest, which asks only for what is not read yet. Esc stops a read
// and keeps the window with what was read. A number without a type and a foreign address's country are stored, from
// the server and from a file in UTF-16.
class TestCardDavImport : public QObject {
    Q_OBJECT

    RadicalePeer m_radicale;
    std::unique_ptr<MainWindowFixture> m_fixture;
    mdiMain* m_main = nullptr;

    frmImportOutlook* shownWindow() {
        auto* w = qobject_cast<frmImportOutlook*>(Forms::load("frmImportOutlook"));
        Forms::show(w, Forms::Modality::Modeless, m_main);
        return QTest::qWaitForWindowExposed(w) ? w : nullptr;
    }
    static int listed(QWidget* w) { return part<QTreeView>(w, "lvContacts")->model()->rowCount(); }
    QStringList rows(const QString& sql) {
        const QueryRows r = readRows(&m_fixture->db(), sql);
        QStringList lines;
        for (const QList<Variant>& row : r.rows) {
            QStringList cells;
            for (int i = 0; i < row.size(); ++i)
                cells << r.fields.at(i).name + '=' + (row.at(i).isNull() ? QString("<null>") : row.at(i).toString());
            lines << cells.join(' ');
        }
        return r.ok ? lines : QStringList{r.error};
    }

private slots:
    void initTestCase() {
        QVERIFY2(m_radicale.start(), qPrintable(m_radicale.error()));
        m_fixture = std::make_unique<MainWindowFixture>();
        registerOfficeForms();
        m_radicale.addCollection("jan", QString());
        m_radicale.addCollection(kRelationBook, "VADDRESSBOOK", "Relaties");
        m_radicale.addCollection(kQuickBook, "VADDRESSBOOK", "Leveranciers");
        m_radicale.addCollection(kForeignBook, "VADDRESSBOOK", "Buitenland");
        for (int i = 1; i <= kRelationCards; ++i)
            m_radicale.addItem(kRelationBook, relationItem(i), relationCard(i));
        for (int i = 1; i <= kQuickCards; ++i)
            m_radicale.addItem(kQuickBook, relationItem(i), relationCard(i));
        m_radicale.addItem(kForeignBook, "els.vcf", kBelgian);
        m_radicale.addItem(kForeignBook, "joop.vcf", kDutch);
        m_radicale.addItem(kForeignBook, "dubois.vcf", kCompany);
    }
    void cleanupTestCase() { m_fixture.reset(); }
    void init() {
        m_main = m_fixture->open();
        MessageBoxSeam::clear();
    }
    void cleanup() {
        Forms::unload("frmImportOutlook");
        m_main = nullptr;
    }

    // The server breaks the read off after 600 of its 5,000 cards: the 600 are listed, ticked, and the box says so and
    // offers to read the rest, here answered No; the window stays with what was read.
    void aReadBrokenOffSaysHowManyAndOffersTheRest() {
        DavProxy proxy;
        QVERIFY2(proxy.start(m_radicale.port(), DavProxy::Hold(), {"REPORT", 0, 3, 1}), qPrintable(proxy.error()));
        PimSettings{proxy.root(), "jan", "geheim", QString(), kRelationBook, QString()}.apply();
        frmImportOutlook* w = shownWindow();
        QVERIFY(w);
        bool pictured = false;
        BoxAnswer answer({"Nee"}, [&] {
            if (!pictured)
                pictured = saveScreenshot(QApplication::activeModalWidget(), "frmImportOutlook_afgebroken.png");
            return true;
        });
        CardFixture::click(part<ZirbButton>(w, "cmdGetContacts"));
        QTRY_VERIFY_WITH_TIMEOUT(answer.done(), 300000);
        QVERIFY(pictured);
        QCOMPARE(answer.answered(),
                 QStringList{"Niet alle contactpersonen zijn opgehaald. Het ophalen is afgebroken. De verbinding met "
                             "de server is verbroken.\r\nEr zijn 600 van de 5000 kaarten gelezen; de lijst toont de "
                             "600 contactpersonen daarvan.\r\n\r\nWilt u de overige 4400 kaarten nu ophalen? Wat al is "
                             "opgehaald, wordt niet opnieuw gevraagd."});
        QVERIFY(w->isVisible());
        QCOMPARE(listed(w), 600);
        QVERIFY(part<ZirbButton>(w, "cmdImport")->isEnabled());
        QVERIFY(saveScreenshot(w, "frmImportOutlook_600_van_5000.png"));
        QCOMPARE(proxy.askedByKind(),
                 (QMap<QString, int>{{"PROPFIND propfind/0", 1}, {"REPORT addressbook-multiget/200", 4}}));
    }

    // Offered the rest, the read asks the server only for the cards it did not read yet, and lists them all.
    void theRestIsReadWhenOffered() {
        DavProxy proxy;
        QVERIFY2(proxy.start(m_radicale.port(), DavProxy::Hold(), {"REPORT", 0, 1, 1}), qPrintable(proxy.error()));
        PimSettings{proxy.root(), "jan", "geheim", QString(), kQuickBook, QString()}.apply();
        frmImportOutlook* w = shownWindow();
        QVERIFY(w);
        BoxAnswer answer({"Ja"});
        answer.closeUnexpected();
        CardFixture::click(part<ZirbButton>(w, "cmdGetContacts"));
        QTRY_VERIFY_WITH_TIMEOUT(answer.done() && part<ZirbButton>(w, "cmdGetContacts")->isEnabled(), 120000);
        QCOMPARE(answer.answered().size(), 1);
        QVERIFY2(answer.answered().first().contains("Er zijn 200 van de 1000 kaarten gelezen"),
                 qPrintable(answer.answered().first()));
        QCOMPARE(answer.unexpected(), QStringList());
        QCOMPARE(listed(w), kQuickCards);
        // The first read's listing and first piece, the piece broken off; then a listing and the 800 not read yet.
        QCOMPARE(proxy.askedByKind(),
                 (QMap<QString, int>{{"PROPFIND propfind/0", 2}, {"REPORT addressbook-multiget/200", 2 + 4}}));
    }

    // Esc while the cards come stops the read as "Stoppen" does: the window stays with the cards read, and the box
    // says how many of how many, answered with Return.
    void escStopsTheReadAndKeepsTheWindow() {
        DavProxy proxy;
        QVERIFY2(proxy.start(m_radicale.port(), {{"REPORT"}, 1, -1}), qPrintable(proxy.error()));
        PimSettings{proxy.root(), "jan", "geheim", QString(), kQuickBook, QString()}.apply();
        QPointer<frmImportOutlook> w = shownWindow();
        QVERIFY(w);
        connect(
            w, &frmImportOutlook::cardTextRead, w,
            [&](int done, int) {
                if (done == 200)
                    AskWindowThread([&] { QTest::keyClick(w, Qt::Key_Escape); });
            },
            Qt::DirectConnection);
        BoxAnswer answer({"<Return>"});
        CardFixture::click(part<ZirbButton>(w, "cmdGetContacts"));
        QTRY_VERIFY_WITH_TIMEOUT(answer.done(), 60000);
        QCOMPARE(answer.answered(),
                 QStringList{"Niet alle contactpersonen zijn opgehaald. Het ophalen is gestopt.\r\nEr zijn 200 van de "
                             "1000 kaarten gelezen; de lijst toont de 200 contactpersonen daarvan.\r\nKlik opnieuw op "
                             "\"Haal contactpersonen op\" voor de rest."});
        // The answer is seen here once the box's handler has run to its end; what the window queued meanwhile, a
        // close among it, comes before a call queued now.
        bool settled = false;
        QMetaObject::invokeMethod(
            this, [&settled] { settled = true; }, Qt::QueuedConnection);
        QTRY_VERIFY(settled);
        QVERIFY(w && w->isVisible());
        QCOMPARE(listed(w), 200);
        QVERIFY(part<ZirbButton>(w, "cmdGetContacts")->isEnabled() && !part<ZirbButton>(w, "cmdStop")->isVisible());
    }

    // A number without a type becomes the first telephone number; the country of an address abroad is stored with
    // it, and the home country, however written, leaves the country empty. From the server, and from a file that an
    // address book wrote in UTF-16 with its byte-order mark.
    void numbersAndCountriesAreStored_data() {
        QTest::addColumn<QString>("source");
        QTest::newRow("server") << "server";
        QTest::newRow("UTF-16 file") << "file";
    }
    void numbersAndCountriesAreStored() {
        QFETCH(QString, source);
        QVERIFY(m_fixture->db().execute("DELETE FROM tblPersoon"));
        QVERIFY(m_fixture->db().execute("DELETE FROM tblAdres"));
        QTemporaryDir folder;
        if (source == "server") {
            PimSettings{m_radicale.root(), "jan", "geheim", QString(), kForeignBook, QString()}.apply();
        } else {
            QFile file(folder.filePath("contacten.vcf"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
            file.write(utf16.encode(QString::fromUtf8(kBelgian + kDutch + kCompany)));
            file.close();
            PimSettings{QString(), QString(), QString(), QString(), QString(), folder.path()}.apply();
        }
        frmImportOutlook* w = shownWindow();
        QVERIFY(w);
        CardFixture::click(part<ZirbButton>(w, "cmdGetContacts"));
        QTRY_VERIFY_WITH_TIMEOUT(part<ZirbButton>(w, "cmdImport")->isEnabled(), 60000);
        QCOMPARE(shownPrompts(), QStringList());
        QCOMPARE(listed(w), 3);
        if (source == "server") {
            // The countries stand in the last columns.
            QTreeView* view = part<QTreeView>(w, "lvContacts");
            view->scrollTo(view->model()->index(0, view->model()->columnCount() - 1));
            QVERIFY(saveScreenshot(w, "frmImportOutlook_landen.png"));
        }
        CardFixture::click(part<ZirbButton>(w, "cmdImport"));
        QCOMPARE(shownPrompts(), QStringList{"Import voltooid."});
        QCOMPARE(
            rows("SELECT Adresnaam, Postadres, Postcode, Plaats, Land, Telefoon1, Telefoon2, GSM, Bedrijf "
                 "FROM tblAdres ORDER BY Adresnaam"),
            QStringList({"Adresnaam=Dubois Transport Postadres=Rue de Rivoli 5 Postcode=75001 Plaats=Paris "
                         "Land=France Telefoon1=<null> Telefoon2=<null> GSM=<null> Bedrijf=X",
                         QString::fromUtf8("Adresnaam=Els Peeters Postadres=Meir 10 Postcode=2000 Plaats=Antwerpen "
                                           "Land=België Telefoon1=+32 3 234 56 78 Telefoon2= GSM=<null> "
                                           "Bedrijf=<null>"),
                         "Adresnaam=Joop Kok Postadres=Haven 4 Postcode=4811 CA Plaats=Breda Land= "
                         "Telefoon1=076-5141414 Telefoon2= GSM=06-22334455 Bedrijf=<null>"}));
        QCOMPARE(rows("SELECT Adresnaam, Telefoon1 FROM tblPersoon"),
                 QStringList{"Adresnaam=Marc Dubois Telefoon1=+33 1 23 45 67 89"});
    }
};

QUORVEL_TEST_MAIN(TestCardDavImport)
#include "tst_carddavimport.moc"
