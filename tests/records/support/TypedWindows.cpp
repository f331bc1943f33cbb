/*
 * Builds the descriptions of the windows the typing tests drive, each as a TypedWindow: how to
 * open it, how to type into it, how to read what the book stored and what the window shows, and
 * the expected values before and after. The settings dialog is put together from PageTyping
 * entries, one per tab, whose values are merged in page order. The cards of an address's rows are
 * opened from the address card's tabs, and the other named windows are built inline. All reads go
 * through db(), which switches to the connection given to readThrough once it is set. addRows must
 * run before any window is described, because it adds the rows they start from and records the
 * admin's password.
 */
#include "records/support/TypedWindows.h"

#include "config/frmConfig.h"
#include "config/support/ConfigFixture.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/clsConfig.h"
#include "framework/Forms.h"
#include "framework/WindowHandovers.h"
#include "mainwindow/frmSelectie.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/SelectionBook.h"
#include "office/MailDraft.h"
#include "office/PimAccount.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/Connection.h"
#include "printing/frmEtiketFormaat.h"
#include "records/ChildCard.h"
#include "records/frmAdres.h"
#include "records/support/CardFixture.h"
#include "records/support/CardRows.h"
#include "shared/CardParts.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

using CardParts::part;
using namespace TypingWindows;

// A null window gives false, so callers can write `shown(w) ? w : nullptr`. The window is shown
// and activated first, and the result is whether it became active within QTest's wait.
bool TypingWindows::shown(QWidget* window) {
    if (!window)
        return false;
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

Connection& TypedWindows::db() {
    // Once readThrough has set m_book, reads use that connection instead of the fixture's.
    return m_book ? *m_book : m_fixture.db();
}

QString TypedWindows::text(const QString& sql, const QList<Variant>& params) {
    const Variant value = db().scalar(sql, params);
    // A null value reads "Null" and an empty one reads "-", so the expected lists can tell them
    // apart. For example, the users page's value before typing is "Null old".
    return value.isNull() ? "Null" : value.isEmpty() ? "-" : value.toString();
}

QString TypedWindows::adminPassword() {
    const QString admin = text("SELECT Wachtwoord FROM tblGebruiker WHERE Gebruikersnaam='Admin'");
    // The stored hash is compared with the one addRows recorded, so an unchanged password reads
    // "old" without verifying anything.
    if (admin == m_adminAtStart)
        return "old";
    // Only a changed password is checked: the book's own hash costs as much to check as at a log-in.
    return PasswordHash::verify(admin, "Lente2025") ? "new" : "other";
}

bool TypedWindows::addRows() {
    // This is captured before any window is typed in, so adminPassword can tell whether the hash
    // has changed since.
    m_adminAtStart = text("SELECT Wachtwoord FROM tblGebruiker WHERE Gebruikersnaam='Admin'");
    // The steps are chained with && so the first step that fails stops the rest and the result is
    // false. The last term sets the business-use flag and yields true, so it runs only after every
    // row went in. "Eindhoven" (100000095) is the selection the "Selectie" window edits, and '6'
    // is the "Algemeen" page's value before typing.
    return CardRows::addPerson(db(), kPerson, kBakkerij, "Henk van der Meulen", "H") &&
           CardRows::addContact(db(), kContact, kBakkerij, "2024-11-05 10:12:00", "Offerte besproken") &&
           CardRows::addAction(db(), kAction, kBakkerij, "2025-06-02 10:00", "2025-06-02 11:00",
                               "Offerte kerstpakketten bespreken") &&
           db().execute("INSERT INTO tblSelecties(SelectieID,Selectie,lvSelecties,lvSelectiesUser)VALUES(?,?,?,?)",
                        {100000095, "Eindhoven", "tblAdres.Plaats LIKE '%eind%'\r\n", "Plaats BEVAT eind\tAND\r\n"}) &&
           db().execute("INSERT INTO tblSelecties(SelectieID,Selectie,lvSelecties,lvSelectiesUser)VALUES(?,?,?,?)",
                        {100000096, "Arnhem", "tblAdres.Plaats LIKE '%arn%'\r\n", "Plaats BEVAT arn\tAND\r\n"}) &&
           db().execute("UPDATE tblSystem SET Waarde='6' WHERE Item='OUTLOOKMELDINGVOORAF'") &&
           db().execute("UPDATE tblSystem SET Waarde='BEDRIJF' WHERE Item='GEBRUIK'") &&
           (g_clsConfig->ZakelijkGebruik = true);
}

frmConfig* TypedWindows::openSettings() {
    m_fixture.main()->cmdToolbar_Click(1);
    return ConfigFixture::showDialog();
}

// ---- The settings dialog ----

QList<PageTyping> TypedWindows::settingsPages() {
    // Controls are looked up by name in the dialog each time a lambda runs, so these lambdas only
    // work while the settings dialog is open.
    const auto typeInto = [](const char* name, const QString& value) {
        CardFixture::typeKeys(ConfigFixture::control<QWidget>(name), value);
    };
    const auto click = [](QWidget* control) {
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    };
    const auto shownIn = [](const char* name) {
        return [name] { return ConfigFixture::control<ZirbText>(name)->text(); };
    };
    // Each entry lists the page, its typing, its stored reader, the value before, the value typed,
    // and its shown reader. window("Instellingen") drops the first entry with mid(1), so
    // "Algemeen" must stay first.
    return {
        {"Algemeen", [=] { typeInto("MeldingDagenVooraf", "12"); },
         [this] { return text("SELECT Waarde FROM tblSystem WHERE Item='OUTLOOKMELDINGVOORAF'"); }, "6", "12",
         shownIn("MeldingDagenVooraf")},
        {"Documenten",
         [=] {
             // No salutation 'Z' exists at the start, so the stored value before typing is "Null",
             // and after the save it is the T.a.v. text given to 'Z'.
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
             // The expected "True new" means the new user's Bewerken flag is stored as set and the
             // Admin's stored hash verifies against the typed password.
             click(ConfigFixture::control<QCheckBox>("chkBewerken"));
             typeInto("NieuwWachtwoord1", "Lente2025");
             typeInto("NieuwWachtwoord2", "Lente2025");
         },
         [this] {
             return text("SELECT Bewerken FROM tblGebruiker WHERE Gebruikersnaam='Kees Bakker'") + " " +
                    adminPassword();
         },
         "Null old", "True new",
         [] {
             // This page shows two values, the name and the first password field, joined with a
             // space to match the stored pair.
             return ConfigFixture::control<ZirbText>("Gebruikersnaam")->text() + " " +
                    ConfigFixture::control<QLineEdit>("NieuwWachtwoord1")->text();
         }},
        {"Vertaling", [=] { typeInto("txtTaal", "ITA"); },
         [this] { return text("SELECT Waarde FROM tblSystem WHERE Item='Talen'"); }, "NL,DLD,ENG", "NL,DLD,ENG,ITA",
         shownIn("txtTaal")},
        {"Veldindeling",
         [=] {
             auto* shown = ConfigFixture::control<QTreeWidget>("ListHoofdvenster");
             // Selecting the first top-level row and deleting it takes [Adresnaam] out of
             // "[Adresnaam],[Plaats]", leaving "[Plaats]". The shown value is the count of rows
             // left, as text.
             shown->setCurrentItem(shown->topLevelItem(0));
             click(ConfigFixture::control<ZirbButton>("cmdDel"));
         },
         [this] { return text("SELECT VeldindelingHoofdvenster FROM tblVeldindeling"); }, "[Adresnaam],[Plaats]",
         "[Plaats]",
         [] { return QString::number(ConfigFixture::control<QTreeWidget>("ListHoofdvenster")->topLevelItemCount()); }},
    };
}

TypedWindow TypedWindows::settingsWindow(const QList<PageTyping>& pages) {
    TypedWindow typed;
    typed.open = [this] { return openSettings(); };
    // The window argument is not used, because each page finds its controls through ConfigFixture.
    // Its tab is clicked first so that page is the one on screen while its typing runs.
    typed.type = [pages](QWidget*) {
        for (const PageTyping& page : pages) {
            ConfigFixture::clickTab(page.page);
            page.type();
        }
    };
    // Stored and shown give one value per page in the same order as the before and typed lists
    // built below, so the lists line up index by index.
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

ChildCard* TypedWindows::childOf(const QString& tab, const char* button, const char* name, qint64 key) {
    frmAdres* card = m_fixture.openOn(kBakkerij, tab);
    if (!card)
        return nullptr;
    const CardRows::List list = CardRows::listOf(card, tab);
    // A key of 0 means a new row, so no record is looked for. Otherwise the row must be found in
    // the tab's grid so the open button acts on it, and a key that is not found gives null.
    if (key && !list.grid->FindRecord(QString::number(key)))
        return nullptr;
    CardFixture::click(part<ZirbButton>(card, button));
    // The card is found by its form name after the click. It is returned only if it has loaded and
    // became active.
    auto* child = qobject_cast<ChildCard*>(Forms::find(QLatin1String(name)));
    return CardFixture::loaded(child) && shown(child) ? child : nullptr;
}

TypedWindow TypedWindows::childWindow(const QString& tab, const char* button, const char* name, qint64 key,
                                      const char* input, const QString& table, const QString& keyColumn,
                                      const QString& column) {
    // What a user types there, as its card is meant for.
    const QString value = column == "Functie"   ? QStringLiteral("Bedrijfsleider")
                          : column == "Contact" ? QStringLiteral("Gebeld over de levering van de kerstpakketten")
                                                : QStringLiteral("Offerte kerstpakketten nabellen");
    TypedWindow typed;
    typed.open = [=, this] { return childOf(tab, button, name, key); };
    // The "Functie" box is reached as TextInput with index 19 rather than by its name. shown
    // repeats the same lookup so both read the same box.
    typed.type = [=](QWidget* child) {
        CardFixture::typeKeys(
            input == QLatin1String("Functie") ? part<QWidget>(child, "TextInput", 19) : part(child, input), value);
    };
    // The first value counts the rows holding the typed value, and the second is the keyed row's
    // column, or empty for a new row. After the save, the expected count is "1".
    typed.stored = [=, this] {
        return QStringList{QString::number(CardRows::count(db(), table, column + "=?", {value})),
                           key ? text("SELECT " + column + " FROM " + table + " WHERE " + keyColumn + "=?", {key})
                               : QString()};
    };
    typed.shown = [=](QWidget* window) {
        QWidget* box = input == QLatin1String("Functie") ? part<QWidget>(window, "TextInput", 19) : part(window, input);
        // A QPlainTextEdit gives its plain text, and any other box is cast to ZirbText without a
        // check, so the input must be one of these two types.
        if (auto* memo = qobject_cast<QPlainTextEdit*>(box))
            return QStringList{memo->toPlainText()};
        return QStringList{static_cast<ZirbText*>(box)->text()};
    };
    // The values before are read from the book now, when the window is described, so the rows from
    // addRows must already be in it and nothing may have been typed yet.
    typed.before = typed.stored();
    typed.typed = {"1", key ? value : QString()};
    return typed;
}

TypedWindow TypedWindows::window(const QString& name) {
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
    // A name matched by none of the branches below returns a TypedWindow with empty callables and
    // empty lists.
    TypedWindow typed;
    if (name == "Etiketformaat") {
        typed.open = []() -> QWidget* {
            auto* editor = qobject_cast<frmEtiketFormaat*>(Forms::load("frmEtiketFormaat"));
            // Waits until the navigator reports its records loaded before showing the editor, and
            // gives null if they never load.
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
        // The window returned is the one found by name after loading, not what load returned.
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
            // Without a kept draft both values read "-", which matches before. After typing, the
            // draft's recipient and body are expected.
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
            // Choosing "Eindhoven" on open makes the typed criterion land on the saved selection
            // 100000095, which stored reads.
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
            // The shown value is the number of criteria listed, while stored holds their text
            // lines.
            return QStringList{QString::number(part<QTreeWidget>(window, "lvSelectiesUser")->topLevelItemCount())};
        };
        typed.before = {"Plaats BEVAT eind\tAND\r\n"};
        // The new criterion is appended in the same "field BEVAT value\tAND\r\n" form as the line
        // addRows stored.
        typed.typed = {"Plaats BEVAT eind\tAND\r\nAdresnaam BEVAT jansen\tAND\r\n"};
    }
    return typed;
}
