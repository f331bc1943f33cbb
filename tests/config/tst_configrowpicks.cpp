#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "config/frmConfig.h"
#include "config/support/ConfigFixture.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/QueryRows.h"
#include "core/mdlMeldingen.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "shared/BoxRoads.h"
#include "shared/TestMain.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>
#endif

namespace {
const QString kNoUserChosen = "De gebruiker is niet opgeslagen: er is geen gebruiker gekozen. Kies eerst in de lijst "
                              "de gebruiker die u wilt wijzigen. Een nieuwe gebruiker voegt u toe met Toevoegen.";
const QString kNameRequired = "De gebruiker is niet opgeslagen: de gebruikersnaam is verplicht. Vul bij "
                              "Gebruikersnaam de naam van de gebruiker in.";

// What each road of answering the question answers.
QString answerBy(const QString& road) {
    if (road == "Return" || road == "Space" || road == "Ja")
        return "Ja";
    return road == "Nee" ? "Nee" : "Annuleren";
}

// The row a list highlights, as its first column shows it; "" for none.
QString highlightedIn(QAbstractItemView* list) {
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    return rows.size() == 1 ? rows.first().data().toString() : QString("%1 rows").arg(rows.size());
}

void clickRow(QAbstractItemView* list, const QString& text) {
    const QModelIndexList found =
        list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    list->scrollTo(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(found.first()).center());
}

// A pick as a user makes it: "click X" on a row, or a key typed in the list (a letter finds a row by its start).
void pickBy(QAbstractItemView* list, const QString& road) {
    if (road.startsWith("click ")) {
        clickRow(list, road.mid(6));
        return;
    }
    list->setFocus();
    // Keys pressed one after the other, before the question comes up: one question, about the last row reached.
    if (road.contains(' ')) {
        for (const QString& key : road.split(' '))
            pickBy(list, key);
        return;
    }
    const QHash<QString, Qt::Key> keys = {{"Down", Qt::Key_Down},         {"Up", Qt::Key_Up},
                                          {"Home", Qt::Key_Home},         {"End", Qt::Key_End},
                                          {"PageDown", Qt::Key_PageDown}, {"PageUp", Qt::Key_PageUp}};
    if (keys.contains(road))
        QTest::keyClick(list, keys.value(road));
    else
        QTest::keyClicks(list, road);
}

// The texts of the boxes that came while the user acted, each answered in its own loop by the roads in turn (Esc
// for any box more). A box that is asked for is waited for, as the lists ask only once a pick is handled.
QStringList answeredDuring(const QStringList& roads, const std::function<void()>& act,
                           const QString& picture = QString()) {
    BoxRoads boxes(roads, picture, ConfigFixture::dialog());
    act();
    // A question already on its way comes up here.
    QCoreApplication::processEvents();
    QTest::qWaitFor([&boxes] { return boxes.done(); });
    return boxes.answered();
}

// Types the text over what the box holds.
void typeOverPick(ZirbText* box, const QString& text) {
    box->txtInput()->setFocus();
    box->selectWholeText();
    QTest::keyClick(box->txtInput(), Qt::Key_Delete);
    QTest::keyClicks(box->txtInput(), text);
}

// One list of the settings dialog with the editor beside it: the row the editor shows, what the user types there,
// and what is stored of a row.
struct ListWithEditor {
    QString page;
    QAbstractItemView* list;
    QString start;                          // the row the editor shows before the typing
    std::function<void()> type;             // the typing
    std::function<QString()> shown;         // what the editor shows: the row's name as typed or stored
    std::function<QString(QString)> stored; // a row as stored, by its name before the typing
    QString typedStart;                     // the start row as stored after "Ja"
};
} // namespace

// The lists of the settings dialog that feed an editor, on a real address book: picking another row by the mouse
// or the keys over typing asks first, in a real box. "Ja" saves the typing to the row it was typed for and shows
// the row picked, found again after the list was read anew; "Nee" lets the typing go; "Annuleren" keeps it, and
// the highlight goes back to the row the editor shows. A user added leaves the editor empty for the next one.
class TestConfigRowPicks : public QObject {
    Q_OBJECT

    std::unique_ptr<ConfigFixture> m_fixture;

    Connection& db() { return m_fixture->db(); }
    QString text(const QString& sql, const QList<Variant>& params) {
        const QueryRows rows = readRows(&db(), sql, params);
        if (rows.rows.isEmpty())
            return "-";
        QStringList cells;
        for (const Variant& value : rows.rows.first())
            cells << (value.isNull() ? "Null" : value.toString());
        return cells.join(' ');
    }

    // Users named by letter, so that a typed letter finds one and the list is longer than its window.
    void addUsers() {
        const QStringList names = {"Anna de Vries", "Bram Smit",   "Cor Jansen",   "Dirk Visser", "Eva Mulder",
                                   "Fenna Bos",     "Gert Kok",    "Hanna Peters", "Ines Mol",    "Joost Dekker",
                                   "Karin Brouwer", "Lars Meijer", "Mila de Wit",  "Niels Dijk",  "Olga Bakker",
                                   "Piet Hendriks", "Rik Vos",     "Sanne Smits",  "Tom Willems", "Ute Post"};
        for (const QString& name : names)
            QVERIFY(db().execute("INSERT INTO tblGebruiker(Gebruikersnaam,Wachtwoord,Admin,Toevoegen,Bewerken,"
                                 "Verwijderen)VALUES(?,'',0,0,-1,0)",
                                 {Variant(name)}));
    }
    void addCodes() {
        for (const QString code : {"B", "C", "D", "E", "G", "I", "J", "K", "L", "N", "O", "P", "R", "S", "T", "U", "W"})
            QVERIFY(db().execute("INSERT INTO tblAanhef(Aanhef,Waarde,Aanheftekst)VALUES(?,?,?)",
                                 {Variant(code), Variant("Tav " + code), Variant("Beste " + code)}));
    }

    ListWithEditor users() {
        auto* admin = ConfigFixture::control<QCheckBox>("chkAdmin");
        return {"Gebruikers",
                ConfigFixture::control<QListWidget>("lstUser"),
                "Bram Smit",
                [admin] { QTest::mouseClick(admin, Qt::LeftButton, {}, admin->rect().center()); },
                [admin] {
                    return ConfigFixture::control<ZirbText>("Gebruikersnaam")->text() +
                           (admin->isChecked() ? " Beheerder" : "");
                },
                [this](const QString& name) {
                    return text("SELECT Gebruikersnaam, Admin FROM tblGebruiker WHERE Gebruikersnaam=?", {name});
                },
                "Bram Smit True"};
    }
    ListWithEditor salutations() {
        auto* code = ConfigFixture::control<ZirbText>("AanhefLetter");
        return {"Documenten", ConfigFixture::control<QTreeWidget>("lvAanhef"), "B",
                // The row moves in the sorted list as its code changes.
                [code] { typeOverPick(code, "Y"); }, [code] { return code->text(); },
                [this](const QString& code) {
                    return text("SELECT Aanhef, Waarde FROM tblAanhef WHERE Waarde=?", {Variant("Tav " + code)});
                },
                "Y Tav B"};
    }

private slots:
    void init() {
        m_fixture = std::make_unique<ConfigFixture>();
        m_fixture->setUser(true, true);
        addUsers();
        addCodes();
        MessageBoxSeam::clear();
    }
    void cleanup() { m_fixture.reset(); }

    void pickingAnotherRowAsksFirst_data();
    void pickingAnotherRowAsksFirst();
    void aRefusedSaveKeepsTheTyping_data();
    void aRefusedSaveKeepsTheTyping();
    void aNewUserLeavesTheEditorEmpty_data();
    void aNewUserLeavesTheEditorEmpty();
    void aUserPickedIsShownAgain_data();
    void aUserPickedIsShownAgain();
};

// Each pick, by the mouse or a key, meets another answer: by keys (Return, Space, Esc) or a click on a button.
void TestConfigRowPicks::pickingAnotherRowAsksFirst_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("pick");
    QTest::addColumn<QString>("road");
    const QStringList answers = {"Return", "Space", "Nee", "Esc", "Ja", "Annuleren"};
    const QList<QPair<QString, QStringList>> picks = {
        {"Gebruikers", {"click Dirk Visser", "Down", "End", "h", "PageDown PageDown", "Down Up Up"}},
        {"Documenten", {"click K", "Down Down", "PageDown", "t", "End", "Home"}},
    };
    for (const auto& [page, roads] : picks)
        for (int i = 0; i < answers.size(); ++i)
            QTest::addRow("%s, %s, %s", qPrintable(page), qPrintable(roads.at(i)), qPrintable(answers.at(i)))
                << page << roads.at(i) << answers.at(i);
}

void TestConfigRowPicks::pickingAnotherRowAsksFirst() {
    QFETCH(QString, page);
    QFETCH(QString, pick);
    QFETCH(QString, road);
    QVERIFY(m_fixture->openPage(page));
    const ListWithEditor editor = page == "Gebruikers" ? users() : salutations();
    clickRow(editor.list, editor.start);
    QCOMPARE(editor.shown().section(' ', 0, 0), editor.start.section(' ', 0, 0));
    const QString startStored = editor.stored(editor.start);
    editor.type();
    const QString typedShown = editor.shown();
    QVERIFY(typedShown != editor.start);

    // Moved away and back before a question could come up: nothing is asked, and the typing stays.
    QCOMPARE(answeredDuring({}, [&] { pickBy(editor.list, "Down Up"); }), QStringList());
    QCOMPARE(highlightedIn(editor.list), editor.start);
    QCOMPARE(editor.shown(), typedShown);

    // The row the pick highlights before the question, which comes once the list has handled the pick.
    QString picked;
    const QString picture = road == "Annuleren" ? "frmConfig_" + page + "_andere_regel_vraag.png" : QString();
    const QStringList asked = answeredDuring(
        {road},
        [&] {
            pickBy(editor.list, pick);
            picked = highlightedIn(editor.list);
        },
        picture);
    QVERIFY2(picked != editor.start, qPrintable(picked));
    const QString pickedStored = editor.stored(picked.section(' ', 0, 0));
    QCOMPARE(asked, QStringList{g_sMsgWijzigingenOpslaan});

    const QString answer = answerBy(road);
    if (answer == "Annuleren") {
        QCOMPARE(editor.shown(), typedShown);
        QCOMPARE(highlightedIn(editor.list), editor.start);
        QCOMPARE(editor.stored(editor.start), startStored);
        // Kept, the typing is saved by "Opslaan" to the row it was typed for, and to no other.
        const char* save = page == "Gebruikers" ? "cmdSaveUser" : "cmdSaveAanhef";
        ConfigFixture::click(ConfigFixture::control<ZirbButton>(save));
        QCOMPARE(editor.stored(editor.start), editor.typedStart);
        QCOMPARE(editor.stored(picked.section(' ', 0, 0)), pickedStored);
        return;
    }
    QCOMPARE(editor.stored(editor.start), answer == "Ja" ? editor.typedStart : startStored);
    // The row picked is the one shown and highlighted, found by its key in the list read again.
    QCOMPARE(highlightedIn(editor.list), picked);
    QCOMPARE(editor.shown(), picked);
    QCOMPARE(editor.stored(picked.section(' ', 0, 0)), pickedStored);
    // Nothing is left to ask about.
    QCOMPARE(answeredDuring({}, [] { QVERIFY(ConfigFixture::close()); }), QStringList());
}

// "Ja" whose save is refused (the name or code another row has) keeps the typing and the row it was typed for,
// highlighted again; nothing stored changes.
void TestConfigRowPicks::aRefusedSaveKeepsTheTyping_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<QString>("pick");
    QTest::addColumn<QString>("table");
    QTest::newRow("a user") << "Gebruikers"
                            << "Gebruikersnaam"
                            << "Cor Jansen"
                            << "click Dirk Visser"
                            << "tblGebruiker";
    QTest::newRow("a salutation") << "Documenten"
                                  << "AanhefLetter"
                                  << "K"
                                  << "Down"
                                  << "tblAanhef";
}

void TestConfigRowPicks::aRefusedSaveKeepsTheTyping() {
    QFETCH(QString, page);
    QFETCH(QString, box);
    QFETCH(QString, taken);
    QFETCH(QString, pick);
    QFETCH(QString, table);
    QVERIFY(m_fixture->openPage(page));
    const ListWithEditor editor = page == "Gebruikers" ? users() : salutations();
    clickRow(editor.list, editor.start);
    auto* typedIn = ConfigFixture::control<ZirbText>(qPrintable(box));
    typeOverPick(typedIn, taken);
    const auto everyRow = [this, &table] { return readRows(&db(), "SELECT * FROM " + table + " ORDER BY 1").rows; };
    const auto before = everyRow();
    QCOMPARE(answeredDuring({"Ja", "Return"}, [&] { pickBy(editor.list, pick); }),
             (QStringList{g_sMsgWijzigingenOpslaan, g_sMsgItemBestaat}));
    QCOMPARE(highlightedIn(editor.list), editor.start);
    QCOMPARE(typedIn->text(), taken);
    QCOMPARE(everyRow(), before);
}

// After "Toevoegen" the new user is highlighted and the editor is empty: a next user typed and added gets nothing
// of the first, and "Opslaan" at once refuses with what to do, changing nothing. The buttons are pressed by a
// click and by Space; the refusal is answered by Return, Esc and a click.
void TestConfigRowPicks::aNewUserLeavesTheEditorEmpty_data() {
    QTest::addColumn<QString>("press");
    QTest::addColumn<QString>("then");
    QTest::addColumn<QString>("road");
    QTest::newRow("a second user, by clicks") << "click"
                                              << "second user"
                                              << "";
    QTest::newRow("a second user, by Space") << "Space"
                                             << "second user"
                                             << "";
    QTest::newRow("Opslaan at once, Return") << "click"
                                             << "Opslaan"
                                             << "Return";
    QTest::newRow("Opslaan at once, Esc") << "Space"
                                          << "Opslaan"
                                          << "Esc";
    QTest::newRow("Opslaan at once, click") << "click"
                                            << "Opslaan"
                                            << "OK";
}

void TestConfigRowPicks::aNewUserLeavesTheEditorEmpty() {
    QFETCH(QString, press);
    QFETCH(QString, then);
    QFETCH(QString, road);
    const auto pressButton = [&press](const char* name) {
        auto* button = ConfigFixture::control<ZirbButton>(name);
        if (press == "click") {
            ConfigFixture::click(button);
        } else {
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Space);
        }
    };
    QVERIFY(m_fixture->openPage("Gebruikers"));
    auto* name = ConfigFixture::control<ZirbText>("Gebruikersnaam");
    auto* password = ConfigFixture::control<QLineEdit>("Wachtwoord");
    auto* list = ConfigFixture::control<QListWidget>("lstUser");
    const QList<QCheckBox*> ticks = {
        ConfigFixture::control<QCheckBox>("chkAdmin"), ConfigFixture::control<QCheckBox>("chkToevoegen"),
        ConfigFixture::control<QCheckBox>("chkBewerken"), ConfigFixture::control<QCheckBox>("chkVerwijderen")};
    const auto editor = [&] {
        QString shown = name->text() + '|' + password->text() + '|';
        for (QCheckBox* tick : ticks)
            shown += tick->isChecked() ? 'x' : '.';
        return shown;
    };
    const auto user = [this](const QString& name) {
        return text("SELECT Admin, Toevoegen, Bewerken, Verwijderen FROM tblGebruiker WHERE Gebruikersnaam=?", {name});
    };
    const auto everyUser = [this] { return readRows(&db(), "SELECT * FROM tblGebruiker ORDER BY GebruikerID").rows; };

    const QStringList added = answeredDuring({}, [&] {
        typeOverPick(name, "Receptie");
        QTest::keyClicks(password, "balie");
        // "Toevoegen" ticks "Bewerken" along, which a click would then clear again.
        for (QCheckBox* tick : {ticks[0], ticks[2], ticks[1], ticks[3]})
            QTest::mouseClick(tick, Qt::LeftButton, {}, tick->rect().center());
        QCOMPARE(editor(), QString("Receptie|balie|xxxx"));
        pressButton("cmdNewGebruiker");
    });
    QCOMPARE(added, QStringList());
    QCOMPARE(user("Receptie"), QString("True True True True"));
    QCOMPARE(highlightedIn(list), QString("Receptie"));
    QCOMPARE(editor(), QString("||...."));
    QVERIFY(saveScreenshot(ConfigFixture::dialog(), "frmConfig_gebruiker_toegevoegd_leeg.png"));

    if (then == "second user") {
        const QStringList second = answeredDuring({}, [&] {
            typeOverPick(name, "Stagiair");
            pressButton("cmdNewGebruiker");
        });
        QCOMPARE(second, QStringList());
        QCOMPARE(user("Stagiair"), QString("False False False False"));
        QCOMPARE(user("Receptie"), QString("True True True True"));
        QCOMPARE(highlightedIn(list), QString("Stagiair"));
        QCOMPARE(editor(), QString("||...."));
        return;
    }
    const auto before = everyUser();
    const QString picture = road == "OK" ? "frmConfig_gebruiker_opslaan_niet_gekozen.png" : QString();
    QCOMPARE(answeredDuring(
                 {road}, [&] { pressButton("cmdSaveUser"); }, picture),
             QStringList{kNoUserChosen});
    QCOMPARE(everyUser(), before);
    QCOMPARE(highlightedIn(list), QString("Receptie"));
    QCOMPARE(editor(), QString("||...."));
    // Nothing was typed: the dialog closes without a question.
    QCOMPARE(answeredDuring({}, [] { QVERIFY(ConfigFixture::close()); }), QStringList());
}

// The user just added, picked in the list by the mouse or the keys, is shown again, and "Opslaan" then saves it
// as before; a name emptied is refused with what to do.
void TestConfigRowPicks::aUserPickedIsShownAgain_data() {
    QTest::addColumn<QStringList>("picks");
    QTest::newRow("a click on the highlighted user") << QStringList{"click Receptie"};
    QTest::newRow("Up and Down") << QStringList{"Up", "Down"};
    QTest::newRow("Home and End") << QStringList{"Home", "End"};
}

void TestConfigRowPicks::aUserPickedIsShownAgain() {
    QFETCH(QStringList, picks);
    QVERIFY(m_fixture->openPage("Gebruikers"));
    auto* name = ConfigFixture::control<ZirbText>("Gebruikersnaam");
    auto* admin = ConfigFixture::control<QCheckBox>("chkAdmin");
    auto* list = ConfigFixture::control<QListWidget>("lstUser");
    typeOverPick(name, "Receptie");
    QTest::mouseClick(admin, Qt::LeftButton, {}, admin->rect().center());
    ConfigFixture::click(ConfigFixture::control<ZirbButton>("cmdNewGebruiker"));
    QCOMPARE(name->text(), QString());
    const QStringList picked = answeredDuring({}, [&] {
        for (const QString& pick : picks)
            pickBy(list, pick);
    });
    QCOMPARE(picked, QStringList());
    QCOMPARE(highlightedIn(list), QString("Receptie"));
    QCOMPARE(name->text(), QString("Receptie"));
    QVERIFY(admin->isChecked());

    const QStringList saved = answeredDuring({}, [&] {
        QTest::mouseClick(admin, Qt::LeftButton, {}, admin->rect().center());
        ConfigFixture::click(ConfigFixture::control<ZirbButton>("cmdSaveUser"));
    });
    QCOMPARE(saved, QStringList());
    QCOMPARE(text("SELECT Admin FROM tblGebruiker WHERE Gebruikersnaam=?", {Variant("Receptie")}), QString("False"));

    typeOverPick(name, "");
    QCOMPARE(
        answeredDuring({"Return"}, [] { ConfigFixture::click(ConfigFixture::control<ZirbButton>("cmdSaveUser")); }),
        QStringList{kNameRequired});
    QCOMPARE(text("SELECT Gebruikersnaam, Admin FROM tblGebruiker WHERE Gebruikersnaam=?", {Variant("Receptie")}),
             QString("Receptie False"));
    QCOMPARE(text("SELECT COUNT(*) FROM tblGebruiker WHERE Gebruikersnaam=''", {}), QString("0"));
}

QUORVEL_TEST_MAIN(TestConfigRowPicks)
#include "tst_configrowpicks.moc"
