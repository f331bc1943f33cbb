/*
 * Drives the users page of the settings dialog through its widgets and checks the results in the
 * tblGebruiker table, in the user list and in the message boxes that come up. Each test starts
 * from init, which builds a fresh fixture, stores two users (one with a plain password and Null
 * rights, one with a hashed password), opens the page and only then looks up its controls into
 * m_page; cleanup drops them in the reverse order. The helpers stored, listed, select, fill and
 * logsIn turn rows, list items, clicks, typed values and log-in attempts into plain strings and
 * booleans, so the data-driven tests can compare them. Boxes are either recorded by the seam and
 * read back through ConfigFixture::boxes, or answered live by BoxAnswer and answerShownBox.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "config/frmConfig.h"
#include "config/support/ConfigFixture.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/QueryRows.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "framework/BookBusyNotice.h"
#include "framework/RightRefusal.h"
#include "framework/ShowOutcome.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/AdoError.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "platform/vb/VbMsgBox.h"
#include "records/support/BoxAnswer.h"
#include "shared/ListTexts.h"
#include "shared/NoticeWatch.h"
#include "shared/TestMain.h"
#include "shared/UserLogIn.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <optional>
#endif

namespace {
// Writes a right as the stored() strings use it: "Null" for a database Null, otherwise the number.
// A ticked right reads "-1" and an unticked one "0".
QString rightsOf(const Variant& value) {
    return value.isNull() ? "Null" : QString::number(value.toLong());
}
} // namespace

// The users page of the settings dialog on a real address book: users listed without "Admin", added, shown, saved
// and deleted; names unique without regard to case; passwords stored as hashes that the log-in accepts, never shown.
class TestConfigUsers : public QObject {
    Q_OBJECT

    // The page's controls, found by their names once the dialog is open.
    struct Page {
        // Each member is looked up when a Page is constructed, so m_page may be emplaced only
        // after the dialog and its page are open.
        ZirbText* Gebruikersnaam = ConfigFixture::control<ZirbText>("Gebruikersnaam");
        QLineEdit* Wachtwoord = ConfigFixture::control<QLineEdit>("Wachtwoord");
        QCheckBox* chkAdmin = ConfigFixture::control<QCheckBox>("chkAdmin");
        QCheckBox* chkToevoegen = ConfigFixture::control<QCheckBox>("chkToevoegen");
        QCheckBox* chkBewerken = ConfigFixture::control<QCheckBox>("chkBewerken");
        QCheckBox* chkVerwijderen = ConfigFixture::control<QCheckBox>("chkVerwijderen");
        ZirbButton* cmdNewGebruiker = ConfigFixture::control<ZirbButton>("cmdNewGebruiker");
        ZirbButton* cmdSaveUser = ConfigFixture::control<ZirbButton>("cmdSaveUser");
        QListWidget* lstUser = ConfigFixture::control<QListWidget>("lstUser");
        ZirbButton* cmdDeleteGebruiker = ConfigFixture::control<ZirbButton>("cmdDeleteGebruiker");
    };

    // Made anew in each init and released in cleanup, so every test function and every data row
    // starts from the same two stored users.
    std::unique_ptr<ConfigFixture> m_fixture;
    // Optional so that the control lookups can wait until openPage has succeeded; it is reset
    // before the fixture so that no control pointer outlives the fixture it was found through.
    std::optional<Page> m_page;

    Connection& db() { return m_fixture->db(); }

    // A user as stored: name, what the password is, and the four rights.
    QString stored(const QString& name) {
        // The name is bound as a parameter, so a quote as in Jan 't Hart needs no escaping here,
        // unlike in the literal SQL of init. The expected rows show that the match ignores case:
        // stored("ADMIN") reads back the row spelled "Admin".
        const QueryRows rows = readRows(&db(),
                                        "SELECT Gebruikersnaam, Wachtwoord, Admin, Toevoegen, Bewerken, Verwijderen "
                                        "FROM tblGebruiker WHERE Gebruikersnaam=?",
                                        {Variant(name)});
        // An absent user reads "-", which the tests use both for refused additions and for
        // deletions.
        if (rows.rows.isEmpty())
            return "-";
        const QList<Variant>& row = rows.rows.first();
        // Order matters: Null is classed before anything is read as text, and a hash is tested
        // before emptiness. Only an empty string value reads "empty"; any other value that is no
        // hash, such as the 'lente' stored for Petra Jansen in init, reads "plain". Jan 't Hart as
        // set up in init gives "Jan 't Hart hash 0 -1 -1 0".
        const QString password = row[1].isNull()                                    ? "Null"
                                 : PasswordHash::isHash(row[1].toString())          ? "hash"
                                 : row[1].toString().isEmpty() && row[1].isString() ? "empty"
                                                                                    : "plain";
        return QStringList{row[0].toString(), password,         rightsOf(row[2]),
                           rightsOf(row[3]),  rightsOf(row[4]), rightsOf(row[5])}
            .join(' ');
    }
    // Item texts in list order; the tests compare whole lists, so both the order and the absence
    // of Admin are checked.
    QStringList listed() const { return itemTexts(m_page->lstUser); }
    void select(const QString& name) {
        const QList<QListWidgetItem*> found = m_page->lstUser->findItems(name, Qt::MatchExactly);
        // A failing QVERIFY2 returns from this helper only; the calling test goes on but is
        // already marked failed, with the missing name as the message.
        QVERIFY2(!found.isEmpty(), qPrintable(name));
        // Clicks the item's centre on the viewport rather than setting the current row, so the
        // page's own click handling runs, including any question about unsaved changes.
        QTest::mouseClick(m_page->lstUser->viewport(), Qt::LeftButton, {},
                          m_page->lstUser->visualItemRect(found.first()).center());
    }
    void fill(const QString& name, const QString& password, const QString& rights) {
        m_page->Gebruikersnaam->setText(name);
        m_page->Wachtwoord->setText(password);
        // The rights string has one character per box in this order: Admin, Toevoegen, Bewerken,
        // Verwijderen. 'x' ticks and any other character clears, so "..x." ticks only Bewerken;
        // the string needs at least four characters.
        const QList<QCheckBox*> boxes = {m_page->chkAdmin, m_page->chkToevoegen, m_page->chkBewerken,
                                         m_page->chkVerwijderen};
        for (int i = 0; i < 4; ++i)
            boxes[i]->setChecked(rights.at(i) == 'x');
    }
    static bool logsIn(const QString& name, const QString& password) {
        clsUser user;
        // Each call logs in with a new clsUser, and the result through ShowOutcome decides, so a
        // wrong password or an unknown name gives false.
        return ShowOutcome(user.LogIn(name, password));
    }

private slots:
    // The notice of waits for another workstation watches the windows from the start, as in the program.
    void initTestCase() { ShowBookBusyWaits(); }
    void init() {
        m_fixture = std::make_unique<ConfigFixture>();
        m_fixture->setUser(true, true);
        // Petra Jansen stands for older data: a plain password and all four rights Null. Jan 't
        // Hart has the hash of "zomer" and rights 0,-1,-1,0. The doubled quote is SQL escaping for
        // the quote in his name.
        QVERIFY(db().execute("INSERT INTO tblGebruiker(Gebruikersnaam,Wachtwoord,Admin,Toevoegen,Bewerken,Verwijderen)"
                             "VALUES('Petra Jansen','lente',NULL,NULL,NULL,NULL)"));
        QVERIFY(db().execute("INSERT INTO tblGebruiker(Gebruikersnaam,Wachtwoord,Admin,Toevoegen,Bewerken,Verwijderen)"
                             "VALUES('Jan ''t Hart',?,0,-1,-1,0)",
                             {Variant(PasswordHash::hash("zomer"))}));
        // The page must be open before m_page is built, since Page finds its controls by name when
        // it is constructed.
        QVERIFY(m_fixture->openPage("Gebruikers"));
        m_page.emplace();
        // Forgets the boxes recorded while opening, so ConfigFixture::boxes() in a test lists only
        // the boxes of that test.
        MessageBoxSeam::clear();
    }
    void cleanup() {
        // The control pointers go first, then the fixture they were found through.
        m_page.reset();
        m_fixture.reset();
    }

    void listsEveryUserButAdmin() {
        // Admin is in the table (the adding tests read it back) yet is not listed.
        QCOMPARE(listed(), (QStringList{"Petra Jansen", "Jan 't Hart"}));
        // A user whose rights are Null shows them unset; no password is ever shown. What was typed before is let go
        // after the question.
        m_page->chkBewerken->setChecked(true);
        m_page->Wachtwoord->setText("getypt");
        {
            // Answers "Nee" to the expected box; answered() holds the texts of the boxes it saw.
            BoxAnswer drop({"Nee"});
            select("Petra Jansen");
            // QTRY_VERIFY keeps the event loop turning until the box has been answered.
            QTRY_VERIFY(drop.done());
            QCOMPARE(drop.answered(), QStringList{g_sMsgWijzigingenOpslaan});
        }
        // Clears the save question so the final count covers only what selecting Jan 't Hart
        // shows: no box, since nothing was changed after Petra Jansen was loaded.
        MessageBoxSeam::clear();
        QCOMPARE(m_page->Gebruikersnaam->text(), QString("Petra Jansen"));
        // The password box is emptied on every load rather than filled with the stored value, and
        // stays masked.
        QCOMPARE(m_page->Wachtwoord->text(), QString());
        QCOMPARE(m_page->Wachtwoord->echoMode(), QLineEdit::Password);
        // Null rights load as unticked, replacing the Bewerken tick made before the question.
        QVERIFY(!m_page->chkBewerken->isChecked());
        select("Jan 't Hart");
        QCOMPARE(m_page->Gebruikersnaam->text(), QString("Jan 't Hart"));
        QVERIFY(m_page->chkToevoegen->isChecked() && m_page->chkBewerken->isChecked());
        QVERIFY(!m_page->chkAdmin->isChecked() && !m_page->chkVerwijderen->isChecked());
        QCOMPARE(MessageBoxSeam::shown().size(), 0);
    }

    void addingAUser_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("stored");
        // Each row gives the name, password and rights as for fill, the boxes the add button must
        // raise, and stored(name) afterwards; an empty box list means the user is added.
        QTest::newRow("with a password") << "Kees Bakker"
                                         << "Welkom01"
                                         << "..x." << QStringList() << "Kees Bakker hash 0 0 -1 0";
        QTest::newRow("administrator") << "Receptie"
                                       << "balie"
                                       << "xxxx" << QStringList() << "Receptie hash -1 -1 -1 -1";
        QTest::newRow("a quote") << "Anne-Marie d'Oliveira"
                                 << "x"
                                 << "...." << QStringList() << "Anne-Marie d'Oliveira hash 0 0 0 0";
        // An empty password is stored as an empty string rather than a hash; then only the empty
        // password logs in.
        QTest::newRow("empty password") << "Stagiair"
                                        << ""
                                        << ".xx." << QStringList() << "Stagiair empty 0 -1 -1 0";
        // Adding needs editing too: "Toevoegen" alone would give the user nothing.
        QTest::newRow("Toevoegen alone") << "Stagiair"
                                         << ""
                                         << ".x.." << QStringList{melding(g_sMsgToevoegenMetBewerken, Vb::Exclamation)}
                                         << "-";
        // The users' passwords have the administrator's length: kept whole, or refused with the limit.
        QTest::newRow("a password of the longest length")
            << "Kees Bakker" << QString(128, 'w') << "..x." << QStringList() << "Kees Bakker hash 0 0 -1 0";
        // 129 characters is one past the 128 accepted in the row above; the box quotes both
        // counts.
        QTest::newRow("a password past the limit")
            << "Kees Bakker" << QString(129, 'w') << "..x."
            << QStringList{melding("Een wachtwoord heeft ten hoogste 128 tekens; dit wachtwoord heeft er 129. Kies "
                                   "een korter wachtwoord.",
                                   Vb::Exclamation)}
            << "-";
        QTest::newRow("no name") << ""
                                 << "x"
                                 << "...." << QStringList{melding("Gebruikersnaam is verplicht", Vb::Information)}
                                 << "-";
        // The name is refused whatever its case, and stored("ADMIN") then reads back the existing
        // Admin row, untouched.
        QTest::newRow("admin in another case")
            << "ADMIN"
            << "x"
            << "xxxx" << QStringList{melding("Dit item bestaat al.", Vb::Information)} << "Admin hash -1 -1 -1 -1";
        // The refusal leaves Petra Jansen's plain password and Null rights as they were.
        QTest::newRow("a user in another case")
            << "petra jansen"
            << "x"
            << "...." << QStringList{melding("Dit item bestaat al.", Vb::Information)}
            << "Petra Jansen plain Null Null "
               "Null Null";
    }
    void addingAUser() {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, rights);
        QFETCH(QStringList, boxes);
        QFETCH(QString, stored);
        fill(name, password, rights);
        ConfigFixture::click(m_page->cmdNewGebruiker);
        QCOMPARE(ConfigFixture::boxes(), boxes);
        QCOMPARE(this->stored(name), stored);
        // Added, the list holds the two users of init plus the new one; refused, just those two.
        QCOMPARE(listed().contains(name), boxes.isEmpty());
        QCOMPARE(listed().size(), boxes.isEmpty() ? 3 : 2);
        // Refused, the boxes keep what was typed; added, the user is highlighted and the boxes are emptied for the
        // next one.
        QCOMPARE(m_page->Gebruikersnaam->text(), boxes.isEmpty() ? QString() : name);
        // Only an added user can log in: with its password it succeeds and with one character more
        // it fails, so the stored form checks the whole password.
        if (boxes.isEmpty()) {
            QCOMPARE(m_page->lstUser->selectedItems().size(), 1);
            QCOMPARE(m_page->lstUser->selectedItems().first()->text(), name);
            QCOMPARE(m_page->Wachtwoord->text(), QString());
            for (const QCheckBox* tick :
                 {m_page->chkAdmin, m_page->chkToevoegen, m_page->chkBewerken, m_page->chkVerwijderen})
                QVERIFY(!tick->isChecked());
            QVERIFY(logsIn(name, password));
            QVERIFY(!logsIn(name, password + "x"));
        } else if (rights == ".x..") {
            // Refused for Toevoegen alone, the focus goes to the Bewerken box that would make the
            // rights work.
            QCOMPARE(ConfigFixture::dialog()->focusWidget(), m_page->chkBewerken);
        } else if (password.size() > PasswordHash::kMaxLength) {
            // A password that is too long is kept in its box to be shortened.
            QCOMPARE(m_page->Wachtwoord->text(), password);
        } else if (!name.isEmpty()) {
            // For a duplicate name the whole name is selected, ready to be typed over; the "no
            // name" row has nothing to select and is not checked.
            QCOMPARE(m_page->Gebruikersnaam->selLength(), name.size());
        }
    }

    void savingTheSelectedUser_data() {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("user");  // the user afterwards, as stored
        QTest::addColumn<QString>("jan");   // Jan 't Hart afterwards
        QTest::addColumn<QString>("logIn"); // the user's password afterwards
        // Jan 't Hart as set up in init, for the rows where the save must not touch him.
        const QString janAsBefore = "Jan 't Hart hash 0 -1 -1 0";
        const QString refused = melding("Dit item bestaat al.", Vb::Information);
        // An empty password keeps the stored hash, so "zomer" still logs in, while all four rights
        // are saved ticked.
        QTest::newRow("own name, password kept") << "Jan 't Hart"
                                                 << "Jan 't Hart"
                                                 << "" << QStringList() << "Jan 't Hart hash -1 -1 -1 -1"
                                                 << "Jan 't Hart hash -1 -1 -1 -1"
                                                 << "zomer";
        // Renaming changes the same row: the old name reads "-" afterwards and the new name logs
        // in with the new password.
        QTest::newRow("renamed, new password") << "Jan 't Hart"
                                               << "Jan van 't Hart"
                                               << "herfst" << QStringList() << "Jan van 't Hart hash -1 -1 -1 -1"
                                               << "-"
                                               << "herfst";
        // A plain password from older data is replaced by the hash of the new one.
        QTest::newRow("password of older data replaced")
            << "Petra Jansen"
            << "Petra Jansen"
            << "winter" << QStringList() << "Petra Jansen hash -1 -1 -1 -1" << janAsBefore << "winter";
        // Refused, so Petra Jansen keeps her plain "lente" and Null rights.
        QTest::newRow("another user's name")
            << "Jan 't Hart"
            << "PETRA JANSEN"
            << "herfst" << QStringList{refused} << "Petra Jansen plain Null Null Null Null" << janAsBefore << "lente";
        QTest::newRow("Admin's name") << "Jan 't Hart"
                                      << "admin"
                                      << "" << QStringList{refused} << "Admin hash -1 -1 -1 -1" << janAsBefore << "";
        // Without a selection the save refuses rather than adding, so "Iemand" is not stored.
        QTest::newRow("nothing selected")
            << ""
            << "Iemand"
            << "x"
            << QStringList{melding("De gebruiker is niet opgeslagen: er is geen gebruiker gekozen. Kies eerst in de "
                                   "lijst de gebruiker die u wilt wijzigen. Een nieuwe gebruiker voegt u toe met "
                                   "Toevoegen.",
                                   Vb::Information)}
            << "-" << janAsBefore << "";
    }
    void savingTheSelectedUser() {
        QFETCH(QString, selected);
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QStringList, boxes);
        QFETCH(QString, user);
        QFETCH(QString, jan);
        QFETCH(QString, logIn);
        // An empty selected column leaves the list without a selection.
        if (!selected.isEmpty())
            select(selected);
        // Every row saves all four rights ticked, so any change of rights shows in the stored
        // string.
        fill(name, password, "xxxx");
        ConfigFixture::click(m_page->cmdSaveUser);
        QCOMPARE(ConfigFixture::boxes(), boxes);
        QCOMPARE(stored(name), user);
        QCOMPARE(stored("Jan 't Hart"), jan);
        // section(' ', 0, -6) drops the last five space-separated fields, the password kind and
        // four rights, leaving a name that may itself hold spaces: "Jan van 't Hart hash -1 -1 -1
        // -1" gives "Jan van 't Hart".
        if (user != "-")
            QVERIFY(logsIn(user.section(' ', 0, -6), logIn));
        // Jan 't Hart keeps "zomer" wherever he is still stored; only in the rename row is he
        // gone, and then the old name must not log in.
        QVERIFY(logsIn("Jan 't Hart", "zomer") == (jan != "-"));
        // Saved, the list read again still highlights the user the boxes show.
        if (boxes.isEmpty() && user != "-") {
            QCOMPARE(m_page->lstUser->selectedItems().size(), 1);
            QCOMPARE(m_page->lstUser->selectedItems().first()->text(), name);
            QCOMPARE(m_page->Gebruikersnaam->text(), name);
        }
    }

    // The page makes only rights that work: ticking "Toevoegen" with the keyboard or the mouse ticks "Bewerken",
    // clearing "Bewerken" clears "Toevoegen". A user stored with "Toevoegen" alone is shown so, and saved only once
    // the combination works; the box says the rule.
    void toevoegenComesWithBewerken() {
        // Stored directly with Toevoegen alone, a combination the page itself would not make, and
        // with an empty password.
        QVERIFY(db().execute("INSERT INTO tblGebruiker(Gebruikersnaam,Wachtwoord,Admin,Toevoegen,Bewerken,Verwijderen)"
                             "VALUES('Stagiair','',0,-1,0,0)"));
        // The list is read again as the page comes to the front.
        ConfigFixture::clickTab("Documenten");
        ConfigFixture::clickTab("Gebruikers");
        select("Petra Jansen");
        // The space key toggles only the focused box; the page then ticks Bewerken along with it.
        m_page->chkToevoegen->setFocus();
        QTest::keyClick(m_page->chkToevoegen, Qt::Key_Space);
        QVERIFY(m_page->chkToevoegen->isChecked() && m_page->chkBewerken->isChecked());
        QTest::keyClick(m_page->chkBewerken, Qt::Key_Space);
        QVERIFY(!m_page->chkToevoegen->isChecked() && !m_page->chkBewerken->isChecked());
        // The mouse must give the same coupling as the keyboard.
        QTest::mouseClick(m_page->chkToevoegen, Qt::LeftButton);
        QVERIFY(m_page->chkBewerken->isChecked());
        ConfigFixture::click(m_page->cmdSaveUser);
        // Petra Jansen's password box was emptied when she was loaded, so the save keeps her plain
        // "lente" while her rights, once Null, become 0,-1,-1,0.
        QCOMPARE(stored("Petra Jansen"), QString("Petra Jansen plain 0 -1 -1 0"));

        m_page->lstUser->setFocus();
        // End makes the last list item, Stagiair, current, which loads it as a click does.
        QTest::keyClick(m_page->lstUser, Qt::Key_End);
        QCOMPARE(m_page->Gebruikersnaam->text(), QString("Stagiair"));
        QVERIFY(m_page->chkToevoegen->isChecked() && !m_page->chkBewerken->isChecked());
        MessageBoxSeam::clear();
        // The box raised by the save is answered "OK" and its text comes back for the comparison
        // below.
        const QString told = answerShownBox("OK", "frmConfig_toevoegen_met_bewerken.png",
                                            [this] { ConfigFixture::click(m_page->cmdSaveUser); });
        QCOMPARE(told, g_sMsgToevoegenMetBewerken);
        // The refused save leaves the row exactly as inserted.
        QCOMPARE(stored("Stagiair"), QString("Stagiair empty 0 -1 0 0"));
        // With the focus on Bewerken, one space press makes the rights work and the next save goes
        // through.
        QCOMPARE(ConfigFixture::dialog()->focusWidget(), m_page->chkBewerken);
        QTest::keyClick(m_page->chkBewerken, Qt::Key_Space);
        ConfigFixture::click(m_page->cmdSaveUser);
        QCOMPARE(stored("Stagiair"), QString("Stagiair empty 0 -1 -1 0"));
    }

    void deletingTheSelectedUser() {
        // Nothing is selected right after init, so the click only says so, in a box with just OK.
        ConfigFixture::click(m_page->cmdDeleteGebruiker);
        QCOMPARE(ConfigFixture::boxes(), QStringList{melding("Er is geen item geselecteerd.", Vb::OKOnly)});

        select("Jan 't Hart");
        MessageBoxSeam::clear();
        // Answered "Nee", the question leaves Jan 't Hart stored; it names him and has Nee as its
        // default button.
        answerShownBox("Nee", "frmConfig_gebruiker_verwijderen.png",
                       [this] { ConfigFixture::click(m_page->cmdDeleteGebruiker); });
        QCOMPARE(ConfigFixture::boxes(),
                 QStringList{melding("Gebruiker verwijderen?\n\nJan 't Hart", Vb::YesNo | Vb::DefaultButton2)});
        QCOMPARE(stored("Jan 't Hart"), QString("Jan 't Hart hash 0 -1 -1 0"));

        // From here the seam answers Ja itself, so the click deletes without a live answer.
        MessageBoxSeam::scriptAnswer(Vb::Yes);
        ConfigFixture::click(m_page->cmdDeleteGebruiker);
        QCOMPARE(stored("Jan 't Hart"), QString("-"));
        QCOMPARE(listed(), QStringList{"Petra Jansen"});
        // The boxes keep their contents.
        QCOMPARE(m_page->Gebruikersnaam->text(), QString("Jan 't Hart"));
    }

    // The user the page shows is found by the key it was read with. Another administrator deletes it and adds one
    // under the same name: saving and deleting here are refused as of a user deleted elsewhere, and the new user stays
    // as it was added (no tick of this page lands on it). An administrator right taken away while the delete's
    // question is open holds when the question is answered.
    void theUserReadIsTheOneWritten_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("madeAgain"); // else the administrator right taken away meanwhile
        QTest::newRow("save, made again") << "cmdSaveUser" << true;
        QTest::newRow("delete, made again") << "cmdDeleteGebruiker" << true;
        QTest::newRow("delete, right taken away") << "cmdDeleteGebruiker" << false;
    }
    void theUserReadIsTheOneWritten() {
        QFETCH(QString, button);
        QFETCH(bool, madeAgain);
        select("Jan 't Hart");
        // The other connection stands for another administrator: it deletes Jan 't Hart and
        // inserts him again with "winter" and no rights, so the row the page read is gone though
        // the name is back.
        if (madeAgain) {
            Connection other;
            QVERIFY(other.open(db().path()));
            QVERIFY(other.execute("DELETE FROM tblGebruiker WHERE Gebruikersnaam='Jan ''t Hart'") &&
                    other.execute("INSERT INTO tblGebruiker(Gebruikersnaam,Wachtwoord,Admin,Toevoegen,Bewerken,"
                                  "Verwijderen)VALUES('Jan ''t Hart',?,0,0,0,0)",
                                  {Variant(PasswordHash::hash("winter"))}));
        }
        // Read after the other connection's change, so the comparison below shows that this page
        // wrote nothing on the new row.
        const QString before = stored("Jan 't Hart");
        // The Admin tick is what a save or delete here would carry; it must land on neither row.
        m_page->chkAdmin->setChecked(true);
        const bool deleting = button == "cmdDeleteGebruiker";
        // Delete raises its question, answered "Ja", then the refusal, answered "OK"; save raises
        // only the refusal. rightTakenAtTheBox is given only when the user was not made again, for
        // the right taken away while the question is open.
        BoxAnswer answer(deleting ? QStringList{"Ja", "OK"} : QStringList{"OK"},
                         madeAgain ? std::function<bool()>()
                                   : rightTakenAtTheBox(db().path(), "Admin", g_clsUser->Gebruikersnaam));
        // Any box beyond the scripted answers is closed and recorded in unexpected(), which must
        // stay empty.
        answer.closeUnexpected();
        ConfigFixture::click(deleting ? m_page->cmdDeleteGebruiker : m_page->cmdSaveUser);
        QTRY_VERIFY(answer.done());
        QCOMPARE(answer.unexpected(), QStringList());
        // Only the last box is compared: the not-found message when the row was made again,
        // otherwise the refusal naming the missing Admin right.
        QCOMPARE(answer.answered().last(),
                 madeAgain ? g_sMsgRecordNietGevonden.text()
                           : RightRefusal::text({&clsUser::bAdmin}, "De gebruiker is niet verwijderd."));
        QCOMPARE(stored("Jan 't Hart"), before);
        // The password shows which row is stored: "winter" for the one made again, "zomer" for the
        // one from init.
        QVERIFY(logsIn("Jan 't Hart", madeAgain ? "winter" : "zomer"));
        QCOMPARE(listed(), (QStringList{"Petra Jansen", "Jan 't Hart"}));
    }

    // Another workstation holds the book when the user is deleted after the question: a notice over the settings
    // dialog says so while the delete waits, and the delete goes through once the other lets go.
    void aDeleteWaitingForAnotherWorkstationShowsTheNoticeOverTheDialog() {
        select("Jan 't Hart");
        Connection other; // the other workstation
        QVERIFY(other.open(db().path()));
        // The open transaction on the other connection holds the book, so the delete has to wait.
        QVERIFY(other.beginTransaction());
        // whenShown rolls the other transaction back as soon as the notice appears, which lets the
        // waiting delete finish within the click.
        NoticeWatch watch(ShowBookBusyWaits());
        watch.picture = "frmConfig_book_busy_waiting.png";
        watch.whenShown = [&] { QVERIFY(other.rollback()); };
        // The observer is set only around the click and cleared before the local watch goes out of
        // scope.
        setLockWaitObserver(&watch);
        const QString question = answerShownBox("Ja", "frmConfig_gebruiker_verwijderen_ja.png",
                                                [this] { ConfigFixture::click(m_page->cmdDeleteGebruiker); });
        setLockWaitObserver(nullptr);
        QCOMPARE(question, QString("Gebruiker verwijderen?\n\nJan 't Hart"));
        QVERIFY2(watch.text.startsWith("Het adresboek is bezet door een andere werkplek."), qPrintable(watch.text));
        // The notice must lie inside a window and be placed over the settings dialog itself.
        QVERIFY(watch.insideWindow);
        QCOMPARE(watch.over.data(), static_cast<QWidget*>(ConfigFixture::dialog()));
        QCOMPARE(stored("Jan 't Hart"), QString("-"));
        QCOMPARE(listed(), QStringList{"Petra Jansen"});
    }

    // A users table that refuses every write: saving, adding and deleting show the dialog's error box with the
    // database's message, and the list is as it was read again; nothing stored changes. The boxes come up for real
    // and are answered as a user does.
    void refusedWritesChangeNothing_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("errorBox");
        // One row per button, named after it; delete first asks its question, hence the extra
        // "Ja". The expected error box carries the trigger's message and names the form and the
        // button's click handler, such as cmdSaveUser_Click.
        for (const auto& [button, answers] : {std::pair<QString, QStringList>{"cmdSaveUser", {"OK"}},
                                              {"cmdNewGebruiker", {"OK"}},
                                              {"cmdDeleteGebruiker", {"Ja", "OK"}}})
            QTest::newRow(qPrintable(button))
                << button << answers
                << ErrorBoxText(AdoError::kProviderFailed, "Gebruikers vergrendeld", "frmConfig", button + "_Click");
    }
    void refusedWritesChangeNothing() {
        QFETCH(QString, button);
        QFETCH(QStringList, answers);
        QFETCH(QString, errorBox);
        // With a trigger on all three events, every write to the users table fails with
        // 'Gebruikers vergrendeld', whatever the button tries.
        for (const QString event : {"INSERT", "UPDATE", "DELETE"})
            QVERIFY(db().execute(QString("CREATE TRIGGER geweigerd%1 BEFORE %1 ON tblGebruiker BEGIN "
                                         "SELECT RAISE(ABORT, 'Gebruikers vergrendeld'); END")
                                     .arg(event)));
        select("Jan 't Hart");
        // The name box is typed into through its inner QLineEdit; selectAll first makes the keys
        // replace Jan 't Hart rather than add to it.
        QLineEdit* name = m_page->Gebruikersnaam->findChild<QLineEdit*>();
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, "Kees Bakker");
        QTest::keyClicks(m_page->Wachtwoord, "herfst");
        const QStringList before = {stored("Jan 't Hart"), stored("Petra Jansen")};

        BoxAnswer answer(answers);
        answer.closeUnexpected();
        const QHash<QString, ZirbButton*> buttons = {{"cmdSaveUser", m_page->cmdSaveUser},
                                                     {"cmdNewGebruiker", m_page->cmdNewGebruiker},
                                                     {"cmdDeleteGebruiker", m_page->cmdDeleteGebruiker}};
        // The data rows are made before init opens the page, so they carry the button's name and
        // the pointer is looked up here.
        ConfigFixture::click(buttons.value(button));
        QTRY_VERIFY(answer.done());
        QCOMPARE(answer.unexpected(), QStringList());
        // Exactly as many boxes as answers: no further box follows the error box.
        QCOMPARE(answer.answered().size(), answers.size());
        const QString box = answer.answered().last();
        // Only the text before the first ") in " and the text from it to the end are compared, so
        // the part between them may differ from ErrorBoxText's.
        QVERIFY2(box.startsWith(errorBox.section(") in ", 0, 0)) &&
                     box.endsWith(errorBox.mid(errorBox.indexOf(") in "))),
                 qPrintable(box));
        QVERIFY(!box.contains("herfst")); // the typed password goes into the statement as a value only
        // Neither existing user changed, and the typed name was not added.
        QCOMPARE((QStringList{stored("Jan 't Hart"), stored("Petra Jansen")}), before);
        QCOMPARE(stored("Kees Bakker"), QString("-"));
        QCOMPARE(listed(), (QStringList{"Petra Jansen", "Jan 't Hart"}));
        QVERIFY(logsIn("Jan 't Hart", "zomer"));
    }
};

QUORVEL_TEST_MAIN(TestConfigUsers)
#include "tst_configusers.moc"
