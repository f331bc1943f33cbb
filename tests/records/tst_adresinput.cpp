/*
 * Drives the address card through a CardFixture and checks what the user would see. Each test gets
 * a new fixture from init and either opens an empty card with the main window's New button or
 * opens a stored row. It then sets or types texts, moves focus or clicks, and compares input
 * texts, values stored in the database, message boxes shown and addresses opened. Data rows name
 * inputs by column, and inputForColumn turns each column into a ZirbText. Message boxes and opened
 * addresses are read back through MessageBoxSeam and DesktopOpenerSeam, which a test clears before
 * the action it checks.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "config/ConfigForms.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbText.h"
#include "core/clsConnection.h"
#include "core/clsUser.h"
#include "framework/Forms.h"
#include "framework/clsNavigation.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/ListDriver.h"
#include "mainwindow/support/MainControls.h"
#include "office/support/SpreadsheetHandler.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/MessageBox.h"
#include "records/AddressInputs.h"
#include "records/frmAdres.h"
#include "records/support/BoxAnswer.h"
#include "records/support/CardFixture.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include "shared/CardParts.h"
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#endif

using CardParts::part;

namespace {

// An input of the card by the column it edits: "Adresnaam" or a column of the array TextInput.
ZirbText* inputForColumn(frmAdres* card, const QString& column) {
    // Looks in the AddressInputs::kFields table first, so any column listed there is found through
    // its AddressInput value rather than by object name.
    for (const AddressInputs::Field& field : AddressInputs::kFields)
        if (column == QLatin1String(field.column))
            return CardFixture::textInput(card, field.input);
    // A column missing from the table is looked up as the child whose object name is the column
    // itself.
    return part<ZirbText>(card, qPrintable(column));
}

// Keeps the order of the inputs given, so comparing against a QStringList checks each value in its
// place.
QStringList textsOf(frmAdres* card, std::initializer_list<AddressInput> inputs) {
    QStringList texts;
    for (const AddressInput input : inputs)
        texts << CardFixture::textInput(card, input)->text();
    return texts;
}

} // namespace

// The input rules of the card's name and address fields, run as the user leaves an input for another control of
// the card, a button included; the company switch, the copy buttons, the salutation in header line 1 and the web
// button.
class TestAdresInput : public QObject {
    Q_OBJECT

    std::unique_ptr<CardFixture> m_fixture;
    // Set by each test to the card under test and cleared in cleanup before the fixture is reset.
    frmAdres* m_card = nullptr;

    // An empty card for a new address.
    frmAdres* newCard() {
        // The card is returned only once CardFixture reports it loaded; otherwise nullptr, which
        // the callers' QVERIFY turns into a failed test instead of a crash.
        CardFixture::click(MainControls::cmdNew(m_fixture->main()));
        frmAdres* card = CardFixture::card();
        return CardFixture::loaded(card) ? card : nullptr;
    }

private slots:
    // Qt Test calls init before each test function, so every test starts with a freshly opened
    // fixture and shares no state with the previous one.
    void init() {
        m_fixture = std::make_unique<CardFixture>();
        m_fixture->open();
    }
    // The card pointer is dropped before the fixture that opened the card is reset.
    void cleanup() {
        m_card = nullptr;
        m_fixture.reset();
    }

    // "before" and "after" are lists of column=text pairs separated by semicolons, read by
    // CardFixture::fieldsOf. The "before" texts are set first, then "typed" is typed into "input",
    // then focus leaves, and then every "after" pair is compared.
    void leavingAnInput_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // Example: typing "anna" gives "Anna", and the empty initials become its first letter with
        // a dot, "A.".
        QTest::newRow("first name gives the initials") << "Voornaam"
                                                       << "anna"
                                                       << ""
                                                       << "Voornaam=Anna;Voorletters=A.";
        // Initials already filled in are left alone even when the first name changes.
        QTest::newRow("initials already there") << "Voornaam"
                                                << "Anna"
                                                << "Voorletters=J.P."
                                                << "Voorletters=J.P.";
        QTest::newRow("no first name") << "Voornaam"
                                       << ""
                                       << ""
                                       << "Voornaam=;Voorletters=";
        // A single letter is upper-cased and gets a dot: "p" becomes "P.".
        QTest::newRow("a single initial gets its dot") << "Voorletters"
                                                       << "p"
                                                       << ""
                                                       << "Voorletters=P.";
        QTest::newRow("initials ending in a dot") << "Voorletters"
                                                  << "J.P."
                                                  << ""
                                                  << "Voorletters=J.P.";
        // Example: with initials "A." and prefix "Van der", leaving the surname "visser" makes the
        // address name "A. van der visser", with the prefix in lower case. The surname input
        // itself becomes "Visser", and the prefix input keeps "Van der".
        QTest::newRow("address name from its parts")
            << "Achternaam"
            << "visser"
            << "Voorletters=A.;Tussenvoegsel=Van der"
            << "Adresnaam=A. van der visser;Achternaam=Visser;Tussenvoegsel=Van der";
        QTest::newRow("surname alone") << "Achternaam"
                                       << "Visser"
                                       << ""
                                       << "Adresnaam=Visser";
        QTest::newRow("all parts empty") << "Achternaam"
                                         << ""
                                         << ""
                                         << "Adresnaam=";
        // An address name of blanks only is treated as empty and is composed again.
        QTest::newRow("blank address name counts as empty") << "Achternaam"
                                                            << "Visser"
                                                            << "Adresnaam=   "
                                                            << "Adresnaam=Visser";
        // A non-blank address name is never replaced by the composed one.
        QTest::newRow("address name kept") << "Achternaam"
                                           << "Visser"
                                           << "Adresnaam=Kwekerij Visser"
                                           << "Adresnaam=Kwekerij Visser";
        // After trimming, a postcode of six characters is upper-cased and split after the fourth:
        // "1234ab" gives "1234 AB", "ab12cd" gives "AB12 CD". Any other length is only
        // upper-cased, so "b-1000 bxl" gives "B-1000 BXL".
        QTest::newRow("postcode without blank") << "Postcode"
                                                << "1234ab"
                                                << ""
                                                << "Postcode=1234 AB";
        QTest::newRow("postcode with blanks around") << "BezoekPostcode"
                                                     << " 1234 ab "
                                                     << ""
                                                     << "BezoekPostcode=1234 AB";
        QTest::newRow("any six characters") << "AfleverPostcode"
                                            << "ab12cd"
                                            << ""
                                            << "AfleverPostcode=AB12 CD";
        QTest::newRow("other length keeps its blanks") << "FactuurPostcode"
                                                       << "b-1000 bxl"
                                                       << ""
                                                       << "FactuurPostcode=B-1000 BXL";
        // Place and contact person get a capital first letter; the prefix, e-mail and web address
        // rows show that those inputs keep the text exactly as typed.
        QTest::newRow("place capitalised") << "Plaats"
                                           << "utrecht"
                                           << ""
                                           << "Plaats=Utrecht";
        QTest::newRow("contact person capitalised") << "Contactpersoon"
                                                    << "henk"
                                                    << ""
                                                    << "Contactpersoon=Henk";
        QTest::newRow("name prefix not capitalised") << "Tussenvoegsel"
                                                     << "van"
                                                     << ""
                                                     << "Tussenvoegsel=van";
        QTest::newRow("e-mail not capitalised") << "Email"
                                                << "info@visser.nl"
                                                << ""
                                                << "Email=info@visser.nl";
        QTest::newRow("web address not capitalised") << "Webadres"
                                                     << "www.visser.nl"
                                                     << ""
                                                     << "Webadres=www.visser.nl";
    }
    // Sets the rows' texts, types into one input and moves focus away, then checks only the
    // columns named in "after".
    void leavingAnInput() {
        QFETCH(QString, input);
        QFETCH(QString, typed);
        QFETCH(QString, before);
        QFETCH(QString, after);
        m_card = newCard();
        QVERIFY(m_card);
        part<QCheckBox>(m_card, "chkBedrijf")->setChecked(true); // the contact person's input is shown
        // The "before" texts are placed before typing, so the rule that runs on leaving the input
        // sees them.
        for (const auto& [name, text] : CardFixture::fieldsOf(before))
            inputForColumn(m_card, name)->setText(text);
        CardFixture::type(inputForColumn(m_card, input), typed);
        // Moving focus to another control of the card is what runs the leave rules; "Titel" is an
        // input that no row checks.
        CardFixture::focusTo(part<ZirbText>(m_card, "Titel"));
        for (const auto& [name, text] : CardFixture::fieldsOf(after))
            QCOMPARE(inputForColumn(m_card, name)->text(), text);
    }

    // The initials filled in as the user tabs on from the first name stand before the cursor: typed keys follow
    // them, the next initial too.
    void typedInitialsFollowTheFilledIn() {
        m_card = newCard();
        QVERIFY(m_card);
        ZirbText* voorletters = CardFixture::textInput(m_card, AddressInput::Voorletters);
        CardFixture::typeKeys(CardFixture::textInput(m_card, AddressInput::Voornaam), "Piet");
        // The Tab key leaves the first name the way a user would, which fills in the initials and
        // moves focus on.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The focus widget is a child inside the ZirbText, so the check is for ancestry, not
        // identity.
        QVERIFY(voorletters->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(voorletters->text(), QString("P."));
        // The cursor stands at 2, the length of "P.", so the keys typed next append and give
        // "P.K.".
        QCOMPARE(voorletters->selStart(), 2);
        QTest::keyClicks(QApplication::focusWidget(), "K.");
        QCOMPARE(voorletters->text(), QString("P.K."));
        // The name composed as the user leaves the surname ends at the cursor as well.
        CardFixture::typeKeys(CardFixture::textInput(m_card, AddressInput::Achternaam), "de Vries");
        // Leaving the surname for the address name input composes the name.
        CardFixture::focusTo(part<ZirbText>(m_card, "Adresnaam"));
        QCOMPARE(part<ZirbText>(m_card, "Adresnaam")->text(), QString("P.K. de Vries"));
        // 13 is the length of "P.K. de Vries": 4 + 1 + 2 + 1 + 5, so the cursor stands at its end.
        QCOMPARE(part<ZirbText>(m_card, "Adresnaam")->selStart(), 13);
        QVERIFY(saveScreenshot(m_card, "frmAdres_voorletters.png"));
    }

    // Clicking Opslaan right after typing the surname composes the address name before the required check.
    void leavingTheSurnameForOpslaanSavesTheComposedName() {
        m_card = newCard();
        QVERIFY(m_card);
        CardFixture::type(CardFixture::textInput(m_card, AddressInput::Voorletters), "M.");
        CardFixture::type(CardFixture::textInput(m_card, AddressInput::Achternaam), "de Wit");
        // The click follows the typing directly, with no focus move in between, so leaving the
        // surname for the button must compose the name before saving.
        CardFixture::click(part<ZirbButton>(m_card, "cmdSave"));
        // No message box means the save passed the required check without asking anything.
        QCOMPARE(MessageBoxSeam::shown().size(), 0);
        // The key of the row the card's navigator now stands on, which is the row just saved.
        const qint64 key = m_card->navigator()->currentKey<qint64>();
        QCOMPARE(m_fixture->stored(key, "Adresnaam").toString(), QString("M. de Wit"));
        // The stored surname is capitalised ("De Wit"), while the composed name keeps it as typed
        // ("de Wit").
        QCOMPARE(m_fixture->stored(key, "Achternaam").toString(), QString("De Wit"));
    }

    void companySwitch() {
        // On a company row the contact input and the label LBL start out visible.
        m_card = m_fixture->openRow(kBakkerij);
        QVERIFY(m_card);
        QVERIFY(CardFixture::textInput(m_card, AddressInput::Contactpersoon)->isVisible());
        QVERIFY(part<QLabel>(m_card, "LBL")->isVisible());
        // Clearing the switch hides both and empties the contact person.
        part<QCheckBox>(m_card, "chkBedrijf")->setChecked(false);
        QVERIFY(CardFixture::textInput(m_card, AddressInput::Contactpersoon)->isHidden());
        QVERIFY(part<QLabel>(m_card, "LBL")->isHidden());
        QCOMPARE(CardFixture::textInput(m_card, AddressInput::Contactpersoon)->text(), QString());
        // Setting the switch again shows the input but does not bring back the text it had.
        part<QCheckBox>(m_card, "chkBedrijf")->setChecked(true);
        QVERIFY(CardFixture::textInput(m_card, AddressInput::Contactpersoon)->isVisible());
        QCOMPARE(CardFixture::textInput(m_card, AddressInput::Contactpersoon)->text(), QString());
    }

    // Each row is the copy button's object name, the block it copies from and the block it fills.
    void copyButtons_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<AddressInputs::Block>("from");
        QTest::addColumn<AddressInputs::Block>("to");
        QTest::newRow("postal to visiting")
            << "cmdCopyPostadres" << AddressInputs::kPostadres << AddressInputs::kBezoekadres;
        QTest::newRow("visiting to delivery")
            << "cmdCopyBezoekadres" << AddressInputs::kBezoekadres << AddressInputs::kAfleveradres;
        QTest::newRow("delivery to invoice")
            << "cmdCopyAfleveradres" << AddressInputs::kAfleveradres << AddressInputs::kFactuuradres;
    }
    void copyButtons() {
        QFETCH(QString, button);
        QFETCH(AddressInputs::Block, from);
        QFETCH(AddressInputs::Block, to);
        m_card = m_fixture->openRow(kBakkerij);
        QVERIFY(m_card);
        // Emptying index 2 of the source shows that an empty text is copied over the target rather
        // than skipped.
        CardFixture::textInput(m_card, from[2])->setText(""); // an empty place is copied as well
        CardFixture::click(m_card->findChild<ZirbButton*>(button));
        // Inputs are matched by their index in the two blocks.
        for (std::size_t i = 0; i < to.size(); ++i)
            QCOMPARE(CardFixture::textInput(m_card, to[i])->text(), CardFixture::textInput(m_card, from[i])->text());
        QCOMPARE(CardFixture::textInput(m_card, to[2])->text(), QString());
    }

    // Without "Bewerken" the card cannot be changed on any road, so nothing asks to be saved: the copy buttons are
    // grey and copy nothing past their grey face either, and the keyboard moving through the boxes leaves the texts
    // as stored, lower case and unformatted postcode included. "Instellingen" then opens without a question.
    void withoutTheEditRightTheCardStaysAsStored_data() {
        // "click" goes through CardFixture::click, "Click" emits the button's Click signal
        // directly, past its disabled state, and "Tab" and "Return" step the keyboard through the
        // card starting at the first name.
        QTest::addColumn<QString>("road");
        QTest::newRow("copy buttons clicked") << "click";
        QTest::newRow("copy buttons' own click") << "Click";
        QTest::newRow("Tab through the boxes") << "Tab";
        QTest::newRow("Return through the boxes") << "Return";
    }
    void withoutTheEditRightTheCardStaysAsStored() {
        QFETCH(QString, road);
        // Registers the configuration forms so the settings button can open frmConfig at the end.
        registerConfigForms();
        // The row holds texts the leave rules would change: lower case words, the postcode
        // "1234ab" and an empty address name.
        QVERIFY(m_fixture->db().execute(
            "INSERT INTO tblAdres(AdresID,Adresnaam,Voornaam,Achternaam,Postadres,Postcode,Plaats,Land)VALUES("
            "100000009,'','anna','vries','kerkstraat 1','1234ab','amsterdam','nederland')"));
        // The main list is loaded again after the insert and before the row is opened.
        m_fixture->main()->LoadGridResult();
        // Both rights are removed before the card is opened.
        g_clsUser->bEdit = false;
        g_clsUser->bNew = false;
        m_card = m_fixture->openRow(100000009);
        QVERIFY(m_card);
        const QList<ZirbButton*> copies{part<ZirbButton>(m_card, "cmdCopyPostadres"),
                                        part<ZirbButton>(m_card, "cmdCopyBezoekadres"),
                                        part<ZirbButton>(m_card, "cmdCopyAfleveradres")};
        // Only one of the four rows takes the screenshot.
        if (road == "click")
            QVERIFY(saveScreenshot(m_card, "frmAdres_zonder_bewerken.png"));
        for (ZirbButton* copy : copies) {
            // Every copy button must read as disabled on every road, not just the clicked ones.
            QVERIFY(!copy->readEnabled());
            if (road == "click")
                CardFixture::click(copy);
            else if (road == "Click")
                emit copy->Click();
        }
        if (road == "Tab" || road == "Return") {
            CardFixture::focusTo(CardFixture::textInput(m_card, AddressInput::Voornaam));
            // Each of the 40 key presses goes to whichever widget holds focus at that moment.
            for (int i = 0; i < 40; ++i)
                QTest::keyClick(QApplication::focusWidget(), road == "Tab" ? Qt::Key_Tab : Qt::Key_Return);
        }
        // The texts match the stored row exactly: the initials stay empty and the postcode stays
        // "1234ab".
        QCOMPARE(textsOf(m_card, {AddressInput::Voornaam, AddressInput::Tussenvoegsel, AddressInput::Voorletters,
                                  AddressInput::Achternaam, AddressInput::Postadres, AddressInput::Postcode,
                                  AddressInput::Plaats, AddressInput::Land}),
                 (QStringList{"anna", "", "", "vries", "kerkstraat 1", "1234ab", "amsterdam", "nederland"}));
        // Joined into one string, this is empty only when every visiting, delivery and invoice
        // input is empty, so nothing was copied.
        QCOMPARE(
            textsOf(m_card, {AddressInput::Bezoekadres, AddressInput::BezoekPostcode, AddressInput::BezoekPlaats,
                             AddressInput::BezoekLand, AddressInput::Afleveradres, AddressInput::AfleverPostcode,
                             AddressInput::AfleverPlaats, AddressInput::AfleverLand, AddressInput::Factuuradres,
                             AddressInput::FactuurPostcode, AddressInput::FactuurPlaats, AddressInput::FactuurLand})
                .join(""),
            QString());
        QCOMPARE(part<ZirbText>(m_card, "Adresnaam")->text(), QString());
        QVERIFY(!m_card->holdsTyping());

        // The second toolbar button is taken as the settings button; QList::value returns nullptr
        // when there is none, which the next check catches.
        ZirbButton* settings = MainControls::cmdToolbar(m_fixture->main()).value(1);
        QVERIFY(settings);
        // Cleared here, so only boxes raised by the settings click are counted.
        MessageBoxSeam::clear();
        CardFixture::click(settings);
        QCOMPARE(MessageBoxSeam::shown().size(), 0);
        QVERIFY(Forms::find("frmConfig"));
        // Opening the settings closed the card, so the pointer is dropped before cleanup.
        QVERIFY(!Forms::find("frmAdres"));
        m_card = nullptr;
        // The database still holds the stored texts: the place in lower case, and the visiting
        // address null.
        QCOMPARE(m_fixture->stored(100000009, "Plaats").toString(), QString("amsterdam"));
        QCOMPARE(m_fixture->stored(100000009, "Bezoekadres").isNull(), true);
        // Unloads the settings form this test opened.
        Forms::unload("frmConfig");
    }

    // Example: "V" gives "Mevrouw Smit, Johan", lower case "mv" gives "De heer/mevrouw", and no
    // salutation leaves "Smit, Johan". On a company row the header shows the company name whatever
    // salutation is chosen.
    void salutationInTheFirstHeaderLine_data() {
        QTest::addColumn<qint64>("address");
        QTest::addColumn<QString>("salutation");
        QTest::addColumn<QString>("header");
        QTest::newRow("person") << kSmit << "V"
                                << "Mevrouw Smit, Johan";
        QTest::newRow("letter case ignored") << kSmit << "mv"
                                             << "De heer/mevrouw Smit, Johan";
        QTest::newRow("none") << kSmit << ""
                              << "Smit, Johan";
        QTest::newRow("company") << kBakkerij << "M"
                                 << "Bakkerij Van der Meulen B.V.";
    }
    void salutationInTheFirstHeaderLine() {
        QFETCH(qint64, address);
        QFETCH(QString, salutation);
        QFETCH(QString, header);
        m_card = m_fixture->openRow(address);
        QVERIFY(m_card);
        // Setting the drop's text alone must update the header.
        part<ZirbDrop>(m_card, "ZirbDrop")->setText(salutation);
        QCOMPARE(part<ZirbText>(m_card, "txtHuidigAdres")->text(), header);
    }

    void webButtonOpensOnlyWebAddresses_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("without scheme") << "www.x.nl" << QStringList{"http://www.x.nl"};
        QTest::newRow("https kept") << "https://www.x.nl/contact" << QStringList{"https://www.x.nl/contact"};
        QTest::newRow("script") << "javascript:alert(1)" << QStringList();
        QTest::newRow("local file") << "file:///etc/passwd" << QStringList();
        QTest::newRow("empty") << "" << QStringList();
    }
    void webButtonOpensOnlyWebAddresses() {
        QFETCH(QString, typed);
        QFETCH(QStringList, opened);
        m_card = m_fixture->openRow(kBakkerij);
        QVERIFY(m_card);
        CardFixture::textInput(m_card, AddressInput::Webadres)->setText(typed);
        // Cleared before each of the two actions, so each comparison sees only what that action
        // opened.
        DesktopOpenerSeam::clear();
        CardFixture::click(part<ZirbButton>(m_card, "cmdWebAdres"));
        QCOMPARE(DesktopOpenerSeam::opened(), opened);
        // A double click on the input does the same.
        DesktopOpenerSeam::clear();
        // The double click goes to the inner input returned by txtInput.
        ListDriver::doubleClick(CardFixture::textInput(m_card, AddressInput::Webadres)->txtInput());
        QCOMPARE(DesktopOpenerSeam::opened(), opened);
    }

    // What the button cannot open is told, in a box answered in its own loop: a text that is no web address, or an
    // address on a desktop without a browser.
    void webButtonSaysWhatItCannotOpen_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("told");
        QTest::newRow("no browser") << "www.bakkerij-vandermeulen.nl"
                                    << "Er is geen programma gevonden om dit te openen: www.bakkerij-vandermeulen.nl";
        QTest::newRow("no web address") << "javascript:alert(1)"
                                        << "Dit is geen webadres dat kan worden geopend: javascript:alert(1)";
    }
    void webButtonSaysWhatItCannotOpen() {
        QFETCH(QString, typed);
        QFETCH(QString, told);
        // Kept alive for the whole test, so it covers both the click and the wait for the box.
        const DesktopWithoutPrograms desktop;
        m_card = m_fixture->openRow(kBakkerij);
        QVERIFY(m_card);
        CardFixture::textInput(m_card, AddressInput::Webadres)->setText(typed);
        // The answer is set up before the click, because the box is answered in its own loop while
        // the click is still running.
        BoxAnswer answer({"OK"});
        CardFixture::click(part<ZirbButton>(m_card, "cmdWebAdres"));
        // QTRY_VERIFY keeps the event loop running until the box has been answered.
        QTRY_VERIFY(answer.done());
        // The one box shown must carry exactly the expected text.
        QCOMPARE(answer.answered(), QStringList{told});
    }
};

QUORVEL_TEST_MAIN(TestAdresInput)
#include "tst_adresinput.moc"
