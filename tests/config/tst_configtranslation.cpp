/*
 * Tests the translation page of the settings dialog by acting on it as a user does and then
 * checking several places at once: the grid, the tblTekst table, the Talen row of tblSystem, the
 * in-memory g_clsConfig, the stored language setting and the message boxes the fixture recorded.
 * Before each test slot, init builds a fresh ConfigFixture, checks the starting languages, opens
 * the dialog on "Vertaling" and fills Page with the dialog's controls; cleanup drops them again.
 * Message box answers are either scripted in advance through MessageBoxSeam or given on the shown
 * box through answerShownBox and BoxAnswer. The Page pointers belong to one open dialog, so each
 * close is preceded by m_page.reset() and each reopen goes through openDialog.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "config/ProgramStart.h"
#include "config/frmConfig.h"
#include "config/support/ConfigFixture.h"
#include "config/support/RecordingProgram.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbText.h"
#include "core/Globals.h"
#include "core/QueryRows.h"
#include "core/SettingKeys.h"
#include "core/clsConfig.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "core/mdlText.h"
#include "framework/FormTranslation.h"
#include "framework/RightRefusal.h"
#include "framework/ShowOutcome.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/MainControls.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/VbTimer.h"
#include "records/support/BoxAnswer.h"
#include "records/support/CardFixture.h"
#include "shared/BoxRoads.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"
#include "shared/UserLogIn.h"

#include <QCloseEvent>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#endif

namespace {
// Types the text as a keyboard does, accents included.
void type(QWidget* widget, const QString& text) {
    // Each character is sent as one key click whose key code is the character's upper-case Unicode
    // value and whose text is the character itself, so 'w' arrives as Qt::Key_W with text "w" and
    // 'é' as Qt::Key_Eacute with text "é".
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}
} // namespace

// The page "Vertaling" of the settings dialog on a real address book: translations edited in the grid with real
// keys and saved cell by cell, text rows deleted, languages added and removed as columns of tblTekst and codes of
// Talen, and the program's language chosen for a restart through the updater.
class TestConfigTranslation : public QObject {
    Q_OBJECT

    // The page's controls, found by their names once the dialog is open.
    struct Page {
        // These lookups run when a Page is constructed, which is m_page.emplace() in openDialog,
        // so a Page is only valid for the dialog that was open at that moment.
        ZirbText* txtTaal = ConfigFixture::control<ZirbText>("txtTaal");
        ZirbButton* cmdNewTaal = ConfigFixture::control<ZirbButton>("cmdNewTaal");
        ZirbDrop* cmbTaal = ConfigFixture::control<ZirbDrop>("cmbTaal");
        ZirbButton* cmdSaveTaal = ConfigFixture::control<ZirbButton>("cmdSaveTaal");
        ZirbButton* cmdDeleteTaal = ConfigFixture::control<ZirbButton>("cmdDeleteTaal");
        FlexGrid* Grid_Vertaling = ConfigFixture::control<FlexGrid>("Grid_Vertaling");
        QLineEdit* txtInput = ConfigFixture::control<QLineEdit>("txtInput");
        ZirbButton* cmdDeleteRow = ConfigFixture::control<ZirbButton>("cmdDeleteRow");
    };

    // Owns the test database and the dialog for one test slot; init creates it and cleanup
    // destroys it.
    std::unique_ptr<ConfigFixture> m_fixture;
    frmConfig* m_config = nullptr;
    // Optional so the control pointers can be emptied before the dialog closes and rebuilt when a
    // new dialog opens.
    std::optional<Page> m_page;

    Connection& db() { return m_fixture->db(); }
    FlexGrid* grid() const { return m_page->Grid_Vertaling; }

    // Scans column 1 (Standaard) from row 2 down, so rows 0 and 1 never match; returns -1 when no
    // row holds the source text.
    int rowOf(const QString& source) const {
        for (int r = 2; r < grid()->rows(); ++r)
            if (grid()->textMatrix(r, 1) == source)
                return r;
        return -1;
    }
    // Matches the caption in header row 0; with the columns ID_Taal, Standaard, NL, DLD, ENG,
    // colOf("DLD") returns 3.
    int colOf(const QString& language) const {
        for (int c = 0; c < grid()->cols(); ++c)
            if (grid()->textMatrix(0, c) == language)
                return c;
        return -1;
    }
    // The header captions in column order, compared with "ID_Taal", "Standaard" followed by the
    // Talen codes.
    QStringList gridColumns() const {
        QStringList out;
        for (int c = 0; c < grid()->cols(); ++c)
            out << grid()->textMatrix(0, c);
        return out;
    }
    QStringList tableColumns() {
        QStringList out;
        for (const QList<Variant>& row : readRows(&db(), "SELECT name FROM pragma_table_info('tblTekst')").rows)
            out << row.first().toString();
        return out;
    }
    // The language goes into the SQL as a bracketed column name while the source text is bound as
    // a parameter, so a quote in the source such as "Klant's adres" needs no escaping.
    QString stored(const QString& language, const QString& source) {
        return db().scalar(QString("SELECT [%1] FROM tblTekst WHERE Standaard=?").arg(language), {source}).toString();
    }
    // The comma-separated language list as stored, e.g. "NL,DLD,ENG".
    QString talen() { return db().scalar("SELECT Waarde FROM tblSystem WHERE Item='Talen'").toString(); }
    // The grid on that cell, with the focus.
    bool focusCell(const QString& source, const QString& language) {
        // Returns false when either the row or the column is missing. Setting the top row scrolls
        // the cell into view so cellCentre points inside the viewport, and the final wait returns
        // false if the grid never gets the focus.
        const int row = rowOf(source), col = colOf(language);
        if (row < 0 || col < 0)
            return false;
        grid()->setRow(row);
        grid()->setCol(col);
        grid()->setTopRow(row);
        grid()->setFocus();
        return QTest::qWaitFor([this] { return grid()->hasFocus(); });
    }
    // Centre of the current cell in viewport coordinates, where the mouse events are sent.
    QPoint cellCentre() const { return grid()->visualRect(grid()->currentIndex()).center(); }
    void addText(const QString& source, const QString& nl, const QString& dld) {
        // The new row's ID_Taal is one above the largest one in the table. Only NL and DLD are
        // filled, so the row's ENG cell stays empty.
        QVERIFY(db().execute("INSERT INTO tblTekst(ID_Taal,Standaard,NL,DLD)VALUES((SELECT Max(ID_Taal)+1 FROM "
                             "tblTekst),?,?,?)",
                             {Variant(source), Variant(nl), Variant(dld)}));
    }
    // Switching to another tab and back makes the grid show rows added to tblTekst after the
    // dialog opened; the tests call this after addText.
    void reopenPage() {
        ConfigFixture::clickTab("Algemeen");
        ConfigFixture::clickTab("Vertaling");
    }
    // The Page is emplaced only after the dialog is open, because its members look the controls up
    // by name at construction.
    void openDialog() {
        m_config = m_fixture->openPage("Vertaling");
        QVERIFY(m_config);
        m_page.emplace();
        MessageBoxSeam::clear();
    }
    // Closes the dialog; whether it read the translation table again as it closed: a text added to the table just
    // before is known then.
    bool closingReadsTheTranslations() {
        // The inserted 'Nagekeken' row exists only in the table; the in-memory translations are
        // cleared before closing, so the lookup after the close finds 'Gecontroleerd' only if
        // closing loaded the table again.
        if (!db().execute("INSERT INTO tblTekst(ID_Taal,Standaard,NL)VALUES((SELECT Max(ID_Taal)+1 FROM tblTekst),"
                          "'Nagekeken','Gecontroleerd')"))
            return false;
        // Emptied before closing so a translation already in memory cannot make the check pass.
        ClearVertaling();
        m_page.reset();
        if (!ConfigFixture::close())
            return false;
        // Translating is switched on just for this one lookup and the translations are cleared
        // afterwards, so the tests after this one start with none loaded.
        g_bVertalen = true;
        const bool read = TranslateWord("Nagekeken") == "Gecontroleerd";
        g_bVertalen = false;
        ClearVertaling();
        return read;
    }

private slots:
    // The QCOMPAREs check the starting state that the data rows build on: three languages NL, DLD
    // and ENG with NL current. For example, "NL,DLD,ENG,FRA" in languagesAreAdded is this list
    // with FRA appended.
    void init() {
        m_fixture = std::make_unique<ConfigFixture>();
        m_fixture->setUser(true, true);
        QCOMPARE(g_clsConfig->Talen, QString("NL,DLD,ENG"));
        QCOMPARE(g_clsConfig->sLanguage, QString("NL"));
        openDialog();
    }
    // The page pointers are dropped before the fixture that owns the dialog is destroyed.
    void cleanup() {
        m_page.reset();
        m_config = nullptr;
        m_fixture.reset();
    }

    void cellsAreEditedWithTheKeyboard_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("typed"); // empty: a double-click, then Enter
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("edits");
        QTest::newRow("a letter in NL") << "Plaats"
                                        << "NL"
                                        << "Woonplaats"
                                        << "Woonplaats" << true;
        // Standaard holds the source text and does not open the editor: the key is ignored, the
        // table keeps "Plaats", and closing does not load the translations again.
        QTest::newRow("a letter in Standaard") << "Plaats"
                                               << "Standaard"
                                               << "W"
                                               << "Plaats" << false;
        // "Ort" is the DLD text already in the table; the double-click opens the editor on it with
        // all of it selected, and Enter stores it unchanged.
        QTest::newRow("double-click and Enter") << "Plaats"
                                                << "DLD"
                                                << ""
                                                << "Ort" << true;
        // A quote in both the stored text and its source, so the save has to handle the quote in
        // the value and in the row's key.
        QTest::newRow("quotes in text and source") << "Klant's adres"
                                                   << "DLD"
                                                   << "Kunde's Adresse"
                                                   << "Kunde's Adresse" << true;
    }
    void cellsAreEditedWithTheKeyboard() {
        QFETCH(QString, source);
        QFETCH(QString, language);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(bool, edits);
        // Added for the last data row; the other rows use "Plaats", which is already in the table.
        addText("Klant's adres", "Klant's adres", "Kundenadresse");
        reopenPage();
        QVERIFY(focusCell(source, language));
        // Remembered before editing so the same cell can be checked after Enter.
        const int row = grid()->row();
        if (typed.isEmpty()) {
            // A double-click on the cell centre opens the editor on the cell's current text.
            QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, cellCentre());
            QTest::mouseRelease(grid()->viewport(), Qt::LeftButton, {}, cellCentre());
            QTRY_VERIFY(m_page->txtInput->hasFocus());
            QCOMPARE(m_page->txtInput->text(), expected);
            QCOMPARE(m_page->txtInput->selectedText(), expected);
        } else {
            // The first key goes to the grid, which opens txtInput holding that character; the
            // rest is typed into the editor. For "Woonplaats", "W" goes to the grid and
            // "oonplaats" to txtInput.
            type(grid(), typed.left(1));
            if (!edits) {
                // There is no change to poll for on a column that is not editable, so a short wait
                // stands in for it before checking that nothing opened.
                QTest::qWait(20);
                QVERIFY(m_page->txtInput->isHidden());
                QCOMPARE(stored(language, source), expected);
                QVERIFY(!closingReadsTheTranslations());
                return;
            }
            QTRY_COMPARE(m_page->txtInput->text(), typed.left(1));
            type(m_page->txtInput, typed.mid(1));
        }
        QVERIFY(m_page->txtInput->isVisible());
        // Enter commits the edit: the editor hides, the grid cell and the table hold the text, no
        // box is shown, and closing the dialog loads the translations again.
        QTest::keyClick(m_page->txtInput, Qt::Key_Return);
        QTRY_VERIFY(m_page->txtInput->isHidden());
        QCOMPARE(grid()->textMatrix(row, colOf(language)), expected);
        QCOMPARE(stored(language, source), expected);
        QCOMPARE(ConfigFixture::boxes(), QStringList());
        QVERIFY(closingReadsTheTranslations());
    }

    // Esc ends the edit, not the dialog; the table keeps its text.
    void escapeLeavesTheCell() {
        QVERIFY(focusCell("Plaats", "NL"));
        type(grid(), "W");
        QTRY_COMPARE(m_page->txtInput->text(), QString("W"));
        QTest::keyClick(m_page->txtInput, Qt::Key_Escape);
        QTRY_VERIFY(grid()->hasFocus());
        QVERIFY(m_page->txtInput->isHidden());
        // Esc must not close the dialog.
        QVERIFY(ConfigFixture::dialog());
        QCOMPARE(grid()->textMatrix(rowOf("Plaats"), colOf("NL")), QString("Plaats"));
        QCOMPARE(stored("NL", "Plaats"), QString("Plaats"));
        // Nothing was stored, so closing the dialog does not load the translations again.
        QVERIFY(!closingReadsTheTranslations());
    }

    // The close box with a cell being edited stores its text, as leaving the cell for "Sluiten" does: what was typed
    // is not dropped unasked.
    void theCloseBoxStoresTheCellBeingEdited() {
        QVERIFY(focusCell("Plaats", "NL"));
        type(grid(), "W");
        QTRY_COMPARE(m_page->txtInput->text(), QString("W"));
        type(m_page->txtInput, "oonplaats");
        // The close event goes to the window handle, as the window's close box sends it, rather
        // than through the "Sluiten" button.
        QCoreApplication::postEvent(m_config->windowHandle(), new QCloseEvent);
        QTRY_VERIFY(!ConfigFixture::dialog());
        QCOMPARE(ConfigFixture::boxes(), QStringList());
        QCOMPARE(stored("NL", "Plaats"), QString("Woonplaats"));
    }

    void rowsAreDeletedAfterTheQuestion_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("deleted");
        // "Klant's adres" has no ENG text, so deleting from that empty cell asks nothing and
        // deletes nothing.
        QTest::newRow("empty cell") << "ENG" << int(Vb::Yes) << false << false;
        QTest::newRow("No") << "NL" << int(Vb::No) << true << false;
        QTest::newRow("Yes") << "NL" << int(Vb::Yes) << true << true;
    }
    void rowsAreDeletedAfterTheQuestion() {
        QFETCH(QString, language);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, deleted);
        addText("Klant's adres", "Klant's adres", "Kundenadresse");
        reopenPage();
        const int rows = grid()->rows();
        QVERIFY(focusCell("Klant's adres", language));
        const auto clickDelete = [this] { ConfigFixture::click(m_page->cmdDeleteRow); };
        // For No the real box is shown and answered with its "Nee" button, which also saves a
        // screenshot; the other rows script the answer before the click.
        if (asked && answer == Vb::No) {
            answerShownBox("Nee", "frmConfig_regel_verwijderen.png", clickDelete);
        } else {
            MessageBoxSeam::scriptAnswer(answer);
            clickDelete();
        }
        // The question names the row's source text under a blank line, with Yes/No buttons and the
        // second button as default.
        QCOMPARE(ConfigFixture::boxes(), asked ? QStringList{melding("Regel verwijderen?\n\nKlant's adres",
                                                                     Vb::YesNo | Vb::Question | Vb::DefaultButton2)}
                                               : QStringList());
        QCOMPARE(db().scalar("SELECT COUNT(*) FROM tblTekst WHERE Standaard=?", {Variant("Klant's adres")}).toLong(),
                 deleted ? 0 : 1);
        QCOMPARE(rowOf("Klant's adres") < 0, deleted);
        // A deleted row takes exactly one grid row with it.
        QCOMPARE(grid()->rows(), deleted ? rows - 1 : rows);
        // The translations are loaded again on close only when a row was deleted.
        QCOMPARE(closingReadsTheTranslations(), deleted);
    }

    // The administrator right taken away on another workstation while the question about a text or a language is
    // open holds when it is answered Ja: the text or the language stays, and the box names the right.
    void aRightTakenAwayWhileTheQuestionIsOpenHolds_data() {
        QTest::addColumn<bool>("language");
        QTest::newRow("text") << false;
        QTest::newRow("language") << true;
    }
    void aRightTakenAwayWhileTheQuestionIsOpenHolds() {
        QFETCH(bool, language);
        addText("Klant's adres", "Klant's adres", "Kundenadresse");
        reopenPage();
        // Choosing DLD in the combo aims the click at a language; focusing the NL cell of the row
        // aims it at a text.
        if (language)
            m_page->cmbTaal->setText("DLD");
        else
            QVERIFY(focusCell("Klant's adres", "NL"));
        // BoxAnswer answers "Ja" and then "OK". rightTakenAtTheBox takes the Admin right from the
        // logged-in user in the database while the question is on screen, as another workstation
        // would.
        BoxAnswer answer({"Ja", "OK"}, rightTakenAtTheBox(db().path(), "Admin", g_clsUser->Gebruikersnaam));
        // Any box other than the expected ones is closed and listed in unexpected().
        answer.closeUnexpected();
        ConfigFixture::click(language ? m_page->cmdDeleteTaal : m_page->cmdDeleteRow);
        QTRY_VERIFY(answer.done());
        QCOMPARE(answer.unexpected(), QStringList());
        // The last box is the refusal that names the bAdmin right and says what was not removed.
        QCOMPARE(answer.answered().last(),
                 RightRefusal::text({&clsUser::bAdmin},
                                    language ? "De taal is niet verwijderd." : "De tekst is niet verwijderd."));
        // Neither the text row nor the DLD column is gone.
        QCOMPARE(db().scalar("SELECT COUNT(*) FROM tblTekst WHERE Standaard=?", {Variant("Klant's adres")}).toLong(),
                 1);
        QCOMPARE(db().scalar("SELECT COUNT(*) FROM pragma_table_info('tblTekst') WHERE name='DLD'").toLong(), 1);
        QVERIFY(rowOf("Klant's adres") >= 0);
    }

    void languageCodesAreTypedAsCapitals_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        // Together these rows give the typing rules: lower case becomes upper case, figures,
        // blanks and accented letters are dropped, and a fourth letter is refused, e.g. "F1R2"
        // gives "FR" and "éS" gives "S".
        QTest::newRow("small letters") << "dld"
                                       << "DLD";
        QTest::newRow("figures") << "F1R2"
                                 << "FR";
        QTest::newRow("blank") << "E N"
                               << "EN";
        QTest::newRow("accent") << QString::fromUtf8("éS") << "S";
        QTest::newRow("a fourth letter") << "FRAN"
                                         << "FRA";
    }
    void languageCodesAreTypedAsCapitals() {
        QFETCH(QString, typed);
        QFETCH(QString, code);
        m_page->txtTaal->setFocus();
        QTRY_VERIFY(m_page->txtTaal->txtInput()->hasFocus());
        // Typed into the inner editor of the ZirbText, so the rules are applied to key input.
        type(m_page->txtTaal->txtInput(), typed);
        QCOMPARE(m_page->txtTaal->text(), code);
        // Backspace takes off the last kept letter, e.g. "FRA" becomes "FR", and "S" becomes
        // empty.
        QTest::keyClick(m_page->txtTaal->txtInput(), Qt::Key_Backspace);
        QCOMPARE(m_page->txtTaal->text(), code.chopped(1));
    }

    void languagesAreAdded_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("talenAfter");
        QTest::newRow("FRA") << "FRA"
                             << "Taal toegevoegd."
                             << "NL,DLD,ENG,FRA";
        QTest::newRow("ENG") << "ENG"
                             << "Dit item bestaat al."
                             << "NL,DLD,ENG";
        // A code that is the start of an existing code ("EN" against "ENG") is also refused as
        // existing.
        QTest::newRow("EN beside ENG") << "EN"
                                       << "Dit item bestaat al."
                                       << "NL,DLD,ENG";
        QTest::newRow("nothing") << "" << g_sMsgTaalcodeRegel.text() << "NL,DLD,ENG";
        QTest::newRow("a keyword") << "AND" << g_sMsgTaalcodeRegel.text() << "NL,DLD,ENG";
        // The code is set with setText rather than typed, so the small letters reach the check as
        // they are and are refused.
        QTest::newRow("small letters") << "fra" << g_sMsgTaalcodeRegel.text() << "NL,DLD,ENG";
    }
    void languagesAreAdded() {
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFETCH(QString, talenAfter);
        const QStringList columnsBefore = tableColumns();
        m_page->txtTaal->setText(code);
        ConfigFixture::click(m_page->cmdNewTaal);
        // Only the "Taal toegevoegd." row adds a language; every other row leaves the list, table
        // and grid unchanged.
        const bool added = message == "Taal toegevoegd.";
        // Exactly one box: Exclamation for the code-rule message, Information otherwise.
        QCOMPARE(ConfigFixture::boxes(),
                 QStringList{melding(message, message == g_sMsgTaalcodeRegel ? Vb::Exclamation : Vb::Information)});
        QCOMPARE(talen(), talenAfter);
        QCOMPARE(g_clsConfig->Talen, talenAfter);
        // The new language becomes the last column of tblTekst.
        QCOMPARE(tableColumns(), added ? columnsBefore + QStringList{code} : columnsBefore);
        QCOMPARE(gridColumns(), (QStringList{"ID_Taal", "Standaard"} + talenAfter.split(',')));
        // The combo stays on NL, and txtTaal keeps what was entered.
        QCOMPARE(m_page->cmbTaal->text(), QString("NL"));
        QCOMPARE(m_page->txtTaal->text(), code);
        if (added)
            QCOMPARE(grid()->textMatrix(rowOf("Plaats"), colOf("FRA")), QString());
        else
            QTRY_VERIFY(m_page->txtTaal->txtInput()->hasFocus());
    }

    void languagesAreRemoved_data() {
        QTest::addColumn<QString>("talenBefore");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("talenAfter");
        QTest::addColumn<QString>("shownAfter");
        QTest::newRow("DLD") << "NL,DLD,ENG"
                             << "DLD"
                             << "NL"
                             << "NL,ENG"
                             << "";
        QTest::newRow("ENG") << "NL,DLD,ENG"
                             << "ENG"
                             << "NL"
                             << "NL,DLD"
                             << "";
        // Removing "NG" must leave "ENG", which contains it, in place.
        QTest::newRow("NG beside ENG") << "NL,DLD,NG,ENG"
                                       << "NG"
                                       << "NL"
                                       << "NL,DLD,ENG"
                                       << "";
        // Removing the current language moves both the combo and the current language to NL.
        QTest::newRow("the current language") << "NL,DLD,ENG"
                                              << "DLD"
                                              << "DLD"
                                              << "NL,ENG"
                                              << "NL";
        // NL is not removed: no question is asked and Talen is unchanged.
        QTest::newRow("NL") << "NL,DLD,ENG"
                            << "NL"
                            << "NL"
                            << "NL,DLD,ENG"
                            << "NL";
    }
    void languagesAreRemoved() {
        QFETCH(QString, talenBefore);
        QFETCH(QString, code);
        QFETCH(QString, current);
        QFETCH(QString, talenAfter);
        QFETCH(QString, shownAfter);
        // Only the "NG" row adds the column, the stored list and the in-memory list, so all three
        // agree before the dialog opens.
        if (talenBefore.contains(",NG,")) {
            QVERIFY(db().execute("ALTER TABLE tblTekst ADD NG nvarchar(255) NULL"));
            QVERIFY(db().execute("UPDATE tblSystem SET Waarde=? WHERE Item='Talen'", {Variant(talenBefore)}));
            g_clsConfig->Talen = talenBefore;
        }
        // The current language is set both in memory and in the stored setting.
        g_clsConfig->sLanguage = current;
        ShowOutcome(WriteSetting(SettingKeys::Language(), current));
        // The dialog opened again lists the languages as they stand.
        m_page.reset();
        QVERIFY(ConfigFixture::close());
        openDialog();
        m_page->cmbTaal->setText(code);
        // Yes is scripted before the click so the question, if asked, is answered at once.
        MessageBoxSeam::scriptAnswer(Vb::Yes);
        ConfigFixture::click(m_page->cmdDeleteTaal);

        const bool removed = code != "NL";
        QCOMPARE(ConfigFixture::boxes(),
                 removed
                     ? QStringList{melding(code + " verwijderen?\n\nAlle vertalingen in deze taal worden verwijderd.",
                                           Vb::YesNo | Vb::Question | Vb::DefaultButton2)}
                     : QStringList());
        QCOMPARE(talen(), talenAfter);
        QCOMPARE(g_clsConfig->Talen, talenAfter);
        QCOMPARE(tableColumns().contains(code), !removed);
        QCOMPARE(gridColumns(), (QStringList{"ID_Taal", "Standaard"} + talenAfter.split(',')));
        QCOMPARE(m_page->cmbTaal->text(), shownAfter);
        // NL when the removed code was the current language, otherwise the current language is
        // unchanged; in "the current language" both are DLD, so NL is expected.
        const QString language = current == code ? QString("NL") : current;
        QCOMPARE(g_clsConfig->sLanguage, language);
        QCOMPARE(ShowOutcome(ReadSetting(SettingKeys::Language())), language);
    }

    // With the program translating, the question keeps its small letter though the table holds the button's
    // "Verwijderen".
    void theRemovalQuestionAsksInASentence() {
        // Inserted with ID 99001 only if no 'Verwijderen' row exists, so the button's text surely
        // has a translation entry when NL is loaded.
        QVERIFY(db().execute("INSERT INTO tblTekst(ID_Taal,Standaard,NL) SELECT 99001,'Verwijderen','Verwijderen' "
                             "WHERE NOT EXISTS (SELECT 1 FROM tblTekst WHERE Standaard='Verwijderen')"));
        QVERIFY(ShowOutcome(LoadVertalingTable(db(), "NL")));
        g_bVertalen = true;
        m_page->cmbTaal->setText("DLD");
        // Answered "Nee" on the shown box, which also saves its screenshot, so nothing is removed.
        answerShownBox("Nee", "frmConfig_taal_verwijderen.png",
                       [this] { ConfigFixture::click(m_page->cmdDeleteTaal); });
        // Translating is switched off and the translations cleared before the checks, so the tests
        // after this one start with none loaded.
        g_bVertalen = false;
        ClearVertaling();
        QCOMPARE(ConfigFixture::boxes(),
                 QStringList{melding("DLD verwijderen?\n\nAlle vertalingen in deze taal worden verwijderd.",
                                     Vb::YesNo | Vb::Question | Vb::DefaultButton2)});
    }

    // The setting changes only for "restart". Without an updater nothing is asked; Cancel leaves
    // the setting as it was; an updater that cannot start adds "Actie mislukt." after the
    // question.
    void theLanguageIsSetThroughARestart_data() {
        QTest::addColumn<QString>("updater"); // "recording", "missing", "broken"
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("language");
        const QString question = melding("Programma moet worden herstart.", Vb::OKCancel | Vb::Information);
        QTest::newRow("restart") << "recording" << int(Vb::OK) << QStringList{question} << "ENG";
        QTest::newRow("no updater") << "missing" << int(Vb::OK) << QStringList() << "NL";
        QTest::newRow("Cancel") << "recording" << int(Vb::Cancel) << QStringList{question} << "NL";
        QTest::newRow("the updater does not start")
            << "broken" << int(Vb::OK) << QStringList{question, melding("Actie mislukt.", Vb::Exclamation)} << "NL";
    }
    void theLanguageIsSetThroughARestart() {
        QFETCH(QString, updater);
        QFETCH(int, answer);
        QFETCH(QStringList, boxes);
        QFETCH(QString, language);
        // A recording program put at the updater's path notes each time it is started.
        if (updater == "recording")
            QVERIFY(RecordingProgram::placeAs(UpdaterPath()));
        if (updater == "broken") {
            // A file with plain text at the updater's path exists but cannot run as a program.
            QFile file(UpdaterPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("no program\n");
        }
        // Started from another working folder, the updater is still the program folder's.
        QTemporaryDir elsewhere;
        // The working folder is restored right after the click, before the checks.
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        // A QPointer becomes null once the main window is destroyed, which the quit check waits
        // for.
        QPointer<mdiMain> main = m_fixture->main();
        m_page->cmbTaal->setText("ENG");
        MessageBoxSeam::scriptAnswer(answer);
        ConfigFixture::click(m_page->cmdSaveTaal);
        QDir::setCurrent(before);

        QCOMPARE(ConfigFixture::boxes(), boxes);
        // The stored setting changes only in the restart row, while the in-memory language stays
        // NL in every row.
        QCOMPARE(ShowOutcome(ReadSetting(SettingKeys::Language())), language);
        QCOMPARE(g_clsConfig->sLanguage, QString("NL"));
        if (language == "ENG") {
            QVERIFY(MainControls::TimerQuit(main)->isActive());
            // The updater must be started once, with the line built from the program's folder and
            // this process's ID.
            QTRY_COMPARE(RecordingProgram::starts(g_sAppPad),
                         RecordingProgram::startLine(g_sAppPad, QCoreApplication::applicationPid()));
            // The quit timer ends the program.
            QTRY_VERIFY(!main);
            return;
        }
        // Without a restart there is no quit timer and no updater start, and the dialog stays
        // open.
        QVERIFY(!MainControls::TimerQuit(main)->isActive());
        QVERIFY(RecordingProgram::starts(g_sAppPad).isEmpty());
        QVERIFY(ConfigFixture::dialog());
    }

    // Every column holds its texts, and together they fill the grid's width.
    void theColumnsHoldTheirTextsAndFillTheGrid() {
        FlexGrid* g = grid();
        const QFontMetrics metrics(g->font());
        int total = 0;
        // Column 0 (ID_Taal) is skipped. Each other column, converted from twips to pixels, must
        // be wider than its widest text from row 1 down, and the widths together must reach the
        // viewport width less a vertical scroll bar.
        for (int c = 1; c < g->cols(); ++c) {
            int widest = 0;
            for (int r = 1; r < g->rows(); ++r)
                widest = qMax(widest, metrics.horizontalAdvance(g->textMatrix(r, c)));
            // A failure names the column by its row 1 text.
            QVERIFY2(g->pixelsFromTwips(g->colWidth(c)) > widest, qPrintable(g->textMatrix(1, c)));
            total += g->pixelsFromTwips(g->colWidth(c));
        }
        QVERIFY2(total >= g->viewport()->width() - g->verticalScrollBar()->sizeHint().width(),
                 qPrintable(QString("%1 of %2").arg(total).arg(g->viewport()->width())));
    }

    void noLanguageChosen() {
        m_page->cmbTaal->setText("");
        ConfigFixture::click(m_page->cmdSaveTaal);
        ConfigFixture::click(m_page->cmdDeleteTaal);
        // With no language chosen, both save and delete show the same box, so two are expected.
        QCOMPARE(ConfigFixture::boxes(), QStringList(2, melding("Er is geen item geselecteerd.", Vb::Information)));
    }

    // "Taal kiezen" opened with the keys lists its languages and no blank rows under them, and stands on the language
    // the box shows: each arrow key goes on from there (the first went onto that language again and seemed lost),
    // and Enter takes the language the list stands on.
    void theLanguageListShowsItsRowsAndTakesTheArrowKeys() {
        ZirbDrop* drop = m_page->cmbTaal;
        CardFixture::focusTo(drop->txtInput());
        // Down in the combo's input opens the list and moves the focus to its grid, standing on
        // NL.
        QTest::keyClick(drop->txtInput(), Qt::Key_Down);
        FlexGrid* g = drop->MSHFlexGrid1();
        QVERIFY(drop->isListOpen());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(g));
        const auto current = [g] { return g->textMatrix(g->row(), 0); };
        QCOMPARE(current(), QString("NL"));
        // Three languages, three rows: nothing blank under them.
        const int rowPixels = g->rowHeightPx(1);
        QCOMPARE(g->viewport()->height() / rowPixels, 3);
        QVERIFY(g->visualRect(g->model()->index(3, 0)).bottom() <= g->viewport()->height());
        QVERIFY(saveScreenshot(m_config, "frmConfig_taal_kiezen.png"));
        // Down goes to DLD and ENG and stays on ENG at the end; Up goes back to DLD and NL and
        // stays on NL at the top.
        const QStringList steps{"DLD", "ENG", "ENG", "DLD", "NL", "NL"};
        const QList<Qt::Key> keys{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up};
        for (int i = 0; i < keys.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), keys[i]);
            QCOMPARE(current(), steps[i]);
        }
        // From NL, Down goes to DLD and Enter takes it and closes the list.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(drop->text(), QString("DLD"));
        QVERIFY(!drop->isListOpen());
    }

    void picture() {
        // The ENG cell of "Plaats" is left open in the editor holding "Town" for the screenshot,
        // without being committed.
        QVERIFY(focusCell("Plaats", "ENG"));
        type(grid(), "T");
        QTRY_COMPARE(m_page->txtInput->text(), QString("T"));
        type(m_page->txtInput, "own");
        QVERIFY(saveScreenshot(m_config, "frmConfig_Vertaling.png"));
    }
};

QUORVEL_TEST_MAIN(TestConfigTranslation)
#include "tst_configtranslation.moc"
