#include "config/ConfigForms.h"
#include "config/frmConfig.h"
#include "config/support/ConfigFixture.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/Globals.h"
#include "core/clsConfig.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "framework/Forms.h"
#include "framework/WindowHandovers.h"
#include "mainwindow/frmSelectie.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/SelectionBook.h"
#include "office/MailDraft.h"
#include "office/OfficeForms.h"
#include "office/PimAccount.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/Connection.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/MessageBox.h"
#include "printing/frmEtiketFormaat.h"
#include "records/ChildCard.h"
#include "records/frmAdres.h"
#include "records/support/CardFixture.h"
#include "records/support/CardRows.h"
#include "shared/BoxRoads.h"
#include "shared/CardParts.h"
#include "shared/TestMain.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>
#include <functional>

using CardParts::part;

namespace {
constexpr qint64 kPerson = 5001;  // Henk van der Meulen, of the bakery
constexpr qint64 kContact = 3001; // a call to the bakery
constexpr qint64 kAction = 4001;  // an action of the bakery

const QStringList kCloses = {"Esc", "Sluiten", "close box"};
const QStringList kAnswers = {"Ja", "Nee", "Annuleren"};
const QStringList kWindows = {"Instellingen", "Contactpersoon", "Contact (nieuw)", "Contact", "Actie (nieuw)",
                              "Actie",        "Etiketformaat",  "Agenda-account",  "Mail",    "Selectie"};

// How the user answers the question after closing the window that way: by keys after Esc (Return, Esc), by clicks
// after "Sluiten", by Space and Esc after the close box; "Nee" is always a click on its button.
QString roadOf(const QString& close, const QString& answer) {
    if (answer == "Nee")
        return answer;
    if (close == "Esc")
        return answer == "Ja" ? "Return" : "Esc";
    if (close == "close box")
        return answer == "Ja" ? "Space" : "Esc";
    return answer;
}

// Closes the window as a user does: Esc typed where the keyboard is, a click on "Sluiten", or the window system's
// close request from the close box.
void closeBy(QWidget* window, const QString& close) {
    if (close == "Esc") {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == window ? focus : window, Qt::Key_Escape);
    } else if (close == "Sluiten") {
        auto* button = part<ZirbButton>(window, "cmdClose");
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    } else {
        QCoreApplication::postEvent(window->windowHandle(), new QCloseEvent);
    }
}

// Shows a window that the recording seam left loaded and not shown, as the user meets it.
bool shown(QWidget* window) {
    if (!window)
        return false;
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// One page's typing in the settings dialog: what the user types, what is stored of it, and what the page shows of it.
struct PageTyping {
    QString page;
    std::function<void()> type;
    std::function<QString()> stored;
    QString before;
    QString typed;
    std::function<QString()> shown;
};

// One window with typing: opened and typed in as a user does; what is stored of the typing and what the window shows
// of it, before and after.
struct TypedWindow {
    std::function<QWidget*()> open;
    std::function<void(QWidget*)> type;
    QWidget* openAndType() const {
        QWidget* window = open();
        if (window)
            type(window);
        return window;
    }
    std::function<QStringList()> stored;
    std::function<QStringList(QWidget*)> shown;
    QStringList before;
    QStringList typed;
};
} // namespace

// Whatever closes a window that holds typing asks first: Esc, "Sluiten" and the close box of the settings dialog (with
// typing on its pages), the contact person, contact and action cards, the label-format editor, the mail window and
// the selection window over a saved selection. "Ja" saves everything typed, "Nee" lets it go, "Annuleren" keeps the
// window with all of the typing. Picking another saved selection asks the same. The users page shows the user it
// added; a salutation refused on the address card and put back is no change. The questions show and are answered
// in their own loops, by keys and by clicks.
class TestTypingQuestion : public QObject {
    Q_OBJECT

    std::unique_ptr<CardFixture> m_fixture;
    mdiMain* m_main = nullptr;

    Connection& db() { return m_fixture->db(); }
    QString text(const QString& sql, const QList<Variant>& params = {}) {
        const Variant value = db().scalar(sql, params);
        return value.isNull() ? "Null" : value.isEmpty() ? "-" : value.toString();
    }

    // The settings dialog as the button bar opens it, shown.
    frmConfig* openSettings() {
        m_main->cmdToolbar_Click(1);
        return ConfigFixture::showDialog();
    }

    QList<PageTyping> settingsPages();
    TypedWindow window(const QString& name);
    TypedWindow settingsWindow(const QList<PageTyping>& pages);
    ChildCard* childOf(const QString& tab, const char* button, const char* name, qint64 key = 0);
    TypedWindow childWindow(const QString& tab, const char* button, const char* name, qint64 key, const char* input,
                            const QString& table, const QString& keyColumn, const QString& column);

private slots:
    void init() {
        m_fixture = std::make_unique<CardFixture>();
        registerConfigForms();
        registerOfficeForms();
        DialogSeam::setAutomatic(true);
        DialogSeam::clear();
        QVERIFY(CardRows::addPerson(db(), kPerson, kBakkerij, "Henk van der Meulen", "H"));
        QVERIFY(CardRows::addContact(db(), kContact, kBakkerij, "2024-11-05 10:12:00", "Offerte besproken"));
        QVERIFY(CardRows::addAction(db(), kAction, kBakkerij, "2025-06-02 10:00", "2025-06-02 11:00",
                                    "Offerte kerstpakketten bespreken"));
        QVERIFY(
            db().execute("INSERT INTO tblSelecties(SelectieID,Selectie,lvSelecties,lvSelectiesUser)VALUES(?,?,?,?)",
                         {100000095, "Eindhoven", "tblAdres.Plaats LIKE '%eind%'\r\n", "Plaats BEVAT eind\tAND\r\n"}));
        QVERIFY(db().execute("INSERT INTO tblSelecties(SelectieID,Selectie,lvSelecties,lvSelectiesUser)VALUES(?,?,?,?)",
                             {100000096, "Arnhem", "tblAdres.Plaats LIKE '%arn%'\r\n", "Plaats BEVAT arn\tAND\r\n"}));
        QVERIFY(db().execute("UPDATE tblSystem SET Waarde='6' WHERE Item='OUTLOOKMELDINGVOORAF'"));
        QVERIFY(db().execute("UPDATE tblSystem SET Waarde='BEDRIJF' WHERE Item='GEBRUIK'"));
        g_clsConfig->ZakelijkGebruik = true;
        g_clsUser->bAdmin = true;
        m_main = m_fixture->open();
        QVERIFY(m_main);
    }
    void cleanup() {
        // A window a failed case left with typing is let go unasked, as at the program's end.
        g_bAfsluiten = true;
        Forms::unloadAll(QStringLiteral("mdiMain"));
        g_bAfsluiten = false;
        DialogSeam::setAutomatic(false);
        m_main = nullptr;
        m_fixture.reset();
    }

    void untouchedWindowsCloseWithoutAQuestion_data();
    void untouchedWindowsCloseWithoutAQuestion();
    void closingAsksAboutTheTyping_data();
    void closingAsksAboutTheTyping();
    void everySettingsPageAloneAsks_data();
    void everySettingsPageAloneAsks();
    void pickingAnotherSavedSelectionAsks_data();
    void pickingAnotherSavedSelectionAsks();
    void nieuwOnTheLabelFormatsAsks_data();
    void nieuwOnTheLabelFormatsAsks();
    void aKeptMessageComesBackForItsRecipient();
    void theUsersPageShowsTheUserItAdded_data();
    void theUsersPageShowsTheUserItAdded();
    void aSalutationPutBackIsNoChange_data();
    void aSalutationPutBackIsNoChange();
};

// ---- The settings dialog ----

QList<PageTyping> TestTypingQuestion::settingsPages() {
    const auto typeInto = [](const char* name, const QString& value) {
        CardFixture::typeKeys(ConfigFixture::control<QWidget>(name), value);
    };
    const auto click = [](QWidget* control) {
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    };
    const auto shownIn = [](const char* name) {
        return [name] { return ConfigFixture::control<ZirbText>(name)->text(); };
    };
    return {
        {"Algemeen", [=] { typeInto("MeldingDagenVooraf", "12"); },
         [this] { return text("SELECT Waarde FROM tblSystem WHERE Item='OUTLOOKMELDINGVOORAF'"); }, "6", "12",
         shownIn("MeldingDagenVooraf")},
        {"Documenten",
         [=] {
             typeInto("AanhefLetter", "Z");
             typeInto("Tav", "T.a.v. de directie");
         },
         [this] { return text("SELECT Waarde FROM tblAanhef WHERE Aanhef='Z'"); }, "Null", "T.a.v. de directie",
         shownIn("Tav")},
        {"Agenda",
         [=] {
             typeInto("txtPimServer", "agenda.voorbeeld.nl");
             typeInto("txtPimUser", "jan");
         },
         [] { return PimAccount::load().user; }, "", "jan", shownIn("txtPimUser")},
        {"ExtraVelden",
         [=] {
             typeInto("txtVeldnaam", "Klantnummer");
             auto* type = ConfigFixture::control<ZirbDrop>("cmbVeldtype");
             type->setText("Tekst");
             type->setRecordIndex("1");
         },
         [this] { return text("SELECT Veldtype FROM tblExtraVelden WHERE ExtraVeldNaam='Klantnummer'"); }, "Null",
         "Tekst", shownIn("txtVeldnaam")},
        {"Gebruikers",
         [=] {
             typeInto("Gebruikersnaam", "Kees Bakker");
             click(ConfigFixture::control<QCheckBox>("chkBewerken"));
             typeInto("NieuwWachtwoord1", "Lente2025");
             typeInto("NieuwWachtwoord2", "Lente2025");
         },
         [this] {
             const QString admin = text("SELECT Wachtwoord FROM tblGebruiker WHERE Gebruikersnaam='Admin'");
             return text("SELECT Bewerken FROM tblGebruiker WHERE Gebruikersnaam='Kees Bakker'") +
                    (PasswordHash::verify(admin, "Lente2025") ? " new" : " old");
         },
         "Null old", "True new",
         [] {
             return ConfigFixture::control<ZirbText>("Gebruikersnaam")->text() + " " +
                    ConfigFixture::control<QLineEdit>("NieuwWachtwoord1")->text();
         }},
        {"Vertaling", [=] { typeInto("txtTaal", "ITA"); },
         [this] { return text("SELECT Waarde FROM tblSystem WHERE Item='Talen'"); }, "NL,DLD,ENG", "NL,DLD,ENG,ITA",
         shownIn("txtTaal")},
        {"Veldindeling",
         [=] {
             auto* shown = ConfigFixture::control<QTreeWidget>("ListHoofdvenster");
             shown->setCurrentItem(shown->topLevelItem(0));
             click(ConfigFixture::control<ZirbButton>("cmdDel"));
         },
         [this] { return text("SELECT VeldindelingHoofdvenster FROM tblVeldindeling"); }, "[Adresnaam],[Plaats]",
         "[Plaats]",
         [] { return QString::number(ConfigFixture::control<QTreeWidget>("ListHoofdvenster")->topLevelItemCount()); }},
    };
}

TypedWindow TestTypingQuestion::settingsWindow(const QList<PageTyping>& pages) {
    TypedWindow typed;
    typed.open = [this] { return openSettings(); };
    typed.type = [pages](QWidget*) {
        for (const PageTyping& page : pages) {
            ConfigFixture::clickTab(page.page);
            page.type();
        }
    };
    typed.stored = [pages] {
        QStringList values;
        for (const PageTyping& page : pages)
            values << page.stored();
        return values;
    };
    typed.shown = [pages](QWidget*) {
        QStringList values;
        for (const PageTyping& page : pages)
            values << page.shown();
        return values;
    };
    for (const PageTyping& page : pages) {
        typed.before << page.before;
        typed.typed << page.typed;
    }
    return typed;
}

// ---- The cards of the rows of an address, and the other windows ----

ChildCard* TestTypingQuestion::childOf(const QString& tab, const char* button, const char* name, qint64 key) {
    frmAdres* card = m_fixture->openOn(kBakkerij, tab);
    if (!card)
        return nullptr;
    const CardRows::List list = CardRows::listOf(card, tab);
    if (key && !list.grid->FindRecord(QString::number(key)))
        return nullptr;
    CardFixture::click(part<ZirbButton>(card, button));
    auto* child = qobject_cast<ChildCard*>(Forms::find(QLatin1String(name)));
    return CardFixture::loaded(child) && shown(child) ? child : nullptr;
}

TypedWindow TestTypingQuestion::childWindow(const QString& tab, const char* button, const char* name, qint64 key,
                                            const char* input, const QString& table, const QString& keyColumn,
                                            const QString& column) {
    // What a user types there, as its card is meant for.
    const QString value = column == "Functie"   ? QStringLiteral("Bedrijfsleider")
                          : column == "Contact" ? QStringLiteral("Gebeld over de levering van de kerstpakketten")
                                                : QStringLiteral("Offerte kerstpakketten nabellen");
    TypedWindow typed;
    typed.open = [=, this] { return childOf(tab, button, name, key); };
    typed.type = [=](QWidget* child) {
        CardFixture::typeKeys(
            input == QLatin1String("Functie") ? part<QWidget>(child, "TextInput", 19) : part(child, input), value);
    };
    typed.stored = [=, this] {
        return QStringList{QString::number(CardRows::count(db(), table, column + "=?", {value})),
                           key ? text("SELECT " + column + " FROM " + table + " WHERE " + keyColumn + "=?", {key})
                               : QString()};
    };
    typed.shown = [=](QWidget* window) {
        QWidget* box = input == QLatin1String("Functie") ? part<QWidget>(window, "TextInput", 19) : part(window, input);
        if (auto* memo = qobject_cast<QPlainTextEdit*>(box))
            return QStringList{memo->toPlainText()};
        return QStringList{static_cast<ZirbText*>(box)->text()};
    };
    typed.before = typed.stored();
    typed.typed = {"1", key ? value : QString()};
    return typed;
}

TypedWindow TestTypingQuestion::window(const QString& name) {
    // Every page but "Algemeen", whose typing was asked about before.
    if (name == "Instellingen")
        return settingsWindow(settingsPages().mid(1));
    if (name == "Contactpersoon")
        return childWindow("Contactpersonen", "cmdOpenContactpersoon", "frmContactpersoon", kPerson, "Functie",
                           "tblPersoon", "PersoonID", "Functie");
    if (name == "Contact (nieuw)")
        return childWindow("Contacten", "cmdNewContact", "frmContact", 0, "Contact", "tblContact", "ContactID",
                           "Contact");
    if (name == "Contact")
        return childWindow("Contacten", "cmdOpen_Contact", "frmContact", kContact, "Contact", "tblContact", "ContactID",
                           "Contact");
    if (name == "Actie (nieuw)")
        return childWindow("Acties", "cmdNewActie", "frmActie", 0, "Omschrijving", "tblBijzondereDagen",
                           "BijzondereDagenID", "Omschrijving");
    if (name == "Actie")
        return childWindow("Acties", "cmdOpenActie", "frmActie", kAction, "Omschrijving", "tblBijzondereDagen",
                           "BijzondereDagenID", "Omschrijving");
    TypedWindow typed;
    if (name == "Etiketformaat") {
        typed.open = []() -> QWidget* {
            auto* editor = qobject_cast<frmEtiketFormaat*>(Forms::load("frmEtiketFormaat"));
            if (!editor || !QTest::qWaitFor([editor] { return editor->navigator()->recordsLoaded(); }))
                return nullptr;
            return shown(editor) ? editor : nullptr;
        };
        typed.type = [](QWidget* editor) { CardFixture::typeKeys(part<ZirbText>(editor, "TextInput", 0), "2"); };
        typed.stored = [this] {
            return QStringList{
                QString::number(db().scalar("SELECT Topmarge FROM tblEtiketFormaat WHERE Id=100000001").toDouble())};
        };
        typed.shown = [](QWidget* window) { return QStringList{part<ZirbText>(window, "TextInput", 0)->text()}; };
        typed.before = {"1.51"};
        typed.typed = {"2"};
    } else if (name == "Agenda-account") {
        typed.open = [] { return shown(Forms::load("frmPimAccount")) ? Forms::find("frmPimAccount") : nullptr; };
        typed.type = [](QWidget* account) {
            CardFixture::typeKeys(part<ZirbText>(account, "txtPimServer"), "agenda.voorbeeld.nl");
            CardFixture::typeKeys(part<ZirbText>(account, "txtPimUser"), "jan");
        };
        typed.stored = [] { return QStringList{PimAccount::load().user}; };
        typed.shown = [](QWidget* window) { return QStringList{part<ZirbText>(window, "txtPimUser")->text()}; };
        typed.before = {""};
        typed.typed = {"jan"};
    } else if (name == "Mail") {
        typed.open = []() -> QWidget* {
            QWidget* mail = Forms::load("frmMail");
            Forms::handover<MailComposerWindow>(mail)->address("Email 05-03-2024 14:07", "petra@jansen.nl",
                                                               "Petra Jansen", QString());
            return shown(mail) ? mail : nullptr;
        };
        typed.type = [](QWidget* mail) {
            CardFixture::typeKeys(part<QPlainTextEdit>(mail, "txtMsg"), "Beste Petra, hierbij de offerte.");
        };
        typed.stored = [] {
            const std::optional<MailDraft> draft = MailDraft::kept();
            return draft ? QStringList{draft->to, draft->body} : QStringList{"-", "-"};
        };
        typed.shown = [](QWidget* window) {
            return QStringList{part<QPlainTextEdit>(window, "txtMsg")->toPlainText()};
        };
        typed.before = {"-", "-"};
        typed.typed = {"petra@jansen.nl", "Beste Petra, hierbij de offerte."};
    } else if (name == "Selectie") {
        typed.open = []() -> QWidget* {
            auto* selection = qobject_cast<frmSelectie*>(Forms::load("frmSelectie"));
            if (!shown(selection))
                return nullptr;
            typeInDrop(selection, "cmbSelecties", "Eindhoven");
            return selection;
        };
        typed.type = [](QWidget* selection) {
            addCriterion(qobject_cast<frmSelectie*>(selection), "tblAdres.Adresnaam", "jansen");
        };
        typed.stored = [this] {
            return QStringList{text("SELECT lvSelectiesUser FROM tblSelecties WHERE SelectieID=100000095")};
        };
        typed.shown = [](QWidget* window) {
            return QStringList{QString::number(part<QTreeWidget>(window, "lvSelectiesUser")->topLevelItemCount())};
        };
        typed.before = {"Plaats BEVAT eind\tAND\r\n"};
        typed.typed = {"Plaats BEVAT eind\tAND\r\nAdresnaam BEVAT jansen\tAND\r\n"};
    }
    return typed;
}

// ---- The tests ----

// Opened and closed without typing, a window asks nothing: also a new row with the defaults its card puts in, and
// a saved selection picked.
void TestTypingQuestion::untouchedWindowsCloseWithoutAQuestion_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("close");
    for (int i = 0; i < kWindows.size(); ++i)
        QTest::addRow("%s", qPrintable(kWindows.at(i))) << kWindows.at(i) << kCloses.at(i % kCloses.size());
}

void TestTypingQuestion::untouchedWindowsCloseWithoutAQuestion() {
    QFETCH(QString, name);
    QFETCH(QString, close);
    const TypedWindow untouched = window(name);
    const QPointer<QWidget> open = untouched.open();
    QVERIFY(open);
    BoxRoads anyBox({});
    closeBy(open, close);
    QTRY_VERIFY(!open || !open->isVisible());
    QCOMPARE(anyBox.answered(), QStringList());
    QCOMPARE(untouched.stored(), untouched.before);
}

void TestTypingQuestion::closingAsksAboutTheTyping_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("close");
    QTest::addColumn<QString>("answer");
    for (const QString& name : kWindows)
        for (const QString& close : kCloses)
            for (const QString& answer : kAnswers)
                QTest::addRow("%s, %s, %s", qPrintable(name), qPrintable(close), qPrintable(answer))
                    << name << close << answer;
}

void TestTypingQuestion::closingAsksAboutTheTyping() {
    QFETCH(QString, name);
    QFETCH(QString, close);
    QFETCH(QString, answer);
    const TypedWindow typed = window(name);
    QCOMPARE(typed.stored(), typed.before);
    const QPointer<QWidget> open = typed.openAndType();
    QVERIFY(open);
    const QStringList shownTyped = typed.shown(open);
    QStringList answered;
    {
        const QString picture =
            close == "Sluiten" && answer == "Annuleren"
                ? open->objectName() + (name.contains("nieuw") ? "_nieuw" : "") + "_vraag_bij_sluiten.png"
                : QString();
        BoxRoads question({roadOf(close, answer)}, picture, open);
        closeBy(open, close);
        QTRY_VERIFY(question.done());
        // Whatever a save shows after the answer has its turn.
        QTest::qWait(100);
        answered = question.answered();
        QVERIFY(picture.isEmpty() || question.pictured());
    }
    QCOMPARE(answered.value(0), QString(g_sMsgWijzigingenOpslaan));
    if (answer != "Ja")
        QCOMPARE(answered.size(), 1);
    if (answer == "Annuleren") {
        QVERIFY(open && open->isVisible());
        QCOMPARE(typed.shown(open), shownTyped);
        QCOMPARE(typed.stored(), typed.before);
        // All of it kept: closed again, "Ja" saves it.
        BoxRoads again({roadOf(close, "Ja")});
        closeBy(open, close);
        QTRY_VERIFY(again.done());
        QTRY_VERIFY(!open || !open->isVisible());
        QCOMPARE(typed.stored(), typed.typed);
        return;
    }
    QTRY_VERIFY(!open || !open->isVisible());
    QCOMPARE(typed.stored(), answer == "Ja" ? typed.typed : typed.before);
}

// Typing on one page alone is asked about too, whichever page it is, and "Ja" saves that page; with typing on
// "Algemeen" and on every other page, "Ja" saves every page.
void TestTypingQuestion::everySettingsPageAloneAsks_data() {
    QTest::addColumn<int>("page"); // -1 for every page
    QTest::addColumn<QString>("close");
    const QList<PageTyping> pages = settingsPages();
    for (int i = 0; i < pages.size(); ++i)
        QTest::addRow("%s", qPrintable(pages.at(i).page)) << i << kCloses.at(i % kCloses.size());
    QTest::newRow("every page") << -1 << "Sluiten";
}

void TestTypingQuestion::everySettingsPageAloneAsks() {
    QFETCH(int, page);
    QFETCH(QString, close);
    const QList<PageTyping> pages = settingsPages();
    const TypedWindow typed = settingsWindow(page < 0 ? pages : QList<PageTyping>{pages.at(page)});
    const QPointer<QWidget> open = typed.openAndType();
    QVERIFY(open);
    {
        BoxRoads question({roadOf(close, "Ja")});
        closeBy(open, close);
        QTRY_VERIFY(question.done());
        QTest::qWait(100);
        QCOMPARE(question.answered().value(0), QString(g_sMsgWijzigingenOpslaan));
    }
    QTRY_VERIFY(!open);
    QCOMPARE(typed.stored(), typed.typed);
}

// Criteria added to a saved selection are asked about before another saved selection replaces them: "Ja" saves them
// into the selection they came from, "Nee" shows the other, "Annuleren" keeps them.
void TestTypingQuestion::pickingAnotherSavedSelectionAsks_data() {
    QTest::addColumn<QString>("road");
    QTest::addColumn<int>("criteria");   // shown afterwards
    QTest::addColumn<QString>("picked"); // the name the box shows afterwards
    QTest::addColumn<bool>("saved");
    QTest::newRow("Ja by Return") << "Return" << 1 << "Arnhem" << true;
    QTest::newRow("Nee") << "Nee" << 1 << "Arnhem" << false;
    QTest::newRow("Annuleren by Esc") << "Esc" << 2 << "" << false;
    QTest::newRow("Annuleren by click") << "Annuleren" << 2 << "" << false;
}

void TestTypingQuestion::pickingAnotherSavedSelectionAsks() {
    QFETCH(QString, road);
    QFETCH(int, criteria);
    QFETCH(QString, picked);
    QFETCH(bool, saved);
    const TypedWindow typed = window("Selectie");
    QWidget* open = typed.openAndType();
    QVERIFY(open);
    auto* selection = qobject_cast<frmSelectie*>(open);
    {
        BoxRoads question({road}, road == "Annuleren" ? "frmSelectie_andere_selectie_wijzigingen.png" : "", open);
        typeInDrop(selection, "cmbSelecties", "Arnhem");
        QTRY_VERIFY(question.done());
        QTest::qWait(100);
        QCOMPARE(question.answered().value(0), QString(g_sMsgWijzigingenOpslaan));
    }
    QCOMPARE(part<QTreeWidget>(selection, "lvSelectiesUser")->topLevelItemCount(), criteria);
    QCOMPARE(part<ZirbDrop>(selection, "cmbSelecties")->text(), picked);
    QCOMPARE(typed.stored(), saved ? typed.typed : typed.before);
}

// "Nieuw" on the label-format editor empties it for a new format only after the question about the format shown.
void TestTypingQuestion::nieuwOnTheLabelFormatsAsks_data() {
    QTest::addColumn<QString>("road");
    QTest::addColumn<bool>("emptied");
    QTest::newRow("Ja by Return") << "Return" << true;
    QTest::newRow("Nee") << "Nee" << true;
    QTest::newRow("Annuleren by Esc") << "Esc" << false;
}

void TestTypingQuestion::nieuwOnTheLabelFormatsAsks() {
    QFETCH(QString, road);
    QFETCH(bool, emptied);
    const TypedWindow typed = window("Etiketformaat");
    QWidget* editor = typed.openAndType();
    QVERIFY(editor);
    {
        BoxRoads question({road});
        CardFixture::click(part<ZirbButton>(editor, "cmdNew"));
        QTRY_VERIFY(question.done());
        QCOMPARE(question.answered(), QStringList{g_sMsgWijzigingenOpslaan});
    }
    QCOMPARE(qobject_cast<frmEtiketFormaat*>(editor)->navigator()->isNewRecord(), emptied);
    QCOMPARE(typed.shown(editor), QStringList{emptied ? "" : "2"});
    QCOMPARE(typed.stored(), road == "Return" ? typed.typed : typed.before);
}

// "Ja" keeps the message typed; the next mail window for the same recipient shows it again, one for another does not.
void TestTypingQuestion::aKeptMessageComesBackForItsRecipient() {
    const TypedWindow typed = window("Mail");
    const QPointer<QWidget> open = typed.openAndType();
    QVERIFY(open);
    {
        BoxRoads question({"Return"});
        closeBy(open, "Esc");
        QTRY_VERIFY(question.done());
    }
    QTRY_VERIFY(!open);
    // What the user writes to someone is readable by the user alone.
    const QFile::Permissions others = QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther;
    QCOMPARE(QFileInfo(MailDraft::path()).permissions() & others, QFile::Permissions());
    const auto reopen = [](const QString& to) {
        QWidget* mail = Forms::load("frmMail");
        Forms::handover<MailComposerWindow>(mail)->address("Email 06-03-2024 09:00", to, QString(), QString());
        return shown(mail) ? mail : nullptr;
    };
    QWidget* again = reopen("petra@jansen.nl");
    QVERIFY(again);
    QCOMPARE(part<QPlainTextEdit>(again, "txtMsg")->toPlainText(), QString("Beste Petra, hierbij de offerte."));
    QVERIFY(saveScreenshot(again, "frmMail_bewaard_bericht.png"));
    // Unchanged, it closes without a question and stays kept.
    closeBy(again, "Sluiten");
    QTRY_VERIFY(!Forms::find("frmMail"));
    QWidget* other = reopen("johan@smit.nl");
    QVERIFY(other);
    QCOMPARE(part<QPlainTextEdit>(other, "txtMsg")->toPlainText(), QString());
    QCOMPARE(part<ZirbText>(other, "txtTo")->text(), QString("johan@smit.nl"));
    QVERIFY(MailDraft::kept());
}

// After "Toevoegen" the new user is the one highlighted and shown as stored (its password not shown again): the
// ticks changed next are saved by "Opslaan" for that user, without a word, and the dialog then closes without a
// question. The buttons are pressed by click and by Space.
void TestTypingQuestion::theUsersPageShowsTheUserItAdded_data() {
    QTest::addColumn<QString>("press");
    QTest::newRow("click") << "click";
    QTest::newRow("Space") << "Space";
}

void TestTypingQuestion::theUsersPageShowsTheUserItAdded() {
    QFETCH(QString, press);
    const auto pressButton = [&press](const char* name) {
        auto* button = ConfigFixture::control<ZirbButton>(name);
        if (press == "click") {
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        } else {
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Space);
        }
    };
    const QPointer<frmConfig> dialog = openSettings();
    QVERIFY(dialog);
    ConfigFixture::clickTab("Gebruikers");
    auto* admin = ConfigFixture::control<QCheckBox>("chkAdmin");
    {
        BoxRoads anyBox({}, QString());
        CardFixture::typeKeys(ConfigFixture::control<ZirbText>("Gebruikersnaam"), "Receptie");
        CardFixture::typeKeys(ConfigFixture::control<QLineEdit>("Wachtwoord"), "balie");
        QTest::mouseClick(admin, Qt::LeftButton, {}, admin->rect().center());
        pressButton("cmdNewGebruiker");
        auto* users = ConfigFixture::control<QListWidget>("lstUser");
        QTRY_COMPARE(users->selectedItems().size(), 1);
        QCOMPARE(users->selectedItems().first()->text(), QString("Receptie"));
        QCOMPARE(ConfigFixture::control<QLineEdit>("Wachtwoord")->text(), QString());
        QVERIFY(admin->isChecked());
        QVERIFY(saveScreenshot(dialog, "frmConfig_gebruiker_toegevoegd.png"));
        QTest::mouseClick(admin, Qt::LeftButton, {}, admin->rect().center());
        pressButton("cmdSaveUser");
        QTest::qWait(100);
        QCOMPARE(anyBox.answered(), QStringList());
    }
    QCOMPARE(text("SELECT Admin FROM tblGebruiker WHERE Gebruikersnaam='Receptie'"), QString("False"));
    {
        BoxRoads anyBox({}, QString());
        closeBy(dialog, "Esc");
        QTRY_VERIFY(!dialog);
        QCOMPARE(anyBox.answered(), QStringList());
    }
}

// A salutation typed on the card that the list does not hold is refused and put back, however the refusal is
// answered: the card then holds no change, so the settings button opens the settings without asking about the card,
// and nothing is stored.
void TestTypingQuestion::aSalutationPutBackIsNoChange_data() {
    BoxRoad::addRows();
}

void TestTypingQuestion::aSalutationPutBackIsNoChange() {
    QFETCH(QString, road);
    frmAdres* card = m_fixture->openRow(kJansen);
    QVERIFY(card);
    const QString changed = m_fixture->stored(kJansen, "DatumWijziging").toString();
    ZirbDrop* salutation = part<ZirbDrop>(card, "ZirbDrop");
    QCOMPARE(salutation->text(), QString("V"));
    CardFixture::focusTo(salutation->txtInput());
    QTest::keyClick(salutation->txtInput(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(card->windowHandle(), 'Q');
    {
        BoxRoad user(road);
        QTest::keyClick(card->windowHandle(), Qt::Key_Tab);
        QTRY_VERIFY(!user.answered().isEmpty());
        QTRY_VERIFY(user.settled());
    }
    QCOMPARE(salutation->text(), QString("V"));
    QVERIFY(!card->holdsTyping());
    {
        BoxRoads anyBox({}, QString());
        m_main->cmdToolbar_Click(1);
        QTRY_VERIFY(ConfigFixture::dialog());
        QCOMPARE(anyBox.answered(), QStringList());
    }
    QCOMPARE(m_fixture->stored(kJansen, "Geslacht").toString(), QString("V"));
    QCOMPARE(m_fixture->stored(kJansen, "DatumWijziging").toString(), changed);
}

QUORVEL_TEST_MAIN(TestTypingQuestion)

#include "tst_typingquestion.moc"
