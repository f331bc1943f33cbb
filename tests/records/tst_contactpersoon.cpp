/*
 * Drives the contact person card, opened by CardFixture over the bakery's address card, through
 * real clicks and typing, and checks what it writes to tblPersoon, tblBijzondereDagen, tblContact
 * and the address row, and which boxes it shows. Before each test function, init builds a fresh
 * fixture and RecordingCalendar and adds person rows under kBakkerij with CardRows::addSome;
 * cleanup drops the calendar before the fixture. A box is answered by a BoxRoads or BoxAnswer
 * created before the click that shows it, and the texts it recorded are compared afterwards.
 * shownPrompts covers the other messages. save waits for the card to go away, so its rows can be
 * read straight after.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/clsConfig.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "framework/Forms.h"
#include "framework/clsNavigation.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/MainControls.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "office/OfficeForms.h"
#include "office/frmMail.h"
#include "platform/db/Connection.h"
#include "platform/mail/SmtpMailer.h"
#include "platform/ui/ControlText.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/VbTimer.h"
#include "platform/vb/Clock.h"
#include "records/frmAdres.h"
#include "records/frmContactpersoon.h"
#include "records/support/BoxAnswer.h"
#include "records/support/CardFixture.h"
#include "records/support/CardRows.h"
#include "records/support/RecordingCalendar.h"
#include "shared/BoxRoads.h"
#include "shared/Screenshots.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"

#include "shared/CardParts.h"
#include <QDir>
#include <QTest>
#endif

using CardParts::part;

namespace {
// mainContact, mainContactNeedsTheEditRight, mailToThePerson and picture open this existing row;
// mainContact expects its gender drop to read V.
constexpr qint64 kMarieke = 3002; // the bakery's second contact person, by CardRows::addSome

// Lets a data row name an input either way: "7" converts to 7 with isIndex set, so the TextInput
// part with index 7 is used; "Voornaam" fails the conversion and is looked up as a child by that
// object name.
ZirbText* personInput(frmContactpersoon* card, const QString& name) {
    bool isIndex = false;
    const int index = name.toInt(&isIndex);
    return isIndex ? part<ZirbText>(card, "TextInput", index) : card->findChild<ZirbText*>(name);
}
} // namespace

// The contact person card: its own name rules, its birthday as a yearly action of the address, making the person
// the address's main contact, and mail to the person.
class TestContactpersoon : public QObject {
    Q_OBJECT

    std::unique_ptr<CardFixture> m_fixture;
    // Rebuilt in init and reset in cleanup before the fixture; tests install it and then read what
    // it recorded in created, removals and calls.
    std::unique_ptr<RecordingCalendar> m_calendar;
    frmAdres* m_card = nullptr;

    Connection& db() { return m_fixture->db(); }

    // The person card over the bakery's card: a new person, or the person of that key.
    frmContactpersoon* personCard(qint64 key = 0) { return m_fixture->openPerson(m_card, kBakkerij, key); }

    // The QPointer turns null once the saved card is deleted, so the wait ends without touching a
    // freed pointer. The wait's outcome is not returned, so the caller's later database checks are
    // what show whether the save went through.
    static void save(frmContactpersoon* person) {
        const QPointer<frmContactpersoon> guard(person);
        CardFixture::click(part<ZirbButton>(person, "cmdSave"));
        QTest::qWaitFor([&guard] { return !guard; });
    }

private slots:
    // The order matters: the fixture must be open before rows are added through its connection,
    // and a failed QVERIFY here stops the test function before it runs.
    void init() {
        m_fixture = std::make_unique<CardFixture>();
        m_calendar = std::make_unique<RecordingCalendar>();
        m_fixture->open();
        QVERIFY(CardRows::addSome(db(), kBakkerij, 3001));
    }
    // The calendar is reset before the fixture, and m_card is cleared so no pointer into the old
    // fixture's windows outlives it.
    void cleanup() {
        m_card = nullptr;
        m_calendar.reset();
        m_fixture.reset();
    }

    // The card's own delete question names the person also when "Contactpersoon (Etiket)" is empty: by the name's
    // parts, else by the e-mail address. "Nee" is its default.
    void deleteQuestionNamesThePerson_data() {
        // voornaam decides whether any name parts are stored, road is the key or button the box is
        // answered with, and named is the text the question must end with.
        QTest::addColumn<QString>("voornaam");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("named");
        // The expected name joins the stored title, first name, prefix and surname with two blanks
        // between each part.
        QTest::newRow("name, Return") << "Kees"
                                      << ""
                                      << "Return"
                                      << "Dr.  Kees  van  Dijk";
        QTest::newRow("name, Esc") << "Kees"
                                   << ""
                                   << "Esc"
                                   << "Dr.  Kees  van  Dijk";
        // An empty first name stores no name parts at all, only the e-mail address, so the
        // question has to fall back on it.
        QTest::newRow("e-mail alone, Space") << ""
                                             << "k.dijk@bakkerij.nl"
                                             << "Space"
                                             << "k.dijk@bakkerij.nl";
        // Only this row answers yes, and only it expects the row deleted and the card closed.
        QTest::newRow("name, Ja") << "Kees"
                                  << ""
                                  << "Ja"
                                  << "Dr.  Kees  van  Dijk";
    }
    void deleteQuestionNamesThePerson() {
        QFETCH(QString, voornaam);
        QFETCH(QString, email);
        QFETCH(QString, road);
        QFETCH(QString, named);
        // The same key is written literally into the COUNT query below; both must change together.
        const qint64 key = 100009001;
        // With a first name, every name part is stored; without one, every name part is NULL.
        const bool named2 = !voornaam.isEmpty();
        // Variant::null keeps the unused columns NULL rather than empty text, which is the case
        // the question has to handle.
        QVERIFY(db().execute("INSERT INTO tblPersoon(PersoonID,Nummer,Titel,Voornaam,Tussenvoegsel,Achternaam,Email)"
                             "VALUES(?,?,?,?,?,?,?)",
                             {key, kBakkerij, named2 ? Variant("Dr.") : Variant::null(),
                              named2 ? Variant(voornaam) : Variant::null(), named2 ? Variant("van") : Variant::null(),
                              named2 ? Variant("Dijk") : Variant::null(),
                              email.isEmpty() ? Variant::null() : Variant(email)}));
        frmContactpersoon* person = personCard(key);
        QVERIFY(person);
        const QPointer<frmContactpersoon> guard(person);
        {
            // The screenshot is asked for on the Return row alone, so one picture is saved across
            // all four rows.
            BoxRoads answer({road}, road == "Return" ? "frmContactpersoon_verwijderen.png" : QString());
            CardFixture::click(part<ZirbButton>(person, "cmdDelete"));
            // QTRY is used because the box may still be pending when the click returns.
            QTRY_VERIFY(answer.done());
            // Exactly one box must have been shown, and its text is the question, a blank line,
            // then the person's name.
            QCOMPARE(answer.answered(), QStringList{"Contactpersoon verwijderen?\n\n" + named});
        }
        // Return takes the default answer, so it keeps the row just as Esc and Space do.
        const bool deleted = road == "Ja";
        QTRY_COMPARE(db().scalar("SELECT COUNT(*) FROM tblPersoon WHERE PersoonID=100009001").toLong(),
                     deleted ? 0L : 1L);
        // The card closes only when the row was deleted; otherwise it stays open on the same
        // person.
        QTRY_COMPARE(guard.isNull(), deleted);
    }

    // before and after hold name=text pairs joined by semicolons, and a name made of digits means
    // the TextInput with that index, through personInput.
    void leavingAnInput_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("first name gives the initials") << "Voornaam"
                                                       << "jan"
                                                       << ""
                                                       << "Voornaam=Jan;Voorletters=J.";
        QTest::newRow("initials already there") << "Voornaam"
                                                << "jan"
                                                << "Voorletters=J.P."
                                                << "Voornaam=Jan;Voorletters=J.P.";
        // Leaving an empty first name leaves the initials empty too.
        QTest::newRow("no first name") << "Voornaam"
                                       << ""
                                       << ""
                                       << "Voorletters=";
        QTest::newRow("initials: a capital, no point added") << "Voorletters"
                                                             << "j"
                                                             << ""
                                                             << "Voorletters=J";
        // The surname gets a capital, and the composed name is the initials followed by the
        // capitalised surname.
        QTest::newRow("surname composes the name") << "Achternaam"
                                                   << "de vries"
                                                   << "Voorletters=P."
                                                   << "Achternaam=De vries;Adresnaam=P. De vries";
        // The prefix stored as "Van" appears in lower case inside the composed name.
        QTest::newRow("prefix in lower case") << "Achternaam"
                                              << "dijk"
                                              << "Voorletters=J.;Tussenvoegsel=Van"
                                              << "Achternaam=Dijk;Adresnaam=J. van Dijk";
        QTest::newRow("surname alone") << "Achternaam"
                                       << "kok"
                                       << ""
                                       << "Adresnaam=Kok";
        // A name of one blank counts as filled, so it is not recomposed from the surname.
        QTest::newRow("a blank name is a name") << "Achternaam"
                                                << "kok"
                                                << "Adresnaam= "
                                                << "Achternaam=Kok;Adresnaam= ";
        QTest::newRow("name kept") << "Achternaam"
                                   << "kok"
                                   << "Adresnaam=Piet Kok"
                                   << "Adresnaam=Piet Kok";
        // From here on, the inputs are TextInput indices: a postcode loses no characters and only
        // changes case.
        QTest::newRow("postcode in capitals, no blank") << "7"
                                                        << "1234ab"
                                                        << ""
                                                        << "7=1234AB";
        QTest::newRow("address capitalised") << "6"
                                             << "kerkstraat 5"
                                             << ""
                                             << "6=Kerkstraat 5";
        QTest::newRow("place capitalised") << "8"
                                           << "utrecht"
                                           << ""
                                           << "8=Utrecht";
        QTest::newRow("country capitalised") << "9"
                                             << "nederland"
                                             << ""
                                             << "9=Nederland";
        QTest::newRow("function capitalised") << "19"
                                              << "inkoper"
                                              << ""
                                              << "19=Inkoper";
        // The department and the e-mail address keep the case they were typed in.
        QTest::newRow("department as typed") << "18"
                                             << "inkoop"
                                             << ""
                                             << "18=inkoop";
        QTest::newRow("e-mail as typed") << "25"
                                         << "info@kok.nl"
                                         << ""
                                         << "25=info@kok.nl";
    }
    // The before values are set with setText, the input is then typed into, and focus moves on;
    // only the fields named in after are compared, so any other field is left unchecked.
    void leavingAnInput() {
        QFETCH(QString, input);
        QFETCH(QString, typed);
        QFETCH(QString, before);
        QFETCH(QString, after);
        frmContactpersoon* person = personCard();
        QVERIFY(person);
        for (const auto& [name, text] : CardFixture::fieldsOf(before))
            personInput(person, name)->setText(text);
        CardFixture::type(personInput(person, input), typed);
        // Titel appears in no row as the input, so moving focus there always makes the typed input
        // lose focus.
        CardFixture::focusTo(part<ZirbText>(person, "Titel"));
        for (const auto& [name, text] : CardFixture::fieldsOf(after))
            QCOMPARE(personInput(person, name)->text(), text);
    }

    // The initials filled in as the user tabs on from the first name stand before the cursor: typed keys follow
    // them, the next initial too.
    void typedInitialsFollowTheFilledIn() {
        // Each key is typed for real, so the caret ends where the filling in left it.
        frmContactpersoon* person = personCard();
        QVERIFY(person);
        CardFixture::typeKeys(part<ZirbText>(person, "Voornaam"), "Piet");
        // Tab from the first name runs the filling in of the initials and moves focus to
        // Voorletters.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // isAncestorOf is used because focus lands on an inner widget of the ZirbText, not on the
        // ZirbText itself.
        QVERIFY(part<ZirbText>(person, "Voorletters")->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClicks(QApplication::focusWidget(), "K.");
        // "P." was filled in and "K." was typed after it, so the caret stood at its end.
        QCOMPARE(part<ZirbText>(person, "Voorletters")->text(), QString("P.K."));
    }

    void birthdayAsAYearlyActionOfTheAddress_data() {
        // mirrored switches g_bSyncOutlook alone; the calendar is installed and Outlook marked
        // installed in both rows.
        QTest::addColumn<bool>("mirrored");
        QTest::newRow("no calendar") << false;
        QTest::newRow("calendar mirrored") << true;
    }
    void birthdayAsAYearlyActionOfTheAddress() {
        QFETCH(bool, mirrored);
        m_calendar->install(true);
        g_clsConfig->g_bSyncOutlook = mirrored;
        g_clsConfig->g_bOutlookInstalled = true;
        // Every row is counted, so the test checks growth by exactly one, whatever the fixture
        // held before.
        const int actionsBefore = CardRows::count(db(), "tblBijzondereDagen", "1=1");
        frmContactpersoon* person = personCard();
        QVERIFY(person);
        CardFixture::type(part<ZirbText>(person, "Adresnaam"), "Joop Smeets");
        CardFixture::type(part<ZirbText>(person, "Geboortedatum"), "12-05-1970");
        save(person);
        // The save must show no message on either row.
        QCOMPARE(shownPrompts(), QStringList());
        // The new person is found by the name typed, and its key is reused to reopen the card
        // below.
        const qint64 key = db().scalar("SELECT PersoonID FROM tblPersoon WHERE Adresnaam='Joop Smeets'").toLong();
        const QString entryId =
            db().scalar("SELECT GeboortedatumEntryID FROM tblPersoon WHERE PersoonID=?", {key}).toString();
        QVERIFY(!entryId.isEmpty());
        // An entry identifier is stored in both rows, but only the mirrored row expects the
        // calendar's "cal-1".
        QCOMPARE(entryId == "cal-1", mirrored);
        QCOMPARE(m_calendar->created, mirrored ? QStringList{"Joop Smeets jarig."} : QStringList());
        QCOMPARE(CardRows::count(db(), "tblBijzondereDagen", "1=1"), actionsBefore + 1);
        // The action belongs to the address, not the person: AdresID is the bakery, the date is
        // the birth date at midnight, Jaar is the birth year and YearlyEvent is -1.
        QCOMPARE(CardRows::count(db(), "tblBijzondereDagen",
                                 "EntryID=? AND AdresID=? AND DatumAgendapunt=? AND Jaar=1970 AND YearlyEvent=-1 AND "
                                 "Omschrijving='Joop Smeets jarig.'",
                                 {entryId, kBakkerij, QDateTime(QDate(1970, 5, 12), QTime(0, 0))}),
                 1);

        // A second save rewrites the same action.
        person = personCard(key);
        QVERIFY(person);
        CardFixture::type(part<ZirbText>(person, "Geboortedatum"), "13-05-1970");
        save(person);
        // The count stays one above the start, so the second save updated the action instead of
        // adding one.
        QCOMPARE(CardRows::count(db(), "tblBijzondereDagen", "1=1"), actionsBefore + 1);
        QCOMPARE(
            db().scalar("SELECT DatumAgendapunt FROM tblBijzondereDagen WHERE AdresID=? AND Jaar=1970", {kBakkerij})
                .toDateTime()
                .date(),
            QDate(1970, 5, 13));
        // The appointment is changed in place, under the identifier it has: nothing is removed before.
        QCOMPARE(m_calendar->removals.size(), 0);
        // The first create goes out with an empty identifier and the second with "cal-1", the
        // identifier stored by the first save.
        if (mirrored)
            QCOMPARE(m_calendar->calls, QStringList({"create ", "create cal-1"}));
    }

    // The person is saved with a name but no birth date: the row must exist while no action and no
    // calendar call appear.
    void withoutABirthDateNoActionAndNoCalendar() {
        m_calendar->install(true);
        g_clsConfig->g_bSyncOutlook = true;
        g_clsConfig->g_bOutlookInstalled = true;
        const int actionsBefore = CardRows::count(db(), "tblBijzondereDagen", "1=1");
        frmContactpersoon* person = personCard();
        QVERIFY(person);
        CardFixture::type(part<ZirbText>(person, "Adresnaam"), "Joop Smeets");
        save(person);
        QCOMPARE(CardRows::count(db(), "tblPersoon", "Adresnaam='Joop Smeets'"), 1);
        QCOMPARE(CardRows::count(db(), "tblBijzondereDagen", "1=1"), actionsBefore);
        QCOMPARE(m_calendar->created, QStringList());
        QCOMPARE(m_calendar->removals.size(), 0);
    }

    // The person becomes the address's contact: the address row takes the person's name and salutation at once,
    // not through the address card's save, which would reload the card and with it close the person card while its
    // button is being handled. The box really shows, and is answered only once whatever the click started has run.
    void mainContact() {
        frmContactpersoon* person = personCard(kMarieke);
        QVERIFY(person);
        // The person's gender drop reads V, which the address row is expected to take over as
        // Geslacht.
        QCOMPARE(part<ZirbDrop>(person, "ZirbDrop", 1)->text(), QString("V"));
        QVERIFY(part<ZirbButton>(person, "cmdHoofdContactpersoon")->readEnabled());
        const QPointer<frmContactpersoon> guard(person);
        mdiMain* main = m_fixture->main();
        // The OK is held back until the row-change timer has stopped and the address card's
        // navigator has its records loaded again.
        BoxAnswer answer({"OK"}, [&] {
            return !MainControls::TimerRowChange(main)->isActive() && m_card->navigator()->recordsLoaded();
        });
        CardFixture::click(part<ZirbButton>(person, "cmdHoofdContactpersoon"));
        QCOMPARE(answer.answered(), QStringList{"Hoofd contactpersoon gewijzigd"});
        // The person card must survive the button's own handling.
        QVERIFY(guard);
        QCOMPARE(m_fixture->stored(kBakkerij, "Contactpersoon").toString(), QString("Marieke de Boer"));
        QCOMPARE(m_fixture->stored(kBakkerij, "Geslacht").toString(), QString("V"));
        QCOMPARE(m_fixture->stored(kBakkerij, "DatumWijziging").toDateTime().date(), QDate(2024, 11, 5));
        // The address card shows the new contact and gender at once, without a reload.
        QCOMPARE(part<ZirbText>(m_card, "TextInput", 0)->text(), QString("Marieke de Boer"));
        QCOMPARE(part<ZirbDrop>(m_card, "ZirbDrop")->text(), QString("V"));
        // While the person card is open, the address card and the main window stay disabled;
        // closing it enables both again.
        QVERIFY(!m_card->isEnabled());
        QVERIFY(!main->isEnabled());
        CardFixture::click(part<ZirbButton>(person, "cmdClose"));
        QTRY_VERIFY(!guard);
        QVERIFY(m_card->isEnabled());
        QVERIFY(main->isEnabled());
        // The card's own save afterwards takes the contact as written, without a word.
        MessageBoxSeam::clear();
        CardFixture::click(part<ZirbButton>(m_card, "cmdSave"));
        QCOMPARE(shownPrompts(), QStringList());
        QCOMPARE(m_fixture->stored(kBakkerij, "Contactpersoon").toString(), QString("Marieke de Boer"));
    }

    // Both the edit and the new right are removed before the card opens, so the button comes up
    // disabled.
    void mainContactNeedsTheEditRight() {
        g_clsUser->bEdit = false;
        g_clsUser->bNew = false;
        frmContactpersoon* person = personCard(kMarieke);
        QVERIFY(person);
        QVERIFY(!part<ZirbButton>(person, "cmdHoofdContactpersoon")->readEnabled());
        // Past the disabled button, the handler's own check refuses too.
        emit part<ZirbButton>(person, "cmdHoofdContactpersoon")->Click();
        QCOMPARE(shownPrompts(),
                 QStringList{"De hoofdcontactpersoon is niet gewijzigd.\r\nU heeft niet het recht om gegevens te "
                             "wijzigen (recht \"Bewerken\").\r\nEen beheerder van het adresboek kan u rechten geven "
                             "onder Instellingen, op de pagina Gebruikers."});
        // The stored contact and the card's first input still hold the contact CardRows::addSome
        // wrote.
        QCOMPARE(m_fixture->stored(kBakkerij, "Contactpersoon").toString(), QString("Henk van der Meulen"));
        QCOMPARE(part<ZirbText>(m_card, "TextInput", 0)->text(), QString("Henk van der Meulen"));
    }

    // Mail to the person opens the mail window to the e-mail text as typed; a mail sent from it is logged under the
    // address of the card.
    void mailToThePerson_data() {
        QTest::addColumn<QString>("email");
        QTest::newRow("one address") << "marieke@bakkerijvandermeulen.nl";
        QTest::newRow("two addresses as typed") << "marieke@bakkerijvandermeulen.nl;info@bakkerijvandermeulen.nl";
        // An empty address must open no mail window.
        QTest::newRow("no address") << "";
    }
    void mailToThePerson() {
        QFETCH(QString, email);
        // Registers the office forms so Forms::find can return frmMail.
        registerOfficeForms();
        // The clock is fixed so the subject built from it is known; its seconds do not appear in
        // the subject.
        Clock::set(QDateTime(QDate(2025, 3, 10), QTime(14, 5, 30)));
        frmContactpersoon* person = personCard(kMarieke);
        QVERIFY(person);
        part<ZirbText>(person, "TextInput", 25)->setText(email);
        ShowSeam::clear();
        CardFixture::click(part<ZirbButton>(person, "cmdMail"));
        // Reset straight after the click, since the subject is filled in while the window opens.
        Clock::reset();
        if (email.isEmpty()) {
            QCOMPARE(MainWindowFixture::shownWindows(), QStringList());
            QVERIFY(!Forms::find("frmMail"));
            return;
        }
        // Exactly one window is shown: frmMail, modal, owned by the main window.
        QCOMPARE(MainWindowFixture::shownWindows(), QStringList{"frmMail modal owner 'mdiMain'"});
        auto* mail = qobject_cast<frmMail*>(Forms::find("frmMail"));
        QVERIFY(mail);
        // To and its name both show the e-mail text as typed, so two addresses stay joined by
        // their semicolon.
        for (const char* box : {"txtTo", "txtToName"})
            QCOMPARE(ControlText::read(mail->findChild<QWidget*>(box)).value_or(""), email);
        QCOMPARE(ControlText::read(mail->findChild<QWidget*>("txtSubject")).value_or(""),
                 QString("Email 10-03-2025 14:05"));
        // The body is set on the mailer's settings because the log entry is built from it.
        part<SmtpMailer>(mail, "poSendMail")->settings().body =
            "Beste Marieke, de bestelling voor 't voorjaar staat klaar.";
        // Emitting SendSuccesful stands for the send finishing; the log row must follow from it.
        emit part<SmtpMailer>(mail, "poSendMail")->SendSuccesful();
        // The logged contact is "Email: " followed by the body, under the bakery's AdresID.
        QCOMPARE(CardRows::count(db(), "tblContact", "AdresID=? AND Contact=?",
                                 {kBakkerij, "Email: Beste Marieke, de bestelling voor 't voorjaar staat klaar."}),
                 1);
    }

    // Fills every shown field with setText and saves the card's picture as frmContactpersoon.png;
    // the test fails if the picture cannot be written.
    void picture() {
        frmContactpersoon* person = personCard(kMarieke);
        QVERIFY(person);
        part<ZirbText>(person, "Voorletters")->setText("M.");
        part<ZirbText>(person, "Tussenvoegsel")->setText("de");
        part<ZirbText>(person, "Titel")->setText("Mr.");
        part<ZirbText>(person, "Geboortedatum")->setText("12-05-1970");
        part<ZirbText>(person, "TextInput", 18)->setText("Administratie");
        part<ZirbText>(person, "TextInput", 19)->setText("Boekhouder");
        part<ZirbText>(person, "TextInput", 6)->setText("Bruggestraat 31");
        part<ZirbText>(person, "TextInput", 7)->setText("3841CM");
        part<ZirbText>(person, "TextInput", 8)->setText("Harderwijk");
        part<ZirbText>(person, "TextInput", 9)->setText("Nederland");
        part<ZirbText>(person, "TextInput", 21)->setText("0341-452310");
        part<ZirbText>(person, "TextInput", 23)->setText("06-24681357");
        part<ZirbText>(person, "TextInput", 25)->setText("marieke@bakkerijvandermeulen.nl");
        part<ZirbText>(person, "TextInput", 26)->setText("www.bakkerijvandermeulen.nl");
        QVERIFY(saveScreenshot(person, "frmContactpersoon.png"));
    }
};

QUORVEL_TEST_MAIN(TestContactpersoon)
#include "tst_contactpersoon.moc"
