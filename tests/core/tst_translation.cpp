/*
 * Tests the translation of program texts against a fresh address book for each slot. TranslateWord
 * looks words up in the table that LoadVertalingTable reads from tblTekst, and adds texts it does
 * not know from ID 10000 up. ReverseTranslateWord goes back from a shown text to its Dutch one.
 * TranslateForm and TransLateZirbFlexPager apply the lookup to widgets and grid cells, and
 * LoadMeldingen fills the message globals in Dutch or translated. Each slot starts from init's
 * four tblTekst rows and an Admin user with every right, and cleanup resets the translation
 * globals, the user and the lock wait before dropping the fixture.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/clsConfig.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "core/mdlText.h"
#include "core/support/AdresboekFixture.h"
#include "framework/FormTranslation.h"
#include "framework/ShowOutcome.h"
#include "platform/db/LockWait.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/vb/LoadingText.h"
#include "shared/ScopedLocale.h"
#include "shared/TestMain.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <atomic>
#include <thread>
#endif

class TestTranslation : public QObject {
    Q_OBJECT

    std::unique_ptr<AdresboekFixture> m_fixture;

    // The table is loaded before g_bVertalen is switched on; nothingHappensWithTranslationOff
    // loads it without this flag to show the table alone changes nothing.
    void load(const QString& language) {
        QVERIFY(ShowOutcome(LoadVertalingTable(m_fixture->db(), language)));
        g_bVertalen = true;
    }
    // Standaard goes in as a bound value, so texts with quotes or line-break markers are counted
    // exactly as given.
    qint64 rowsWith(const QString& standaard) {
        return m_fixture->db()
            .scalar(QStringLiteral("SELECT count(*) FROM tblTekst WHERE Standaard=?"), {Variant(standaard)})
            .toLong();
    }

private slots:

    void init() {
        m_fixture = std::make_unique<AdresboekFixture>();
        // A user who may change the address book: the texts met are stored for the translators.
        g_clsUser = new clsUser;
        g_clsUser->Gebruikersnaam = QStringLiteral("Admin");
        g_clsUser->bAdmin = g_clsUser->bEdit = g_clsUser->bNew = g_clsUser->bDelete = true;
        // IDs 1 to 4 stay below 10000, where added texts begin. GSM has an empty NL, and row 3
        // stores its line break as the marker [{13}] in every column.
        m_fixture->db().execute(QStringLiteral(
            "INSERT INTO tblTekst(ID_Taal,Standaard,NL,DLD,ENG) VALUES(1,'Opslaan','Opslaan','Speichern','Save');"
            "INSERT INTO tblTekst(ID_Taal,Standaard,NL,DLD,ENG) VALUES(2,'GSM','','Handy','Mobile');"
            "INSERT INTO tblTekst(ID_Taal,Standaard,NL,DLD,ENG) VALUES(3,'Regel 1[{13}]Regel 2','',"
            "'Zeile 1[{13}]Zeile 2','Line 1[{13}]Line 2');"
            "INSERT INTO tblTekst(ID_Taal,Standaard,NL,DLD,ENG) VALUES(4,'Melding','Melding','Meldung','Message')"));
    }
    void cleanup() {
        // Translation is switched off and its table cleared before the user is deleted and the
        // pointer nulled, so no later code reaches a deleted user.
        g_bVertalen = false;
        ClearVertaling();
        delete g_clsUser;
        g_clsUser = nullptr;
        setLockWaitMs(-1);
        // The fixture goes last; init builds a new one, so each slot sees only the four rows.
        m_fixture.reset();
    }

    // A user without a right to change the address book writes nothing by looking: the texts wait, and reach the
    // table once a user who may change it works with the program.
    void aUserWithoutRightsStoresNoText() {
        load("ENG");
        g_clsUser->bAdmin = g_clsUser->bEdit = g_clsUser->bNew = g_clsUser->bDelete = false;
        // The same unknown word is looked up twice, and StorePendingTexts below still stores it
        // once.
        QCOMPARE(TranslateWord("Bekijken"), QString("Bekijken"));
        QCOMPARE(TranslateWord("Bekijken"), QString("Bekijken"));
        // The store that the lookups asked for has had its turn once a call queued after them comes.
        bool queuedAfter = false;
        QMetaObject::invokeMethod(
            this, [&queuedAfter] { queuedAfter = true; }, Qt::QueuedConnection);
        QTRY_VERIFY(queuedAfter);
        // Neither tblTekst nor tblWachtrij gained a row while the user had no rights.
        QCOMPARE(m_fixture->db().scalar("SELECT count(*) FROM tblTekst").toLong(), 4);
        QCOMPARE(m_fixture->db().scalar("SELECT count(*) FROM tblWachtrij").toLong(), 0);
        g_clsUser->bEdit = true;
        // With bEdit on, StorePendingTexts writes the waiting text as a single row, although it
        // was met twice.
        QVERIFY(ShowOutcome(StorePendingTexts()));
        QCOMPARE(rowsWith("Bekijken"), 1);
    }

    // A text met inside the program's own transaction (a save that translates a word) is stored once the
    // transaction has ended: nothing waits for the program's own lock, and nothing is told.
    void aTextMetInATransactionIsStoredAfterIt() {
        load("ENG");
        MessageBoxSeam::setAutomatic(true);
        MessageBoxSeam::clear();
        // A short lock wait for this slot only; cleanup sets -1 again.
        setLockWaitMs(100);
        QVERIFY(m_fixture->db().beginTransaction());
        QVERIFY(m_fixture->db().execute("INSERT INTO tblAdres(AdresID,Adresnaam) VALUES(120000001,'Jansen')"));
        QCOMPARE(TranslateWord("jarig"), QString("jarig"));
        // No row exists while the transaction is open; it appears only after commit, and qWaitFor
        // polls for it while running the event loop.
        QCOMPARE(rowsWith("jarig"), 0);
        QVERIFY(m_fixture->db().commit());
        QVERIFY(QTest::qWaitFor([&] { return rowsWith("jarig") == 1; }));
        // No box was shown, and a second lookup finds the stored row and adds none.
        QVERIFY(MessageBoxSeam::shown().isEmpty());
        QCOMPARE(TranslateWord("jarig"), QString("jarig"));
        QCOMPARE(rowsWith("jarig"), 1);
    }

    void lookup_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("known text") << "ENG"
                                    << "Opslaan"
                                    << "Save";
        // Lookups ignore case and accept a text that is already the translation, so 'OPSLAAN' and
        // 'save' both give 'Save'.
        QTest::newRow("case does not count") << "ENG"
                                             << "OPSLAAN"
                                             << "Save";
        QTest::newRow("already translated") << "ENG"
                                            << "save"
                                            << "Save";
        // A small first letter in the input stays small in the result, both in Dutch and in the
        // translation: 'melding' gives 'melding' and 'message'.
        QTest::newRow("a Dutch word within a sentence keeps its small letter") << "NL"
                                                                               << "melding"
                                                                               << "melding";
        QTest::newRow("and so does its translation") << "ENG"
                                                     << "melding"
                                                     << "message";
        // The menu ampersand is dropped from the result.
        QTest::newRow("menu ampersand") << "ENG"
                                        << "&Opslaan"
                                        << "Save";
        // With NL empty, the Dutch result falls back to the Standaard text.
        QTest::newRow("empty NL gives the Dutch text") << "NL"
                                                       << "GSM"
                                                       << "GSM";
        // \r\n in the input matches the [{13}] marker stored in the table and comes back as \r\n.
        QTest::newRow("line breaks") << "DLD"
                                     << "Regel 1\r\nRegel 2"
                                     << "Zeile 1\r\nZeile 2";
        // Dates, numbers and blanks are returned unchanged and never added; lookup sets the Dutch
        // locale, under which 12,5 counts as a number.
        QTest::newRow("date") << "ENG"
                              << "15-05-1970"
                              << "15-05-1970";
        QTest::newRow("number") << "ENG"
                                << "12,5"
                                << "12,5";
        QTest::newRow("blanks") << "ENG"
                                << "   "
                                << "   ";
    }
    void lookup() {
        const ScopedLocale dutch(ScopedLocale::dutch()); // numbers and dates as a Dutch computer reads them
        QFETCH(QString, language);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        load(language);
        QCOMPARE(TranslateWord(text), expected);
        QCOMPARE(m_fixture->db().scalar("SELECT count(*) FROM tblTekst").toLong(), 4); // nothing added
    }

    void unknownTextIsAddedOnceWithoutItsAmpersand() {
        load("ENG");
        // The first sighting returns the text as given and adds 'Bestand' without its ampersand.
        // Later calls find that row and return it without the ampersand, as with '&Opslaan', and
        // add no second row.
        QCOMPARE(TranslateWord("&Bestand"), QString("&Bestand"));
        QCOMPARE(TranslateWord("&Bestand"), QString("Bestand"));
        QCOMPARE(TranslateWord("Bestand"), QString("Bestand"));
        QCOMPARE(rowsWith("Bestand"), 1);
        // Added texts count up from 10000, so the next one, with a quote, gets 10001; the new
        // row's NL holds the text too.
        QCOMPARE(m_fixture->db().scalar("SELECT ID_Taal FROM tblTekst WHERE Standaard='Bestand'").toLong(), 10000);
        QCOMPARE(TranslateWord("Wim's lijst"), QString("Wim's lijst"));
        // The doubled quote is SQL's escaped quote, so the stored NL reads Wim's lijst.
        QCOMPARE(m_fixture->db().scalar("SELECT ID_Taal FROM tblTekst WHERE NL='Wim''s lijst'").toLong(), 10001);
        QCOMPARE(m_fixture->db().scalar("SELECT NL FROM tblTekst WHERE ID_Taal=10000").toString(), QString("Bestand"));
    }

    // A shown text back to its Dutch text: only the current language's column counts, as the database compares text.
    void reverseLookup_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("standard"); // empty: Null
        QTest::newRow("translated") << "ENG"
                                    << "Save"
                                    << "Opslaan";
        // The current language's column is compared without case.
        QTest::newRow("case does not count") << "DLD"
                                             << "MELDUNG"
                                             << "Melding";
        // Only the current language's column is searched, so a German text under ENG finds
        // nothing.
        QTest::newRow("another language's text") << "ENG"
                                                 << "Speichern"
                                                 << "";
        QTest::newRow("Dutch column") << "NL"
                                      << "Opslaan"
                                      << "Opslaan";
        // The quotes are matched as part of the shown text, which no row holds.
        QTest::newRow("a quote is only text") << "ENG"
                                              << "Save' OR ''='"
                                              << "";
        // A language that names no column also gives Null and shows no box.
        QTest::newRow("no such language column") << "ENG] FROM tblTekst --"
                                                 << "Save"
                                                 << "";
    }
    void reverseLookup() {
        QFETCH(QString, language);
        QFETCH(QString, shown);
        QFETCH(QString, standard);
        MessageBoxSeam::setAutomatic(true);
        MessageBoxSeam::clear();
        clsConfig config;
        ShowOutcome(config.Loaded());
        config.sLanguage = language;
        // g_clsConfig points at this local config only for the call and is cleared before any
        // QCOMPARE can return, so the global never outlives config.
        g_clsConfig = &config;
        const Variant found = ShowOutcome(ReverseTranslateWord(shown));
        g_clsConfig = nullptr;
        // Null maps to an empty QString, matching the empty expectation column.
        QCOMPARE(found.isNull() ? QString() : found.toString(), standard);
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }

    void newLineBreakIsStoredAsMarker() {
        load("ENG");
        TranslateWord("Eerste\r\nTweede");
        // Stored with the same marker that init's row 3 uses.
        QCOMPARE(rowsWith("Eerste[{13}]Tweede"), 1);
    }

    void longTextIsAddedOnceAcrossStarts() {
        const QString longText = QString("Een lange tekst. ").repeated(18); // 306 characters
        load("ENG");
        TranslateWord(longText);
        // Clearing and loading again stands for the next start: the long text must be found in the
        // reloaded table, so exactly one added row exists.
        ClearVertaling();
        load("ENG"); // the next start
        QCOMPARE(TranslateWord(longText), longText);
        QCOMPARE(m_fixture->db().scalar("SELECT count(*) FROM tblTekst WHERE ID_Taal>=10000").toLong(), 1);
        QCOMPARE(m_fixture->db().scalar("SELECT Standaard FROM tblTekst WHERE ID_Taal=10000").toString(), longText);
    }

    void nothingHappensWithTranslationOff() {
        QVERIFY(ShowOutcome(LoadVertalingTable(m_fixture->db(), "ENG")));
        g_bVertalen = false;
        // The table is loaded but translation is off, so a known text is not translated and an
        // unknown one is not added.
        QCOMPARE(TranslateWord("Opslaan"), QString("Opslaan"));
        QCOMPARE(TranslateWord("Nieuw"), QString("Nieuw"));
        QCOMPARE(m_fixture->db().scalar("SELECT count(*) FROM tblTekst").toLong(), 4);
    }

    void unknownLanguageLeavesTextsAlone() {
        MessageBoxSeam::setAutomatic(true);
        MessageBoxSeam::clear();
        // A language name that matches no column makes the load fail with one box; with
        // translation then switched on, lookups return their input and tblTekst keeps its four
        // rows.
        QVERIFY(!ShowOutcome(LoadVertalingTable(m_fixture->db(), "ENG]; DROP TABLE tblTekst; --")));
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        g_bVertalen = true;
        QCOMPARE(TranslateWord("Opslaan"), QString("Opslaan"));
        QCOMPARE(m_fixture->db().scalar("SELECT count(*) FROM tblTekst").toLong(), 4);
    }

    void windowIsTranslated() {
        load("ENG");
        QWidget window;
        window.setWindowTitle("Melding");
        auto* button = new QPushButton("&Opslaan", &window);
        button->setProperty("Tag", "Melding");
        button->setToolTip("Opslaan");
        auto* label = new QLabel("Opslaan", &window);
        auto* fixed = new QLabel("Opslaan", &window);
        fixed->setObjectName("lblNoTranslation");
        auto* system = new QPushButton("Opslaan", &window);
        system->setProperty("Tag", "x*SYSTEM*x");
        // The title, the text, the Tag property and the tooltip are all translated, and '&Opslaan'
        // loses its ampersand; a widget named lblNoTranslation and one whose Tag holds *SYSTEM*
        // are left as they are.
        TranslateForm(&window);
        QCOMPARE(window.windowTitle(), QString("Message"));
        QCOMPARE(button->text(), QString("Save"));
        QCOMPARE(button->property("Tag").toString(), QString("Message"));
        QCOMPARE(button->toolTip(), QString("Save"));
        QCOMPARE(label->text(), QString("Save"));
        QCOMPARE(fixed->text(), QString("Opslaan"));
        QCOMPARE(system->text(), QString("Opslaan"));
    }

    void gridCaptionRowIsTranslated() {
        load("ENG");
        FlexGrid grid;
        grid.setCols(2);
        grid.setRows(3);
        grid.setTextMatrix(0, 0, "Opslaan");
        grid.setTextMatrix(1, 0, "Opslaan");
        grid.setTextMatrix(1, 1, "GSM");
        TransLateZirbFlexPager(&grid);
        // Only row 1 is translated; row 0 keeps its Dutch text.
        QCOMPARE(grid.textMatrix(0, 0), QString("Opslaan"));
        QCOMPARE(grid.textMatrix(1, 0), QString("Save"));
        QCOMPARE(grid.textMatrix(1, 1), QString("Mobile"));
    }

    void messagesAreLoadedInDutchThenTranslated() {
        // Without translation the messages are Dutch, and no text is added.
        ShowOutcome(LoadMeldingen(false));
        QCOMPARE(g_sMelding, QString("Melding"));
        QCOMPARE(g_sMsgFontNietGeinstalleerd, QString("Font kon niet worden geïnstalleerd. Probeer het handmatig."));
        QCOMPARE(m_fixture->db().scalar("SELECT count(*) FROM tblTekst").toLong(), 4);

        QVERIFY(ShowOutcome(LoadVertalingTable(m_fixture->db(), "ENG")));
        // LoadMeldingen(true) switches g_bVertalen on by itself; load() is not used here.
        ShowOutcome(LoadMeldingen(true));
        QVERIFY(g_bVertalen);
        QCOMPARE(g_sMelding, QString("Message"));
        // Texts missing from the table reach it in the order of the message table.
        QCOMPARE(m_fixture->db().scalar("SELECT Standaard FROM tblTekst WHERE ID_Taal=10000").toString(),
                 QString("Wilt u afsluiten?"));
        QCOMPARE(m_fixture->db().scalar("SELECT Standaard FROM tblTekst WHERE ID_Taal=10001").toString(),
                 QString("Timeout. Probeer het nog eens."));
        // Every message text but "Melding", which the table held already.
        QCOMPARE(m_fixture->db().scalar("SELECT count(*) FROM tblTekst").toLong(), 4 + Meldingen().size() - 1);

        // Back to Dutch: every message shows its Dutch text again.
        ShowOutcome(LoadMeldingen(false));
        for (const MessageText* m : Meldingen())
            QCOMPARE(m->text(), QString::fromUtf8(m->dutch()));
    }

    // The lists' word over rows being read, which the grids of the control library show, is in the program's
    // language.
    void theListsLoadingWordFollowsTheLanguage() {
        // The row supplies the English text for 'Laden...', and LoadingText follows LoadMeldingen
        // in each direction.
        QVERIFY(
            m_fixture->db().execute("INSERT INTO tblTekst(ID_Taal,Standaard,NL,ENG) VALUES(?,?,?,?)",
                                    {Variant(20000), Variant("Laden..."), Variant("Laden..."), Variant("Loading...")}));
        QVERIFY(ShowOutcome(LoadVertalingTable(m_fixture->db(), "ENG")));
        ShowOutcome(LoadMeldingen(true));
        QCOMPARE(LoadingText::text(), QString("Loading..."));
        ShowOutcome(LoadMeldingen(false));
        QCOMPARE(LoadingText::text(), QString("Laden..."));
    }

    // A book that stored a message before its Dutch text was mended keeps the translation for the mended text, and
    // keeps its row as it was for workstations of the program before; a row of the mended text itself wins.
    void aMendedMessageKeepsItsStoredTranslation_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("rowAsItWas");
        QTest::addColumn<bool>("rowAsMended");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<qint64>("mendedRows");
        const QString mended = "Font kon niet worden geïnstalleerd. Probeer het handmatig.";
        // With only the old row, ENG shows its translation and no row is added for the mended
        // text. Under NL the mended text shows, again with no new row. With both rows, the mended
        // text's own row is used. With neither row, the mended text shows and is added once.
        QTest::newRow("translated as it was")
            << "ENG" << true << false << "The font could not be installed." << qint64(0);
        QTest::newRow("Dutch") << "NL" << true << false << mended << qint64(0);
        QTest::newRow("own row wins") << "ENG" << true << true << "Install the font by hand." << qint64(1);
        QTest::newRow("new book") << "ENG" << false << false << mended << qint64(1);
    }
    void aMendedMessageKeepsItsStoredTranslation() {
        QFETCH(QString, language);
        QFETCH(bool, rowAsItWas);
        QFETCH(bool, rowAsMended);
        QFETCH(QString, shown);
        QFETCH(qint64, mendedRows);
        // The two texts differ only in the spelling of the last word.
        const QString asItWas = "Font kon niet worden geïnstalleerd. Probeer het handmaitig.";
        const QString mended = "Font kon niet worden geïnstalleerd. Probeer het handmatig.";
        const QString insert = "INSERT INTO tblTekst(ID_Taal,Standaard,NL,ENG) VALUES(?,?,?,?)";
        if (rowAsItWas)
            QVERIFY(m_fixture->db().execute(insert, {Variant(20000), Variant(asItWas), Variant(asItWas),
                                                     Variant("The font could not be installed.")}));
        if (rowAsMended)
            QVERIFY(m_fixture->db().execute(
                insert, {Variant(20001), Variant(mended), Variant(mended), Variant("Install the font by hand.")}));
        QVERIFY(ShowOutcome(LoadVertalingTable(m_fixture->db(), language)));
        ShowOutcome(LoadMeldingen(true));
        QCOMPARE(g_sMsgFontNietGeinstalleerd, shown);
        QCOMPARE(rowsWith(mended), mendedRows);
        // The old row is neither removed nor added in any case.
        QCOMPARE(rowsWith(asItWas), qint64(rowAsItWas ? 1 : 0));
    }

    // A worker that builds a message while the language switches reads one whole text or the other.
    void aWorkerReadsWholeTextsWhileTheLanguageSwitches() {
        QVERIFY(ShowOutcome(LoadVertalingTable(m_fixture->db(), "ENG")));
        // strange counts titles that start with neither the Dutch nor the English message word.
        std::atomic<bool> stop{false};
        std::atomic<int> reads{0}, strange{0};
        std::thread worker([&] {
            while (!stop) {
                const QString title = g_sMelding + QStringLiteral(": ") + g_sMsgTimeout;
                // Only the g_sMelding part is checked, so a title pairing 'Message' with a Dutch
                // timeout text still passes: each text must be read whole, but the two need not
                // match.
                if (!title.startsWith(QStringLiteral("Melding: ")) && !title.startsWith(QStringLiteral("Message: ")))
                    ++strange;
                ++reads;
            }
        });
        // At least 200 switches, continuing until the worker has read 1000 times, so the reads
        // overlap many switches; even i loads translated texts and odd i loads Dutch.
        for (int i = 0; i < 200 || reads < 1000; ++i)
            ShowOutcome(LoadMeldingen(i % 2 == 0));
        stop = true;
        worker.join();
        QCOMPARE(strange.load(), 0);
        ShowOutcome(LoadMeldingen(false));
        QCOMPARE(g_sMelding, QString("Melding"));
    }
};

QUORVEL_TEST_MAIN(TestTranslation)
#include "tst_translation.moc"
