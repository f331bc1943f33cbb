/*
 * Drives the contact import window end to end: vCard files written into a temporary folder are
 * read by cmdGetContacts into a ticked list, and cmdImport writes the ticked contacts into
 * tblAdres and, for cards with an organisation, into tblPersoon as well. init opens a fresh main
 * window fixture, points the PIM settings at that folder and fixes the clock; cleanup unloads the
 * window and drops the fixture. Boxes are either recorded by MessageBoxSeam and read back through
 * shownPrompts, or shown for real and answered by BoxAnswer in their own loop. The window's
 * cardTextRead and contactImported signals are connected directly, so their lambdas run in the
 * emitting thread and hand widget work to AskWindowThread.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/Globals.h"
#include "core/QueryRows.h"
#include "core/clsConnection.h"
#include "framework/Forms.h"
#include "framework/mdlMain.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/ListDriver.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "office/OfficeForms.h"
#include "office/PimAccount.h"
#include "office/frmImportOutlook.h"
#include "platform/db/Connection.h"
#include "platform/db/LockWait.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WorkerWait.h"
#include "platform/vb/Clock.h"
#include "records/support/BoxAnswer.h"
#include "records/support/CardFixture.h"
#include "shared/CardParts.h"
#include "shared/Screenshots.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"
#include "shared/UserLogIn.h"
#include "support/PimSettings.h"

#include <QDeadlineTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QTcpServer>
#include <QTest>
#include <QTreeView>
#include <atomic>
#include <thread>
#endif

using CardParts::part;

namespace {
// One contact as a vCard 3.0 file writes it.
struct Contact {
    // A field left empty is left out of the card, except fn and the name parts, whose FN and N
    // lines are written for every card.
    QString fn, first, middle, last, org, email, title;
    QString homeTel, workTel, fax, mobile;
    QString homeStreet, homeCode, homeCity, workStreet, workCode, workCity;

    QByteArray card() const {
        // The N parts run last;first;middle, followed by two empty parts.
        QString text =
            "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" + fn + "\r\nN:" + last + ';' + first + ';' + middle + ";;\r\n";
        // Appends a property line only when its value is not empty.
        const auto line = [&text](const QString& name, const QString& value) {
            if (!value.isEmpty())
                text += name + ':' + value + "\r\n";
        };
        line("ORG", org);
        line("EMAIL;TYPE=INTERNET", email);
        line("TITLE", title);
        line("TEL;TYPE=HOME,VOICE", homeTel);
        line("TEL;TYPE=WORK,VOICE", workTel);
        line("TEL;TYPE=WORK,FAX", fax);
        line("TEL;TYPE=CELL", mobile);
        // ADR parts in vCard order: empty post box and extended address, street, city, empty
        // region, postal code and country. An address is written only when it has a street, so a
        // postal code or city on its own is dropped.
        if (!homeStreet.isEmpty())
            line("ADR;TYPE=HOME", ";;" + homeStreet + ';' + homeCity + ";;" + homeCode + ";Nederland");
        if (!workStreet.isEmpty())
            line("ADR;TYPE=WORK", ";;" + workStreet + ';' + workCity + ";;" + workCode + ";Nederland");
        return (text + "END:VCARD\r\n").toUtf8();
    }
};

// The first word of the full name becomes the first name and the last word the last name; the
// middle stays empty. For example, "A de B" gives first "A" and last "B".
Contact privatePerson(const QString& fn, const QString& email) {
    Contact c;
    c.fn = fn;
    c.first = fn.section(' ', 0, 0);
    c.last = fn.section(' ', -1);
    c.email = email;
    return c;
}

Contact companyPerson(const QString& org, const QString& fn, const QString& email) {
    Contact c = privatePerson(fn, email);
    c.org = org;
    return c;
}

// Contacts as an office keeps them: every other one of a company, each with an e-mail address and a postal address.
QList<Contact> officeContacts(int count) {
    const QStringList first = {"Anna", "Bram", "Carla", "Dirk", "Els", "Frits", "Greet", "Hans", "Ineke", "Joost"};
    const QStringList last = {"Bakker", "de Boer", "Smit", "Jansen", "van Dijk", "Visser", "Mulder", "de Vries"};
    const QStringList companies = {"Bakkerij Van der Meulen", "Garage De Vries", "Smit Advies", "Drukkerij Oost",
                                   "Hoveniersbedrijf 't Groene Hart"};
    const QStringList cities = {"Utrecht", "Sneek", "Eindhoven", "Doorn", "Arnhem", "Leimuiden"};
    QList<Contact> contacts;
    for (int i = 0; i < count; ++i) {
        // The first name cycles every 10 contacts and the last name moves on once per 10, so i = 0
        // and i = 10 share a first name but not a last name, and full names repeat after 80
        // contacts.
        const QString fn = first.at(i % first.size()) + ' ' + last.at(i / first.size() % last.size());
        Contact c =
            i % 2 ? companyPerson(companies.at(i / 2 % companies.size()), fn, QString()) : privatePerson(fn, QString());
        // The index in the e-mail address keeps each address distinct even where full names
        // repeat, so no two generated contacts match each other by e-mail.
        c.email = QString(fn).remove(' ').toLower() + QString::number(i) + "@example.nl";
        c.homeStreet = QString("Dorpsstraat %1").arg(i % 300 + 1);
        c.homeCode = QString("%1 AB").arg(3500 + i % 400);
        c.homeCity = cities.at(i % cities.size());
        // The work address copies the home address, so the card carries both a HOME and a WORK ADR
        // line.
        c.workStreet = c.homeStreet;
        c.workCode = c.homeCode;
        c.workCity = c.homeCity;
        // Each mobile number is 12345600 plus the index, which lets
        // stoppingHalfwayKeepsWhatIsStored find contact i by its GSM column.
        c.mobile = QString("06-%1").arg(12345600 + i);
        contacts << c;
    }
    return contacts;
}

// The text of the question that is shown when the user asks to stop a running import.
const QString kStopQuestion = "Wilt u de import stoppen? De contactpersonen die al zijn opgeslagen, blijven bewaard.";

// The list of the window and what it shows.
QTreeView* list(QWidget* w) {
    return part<QTreeView>(w, "lvContacts");
}
int rowsShown(QWidget* w) {
    return list(w)->model()->rowCount();
}
QString shown(QWidget* w, int row, int column) {
    return list(w)->model()->index(row, column).data().toString();
}
Qt::CheckState tickOf(QWidget* w, int row) {
    // The tick is read through Qt::CheckStateRole of column 0 and cast back to Qt::CheckState.
    return Qt::CheckState(list(w)->model()->index(row, 0).data(Qt::CheckStateRole).toInt());
}
// Reads every row's tick in turn, so each call costs one model lookup per row; with 50,000 rows it
// is used only a few times.
int ticked(QWidget* w) {
    int n = 0;
    for (int row = 0; row < rowsShown(w); ++row)
        n += tickOf(w, row) == Qt::Checked;
    return n;
}
// The value a progress bar last painted with a figure, for a worker that waits until the window has painted that far.
class PaintedProgress : public QObject {
public:
    // Only watches the bar; the bar is not owned, and the filter is removed only when this object
    // is destroyed.
    explicit PaintedProgress(QProgressBar* bar) { bar->installEventFilter(this); }
    // The value painted, once it is at least that far (or after half a minute).
    int waitFor(int percent) const {
        // Polls every 2 ms for at most 30 seconds and returns whatever was last painted, even
        // below the target, so the caller's own comparisons catch a window that never painted that
        // far. It blocks the calling thread, so it must run off the thread that paints.
        const QDeadlineTimer patience(30000);
        while (m_painted < percent && !patience.hasExpired())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return m_painted;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* bar = static_cast<QProgressBar*>(watched);
        // Only a Paint event counts, and only while the maximum is above 0, so a bar with an empty
        // range records nothing.
        if (event->type() == QEvent::Paint && bar->maximum() > 0)
            m_painted = bar->value();
        // Returning false lets the paint go on as usual.
        return false;
    }

private:
    // Atomic because the event filter writes the value on the thread that paints while waitFor
    // reads it on another; the value stays -1 until the first counted paint.
    std::atomic<int> m_painted{-1};
};

// A row's tick changed as a user does it with the keys: the row made current, then Space.
void toggleByKeys(QWidget* w, int row) {
    // The row is made current first, because Space toggles the tick of the current row through the
    // view's own key handling.
    list(w)->setCurrentIndex(list(w)->model()->index(row, 0));
    QTest::keyClick(list(w), Qt::Key_Space);
}
} // namespace

class TestImportOutlook : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_fixture;
    mdiMain* m_main = nullptr;
    // Temporary folder for the card files; init creates a new one for each test.
    std::unique_ptr<QTemporaryDir> m_cards;

    Connection& db() { return m_fixture->db(); }

    // Rows of a query as "column=value" texts, Null shown as <null>.
    QStringList rows(const QString& sql) {
        // readRows returns the field list and the row values; the field names label each cell
        // below.
        const QueryRows r = readRows(&db(), sql);
        QStringList lines;
        for (const QList<Variant>& row : r.rows) {
            QStringList cells;
            for (int i = 0; i < row.size(); ++i)
                cells << r.fields.at(i).name + '=' + (row.at(i).isNull() ? QString("<null>") : row.at(i).toString());
            lines << cells.join(QLatin1Char(' '));
        }
        return lines;
    }
    // The table name is pasted into the SQL, and every call passes a fixed table name.
    int count(const QString& table) { return int(db().scalar("SELECT COUNT(*) FROM " + table).toLong()); }

    void writeCards(const QList<Contact>& contacts) {
        // Removes the whole folder first, so cards from an earlier call are not read again.
        QDir(m_cards->path()).removeRecursively();
        QDir().mkpath(m_cards->path());
        QFile file(m_cards->filePath("contacten.vcf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // All contacts go into the single file contacten.vcf, one card after another.
        for (const Contact& c : contacts)
            file.write(c.card());
    }
    frmImportOutlook* window() { return qobject_cast<frmImportOutlook*>(Forms::load("frmImportOutlook")); }
    // Reads the cards into the list of the loaded window.
    frmImportOutlook* listed(const QList<Contact>& contacts) {
        writeCards(contacts);
        frmImportOutlook* w = window();
        // The click runs the read in full before the window is returned, so callers can inspect
        // the list at once.
        CardFixture::click(part<ZirbButton>(w, "cmdGetContacts"));
        return w;
    }
    void import(const QList<Contact>& contacts) {
        frmImportOutlook* w = listed(contacts);
        // Clears the recorded boxes so that shownPrompts afterwards holds only what the import
        // showed.
        MessageBoxSeam::clear();
        CardFixture::click(part<ZirbButton>(w, "cmdImport"));
    }

private slots:
    void init() {
        m_fixture = std::make_unique<MainWindowFixture>();
        // The office forms are registered before the main window opens, so that Forms::load can
        // find frmImportOutlook by name.
        registerOfficeForms();
        m_main = m_fixture->open();
        m_cards = std::make_unique<QTemporaryDir>();
        // Only the vCard folder is set, with every server field empty, so reading takes the cards
        // from the temporary folder.
        PimSettings{QString(), QString(), QString(), QString(), QString(), m_cards->path()}.apply();
        // The fixed clock is what produces Invoerdatum=10-03-2025 in bothMappings.
        Clock::set(QDateTime(QDate(2025, 3, 10), QTime(14, 25)));
        // g_bBezig makes the window refuse to close (see
        // closingWaitsForTheBusyFlagAndGivesTheMainWindowBack), so every test starts with it
        // cleared.
        g_bBezig = false;
    }
    void cleanup() {
        // Cleared again before unloading, because a test that stops while busy would otherwise
        // leave a window that refuses to close.
        g_bBezig = false;
        Forms::unload("frmImportOutlook");
        m_fixture.reset();
    }

    void windowAsItOpens() {
        frmImportOutlook* w = window();
        // Merely loading the window already disables the main window, before anything is shown.
        QVERIFY(!m_main->isEnabled());
        QCOMPARE(w->windowTitle(), QString("Import contactpersonen"));
        QCOMPARE(part<QLabel>(w, "Label3")->text(), QString("Voorbeeld: Werk\\Klanten"));
        QCOMPARE(part<QLabel>(w, "Label2")->text(), QString("(voer 'default' in voor standaard contact folder)"));
        QCOMPARE(part<ZirbText>(w, "txtContactFolder")->text(), QString("default"));
        // Until there are contacts to import, the button says so with the disabled look of every flat button.
        QVERIFY(!part<ZirbButton>(w, "cmdImport")->isEnabled());
        // disabled() is the flat button's own disabled state, which is checked apart from
        // QWidget::isEnabled.
        QVERIFY(part<ZirbButton>(w, "cmdImport")->disabled());
        Forms::show(w, Forms::Modality::Modeless, m_main);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Samples the pixel in the middle of the button's second row and compares it with the top
        // colour of the disabled gradient; the three channel differences must add up to less than
        // 16.
        const QColor face = part<ZirbButton>(w, "cmdImport")
                                ->grab()
                                .toImage()
                                .pixelColor(part<ZirbButton>(w, "cmdImport")->width() / 2, 1);
        const QColor grey = vbColorToQColor(ZirbButton::DisabledTop); // the gradient's top colour
        QVERIFY2(qAbs(face.red() - grey.red()) + qAbs(face.green() - grey.green()) + qAbs(face.blue() - grey.blue()) <
                     16,
                 qPrintable(face.name()));
        QVERIFY(saveScreenshot(w, "frmImportOutlook_leeg.png"));
        QStringList headers;
        for (int i = 0; i < list(w)->model()->columnCount(); ++i)
            headers << list(w)->model()->headerData(i, Qt::Horizontal).toString();
        // The header texts are compared exactly as the window sets them, 23 columns in all.
        QCOMPARE(
            headers,
            QStringList(
                {"Adresnaam",     "Email",        "Voornaam",       "Tussenvoegsel", "Achternaam",     "Functie",
                 "Naam volledig", "Adres prive",  "Postcode prive", "Plaats prive",  "Adres werk",     "Postcode werk",
                 "Plaats werk",   "Adres overig", "Postcode prive", "Plaats overig", "Telefoon prive", "Telefoon werk",
                 "Fax",           "Mobiel",       "Land prive",     "Land werk",     "Land overig"}));
    }

    void readingFillsTheListTicked() {
        Contact c = companyPerson("Garage De Vries", "Sietse de Vries", "sietse@garagedevries.nl");
        c.middle = "de";
        c.last = "Vries";
        c.workStreet = "Industrieweg 4";
        c.workCode = "8601 CD";
        c.workCity = "Sneek";
        c.mobile = "06-55512345";
        // The first card has an organisation, a middle name and a work address only; the second is
        // a plain private card.
        frmImportOutlook* w = listed({c, privatePerson("Petra Jansen", "petra@jansen.nl")});
        QCOMPARE(rowsShown(w), 2);
        QStringList texts;
        // The first 20 columns of row 0: the organisation stands under Adresnaam, the full name
        // under column 6, the work address under 10 to 12 and the mobile under 19, while the empty
        // home columns show "".
        for (int i = 0; i < 20; ++i)
            texts << shown(w, 0, i);
        QCOMPARE(texts, QStringList({"Garage De Vries",
                                     "sietse@garagedevries.nl",
                                     "Sietse",
                                     "de",
                                     "Vries",
                                     "",
                                     "Sietse de Vries",
                                     "",
                                     "",
                                     "",
                                     "Industrieweg 4",
                                     "8601 CD",
                                     "Sneek",
                                     "",
                                     "",
                                     "",
                                     "",
                                     "",
                                     "",
                                     "06-55512345"}));
        QCOMPARE(tickOf(w, 0), Qt::Checked);
        QVERIFY(part<ZirbButton>(w, "cmdImport")->isEnabled());
        // A successful read shows no box at all.
        QCOMPARE(shownPrompts().join(QLatin1Char('\n')), QString());
    }

    // Reading nothing fails with its reason, in a box answered in its own loop.
    void readingNothingSaysWhy_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("folder");
        // The folder column is typed into txtContactFolder over its default text.
        QTest::addColumn<QString>("reason"); // "{cards}": the vCard folder
        QTest::newRow("folder not there") << "cards"
                                          << "Bestaatniet"
                                          << "De map is niet gevonden: Bestaatniet";
        QTest::newRow("vCard folder gone") << "cards gone"
                                           << "default"
                                           << "De map bestaat niet: {cards}";
        // The folder exists but holds no cards.
        QTest::newRow("no contacts") << "cards"
                                     << "default"
                                     << "Er zijn in deze map geen contactpersonen gevonden.";
        // Server set but its port closed.
        QTest::newRow("server down") << "server down"
                                     << "default"
                                     << "Geen verbinding met de server: de server weigert de verbinding of is niet "
                                        "bereikbaar.";
    }
    void readingNothingSaysWhy() {
        QFETCH(QString, situation);
        QFETCH(QString, folder);
        QFETCH(QString, reason);
        const QString cards = m_cards->path();
        if (situation == "cards gone")
            QVERIFY(QDir(cards).removeRecursively());
        if (situation == "server down") {
            // Listening and then closing leaves a local port with nothing behind it, so connecting
            // to it is refused.
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            const QString server = QString("http://127.0.0.1:%1/").arg(closed.serverPort());
            closed.close();
            // Server URL, user, password, an empty field, collection path and an empty vCard
            // folder: the contacts should now come from the server.
            PimSettings{server, "jan", "geheim", QString(), "jan/contacten", QString()}.apply();
        }
        frmImportOutlook* w = window();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Selecting all first makes the typed keys replace "default" instead of appending to it.
        part<ZirbText>(w, "txtContactFolder")->txtInput()->selectAll();
        QTest::keyClicks(part<ZirbText>(w, "txtContactFolder")->txtInput(), folder);
        BoxAnswer answer({"OK"});
        QTest::mouseClick(part<ZirbButton>(w, "cmdGetContacts"), Qt::LeftButton);
        QTRY_VERIFY(answer.done());
        // Each reason follows "Actie mislukt." on its own line; {cards} is replaced by the
        // temporary folder's path.
        QCOMPARE(answer.answered(), QStringList{"Actie mislukt.\r\n" + QString(reason).replace("{cards}", cards)});
        QCOMPARE(rowsShown(w), 0);
        QVERIFY(!part<ZirbButton>(w, "cmdImport")->isEnabled());
    }

    // With neither a folder nor a server set, the import asks where the contacts come from: "Ja" chooses a folder
    // of vCard files through the desktop's folder dialog, kept for the next time, and reads it at once. A cancelled
    // question or folder dialog reads nothing and keeps nothing.
    void withoutAnAccountTheImportAsksForAFolder_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("chosen"); // the folder dialog answered with the folder of cards
        QTest::newRow("a folder chosen") << "Ja" << true;
        QTest::newRow("the folder dialog cancelled") << "Ja" << false;
        QTest::newRow("cancelled") << "<Escape>" << false;
    }
    void withoutAnAccountTheImportAsksForAFolder() {
        QFETCH(QString, answer);
        QFETCH(bool, chosen);
        // Clears every setting, so that neither a folder nor a server is set.
        PimSettings::clear();
        writeCards({privatePerson("Anna de Boer", "anna@deboer.nl"), privatePerson("Bram Smit", "bram@smit.nl")});
        frmImportOutlook* w = window();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // In automatic mode the folder dialog is not shown to the user but answered with the
        // scripted path; an empty answer counts as cancelling it.
        DialogSeam::setAutomatic(true);
        DialogSeam::clear();
        DialogSeam::scriptAnswer(chosen ? m_cards->path() : QString());
        BoxAnswer boxes({answer});
        // Any box besides the expected question is closed and recorded, and that record must stay
        // empty.
        boxes.closeUnexpected();
        part<ZirbButton>(w, "cmdGetContacts")->setFocus();
        // The button is pressed with Space while it has focus, as a keyboard user would.
        QTest::keyClick(part<ZirbButton>(w, "cmdGetContacts"), Qt::Key_Space);
        QTRY_VERIFY(boxes.done());
        QCOMPARE(boxes.answered(),
                 QStringList{"Er is nog niet ingesteld waar de contactpersonen vandaan komen.\r\n\r\nKies Ja om een "
                             "map met vCard-bestanden (.vcf) te kiezen, Nee om een CardDAV-server in te stellen, of "
                             "Annuleren."});
        QCOMPARE(boxes.unexpected(), QStringList());
        // The folder dialog appears only after "Ja"; Escape on the question shows none.
        QCOMPARE(DialogSeam::shown().size(), answer == "Ja" ? 1 : 0);
        if (answer == "Ja")
            QCOMPARE(DialogSeam::shown().first().kind, QString("folder"));
        QTRY_COMPARE(rowsShown(w), chosen ? 2 : 0);
        // The folder is stored for the next time only when the dialog returned one; otherwise the
        // account's vcardFolder stays empty.
        QCOMPARE(PimAccount::load().vcardFolder, chosen ? m_cards->path() : QString());
        DialogSeam::setAutomatic(false);
    }

    // A card's postal address comes in whatever type its ADR line has: a fresh file as many address books write it,
    // with an ADR of no type, on a private and on a company card; a private card with a work address only; a
    // company card with a home address only. Read and imported through the window's buttons, its box answered in
    // its own loop, which counts the cards without any address.
    void addressesOfEveryType() {
        QDir(m_cards->path()).removeRecursively();
        QDir().mkpath(m_cards->path());
        QFile file(m_cards->filePath("adresboek.vcf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The five cards carry an ADR of no type, an ADR with only a CHARSET parameter, a WORK
        // address on a private card, a HOME address on a company card, and no ADR at all.
        file.write("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna de Boer\r\nN:Boer;Anna;de;;\r\n"
                   "EMAIL:anna@deboer.nl\r\nADR:;;Kerkstraat 5;Haarlem;;2011 HB;Nederland\r\nEND:VCARD\r\n"
                   "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Bert Smit\r\nN:Smit;Bert;;;\r\nORG:Smit Installatie\r\n"
                   "EMAIL:bert@smitinstallatie.nl\r\nADR;CHARSET=UTF-8:;;Industrieweg 12;Zwolle;;8025 BK;\r\n"
                   "END:VCARD\r\n"
                   "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Carla Vos\r\nN:Vos;Carla;;;\r\nEMAIL:carla@vos.nl\r\n"
                   "ADR;TYPE=WORK:;;Stationsplein 1;Utrecht;;3511 ED;\r\nEND:VCARD\r\n"
                   "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Dirk Mol\r\nN:Mol;Dirk;;;\r\nORG:Mol Advies\r\n"
                   "EMAIL:dirk@moladvies.nl\r\nADR;TYPE=HOME:;;Beukenlaan 9;Ede;;6711 NA;\r\nEND:VCARD\r\n"
                   "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Eva Kok\r\nN:Kok;Eva;;;\r\nEMAIL:eva@kok.nl\r\n"
                   "END:VCARD\r\n");
        file.close();
        frmImportOutlook* w = window();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::mouseClick(part<ZirbButton>(w, "cmdGetContacts"), Qt::LeftButton);
        QCOMPARE(rowsShown(w), 5);
        QVERIFY(saveScreenshot(w, "frmImportOutlook_adressen.png"));
        bool pictured = false;
        // Takes one screenshot of the first modal box it sees, which is the count of cards without
        // an address.
        BoxAnswer answer({"OK"}, [&] {
            if (!pictured)
                pictured = saveScreenshot(QApplication::activeModalWidget(), "frmImportOutlook_zonder_adres.png");
            return true;
        });
        QTest::mouseClick(part<ZirbButton>(w, "cmdImport"), Qt::LeftButton);
        QTRY_VERIFY(answer.done());
        // Only the card without any ADR line is counted as having no address: 1 of the 5.
        QCOMPARE(answer.answered(),
                 QStringList{"Import voltooid.\r\nZonder adres (straat, postcode of plaats): 1 van de 5 "
                             "geïmporteerde contactpersonen."});
        QVERIFY(pictured);
        // Every address lands in Postadres, Postcode and Plaats whatever its type, and the cards
        // with an organisation are named after it.
        QCOMPARE(rows("SELECT Adresnaam,Postadres,Postcode,Plaats FROM tblAdres ORDER BY AdresID"),
                 QStringList({"Adresnaam=Anna de Boer Postadres=Kerkstraat 5 Postcode=2011 HB Plaats=Haarlem",
                              "Adresnaam=Smit Installatie Postadres=Industrieweg 12 Postcode=8025 BK Plaats=Zwolle",
                              "Adresnaam=Carla Vos Postadres=Stationsplein 1 Postcode=3511 ED Plaats=Utrecht",
                              "Adresnaam=Mol Advies Postadres=Beukenlaan 9 Postcode=6711 NA Plaats=Ede",
                              "Adresnaam=Eva Kok Postadres= Postcode= Plaats="}));
        // The list still shows each address under its own kind.
        QCOMPARE(shown(w, 0, 13), QString("Kerkstraat 5"));
        // The untyped ADR is listed under column 13, "Adres overig", and not under column 7,
        // "Adres prive".
        QCOMPARE(shown(w, 0, 7), QString());
    }

    // A user without the right to add, or to change what a contact overwrites, imports nothing and is told which
    // right is missing before anything is written.
    void aUserWithoutRightsImportsNothing_data() {
        QTest::addColumn<bool>("toevoegen");
        QTest::addColumn<bool>("bewerken");
        QTest::addColumn<QString>("missing");
        QTest::newRow("Toevoegen off") << false << true
                                       << "U heeft niet het recht om gegevens toe te voegen (recht \"Toevoegen\").";
        QTest::newRow("no rights") << false << false
                                   << "U heeft niet het recht om gegevens toe te voegen (recht \"Toevoegen\").\r\n"
                                      "U heeft niet het recht om gegevens te wijzigen (recht \"Bewerken\").";
        // "Toevoegen" is ticked: the right that is really missing is "Bewerken", named once.
        QTest::newRow("only Toevoegen") << true << false
                                        << "U heeft niet het recht om gegevens te wijzigen (recht \"Bewerken\").";
    }
    void aUserWithoutRightsImportsNothing() {
        QFETCH(bool, toevoegen);
        QFETCH(bool, bewerken);
        QFETCH(QString, missing);
        // 200 existing rows numbered 100000001 to 100000200; the second card's e-mail address
        // matches the first of them, so importing it would change that row, while the company card
        // would add rows.
        for (int i = 1; i <= 200; ++i)
            QVERIFY(db().execute("INSERT INTO tblAdres(AdresID,Adresnaam,Email)VALUES(?,?,?)",
                                 {Variant(100000000 + i), Variant(QString("Relatie %1").arg(i)),
                                  Variant(QString("relatie%1@voorbeeld.nl").arg(i))}));
        // The second and third arguments are the Toevoegen and Bewerken rights of this data row.
        QVERIFY(logInWithRights(db(), "Piet", toevoegen, bewerken, true));
        Contact known = privatePerson("Relatie Eén", "relatie1@voorbeeld.nl");
        known.homeStreet = "Kerkstraat 1";
        writeCards({companyPerson("Garage De Vries", "Sietse de Vries", "sietse@garagedevries.nl"), known});
        frmImportOutlook* w = window();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::mouseClick(part<ZirbButton>(w, "cmdGetContacts"), Qt::LeftButton);
        QCOMPARE(rowsShown(w), 2);
        // Clicks Import, answers the box that is really shown with OK, saves its screenshot and
        // returns its text.
        const QString told = answerShownBox("OK", "frmImportOutlook_geen_recht.png", [&] {
            QTest::mouseClick(part<ZirbButton>(w, "cmdImport"), Qt::LeftButton);
        });
        QCOMPARE(told, "Er is niets geïmporteerd.\r\n" + missing +
                           "\r\nEen beheerder van het adresboek kan u rechten geven onder Instellingen, op de pagina "
                           "Gebruikers.");
        // Nothing is written: the 200 rows stay, no person appears, and the matched row keeps its
        // name and a Null Postadres.
        QCOMPARE(count("tblAdres"), 200);
        QCOMPARE(count("tblPersoon"), 0);
        QCOMPARE(rows("SELECT Adresnaam,Postadres FROM tblAdres WHERE AdresID=100000001"),
                 QStringList{"Adresnaam=Relatie 1 Postadres=<null>"});
        QVERIFY(w->isVisible());
    }

    void importWithAnEmptyListFails() {
        frmImportOutlook* w = window();
        MessageBoxSeam::clear();
        // The button is disabled until contacts are read, so the Click signal is emitted directly
        // to reach the handler.
        emit part<ZirbButton>(w, "cmdImport")->Click(); // the button is grey until contacts are read
        QCOMPARE(shownPrompts().join(QLatin1Char('\n')),
                 QString("Actie mislukt.\r\nEr zijn geen contactpersonen om te importeren: haal ze eerst op."));
        QCOMPARE(count("tblAdres"), 0);
    }

    // A private card and a company card fill different columns: the private card keeps its name
    // parts and phones on its address row, while the company card's address row gets the
    // organisation name, Bedrijf=X and the full name as Contactpersoon, and its phones, title and
    // name parts go to a tblPersoon row whose Nummer is that address's AdresID.
    void bothMappings() {
        Contact p = privatePerson("Petra van Dam", "petra@vandam.nl");
        p.middle = "van";
        p.last = "Dam";
        p.title = "Zelfstandige";
        p.homeStreet = "Lindelaan 27";
        p.homeCode = "5611 AB";
        p.homeCity = "Eindhoven";
        p.workStreet = "Markt 1";
        p.homeTel = "040-2112233";
        p.workTel = "040-2998877";
        p.fax = "040-2998800";
        p.mobile = "06-11122233";
        Contact c = companyPerson("Notariskantoor Bakker & Zn.", "Johan Bakker", "j.bakker@notarisbakker.nl");
        c.title = "Notaris";
        // The company card has both addresses, yet Postadres takes its work address; the private
        // card with both takes its home address.
        c.workStreet = "Keizersgracht 415";
        c.workCode = "1016 EK";
        c.workCity = "Amsterdam";
        c.homeStreet = "Thuisweg 3";
        c.workTel = "020-6231234";
        c.fax = "020-6231200";
        c.mobile = "06-22233344";
        import({p, c});
        QCOMPARE(shownPrompts().join(QLatin1Char('\n')), QString("Import voltooid."));
        // AdresID and PersoonID both start at 100000001 in an empty book, and Invoerdatum comes
        // from the fixed clock.
        QCOMPARE(rows("SELECT AdresID,Email,Adresnaam,Voornaam,Tussenvoegsel,Achternaam,Postadres,Postcode,Plaats,"
                      "Telefoon1,Telefoon2,Fax,GSM,Bedrijf,Contactpersoon,Invoerdatum FROM tblAdres ORDER BY AdresID"),
                 QStringList({"AdresID=100000001 Email=petra@vandam.nl Adresnaam=Petra van Dam Voornaam=Petra "
                              "Tussenvoegsel=van Achternaam=Dam Postadres=Lindelaan 27 Postcode=5611 AB "
                              "Plaats=Eindhoven Telefoon1=040-2112233 Telefoon2=040-2998877 Fax=040-2998800 "
                              "GSM=06-11122233 Bedrijf=<null> Contactpersoon=<null> Invoerdatum=10-03-2025",
                              "AdresID=100000002 Email=j.bakker@notarisbakker.nl Adresnaam=Notariskantoor Bakker & "
                              "Zn. Voornaam=<null> Tussenvoegsel=<null> Achternaam=<null> Postadres=Keizersgracht "
                              "415 Postcode=1016 EK Plaats=Amsterdam Telefoon1=<null> Telefoon2=<null> Fax=<null> "
                              "GSM=<null> Bedrijf=X Contactpersoon=Johan Bakker Invoerdatum=10-03-2025"}));
        // On the person, Tussenvoegsel and Telefoon1 are empty strings, while the same missing
        // values are Null on the company's address row.
        QCOMPARE(rows("SELECT PersoonID,Nummer,Email,Adresnaam,Voornaam,Tussenvoegsel,Achternaam,Functie,Telefoon1,"
                      "Telefoon2,Fax,GSM FROM tblPersoon"),
                 QStringList({"PersoonID=100000001 Nummer=100000002 Email=j.bakker@notarisbakker.nl "
                              "Adresnaam=Johan Bakker Voornaam=Johan Tussenvoegsel= Achternaam=Bakker "
                              "Functie=Notaris Telefoon1= Telefoon2=020-6231234 Fax=020-6231200 "
                              "GSM=06-22233344"}));
    }

    // A name longer than its column is cut; a missing mobile number is Null on an address, empty on a person.
    void cutsAndEmptyMobiles() {
        // Ten characters plus 110 make 120, which is cut to 100 in Adresnaam; "Smit Advies" keeps
        // its 11.
        const QString longName = QString("Stichting ") + QString(110, 'x');
        import({privatePerson(longName, "lang@example.nl"),
                companyPerson("Smit Advies", "Carla Smit", "carla@smitadvies.nl")});
        QCOMPARE(rows("SELECT length(Adresnaam) AS n, GSM FROM tblAdres ORDER BY AdresID"),
                 QStringList({"n=100 GSM=<null>", "n=11 GSM=<null>"}));
        QCOMPARE(rows("SELECT GSM FROM tblPersoon"), QStringList{"GSM="});
    }

    // A found address keeps every column the import does not write; the e-mail address matches in any case.
    void foundByEmailWithoutRegardToCase() {
        // The existing row has the e-mail address in lower case and fills columns the import does
        // not write.
        db().execute("INSERT INTO tblAdres(AdresID,Email,Adresnaam,Bedrijf,Contactpersoon,Memo,Invoerdatum)"
                     "VALUES(120000001,'jan@x.nl','Jansen','X','Els','bewaren','2001-01-01 00:00:00')");
        import({privatePerson("Jan Jansen", "Jan@X.nl")});
        QCOMPARE(count("tblAdres"), 1);
        // The card's spelling of the address replaces the stored one, the name is overwritten, and
        // Bedrijf, Contactpersoon, Memo and Invoerdatum keep their old values.
        QCOMPARE(rows("SELECT Email,Adresnaam,Bedrijf,Contactpersoon,Memo,Invoerdatum FROM tblAdres"),
                 QStringList{"Email=Jan@X.nl Adresnaam=Jan Jansen Bedrijf=X Contactpersoon=Els Memo=bewaren "
                             "Invoerdatum=01-01-2001"});
    }

    void personFoundStaysWithItsAddress() {
        // An existing person whose e-mail address matches the card, tied to an address of a
        // different company.
        db().execute("INSERT INTO tblAdres(AdresID,Adresnaam,Bedrijf)VALUES(120000001,'Oude Werkgever','X')");
        db().execute("INSERT INTO tblPersoon(PersoonID,Nummer,Email,Adresnaam)"
                     "VALUES(120000001,120000001,'piet@smit.nl','Piet')");
        import({companyPerson("Nieuwe Werkgever BV", "Piet Smit", "piet@smit.nl")});
        // The person is found and renamed but keeps its Nummer, so it stays with its old address.
        QCOMPARE(rows("SELECT PersoonID,Nummer,Adresnaam FROM tblPersoon"),
                 QStringList{"PersoonID=120000001 Nummer=120000001 Adresnaam=Piet Smit"});
        // The new organisation still gets an address row of its own, making two.
        QCOMPARE(count("tblAdres"), 2);
    }

    void oneCompanyTwoAddressesRerunAddsNothing() {
        // Two people at the same company, each with their own e-mail address.
        const QList<Contact> contacts = {companyPerson("Bakkerij Van der Meulen", "Kees Meulen", "kees@meulen.nl"),
                                         companyPerson("Bakkerij Van der Meulen", "Ria Meulen", "ria@meulen.nl")};
        import(contacts);
        const QStringList addresses =
            rows("SELECT tblAdres.AdresID, tblAdres.Adresnaam, tblPersoon.Adresnaam AS Persoon FROM tblAdres "
                 "INNER JOIN tblPersoon ON tblPersoon.Nummer = tblAdres.AdresID ORDER BY tblAdres.AdresID");
        // Each person gets an address row of their own, even though the company name is the same.
        QCOMPARE(addresses, QStringList({"AdresID=100000001 Adresnaam=Bakkerij Van der Meulen Persoon=Kees Meulen",
                                         "AdresID=100000002 Adresnaam=Bakkerij Van der Meulen Persoon=Ria Meulen"}));
        // Unloading and loading again makes the second import run in a fresh window.
        Forms::unload("frmImportOutlook");
        import(contacts);
        // The cards bring no address, and the box says so.
        QCOMPARE(shownPrompts().join(QLatin1Char('\n')),
                 QString("Import voltooid.\r\nZonder adres (straat, postcode of plaats): 2 van de 2 geïmporteerde "
                         "contactpersonen."));
        // The second run matches both cards by e-mail address and adds no row.
        QCOMPARE(count("tblAdres"), 2);
        QCOMPARE(count("tblPersoon"), 2);
    }

    // Contacts without an e-mail address match no row: each is added, and no row with an empty address changes.
    void contactsWithoutEmailKeepTheirOwnRows() {
        // An existing row whose e-mail address is empty.
        db().execute("INSERT INTO tblAdres(AdresID,Email,Adresnaam)VALUES(120000001,'','Bestaand')");
        import({privatePerson("Anna Bakker", ""), privatePerson("Bram de Boer", "")});
        // Neither card matches the existing row; the two new rows get AdresIDs below 120000001, so
        // they sort first.
        QCOMPARE(rows("SELECT Adresnaam FROM tblAdres ORDER BY AdresID"),
                 QStringList({"Adresnaam=Anna Bakker", "Adresnaam=Bram de Boer", "Adresnaam=Bestaand"}));
    }

    // Importing the same folder again finds every contact, with or without e-mail address, and adds no row.
    void aSecondImportOfTheSameFolderAddsNothing() {
        const QList<Contact> contacts = {
            privatePerson("Anna Bakker", ""), privatePerson("Bram de Boer", "bram@boer.nl"),
            companyPerson("Smit Advies", "Carla Smit", ""), companyPerson("Smit Advies", "Dirk Smit", ""),
            companyPerson("Garage Oost", "Eva Oost", "eva@oost.nl")};
        // The cards bring no address, and the box says so.
        const QString noAddresses =
            "Import voltooid.\r\nZonder adres (straat, postcode of plaats): 5 van de 5 geïmporteerde contactpersonen.";
        import(contacts);
        QCOMPARE(shownPrompts().join(QLatin1Char('\n')), noAddresses);
        const QStringList addresses = rows("SELECT AdresID, Adresnaam, Contactpersoon FROM tblAdres ORDER BY AdresID");
        const QStringList persons = rows("SELECT PersoonID, Nummer, Adresnaam FROM tblPersoon ORDER BY PersoonID");
        // Five address rows, and three person rows, one for each card with an organisation.
        QCOMPARE(addresses.size(), 5);
        QCOMPARE(persons.size(), 3);
        Forms::unload("frmImportOutlook");
        import(contacts);
        QCOMPARE(shownPrompts().join(QLatin1Char('\n')), noAddresses);
        QCOMPARE(rows("SELECT AdresID, Adresnaam, Contactpersoon FROM tblAdres ORDER BY AdresID"), addresses);
        QCOMPARE(rows("SELECT PersoonID, Nummer, Adresnaam FROM tblPersoon ORDER BY PersoonID"), persons);
    }

    // The third contact fails: the two before stay, nothing of the third remains and the user reads why and how many
    // are stored.
    void failingContactLeavesNoHalfRow() {
        // The trigger aborts any tblPersoon insert for the third contact's person, after that
        // contact's address row has already been written.
        QVERIFY(db().executeNative("CREATE TRIGGER weiger BEFORE INSERT ON tblPersoon WHEN NEW.Adresnaam = "
                                   "'Fout Persoon' BEGIN SELECT RAISE(ABORT, 'Geweigerd door de controle'); END"));
        import({privatePerson("Anna Bakker", "anna@bakker.nl"),
                companyPerson("Smit Advies", "Carla Smit", "carla@smitadvies.nl"),
                companyPerson("Fout BV", "Fout Persoon", "fout@fout.nl"),
                privatePerson("Dirk Jansen", "dirk@jansen.nl")});
        // The box gives the database's message and then how many of the four contacts are stored.
        QCOMPARE(shownPrompts().join(QLatin1Char('\n')), QString("Actie mislukt.\r\nGeweigerd door de controle\r\n"
                                                                 "Aantal geïmporteerde contactpersonen: 2 van 4."));
        // The failure box carries the exclamation icon.
        QCOMPARE(MessageBoxSeam::shown().first().buttons, int(Vb::Exclamation));
        // The third contact's company row is gone and the fourth contact is never written.
        QCOMPARE(rows("SELECT Adresnaam FROM tblAdres ORDER BY AdresID"),
                 QStringList({"Adresnaam=Anna Bakker", "Adresnaam=Smit Advies"}));
        QCOMPARE(rows("SELECT Adresnaam FROM tblPersoon"), QStringList{"Adresnaam=Carla Smit"});
    }

    // Another workstation holds the book longer than a write waits: the import stops and says so in Dutch, with how
    // many contacts are stored; the technical text stays out of the box.
    void aBookHeldByAnotherWorkstationStopsTheImportInDutch() {
        frmImportOutlook* w = listed({privatePerson("Anna Bakker", "anna@bakker.nl"),
                                      companyPerson("Smit Advies", "Carla Smit", "carla@smitadvies.nl")});
        // A second connection to the same book file holds a transaction open, so the import's
        // writes cannot get the book.
        Connection other; // the other workstation, holding the book
        QVERIFY(other.open(db().path()));
        QVERIFY(other.beginTransaction());
        // A 300 ms wait keeps the test short; -1 is passed back afterwards, before the other
        // connection lets go.
        setLockWaitMs(300);
        const QString box = answerShownBox("OK", "contacts_import_book_busy.png",
                                           [&] { CardFixture::click(part<ZirbButton>(w, "cmdImport")); });
        setLockWaitMs(-1);
        QVERIFY(other.rollback());
        // The box gives the Dutch explanation in place of the database's text, followed by the
        // stored count.
        QCOMPARE(box, QString("Deze werkplek heeft gewacht op een andere werkplek die het adresboek bezet houdt, maar "
                              "het bleef bezet. De import is daarom gestopt; wat al was geïmporteerd, blijft in het "
                              "adresboek. Probeer het over enkele ogenblikken opnieuw.\r\n"
                              "Aantal geïmporteerde contactpersonen: 0 van 2."));
        QCOMPARE(count("tblAdres"), 0);
    }

    // The same far into a long import, wherever its transactions begin and end: the contacts before the failing
    // one stay, every one whole, and nothing after it is written.
    void failingContactFarIntoALongImport() {
        // Contacts 0 to 2000 come before the failing one, 2001 of them, and of those the 1000
        // odd-numbered ones have a person.
        QList<Contact> contacts = officeContacts(3000);
        contacts[2001] = companyPerson("Fout BV", "Fout Persoon", "fout@fout.nl");
        QVERIFY(db().executeNative("CREATE TRIGGER weiger BEFORE INSERT ON tblPersoon WHEN NEW.Adresnaam = "
                                   "'Fout Persoon' BEGIN SELECT RAISE(ABORT, 'Geweigerd door de controle'); END"));
        import(contacts);
        QCOMPARE(shownPrompts().join(QLatin1Char('\n')),
                 QString("Actie mislukt.\r\nGeweigerd door de controle\r\n"
                         "Aantal geïmporteerde contactpersonen: 2001 van 3000."));
        QCOMPARE(count("tblAdres"), 2001);
        QCOMPARE(count("tblPersoon"), 1000);
        QCOMPARE(db().scalar("SELECT COUNT(*) FROM tblAdres WHERE Adresnaam = 'Fout BV'").toLong(), 0);
        // A difference of 2000 between the highest and lowest AdresID over 2001 rows means the
        // stored rows are one unbroken run.
        QCOMPARE(db().scalar("SELECT MAX(AdresID) - MIN(AdresID) FROM tblAdres").toLong(), 2000);
    }

    // The book refuses a transaction far into the run as it commits: the transactions before it stay, nothing of it
    // does, and the box says how many are stored. A transaction holds at most 5,000 contacts, so the one refused here
    // comes after another.
    void aRefusedCommitStoresNothingOfItsTransaction() {
        // The failing contact is number 5101 of 5200, so it falls in a later transaction than the
        // first 5,000.
        QList<Contact> contacts = officeContacts(5200);
        contacts[5100] = privatePerson("Fout Persoon", "fout@fout.nl");
        // The foreign key is checked only at commit, so the row that the trigger adds with AdresID
        // -1 fails the whole transaction when it commits, not when it is inserted.
        QVERIFY(db().executeNative("CREATE TABLE tblControle(Id INTEGER PRIMARY KEY, AdresID INT REFERENCES "
                                   "tblAdres(AdresID) DEFERRABLE INITIALLY DEFERRED)"));
        QVERIFY(db().executeNative("CREATE TRIGGER controle AFTER INSERT ON tblAdres WHEN NEW.Adresnaam = 'Fout "
                                   "Persoon' BEGIN INSERT INTO tblControle(AdresID) VALUES (-1); END"));
        import(contacts);
        const int stored = count("tblAdres");
        // Where the transactions end is not fixed here, so only a range is required: more than 100
        // stored, and no more than the 5100 before the failing contact.
        QVERIFY2(stored > 100 && stored <= 5100, qPrintable(QString::number(stored)));
        const QString shown = shownPrompts().join(QLatin1Char('\n'));
        QVERIFY2(shown.startsWith("Actie mislukt.\r\nFOREIGN KEY constraint failed") &&
                     shown.endsWith(QString("\r\nAantal geïmporteerde contactpersonen: %1 van 5200.").arg(stored)),
                 qPrintable(shown));
        // The stored rows form one unbroken run of AdresIDs, and nothing of the refused
        // transaction is left in tblControle.
        QCOMPARE(db().scalar("SELECT MAX(AdresID) - MIN(AdresID) FROM tblAdres").toLong(), stored - 1);
        QCOMPARE(count("tblControle"), 0);
        // A later insert succeeds, so the refused commit has left no transaction open on the book.
        QVERIFY(db().execute("INSERT INTO tblAdres(AdresID,Adresnaam)VALUES(120000001,'Daarna')"));
    }

    // A card without its end in the middle of a file is named in the box, with its place and name, and passed over;
    // every card after it is read. The box really shows and is answered with Return.
    void aCardWithoutEndIsNamedAndTheRestRead() {
        const QList<Contact> contacts = officeContacts(2000);
        QDir().mkpath(m_cards->path());
        QFile file(m_cards->filePath("contacten.vcf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (int i = 0; i < contacts.size(); ++i) {
            QByteArray card = contacts.at(i).card();
            // Contacts 2 and 1199 lose their END line; the box numbers cards from 1, so it names
            // them as cards 3 and 1200.
            if (i == 2 || i == 1199)
                card.replace("END:VCARD\r\n", "");
            file.write(card);
        }
        file.close();
        frmImportOutlook* w = window();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The box is answered with Return after a screenshot; the callback hands back the
        // screenshot's result.
        BoxAnswer answer({"<Return>"}, [] {
            return saveScreenshot(QApplication::activeModalWidget(), "frmImportOutlook_kaart_zonder_einde.png");
        });
        QTest::mouseClick(part<ZirbButton>(w, "cmdGetContacts"), Qt::LeftButton);
        QTRY_VERIFY(answer.done());
        QCOMPARE(answer.answered().value(0), "Niet alle kaarten konden worden gelezen.\r\n\r\nNiet gelezen:\r\n"
                                             "contacten.vcf, kaart 3 (" +
                                                 contacts.at(2).fn +
                                                 "): de kaart eindigt niet (END:VCARD ontbreekt)\r\n"
                                                 "contacten.vcf, kaart 1200 (" +
                                                 contacts.at(1199).fn +
                                                 "): de kaart eindigt niet (END:VCARD ontbreekt)");
        // 1998 rows are listed; each card after a broken one moves up, so row 2 shows contact 3
        // and row 1198 shows contact 1200.
        QCOMPARE(rowsShown(w), 1998);
        QCOMPARE(shown(w, 2, 6), contacts.at(3).fn);
        QCOMPARE(shown(w, 1198, 1), contacts.at(1200).email);
        QCOMPARE(shown(w, 1997, 1), contacts.at(1999).email);
        QVERIFY(part<ZirbButton>(w, "cmdImport")->isEnabled());
    }

    // 50,000 cards are read while the window paints its progress (the reading goes on at a quarter, a half and three
    // quarters only once the window has painted that far) and are all listed, ticked; the list answers the keys:
    // End goes to the last contact and Space clears its tick, "Alle deselecteren" clears all.
    void fiftyThousandCardsAreListedWhileTheWindowPaints() {
        const QList<Contact> contacts = officeContacts(50000);
        QDir().mkpath(m_cards->path());
        for (int f = 0; f < 50; ++f) {
            // 50 files of 1000 cards each, named kaarten00 to kaarten49.
            QFile file(m_cards->filePath(QString("kaarten%1.vcf").arg(f, 2, 10, QChar('0'))));
            QVERIFY(file.open(QIODevice::WriteOnly));
            for (int i = f * 1000; i < (f + 1) * 1000; ++i)
                file.write(contacts.at(i).card());
        }
        frmImportOutlook* w = window();
        Forms::show(w, Forms::Modality::Modeless, m_main);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const PaintedProgress painted(part<QProgressBar>(w, "Progress"));
        QList<int> seen;
        bool shot = false;
        connect(
            w, &frmImportOutlook::cardTextRead, w,
            [&](int done, int known) {
                // Acts only while all 50 files are known and at 12, 24 and 36 files read; for 12
                // it waits until at least 12 * 100 / 50 - 1 = 23 is painted.
                if (known != 50 || done % 12 != 0 || done == 48)
                    return;
                seen << painted.waitFor(done * 100 / known - 1);
                if (done == 24)
                    AskWindowThread([&] { shot = saveScreenshot(w, "frmImportOutlook_ophalen.png"); });
            },
            Qt::DirectConnection);
        MessageBoxSeam::clear();
        QTest::mouseClick(part<ZirbButton>(w, "cmdGetContacts"), Qt::LeftButton);
        // The read shows no box.
        QCOMPARE(shownPrompts().join(QLatin1Char('\n')), QString());
        QCOMPARE(seen.size(), 3);
        // A painted value below 23, 47 or 71 means the window had not painted that far before
        // reading went on.
        QVERIFY2(seen.at(0) >= 23 && seen.at(1) >= 47 && seen.at(2) >= 71, qPrintable(QString::number(seen.last())));
        QVERIFY(shot);
        QCOMPARE(rowsShown(w), 50000);
        QCOMPARE(ticked(w), 50000);
        QCOMPARE(shown(w, 49999, 1), contacts.at(49999).email);
        // End moves to the last of the 50,000 rows and Space clears its tick, leaving 49,999
        // ticked.
        QTest::keyClick(list(w), Qt::Key_End);
        QCOMPARE(list(w)->currentIndex().row(), 49999);
        QTest::keyClick(list(w), Qt::Key_Space);
        QCOMPARE(tickOf(w, 49999), Qt::Unchecked);
        QCOMPARE(ticked(w), 49999);
        QVERIFY(saveScreenshot(w, "frmImportOutlook_50000.png"));
        // "Alle deselecteren" clears every tick.
        CardFixture::click(part<ZirbButton>(w, "cmdDeSelectAll"));
        QCOMPARE(ticked(w), 0);
    }

    void onlyTickedContactsAreImported() {
        frmImportOutlook* w =
            listed({privatePerson("Anna Bakker", "anna@bakker.nl"), privatePerson("Bram de Boer", "bram@deboer.nl"),
                    privatePerson("Carla Smit", "carla@smit.nl")});
        // Untick the second contact, leaving two of three ticked.
        toggleByKeys(w, 1);
        QCOMPARE(ticked(w), 2);
        CardFixture::click(part<ZirbButton>(w, "cmdImport"));
        QCOMPARE(rows("SELECT Adresnaam FROM tblAdres ORDER BY AdresID"),
                 QStringList({"Adresnaam=Anna Bakker", "Adresnaam=Carla Smit"}));
        // With nothing ticked, the import writes no row and still reports the import as completed.
        CardFixture::click(part<ZirbButton>(w, "cmdDeSelectAll"));
        db().execute("DELETE FROM tblAdres");
        MessageBoxSeam::clear();
        CardFixture::click(part<ZirbButton>(w, "cmdImport"));
        QCOMPARE(count("tblAdres"), 0);
        QCOMPARE(shownPrompts().join(QLatin1Char('\n')), QString("Import voltooid."));
    }

    void headerClickSortsAndTogglesTheOrder() {
        frmImportOutlook* w =
            listed({privatePerson("Bram de Boer", "bram@deboer.nl"), privatePerson("Anna Bakker", "anna@bakker.nl"),
                    privatePerson("Carla Smit", "carla@smit.nl")});
        const auto column = [w](int c) {
            QStringList texts;
            for (int i = 0; i < rowsShown(w); ++i)
                texts << shown(w, i, c);
            return texts;
        };
        // The tick stays with its contact whatever the order.
        toggleByKeys(w, 0);
        emit list(w)->header()->sectionClicked(1);
        QCOMPARE(column(1), QStringList({"anna@bakker.nl", "bram@deboer.nl", "carla@smit.nl"}));
        QCOMPARE(tickOf(w, 1), Qt::Unchecked);
        // A second click on the same header reverses the order.
        emit list(w)->header()->sectionClicked(1);
        QCOMPARE(column(1), QStringList({"carla@smit.nl", "bram@deboer.nl", "anna@bakker.nl"}));
        // Sorting by full name, column 6, starts in ascending order again.
        emit list(w)->header()->sectionClicked(6);
        QCOMPARE(column(6), QStringList({"Anna Bakker", "Bram de Boer", "Carla Smit"}));
        QCOMPARE(tickOf(w, 1), Qt::Unchecked);
        // The untick made before sorting still holds: only the two ticked contacts are imported.
        CardFixture::click(part<ZirbButton>(w, "cmdImport"));
        QCOMPARE(rows("SELECT Adresnaam FROM tblAdres ORDER BY AdresID"),
                 QStringList({"Adresnaam=Anna Bakker", "Adresnaam=Carla Smit"}));
    }

    // Stopped halfway, by its button, Esc or the close box, the import keeps the contacts it stored and says how many
    // that are; closing the window closes it then. Answered No, it goes on to the end. Real boxes, answered in
    // their own loops.
    void stoppingHalfwayKeepsWhatIsStored_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("closes");
        // "Ja" stops after 1000 contacts, "Nee" lets all 2000 be written; the window closes only
        // when it was stopped by Esc or the close box and the answer was "Ja".
        QTest::newRow("Stoppen") << "Stoppen"
                                 << "Ja" << 1000 << false;
        QTest::newRow("Esc") << "Esc"
                             << "Ja" << 1000 << true;
        QTest::newRow("close box") << "close box"
                                   << "Ja" << 1000 << true;
        QTest::newRow("Stoppen, then No") << "Stoppen"
                                          << "Nee" << 2000 << false;
        QTest::newRow("close box, then No") << "close box"
                                            << "Nee" << 2000 << false;
    }
    void stoppingHalfwayKeepsWhatIsStored() {
        QFETCH(QString, way);
        QFETCH(QString, answer);
        QFETCH(int, stored);
        QFETCH(bool, closes);
        // A QPointer becomes null once the window is deleted, which the closing rows wait for.
        QPointer<frmImportOutlook> w = listed(officeContacts(2000));
        Forms::show(w, Forms::Modality::Modeless, m_main);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        bool stopShown = false;
        connect(
            w, &frmImportOutlook::contactImported, w,
            [&](int written) {
                // At the 1000th written contact the lambda runs in the emitting thread; the check
                // and the stop action are handed to the window's thread.
                if (written != 1000)
                    return;
                AskWindowThread([&] {
                    // While the import runs, Stop must be visible and enabled and Import hidden.
                    stopShown = part<ZirbButton>(w, "cmdStop")->isVisible() &&
                                part<ZirbButton>(w, "cmdStop")->isEnabled() &&
                                !part<ZirbButton>(w, "cmdImport")->isVisible();
                    if (way == "Stoppen")
                        QTest::mouseClick(part<ZirbButton>(w, "cmdStop"), Qt::LeftButton);
                    else if (way == "Esc")
                        QTest::keyClick(w, Qt::Key_Escape);
                    else
                        w->close();
                });
            },
            Qt::DirectConnection);
        // The first answer goes to the stop question and "OK" to the closing box.
        BoxAnswer answers({answer, "OK"});
        QTest::mouseClick(part<ZirbButton>(w, "cmdImport"), Qt::LeftButton);
        QTRY_VERIFY(answers.done());
        QVERIFY(stopShown);
        const QString end = stored == 2000 ? QString("Import voltooid.")
                                           : QString("De import is gestopt.\r\n"
                                                     "Aantal geïmporteerde contactpersonen: 1000 van 2000.");
        QCOMPARE(answers.answered(), QStringList({kStopQuestion, end}));
        QCOMPARE(count("tblAdres"), stored);
        // Every other contact has an organisation, so 1000 stored contacts give 500 persons.
        QCOMPARE(count("tblPersoon"), stored / 2);
        // The contacts stored are the first ones, whole: the last stored (a company's) has its person, the next
        // (a private one) is not there.
        const auto mobiles = [this](const QString& table, int contact) {
            return db()
                .scalar("SELECT COUNT(*) FROM " + table + " WHERE GSM = ?",
                        {Variant(QString("06-%1").arg(12345600 + contact))})
                .toLong();
        };
        // The last stored contact, an odd and so a company one, has its person row; the next
        // contact is not there at all.
        QCOMPARE(mobiles("tblPersoon", stored - 1), 1);
        QCOMPARE(mobiles("tblAdres", stored), 0);
        if (closes) {
            QTRY_VERIFY(!w);
            QVERIFY(m_main->isEnabled());
        } else {
            QVERIFY(w && w->isVisible());
            // After a stop without closing, the window is back to its idle state, with Import
            // shown and Stop and the progress bar hidden.
            QVERIFY(part<ZirbButton>(w, "cmdImport")->isVisible() && !part<ZirbButton>(w, "cmdStop")->isVisible() &&
                    !part<QProgressBar>(w, "Progress")->isVisible());
            QVERIFY(list(w)->isEnabled() && part<ZirbButton>(w, "cmdGetContacts")->isEnabled());
        }
    }

    // While the import runs the window keeps painting: the worker goes on at a quarter, a half and three quarters
    // only once the window has painted its progress that far. The screenshot shows it running.
    void theWindowPaintsItsProgressWhileTheImportRuns() {
        // 2000 contacts; at 500, 1000 and 1500 written, the worker waits for the bar to show 25,
        // 50 and 75.
        frmImportOutlook* w = listed(officeContacts(2000));
        Forms::show(w, Forms::Modality::Modeless, m_main);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const PaintedProgress painted(part<QProgressBar>(w, "Progress"));
        QList<int> seen;
        bool shot = false;
        connect(
            w, &frmImportOutlook::contactImported, w,
            [&](int written) {
                if (written % 500 != 0 || written == 2000)
                    return;
                // For example, 500 * 100 / 2000 = 25, so the lambda blocks until a paint shows at
                // least 25.
                seen << painted.waitFor(written * 100 / 2000);
                if (written == 1000)
                    AskWindowThread([&] { shot = saveScreenshot(w, "frmImportOutlook_import.png"); });
            },
            Qt::DirectConnection);
        CardFixture::click(part<ZirbButton>(w, "cmdImport"));
        QCOMPARE(shownPrompts().join(QLatin1Char('\n')), QString("Import voltooid."));
        QCOMPARE(seen.size(), 3);
        QVERIFY2(seen.at(0) >= 25 && seen.at(1) >= 50 && seen.at(2) >= 75, qPrintable(QString::number(seen.last())));
        QVERIFY(shot);
        QCOMPARE(count("tblAdres"), 2000);
    }

    // Closing gives the main window back with its list reloaded, so that the imported addresses show.
    void closingWaitsForTheBusyFlagAndGivesTheMainWindowBack() {
        // The test fails if any warning with this text appears while the main window's list
        // reloads.
        QTest::failOnWarning(QRegularExpression("has no LoadGridResult"));
        import({privatePerson("Petra Jansen", "petra@jansen.nl")});
        // The main window's list does not show the new address yet, while the import window is
        // still open.
        QCOMPARE(ListDriver::rowOf(m_main, 100000001), -1);
        QPointer<frmImportOutlook> w = window();
        QVERIFY(!m_main->isEnabled());
        // While g_bBezig is set, close() is refused, and the window and the disabled main window
        // both stay.
        g_bBezig = true;
        QVERIFY(!w->close());
        QVERIFY(w);
        QVERIFY(!m_main->isEnabled());
        g_bBezig = false;
        CardFixture::click(part<ZirbButton>(w, "cmdClose"));
        QTRY_VERIFY(!w);
        QVERIFY(m_main->isEnabled());
        QVERIFY(!Forms::find("frmImportOutlook"));
        // Closing reloads the main list, which now holds the imported address.
        QVERIFY(ListDriver::rowOf(m_main, 100000001) > 0);
    }

    void screenshot() {
        const QStringList first = {"Anna",  "Bram", "Carla", "Dirk",  "Els",   "Frits",
                                   "Greet", "Hans", "Ineke", "Joost", "Karin", "Leo"};
        const QStringList middle = {"", "de", "", "", "van", ""};
        const QStringList last = {"Bakker", "Boer", "Smit", "Jansen", "Dijk", "Visser"};
        const QStringList companies = {
            "", "Bakkerij Van der Meulen", "Garage De Vries", "", "Smit Advies", "Hoveniersbedrijf 't Groene Hart"};
        const QStringList cities = {"Utrecht", "Sneek", "Eindhoven", "Doorn", "Arnhem", "Leimuiden"};
        QList<Contact> contacts;
        for (int i = 0; i < 36; ++i) {
            const int n = i % last.size();
            // filter drops the empty middle names so that the join puts no double space in the
            // full name.
            const QString fn = QStringList({first.at(i % first.size()), middle.at(n), last.at(n)})
                                   .filter(QRegularExpression("."))
                                   .join(' ');
            Contact c = companyPerson(companies.at((i / 2) % companies.size()), fn,
                                      QString(fn).remove(' ').toLower() + "@example.nl");
            c.middle = middle.at(n);
            c.homeStreet = QString("Dorpsstraat %1").arg(i + 1);
            // Postcodes step by 37 so that each of the 36 rows shows a different one.
            c.homeCode = QString("%1 AB").arg(3500 + i * 37);
            c.homeCity = cities.at(i % cities.size());
            c.mobile = QString("06-%1").arg(12345600 + i);
            contacts << c;
        }
        frmImportOutlook* w = listed(contacts);
        QCOMPARE(rowsShown(w), 36);
        Forms::show(w, Forms::Modality::Modeless, m_main);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(saveScreenshot(w, "frmImportOutlook.png"));
    }

    // The session ends (SIGTERM) while an import runs: it stops at its next contact without asking anything, what
    // it stored stays, and the program shuts down once the worker has ended. The last test here: the program has
    // quit after it.
    void sessionEndsDuringAnImport() {
        // The book's path is kept beforehand so that it can be opened with a fresh connection
        // after the program has shut down.
        const QString book = g_clsConnection->sDB;
        QPointer<frmImportOutlook> w = listed(officeContacts(2000));
        Forms::show(w, Forms::Modality::Modeless, m_main);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        connect(
            w, &frmImportOutlook::contactImported, w,
            [&](int written) {
                if (written == 700)
                    AskWindowThread([] { CloseForSession(); });
            },
            Qt::DirectConnection);
        MessageBoxSeam::clear();
        CardFixture::click(part<ZirbButton>(w, "cmdImport"));
        // Ending the session shows no box.
        QCOMPARE(shownPrompts().join(QLatin1Char('\n')), QString());
        QTRY_VERIFY(g_bAfsluiten);
        QVERIFY(!w);
        Connection stored;
        QVERIFY(stored.open(book));
        // The import stops right after the 700th contact, so exactly 700 addresses are stored.
        QCOMPARE(stored.scalar("SELECT COUNT(*) FROM tblAdres").toLong(), 700);
    }
};

QUORVEL_TEST_MAIN(TestImportOutlook)
#include "tst_importoutlook.moc"
