#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "config/frmConfig.h"
#include "config/support/ConfigFixture.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/Globals.h"
#include "core/clsConfig.h"
#include "core/mdlBijzondereDag.h"
#include "core/mdlMeldingen.h"
#include "core/mdlSettings.h"
#include "framework/Forms.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/ListDriver.h"
#include "office/OfficeForms.h"
#include "office/PimAccount.h"
#include "office/frmImportOutlook.h"
#include "office/mdlOutlook.h"
#include "office/support/PimSettings.h"
#include "office/support/RadicalePeer.h"
#include "platform/os/SecretStore.h"
#include "platform/ui/MessageBox.h"
#include "records/support/BoxAnswer.h"
#include "shared/CardParts.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>
#endif

using CardParts::part;

namespace {
QByteArray vCard(const QString& uid, const QString& name, const QString& email) {
    return QString("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:%1\r\nFN:%2\r\nN:%3;%4;;;\r\nEMAIL;TYPE=INTERNET:%5\r\n"
                   "ADR;TYPE=HOME:;;Kerkstraat 5;Haarlem;;2011 HB;Nederland\r\nEND:VCARD\r\n")
        .arg(uid, name, name.section(' ', -1), name.section(' ', 0, 0), email)
        .toUtf8();
}

// Types the text over what the box holds, as a user does.
void typeOver(QWidget* box, const QString& text) {
    auto* zirb = qobject_cast<ZirbText*>(box);
    QLineEdit* edit = zirb ? zirb->txtInput() : qobject_cast<QLineEdit*>(box);
    QVERIFY(edit);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Presses a button from the keyboard.
void pressByKey(ZirbButton* button) {
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
}

// Runs act once the window of that name stands shown, from the event loop of whatever modal wait holds it.
void whenShown(const QString& name, std::function<void(QWidget*)> act) {
    auto* poll = new QTimer(qApp);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, name, act] {
        QWidget* window = Forms::find(name);
        if (!window || !window->isVisible() || QApplication::activeModalWidget() != window)
            return;
        poll->stop();
        poll->deleteLater();
        act(window);
    });
    poll->start();
}

// The boxes answered with the keys given, the first one's picture left under that name.
QStringList answeredWithKeys(const QStringList& keys, const QString& picture, const std::function<void()>& act) {
    bool pictured = picture.isEmpty();
    BoxAnswer answer(keys, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && !pictured)
            pictured = saveScreenshot(box, picture);
        return box != nullptr;
    });
    answer.closeUnexpected();
    act();
    if (!QTest::qWaitFor([&] { return answer.done(); }, 20000))
        qWarning() << "Not every box came:" << answer.answered();
    return answer.answered() + answer.unexpected();
}
} // namespace

// The contacts and calendar account set up from the program, against a Radicale server, from a fresh start with no
// account: the settings page "Agenda" every user has, typed into with the keys, its connection test,
// the password kept in the secret store and nowhere else; the contacts import that asks for a server when none is
// set; and what each refuses.
class TestConfigPimAccount : public QObject {
    Q_OBJECT

    RadicalePeer m_radicale;
    std::unique_ptr<ConfigFixture> m_fixture;

    QString server() const { return QString("127.0.0.1:%1").arg(m_radicale.port()); }
    template <class T = QWidget> static T* control(const char* name) { return ConfigFixture::control<T>(name); }
    // The account typed into the page's boxes.
    void typeAccount(QWidget* window, const QString& root, const QString& user, const QString& password,
                     const QString& calendar, const QString& addressBook) {
        typeOver(part<ZirbText>(window, "txtPimServer"), root);
        typeOver(part<ZirbText>(window, "txtPimUser"), user);
        typeOver(part<QLineEdit>(window, "txtPimPassword"), password);
        typeOver(part<ZirbText>(window, "txtPimCalendar"), calendar);
        typeOver(part<ZirbText>(window, "txtPimAddressBook"), addressBook);
    }
    frmImportOutlook* shownImport() {
        auto* w = qobject_cast<frmImportOutlook*>(Forms::load("frmImportOutlook"));
        w->show();
        w->activateWindow();
        return QTest::qWaitForWindowExposed(w) ? w : nullptr;
    }
    QStringList listedNames(frmImportOutlook* w) {
        QStringList names;
        const QAbstractItemModel* list = part<QTreeView>(w, "lvContacts")->model();
        for (int i = 0; i < list->rowCount(); ++i)
            names << list->index(i, 6).data().toString();
        names.sort();
        return names;
    }

private slots:
    void initTestCase() {
        QVERIFY2(m_radicale.start(), qPrintable(m_radicale.error()));
        m_radicale.setUsers({{"jan", "geheim"}, {"piet", "ook"}});
    }
    void init() {
        m_radicale.clear();
        m_radicale.setRights(RadicalePeer::rights());
        for (const char* home : {"jan", "piet"})
            m_radicale.addCollection(home, QString());
        m_radicale.addCollection("jan/agenda", "VCALENDAR", "Agenda");
        m_radicale.addCollection("jan/contacten", "VADDRESSBOOK", "Contacten");
        m_radicale.addItem("jan/contacten", "anna.vcf", vCard("anna", "Anna de Boer", "anna@deboer.nl"));
        m_radicale.addItem("jan/contacten", "bram.vcf", vCard("bram", "Bram Smit", "bram@smit.nl"));
        m_fixture = std::make_unique<ConfigFixture>();
        registerOfficeForms();
        PimSettings::clear();
        g_clsConfig->g_bSyncOutlook = false;
        g_clsConfig->g_bOutlookInstalled = false;
    }
    void cleanup() {
        Forms::unload("frmImportOutlook");
        ShowSeam::setRecording(true);
        m_fixture.reset();
    }

    // From a fresh start: the general page leads to the account page, where the account is typed, tested and saved;
    // calendar synchronisation switched on there mirrors an action at once, and the contacts import reads the
    // address book. No file is edited by hand.
    void theAccountIsSetUpFromTheProgram() {
        QVERIFY(!PimAccount::load().hasServer() && PimAccount::load().vcardFolder.isEmpty());
        InstallOutlookLink(); // as start-up does
        m_fixture->setUser(true, false);
        frmConfig* config = m_fixture->openPage("Algemeen");
        QVERIFY(config);
        QVERIFY(saveScreenshot(config, "frmConfig_algemeen.png"));
        pressByKey(control<ZirbButton>("cmdPimAccount"));
        QVERIFY(control("fraAgenda")->isVisible());
        typeAccount(config, m_radicale.root(), "jan", "geheim", "jan/agenda", "jan/contacten");
        QVERIFY(saveScreenshot(config, "frmConfig_agenda_en_contacten.png"));

        const QStringList tested = answeredWithKeys({"<Return>"}, "frmConfig_agenda_verbinding_getest.png",
                                                    [&] { pressByKey(control<ZirbButton>("cmdPimTest")); });
        QCOMPARE(tested, QStringList{QString("Connectie succesvol.\r\nAangemeld op %1 als \"jan\".\r\nAgenda "
                                             "\"jan/agenda\" gevonden.\r\nAdresboek \"jan/contacten\" gevonden.")
                                         .arg(server())});
        QVERIFY(!PimAccount::load().hasServer()); // a test stores nothing

        QCOMPARE(answeredWithKeys({"<Return>"}, QString(), [&] { pressByKey(control<ZirbButton>("cmdPimSave")); }),
                 QStringList{g_sMsgWijzigingenOpgeslagen});
        const PimAccount stored = PimAccount::load();
        QCOMPARE(stored.root.toString(), m_radicale.root());
        QCOMPARE(stored.user, QString("jan"));
        QCOMPARE(stored.calendarPath, QString("jan/agenda/"));
        QCOMPARE(stored.addressBookPath, QString("jan/contacten/"));
        QCOMPARE(control<QLineEdit>("txtPimPassword")->text(), QString());
        // The password lies in the secret store for the server and user, and nowhere in the settings.
        QCOMPARE(SecretStore::forUser().lookup(PimAccount::SecretScope, server(), "jan"), QString("geheim"));
        QFile settings(g_sSettingsDB);
        QVERIFY(settings.open(QIODevice::ReadOnly));
        QVERIFY(!settings.readAll().contains("geheim"));
        // Shown again as stored, the password box empty.
        ConfigFixture::clickTab("Documenten");
        ConfigFixture::clickTab("Agenda");
        QCOMPARE(control<ZirbText>("txtPimServer")->text(), m_radicale.root());
        QCOMPARE(control<ZirbText>("txtPimCalendar")->text(), QString("jan/agenda"));

        // Synchronisation on, on the general page.
        ConfigFixture::clickTab("Algemeen");
        control<QCheckBox>("chkSyncOutlook")->setFocus();
        QTest::keyClick(control<QCheckBox>("chkSyncOutlook"), Qt::Key_Space);
        pressByKey(control<ZirbButton>("cmdSave"));
        QVERIFY(g_clsConfig->g_bSyncOutlook);
        QVERIFY(g_clsConfig->g_bOutlookInstalled);
        QVERIFY(ConfigFixture::close());

        // An action is mirrored in the calendar set up, under the identifier its row keeps.
        ListDriver::addAddress(m_fixture->db(), 100000077, "Bakkerij Van der Meulen", "Utrecht");
        QString error;
        const std::optional<QString> entryId =
            SaveBijzondereDag("100000077", QString(), "Jubileum Van der Meulen", QDate(2025, 6, 12), QDate(2025, 6, 12),
                              "10:00", "11:00", false, &error);
        QVERIFY2(entryId, qPrintable(error));
        QCOMPARE(m_radicale.items("jan/agenda"), QStringList{*entryId + ".ics"});

        // The contacts import reads the address book set up.
        frmImportOutlook* import = shownImport();
        QVERIFY(import);
        QCOMPARE(answeredWithKeys({}, QString(), [&] { pressByKey(part<ZirbButton>(import, "cmdGetContacts")); }),
                 QStringList());
        QCOMPARE(listedNames(import), (QStringList{"Anna de Boer", "Bram Smit"}));
    }

    // With no folder and no server set, the import asks where the contacts come from; "Nee" leads to the account,
    // typed and saved in its own window, after which the contacts are read from the server.
    void theImportAsksForAServer() {
        frmImportOutlook* import = shownImport();
        QVERIFY(import);
        ShowSeam::setRecording(false);
        bool pictured = false;
        whenShown("frmPimAccount", [&](QWidget* window) {
            QCOMPARE(window->windowTitle(), QString("Agenda en contacten"));
            typeAccount(window, m_radicale.root(), "jan", "geheim", QString(), "jan/contacten");
            pictured = saveScreenshot(window, "frmPimAccount.png");
            pressByKey(part<ZirbButton>(window, "cmdPimSave"));
            QTest::keyClick(window, Qt::Key_Escape);
        });
        const QStringList told = answeredWithKeys({"Nee", "<Return>"}, "frmImportOutlook_waar_vandaan.png",
                                                  [&] { pressByKey(part<ZirbButton>(import, "cmdGetContacts")); });
        QVERIFY(pictured);
        QCOMPARE(told, (QStringList{"Er is nog niet ingesteld waar de contactpersonen vandaan komen.\r\n\r\nKies Ja om "
                                    "een map met vCard-bestanden (.vcf) te kiezen, Nee om een CardDAV-server in te "
                                    "stellen, of Annuleren.",
                                    g_sMsgWijzigingenOpgeslagen}));
        QVERIFY(!Forms::find("frmPimAccount"));
        QVERIFY(!m_fixture->main()->isEnabled()); // the import still holds it
        QCOMPARE(PimAccount::load().addressBookPath, QString("jan/contacten/"));
        QCOMPARE(listedNames(import), (QStringList{"Anna de Boer", "Bram Smit"}));
    }

    // What the page cannot save says why, before anything is stored, with the focus in the box to put right.
    void thePageRefusesWhatCannotWork_data() {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("focus");
        QTest::newRow("a password in the clear")
            << "http://agenda.voorbeeld.nl/"
            << "jan"
            << "geheim"
            << ""
            << "Het wachtwoord gaat alleen versleuteld over het netwerk: typ bij Server een adres dat met https:// "
               "begint."
            << "txtPimServer";
        QTest::newRow("a password without a user")
            << "https://agenda.voorbeeld.nl/"
            << ""
            << "geheim"
            << ""
            << "Vul bij Gebruiker de naam in waarmee u zich op de server aanmeldt."
            << "txtPimUser";
        QTest::newRow("a password without a server")
            << ""
            << ""
            << "geheim"
            << ""
            << "Een wachtwoord hoort bij een server: vul Server en Gebruiker in, of maak Wachtwoord leeg."
            << "txtPimServer";
        QTest::newRow("no server address")
            << "ftp://agenda.voorbeeld.nl"
            << ""
            << ""
            << ""
            << "Dit is geen adres van een server: typ bij Server het adres van de agendaserver, zoals "
               "https://agenda.voorbeeld.nl/. Getypt: ftp://agenda.voorbeeld.nl"
            << "txtPimServer";
        QTest::newRow("a folder that is not there")
            << ""
            << ""
            << ""
            << "/bestaat/niet"
            << "Deze map bestaat niet: kies bij Map met vCard-bestanden een bestaande map, of maak het vak leeg. "
               "Getypt: /bestaat/niet"
            << "txtPimFolder";
    }
    void thePageRefusesWhatCannotWork() {
        QFETCH(QString, root);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, folder);
        QFETCH(QString, told);
        QFETCH(QString, focus);
        frmConfig* config = m_fixture->openPage("Agenda");
        QVERIFY(config);
        typeAccount(config, root, user, password, QString(), QString());
        typeOver(control<ZirbText>("txtPimFolder"), folder);
        const QString picture = QTest::currentDataTag() == QString("a password in the clear")
                                    ? "frmConfig_agenda_geweigerd.png"
                                    : QString();
        QCOMPARE(answeredWithKeys({"<Escape>"}, picture, [&] { pressByKey(control<ZirbButton>("cmdPimSave")); }),
                 QStringList{told});
        QCOMPARE(config->focusWidget()->objectName() == "txtInput" ? config->focusWidget()->parentWidget()->objectName()
                                                                   : config->focusWidget()->objectName(),
                 focus);
        const PimAccount stored = PimAccount::load();
        QVERIFY(!stored.hasServer() && stored.user.isEmpty() && stored.vcardFolder.isEmpty());
    }

    // The connection test says what is wrong and what to do, in the page's words, and names the calendars and
    // address books the server has for the user.
    void theTestSaysWhatIsWrong_data() {
        QTest::addColumn<QString>("root"); // "<root>" the server's, "<down>" one that does not answer
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("calendar");
        QTest::addColumn<QString>("addressBook");
        QTest::addColumn<QString>("told"); // "<server>" for the server
        QTest::newRow("a wrong password")
            << "<root>"
            << "fout"
            << "jan/agenda"
            << "jan/contacten"
            << "Connectie mislukt.\r\nDe server <server> weigert de aanmelding van gebruiker \"jan\": controleer "
               "Gebruiker en Wachtwoord.";
        QTest::newRow("a calendar that is not there")
            << "<root>"
            << "geheim"
            << "jan/weg"
            << "jan/contacten"
            << "Connectie mislukt.\r\nAangemeld op <server> als \"jan\".\r\nDe agenda \"jan/weg\" bestaat niet op de "
               "server. Op de server staan: jan/agenda. Controleer Agenda.\r\nAdresboek \"jan/contacten\" gevonden.";
        QTest::newRow("an address book for a calendar")
            << "<root>"
            << "geheim"
            << "jan/contacten"
            << "jan/agenda"
            << "Connectie mislukt.\r\nAangemeld op <server> als \"jan\".\r\n\"jan/contacten\" is geen agenda. Op de "
               "server staan: jan/agenda. Controleer Agenda.\r\n\"jan/agenda\" is geen adresboek. Op de server staan: "
               "jan/contacten. Controleer Adresboek.";
        QTest::newRow("none chosen yet")
            << "<root>"
            << "geheim"
            << ""
            << ""
            << "Connectie succesvol.\r\nAangemeld op <server> als \"jan\".\r\nEr is geen agenda ingevuld. Op de "
               "server staan: jan/agenda. Vul er een in bij Agenda.\r\nEr is geen adresboek ingevuld. Op de server "
               "staan: jan/contacten. Vul er een in bij Adresboek.";
        QTest::newRow("a server that does not answer") << "<down>"
                                                       << "geheim"
                                                       << "jan/agenda"
                                                       << ""
                                                       << "Connectie mislukt.\r\nDe server <server> antwoordt niet: ";
    }
    void theTestSaysWhatIsWrong() {
        QFETCH(QString, root);
        QFETCH(QString, password);
        QFETCH(QString, calendar);
        QFETCH(QString, addressBook);
        QFETCH(QString, told);
        QString address = m_radicale.root();
        QString name = server();
        if (root == "<down>") {
            QTcpServer closed; // a port that was free a moment ago: nobody listens there now
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            name = QString("127.0.0.1:%1").arg(closed.serverPort());
            address = QString("http://%1/").arg(name);
            closed.close();
        }
        frmConfig* config = m_fixture->openPage("Agenda");
        QVERIFY(config);
        typeAccount(config, address, "jan", password, calendar, addressBook);
        const QStringList shown =
            answeredWithKeys({"<Return>"}, QString(), [&] { pressByKey(control<ZirbButton>("cmdPimTest")); });
        QCOMPARE(shown.size(), 1);
        told.replace("<server>", name);
        if (root == "<down>")
            QVERIFY2(shown.first().startsWith(told), qPrintable(shown.first()));
        else
            QCOMPARE(shown.first(), told);
        QVERIFY(!PimAccount::load().hasServer());
    }
};

QUORVEL_TEST_MAIN(TestConfigPimAccount)
#include "tst_configpimaccount.moc"
