/*
 * Tests the address-book page of the settings dialog, driven through the real page and main
 * window. Each test first gets a fresh ConfigFixture and a temporary folder for books, and records
 * the open book. It scripts the dialogs and message boxes through DialogSeam and MessageBoxSeam
 * before it clicks a button. Afterwards it reads what happened from four places: the stored
 * Database setting, the page's text box, the boxes that were shown and the start line logged by
 * the program placed at the updater's name. The call order matters: `init` opens the page before
 * it builds `Page`, and `cleanup` drops `Page` before the fixture.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "config/ProgramStart.h"
#include "config/TestDatabase.h"
#include "config/frmConfig.h"
#include "config/support/ConfigFixture.h"
#include "config/support/RecordingProgram.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/Globals.h"
#include "core/SettingKeys.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "framework/AddressBookAtStart.h"
#include "framework/Forms.h"
#include "framework/ShowOutcome.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/MainControls.h"
#include "platform/db/Connection.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/VbTimer.h"
#include "records/support/BoxAnswer.h"
#include "shared/FileContent.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#endif

namespace {
// Every file below the folder with its content, so that a test sees whatever was written anywhere in it.
QMap<QString, QByteArray> filesBelow(const QString& folder) {
    // Keys are full paths, so comparing two of these maps catches a file added, removed or changed
    // at any depth. `QDir::Hidden` takes in hidden files too.
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path, fileContent(path));
    }
    return files;
}

// The restart box as ConfigFixture formats it, with the program title, the Information icon and a
// single OK button; a test compares it with `ConfigFixture::boxes()`.
QString herstart() {
    return ConfigFixture::boxText(ConfigFixture::programTitle(), "Programma moet worden herstart.",
                                  Vb::Information | Vb::OKOnly);
}
} // namespace

// The page "Adresboek" of the settings dialog, for a user without administrator rights, on the real main window:
// another address book chosen or a new one made from the template, stored for the next start, and the program
// restarted through the updater (the recording stand-in) and ended by the main window's quit timer.
class TestConfigDatabase : public QObject {
    Q_OBJECT

    // The page's controls, found by their names once the dialog is open.
    struct Page {
        // These lookups run when the `Page` is constructed, which is why `init` emplaces it only
        // after `openPage` has shown the page.
        ZirbText* txtAdresboek = ConfigFixture::control<ZirbText>("txtAdresboek");
        ZirbButton* cmdDatabase = ConfigFixture::control<ZirbButton>("cmdDatabase");
        ZirbButton* cmdNewAdresboek = ConfigFixture::control<ZirbButton>("cmdNewAdresboek");
    };

    std::unique_ptr<ConfigFixture> m_fixture;
    // Held in an optional so it can be built after the dialog opens and dropped in `cleanup`
    // before the fixture that owns the dialog.
    std::optional<Page> m_page;
    std::unique_ptr<QTemporaryDir> m_books; // where the user keeps other address books
    QString m_folder;                       // that folder, ending in "/"
    // Read from the global connection in `init`, before any click, so every test compares against
    // the book open at the start.
    QString m_open;                         // the book the program has open

    // The stored Database setting. The start test below shows `Set_Properties` picking this value
    // up as the book to open.
    QString storedDatabase() const { return ShowOutcome(ReadSetting(SettingKeys::Database())); }
    // Places a program at the updater's file name in the program folder, which logs each start.
    // Tests without it check that the program carries on or ends without a restart.
    void placeUpdater() { QVERIFY(RecordingProgram::placeAs(g_sAppPad + UpdaterFileName())); }
    // Empty when nothing started the program; `newBook` compares it with `QString()` when no
    // updater was placed.
    QString updaterStarts() const { return RecordingProgram::starts(g_sAppPad); }
    // The line logged when this very process, identified by its pid, asks for a restart.
    static QString restartLine() { return RecordingProgram::startLine(g_sAppPad, QCoreApplication::applicationPid()); }
    // `QFile::copy` does not overwrite, so each path must be new. The owner read/write permissions
    // keep the copy writable and removable even if the template's permissions were copied with it.
    void makeBook(const QString& path) {
        QVERIFY(QFile::copy(g_sAppPad + "AdresboekTemplate.db3", path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
    // The main window quits through its timer; the dialog goes with it. On a busy machine the timer may have run
    // already while the test waited for the updater's start.
    static void expectProgramEnds(QPointer<mdiMain> main) {
        // A null `main` means the quit timer has already fired. Otherwise the timer must be
        // pending, and `QTRY_VERIFY` then keeps processing events until the window is deleted.
        QVERIFY(!main || MainControls::TimerQuit(main)->isActive());
        QTRY_VERIFY(!main);
        QVERIFY(!ConfigFixture::dialog());
    }
    // The program carries on: no quit is pending and the dialog is still open.
    static void expectProgramGoesOn(mdiMain* main) {
        QVERIFY(!MainControls::TimerQuit(main)->isActive());
        QVERIFY(ConfigFixture::dialog());
    }

private slots:
    // Both flags false give the user without administrator rights named in the class comment.
    void init() {
        m_fixture = std::make_unique<ConfigFixture>();
        m_fixture->setUser(false, false);
        m_books = std::make_unique<QTemporaryDir>();
        m_folder = m_books->path() + '/';
        m_open = g_clsConnection->sDB;
        QVERIFY(m_fixture->openPage("Database"));
        m_page.emplace();
        QVERIFY(m_page->txtAdresboek->isVisible());
        // Cleared after `openPage`, so only what the test itself triggers is counted.
        MessageBoxSeam::clear();
        DialogSeam::clear();
    }
    // The page's control pointers go first, then the fixture with its dialog, and last the
    // temporary folder with any book made in it.
    void cleanup() {
        m_page.reset();
        m_fixture.reset();
        m_books.reset();
    }

    // The box shows the open book and is locked; the book changes only through the two buttons.
    void showsTheOpenBook() {
        QCOMPARE(m_page->txtAdresboek->text(), m_open);
        QVERIFY(m_page->txtAdresboek->locked());
        QCOMPARE(m_page->cmdDatabase->caption(), QString("Kies adresboek"));
        QCOMPARE(m_page->cmdNewAdresboek->caption(), QString("Nieuw adresboek"));
        QVERIFY(saveScreenshot(ConfigFixture::dialog(), "frmConfig_Adresboek.png"));
    }

    // As the user has it: the dialog shown modally over the main window, whose quit timer ends its modal wait.
    void newBookEndsTheProgramFromTheShownDialog() {
        // `cmdToolbar_Click(1)` shows the dialog modally and returns only when that modal loop
        // ends. So the user's steps are queued on a zero-delay timer that fires inside the loop,
        // and the reference captures stay valid for as long as the lambda can run.
        placeUpdater();
        QPointer<mdiMain> main = m_fixture->main();
        QVERIFY(ConfigFixture::close());
        ShowSeam::setRecording(false);
        bool clicked = false;
        QTimer user;
        user.setSingleShot(true);
        connect(&user, &QTimer::timeout, this, [&] {
            frmConfig* config = ConfigFixture::dialog();
            // A failing QVERIFY here returns only from the lambda; `clicked` then stays false, and
            // the check after the modal call fails the test.
            QVERIFY(config && config->isVisible() && config->isModal());
            ConfigFixture::clickTab("Database");
            DialogSeam::scriptInput("Kantoor");
            DialogSeam::scriptAnswer(m_folder);
            ConfigFixture::click(ConfigFixture::control<ZirbButton>("cmdNewAdresboek"));
            clicked = true;
        });
        user.start(0);
        // Should the program not end, the dialog still must not hold the test.
        QTimer rescue;
        rescue.setSingleShot(true);
        connect(&rescue, &QTimer::timeout, this, [] { ConfigFixture::close(); });
        rescue.start(10000);
        main->cmdToolbar_Click(1);

        QVERIFY(clicked);
        QTRY_VERIFY(!main);
        QVERIFY(rescue.isActive());
        QCOMPARE(storedDatabase(), m_folder + "Kantoor.db3");
        QCOMPARE(updaterStarts(), restartLine());
    }

    // The rows cancel at each step in turn; the dialogs column lists, in order, the dialogs shown
    // up to the cancel. Where the name column is empty, the name prompt is cancelled.
    void cancellingChangesNothing_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name"); // typed at the name prompt; "" cancels it
        QTest::addColumn<QStringList>("dialogs");
        QTest::newRow("open-file dialog") << "cmdDatabase"
                                          << "" << QStringList{"open"};
        QTest::newRow("name prompt") << "cmdNewAdresboek"
                                     << "" << QStringList{"input"};
        QTest::newRow("folder choice") << "cmdNewAdresboek"
                                       << "Kantoor" << QStringList{"input", "folder"};
    }
    void cancellingChangesNothing() {
        QFETCH(QString, button);
        QFETCH(QString, name);
        QFETCH(QStringList, dialogs);
        placeUpdater();
        const QString stored = storedDatabase();
        // The program folder is listed before the click, so the check afterwards proves nothing
        // was created or removed there.
        const QStringList before = QDir(g_sAppPad).entryList(QDir::AllEntries | QDir::Hidden, QDir::Name);
        DialogSeam::scriptInput(name);
        // An empty answer to the open-file or folder dialog ends it without a choice.
        DialogSeam::scriptAnswer(QString());
        ConfigFixture::click(ConfigFixture::dialog()->findChild<ZirbButton*>(button));

        QStringList shown;
        for (const DialogSeam::Shown& dialog : DialogSeam::shown())
            shown << dialog.kind;
        QCOMPARE(shown, dialogs);
        QCOMPARE(storedDatabase(), stored);
        QCOMPARE(m_page->txtAdresboek->text(), m_open);
        QCOMPARE(QDir(g_sAppPad).entryList(QDir::AllEntries | QDir::Hidden, QDir::Name), before);
        QVERIFY(MessageBoxSeam::shown().isEmpty());
        expectProgramGoesOn(m_fixture->main());
    }

    // The rows cover another book with and without an updater, the open book chosen again (which
    // still restarts) and a database that is not an address book.
    void choosingABook_data() {
        QTest::addColumn<QString>("book");
        QTest::addColumn<bool>("updater");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("another book: restart") << "other" << true << true;
        QTest::newRow("another book, no updater: goes on") << "other" << false << true;
        QTest::newRow("the open book: restart") << "open" << true << true;
        QTest::newRow("no address book") << "plain" << true << false;
    }
    void choosingABook() {
        QFETCH(QString, book);
        QFETCH(bool, updater);
        QFETCH(bool, accepted);
        if (updater)
            placeUpdater();
        // `path` stays at the open book for the "open" row.
        QString path = m_open;
        if (book == "other") {
            path = m_folder + "Vereniging.db3";
            makeBook(path);
        } else if (book == "plain") {
            path = m_folder + "Agenda.db3";
            // A real database file that holds only `tblAfspraak`, so it is refused as an address
            // book even though it opens.
            Connection other;
            QVERIFY(other.open(path, Connection::OpenMode::CreateIfMissing));
            QVERIFY(other.execute("CREATE TABLE tblAfspraak (AfspraakID INT PRIMARY KEY)"));
        }
        const QString stored = storedDatabase();
        QPointer<mdiMain> main = m_fixture->main();
        DialogSeam::scriptFiles({true, {path}, 0});
        ConfigFixture::click(m_page->cmdDatabase);

        // Exactly one open-file request: a single existing file, starting at the open book and
        // filtered to `.db3`.
        const QList<DialogSeam::FileRequest> requests = DialogSeam::fileRequests();
        QCOMPARE(requests.size(), 1);
        QVERIFY(!requests.first().save && requests.first().mustExist && !requests.first().multiSelect);
        QCOMPARE(requests.first().fileName, m_open);
        QCOMPARE(requests.first().nameFilters, QStringList{"(*.db3) (*.db3)"});
        // Refused: one exclamation box names the file, and the setting, the text and the program
        // all stay as they were.
        if (!accepted) {
            // Not "Actie mislukt.": what the file is, and which one.
            QCOMPARE(ConfigFixture::boxes(),
                     QStringList{melding(g_sMsgAdresboekOnleesbaar + " " + path, Vb::Exclamation)});
            QCOMPARE(storedDatabase(), stored);
            QCOMPARE(m_page->txtAdresboek->text(), m_open);
            expectProgramGoesOn(main);
            return;
        }
        // Accepted: both the setting and the box show the new path, followed by the restart box.
        QCOMPARE(storedDatabase(), path);
        QCOMPARE(m_page->txtAdresboek->text(), path);
        QCOMPARE(ConfigFixture::boxes(), QStringList{herstart()});
        if (updater) {
            // Polled, because the updater's start may be logged only after the click returns.
            QTRY_COMPARE(updaterStarts(), restartLine());
            expectProgramEnds(main);
        } else {
            expectProgramGoesOn(main);
        }
    }

    // A start that cannot open the chosen book (gone meanwhile, say a share not reached) is no dead end: it goes back
    // to the book used before it, or to another the user picks, or it ends with the setting as it was.
    void aStartThatCannotOpenTheChosenBookOffersTheWayBack_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("opened"); // "previous", "picked", or empty: the start ends
        QTest::newRow("back to the previous book") << "Nee"
                                                   << "previous";
        QTest::newRow("another book picked") << "Ja"
                                             << "picked";
        QTest::newRow("the start ends") << "Annuleren"
                                        << "";
    }
    void aStartThatCannotOpenTheChosenBookOffersTheWayBack() {
        QFETCH(QString, answer);
        QFETCH(QString, opened);
        const QString chosen = m_folder + "Vereniging.db3";
        const QString picked = m_folder + "Kantoor.db3";
        // Both books are real copies; only `chosen` is removed later.
        makeBook(chosen);
        makeBook(picked);
        DialogSeam::scriptFiles({true, {chosen}, 0});
        // Choosing a book first stores the choice and keeps the book open until now as the
        // previous one.
        ConfigFixture::click(m_page->cmdDatabase);
        QCOMPARE(storedDatabase(), chosen);
        QCOMPARE(ShowOutcome(ReadSetting(SettingKeys::PreviousDatabase())), m_open);

        // The next start, with the chosen book gone.
        QVERIFY(QFile::remove(chosen));
        // The next start, as it happens: `Set_Properties` loads the stored choice into the global
        // connection.
        QVERIFY(ShowOutcome(g_clsConnection->Set_Properties()));
        QCOMPARE(g_clsConnection->sDB, chosen);
        // Only the Ja answer opens a file dialog; it then returns `picked`.
        DialogSeam::scriptFiles({true, {picked}, 0});
        bool accepted = false;
        // Answers the box shown by its button text, saves a screenshot named after the answer and
        // returns the box's text.
        const QString told = answerShownBox(answer, QString("adresboek_bij_start_%1.png").arg(answer.toLower()),
                                            [&accepted] { accepted = AddressBookAtStart::accept(); });
        // The text names the missing book, asks for the choice and names the previous book, with
        // the line breaks exactly as shown.
        QCOMPARE(told,
                 g_sMsgAdresboekNietGevonden + " " + chosen + "\r\n\r\n" + g_sMsgAdresboekKeuze + "\r\n" + m_open);
        QCOMPARE(accepted, !opened.isEmpty());
        // An empty `opened` means the start ended, so both the connection and the setting keep
        // `chosen`.
        const QString expected = opened == "previous" ? m_open : opened == "picked" ? picked : chosen;
        QCOMPARE(g_clsConnection->sDB, expected);
        QCOMPARE(storedDatabase(), expected);
    }

    // All rows but the two refused ones use the same name. "Archief/Kantoor" aims into an existing
    // sub-folder, and "../Kantoor" names a file that exists one level up. In the "unwritable" row
    // the folder answer is a plain file.
    void newBook_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("situation");
        QTest::newRow("made: restart") << "Kantoor Utrecht"
                                       << "updater";
        QTest::newRow("made without updater: the program ends") << "Kantoor Utrecht"
                                                                << "no updater";
        QTest::newRow("existing name") << "Kantoor Utrecht"
                                       << "exists";
        QTest::newRow("no template") << "Kantoor Utrecht"
                                     << "no template";
        QTest::newRow("name into a sub-folder") << "Archief/Kantoor"
                                                << "refused";
        QTest::newRow("name out of the folder, naming a file there") << "../Kantoor"
                                                                     << "refused";
        QTest::newRow("folder under a plain file") << "Kantoor Utrecht"
                                                   << "unwritable";
    }
    void newBook() {
        QFETCH(QString, name);
        QFETCH(QString, situation);
        if (situation != "no updater")
            placeUpdater();
        // The sub-folder exists, so the "Archief/Kantoor" row is refused for its name and not for
        // a missing folder.
        QVERIFY(QDir().mkpath(m_folder + "Boeken/Archief"));
        QString folder = m_folder + "Boeken";
        const QString path = folder + '/' + name + ".db3";
        if (situation == "exists")
            makeBook(path);
        if (situation == "no template")
            QVERIFY(QFile::remove(g_sAppPad + "AdresboekTemplate.db3"));
        if (name.startsWith("../"))
            makeBook(m_folder + "Kantoor.db3");
        if (situation == "unwritable") {
            // Opening for writing creates the empty file; its path then stands as the folder that
            // is chosen.
            QFile plain(m_folder + "Boeken/Notities.txt");
            QVERIFY(plain.open(QIODevice::WriteOnly));
            folder = plain.fileName();
        }
        const QString stored = storedDatabase();
        // Taken after all setup, so any later difference comes from the click.
        const auto before = filesBelow(m_folder);
        QPointer<mdiMain> main = m_fixture->main();
        DialogSeam::scriptInput(name);
        DialogSeam::scriptAnswer(folder);
        ConfigFixture::click(m_page->cmdNewAdresboek);

        const QList<DialogSeam::Shown> shown = DialogSeam::shown();
        QCOMPARE(shown.first().kind, QString("input"));
        QCOMPARE(shown.first().prompt, QString("Naam nieuwe adresboek:"));
        QCOMPARE(shown.first().caption, QString("Melding"));
        // Without the template only the name prompt appears; the folder dialog is never shown and
        // no box is shown either.
        if (situation == "no template") {
            QCOMPARE(shown.size(), 1);
            QVERIFY(MessageBoxSeam::shown().isEmpty());
            QCOMPARE(m_page->txtAdresboek->text(), m_open);
            QCOMPARE(storedDatabase(), stored);
            expectProgramGoesOn(main);
            return;
        }
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(1).kind, QString("folder"));
        QCOMPARE(shown.at(1).caption, QString("Kies een map/folder."));
        // The folder dialog starts in the program folder, with the trailing "/" of `g_sAppPad`
        // chopped.
        QCOMPARE(shown.at(1).startFolder, g_sAppPad.chopped(1));
        // For example, the folder ".../Boeken" and the name "Kantoor Utrecht" give
        // ".../Boeken/Kantoor Utrecht.db3". In the unwritable row it becomes
        // ".../Boeken/Notities.txt/Kantoor Utrecht.db3". The text box shows this path even when
        // the book is then refused.
        const QString target = folder + '/' + name + ".db3";
        QCOMPARE(m_page->txtAdresboek->text(), target);

        // Made: a byte-for-byte copy of the template that `TestDatabase` accepts, the restart box,
        // and the program ending in both rows. A start is logged only where an updater was placed.
        if (situation == "updater" || situation == "no updater") {
            QCOMPARE(storedDatabase(), target);
            QCOMPARE(fileContent(target), fileContent(g_sAppPad + "AdresboekTemplate.db3"));
            QVERIFY(TestDatabase(target));
            QCOMPARE(ConfigFixture::boxes(), QStringList{herstart()});
            expectProgramEnds(main);
            QCOMPARE(updaterStarts(), situation == "updater" ? restartLine() : QString());
            return;
        }
        // Nothing is written anywhere, the setting stays and the program goes on.
        QCOMPARE(filesBelow(m_folder), before);
        QCOMPARE(storedDatabase(), stored);
        expectProgramGoesOn(main);
        QCOMPARE(updaterStarts(), QString());
        const QStringList boxes = ConfigFixture::boxes();
        QCOMPARE(boxes.size(), 1);
        if (situation == "exists") {
            QCOMPARE(boxes.first(), melding("Dit item bestaat al.", Vb::Exclamation));
        } else {
            // A refused name gives error 76 with the full target path. Writing under a file gives
            // error 75, which is checked only by its prefix. Both end with the source of the error
            // and " | 0".
            const QString error = situation == "refused" ? "Error 76 (Path not found: " + target + ")"
                                                         : "Error 75 (Path/File access error: ";
            QVERIFY2(boxes.first().startsWith(ConfigFixture::programTitle() + " | " + error),
                     qPrintable(boxes.first()));
            QVERIFY(boxes.first().endsWith(" in frmConfig -> cmdNewAdresboek_Click | 0"));
        }
    }
};

QUORVEL_TEST_MAIN(TestConfigDatabase)
#include "tst_configdatabase.moc"
