#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "config/ConfigForms.h"
#include "config/ProgramStart.h"
#include "config/frmConfig.h"
#include "config/support/ConfigFixture.h"
#include "config/support/RecordingProgram.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbText.h"
#include "core/Globals.h"
#include "core/SettingKeys.h"
#include "core/clsConnection.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "framework/Forms.h"
#include "framework/KeptTyping.h"
#include "framework/ShowOutcome.h"
#include "framework/mdlMain.h"
#include "mainwindow/frmToolbar.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/MainControls.h"
#include "office/OfficeForms.h"
#include "platform/db/Connection.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/VbTimer.h"
#include "records/frmAdres.h"
#include "records/support/BoxAnswer.h"
#include "records/support/CardFixture.h"
#include "records/support/TypedWindows.h"
#include "shared/BoxRoads.h"
#include "shared/CardParts.h"
#include "shared/FileContent.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#endif

using CardParts::part;

namespace {
const QStringList kTypedWindows = {"Contactpersoon", "Actie", "Instellingen", "Mail", "Adres"};
const QStringList kQuitRoads = {"close box", "Afsluiten", "Kies adresboek", "Taal instellen"};

// How the user answers the question about the typing: "Ja" by Return (its default button), "Nee" by a click,
// "Annuleren" by Esc.
QString answerRoad(const QString& answer) {
    return answer == "Ja" ? "Return" : answer == "Nee" ? "Nee" : "Esc";
}
} // namespace

// Whatever ends the program asks every window that holds typing first, and the answer holds: the main window's close
// box (after "Wilt u afsluiten?"), Bestand > Afsluiten, another address book or language chosen in the settings, the
// end of the desktop session. "Annuleren", or a "Ja" whose save is refused, keeps the program running with every window
// as it was; "Ja" stores, "Nee" lets the typing go. The address card's typing is asked about at the program's end and
// at its own close box. The questions show and are answered in their own loops.
class TestTypingAtQuit : public QObject {
    Q_OBJECT

    std::unique_ptr<CardFixture> m_fixture;
    std::optional<TypedWindows> m_windows;
    // What is stored is read through a connection of the test's own: the program's goes when it quits.
    std::unique_ptr<Connection> m_book;
    QTemporaryDir m_books;
    QPointer<mdiMain> m_main;

    QString otherBook() const { return m_books.filePath("Kantoor.db3"); }
    QString storedDatabase() const { return ShowOutcome(ReadSetting(SettingKeys::Database())); }
    QString storedLanguage() const { return ShowOutcome(ReadSetting(SettingKeys::Language())); }

    // The window by the name the rows give it; "Instellingen" holds typing on "Algemeen", "Adres" is the address card
    // with a phone number typed.
    TypedWindow window(const QString& name) {
        if (name == "Instellingen")
            return m_windows->settingsWindow({m_windows->settingsPages().first()});
        if (name != "Adres")
            return m_windows->window(name);
        TypedWindow card;
        card.open = [this]() -> QWidget* { return m_fixture->openRow(kJansen); };
        card.type = [](QWidget* open) { CardFixture::typeKeys(part<ZirbText>(open, "Telefoon2"), "040-2999999"); };
        card.stored = [this] {
            return QStringList{m_windows->text("SELECT Telefoon2 FROM tblAdres WHERE AdresID=?", {kJansen})};
        };
        card.shown = [](QWidget* open) { return QStringList{part<ZirbText>(open, "Telefoon2")->text()}; };
        card.before = card.stored();
        card.typed = {"040-2999999"};
        return card;
    }

    // Ends the program as a user does. "Kies adresboek" and "Taal instellen" open the settings first when they are
    // not open, as the button bar does; the address card's question then comes as the settings close the card, and
    // false tells that the settings stayed closed.
    bool quitBy(const QString& road) {
        if (road == "close box") {
            QCoreApplication::postEvent(m_main->windowHandle(), new QCloseEvent);
            return true;
        }
        if (road == "Afsluiten") {
            auto* bar = qobject_cast<frmToolbar*>(Forms::find("frmToolbar"));
            bar->MenuBar_ButtonClick(0, bar->button("EXIT"));
            return true;
        }
        if (!ConfigFixture::dialog() && !m_windows->openSettings())
            return false;
        if (road == "Kies adresboek") {
            ConfigFixture::clickTab("Database");
            DialogSeam::scriptFiles({true, {otherBook()}, 0});
            ConfigFixture::click(ConfigFixture::control<ZirbButton>("cmdDatabase"));
        } else {
            ConfigFixture::clickTab("Vertaling");
            ConfigFixture::control<ZirbDrop>("cmbTaal")->setText("ENG");
            ConfigFixture::click(ConfigFixture::control<ZirbButton>("cmdSaveTaal"));
        }
        return true;
    }

    // The program ran on as it was: the main window, its book, the window with all that was typed in it.
    void expectRunningWith(const TypedWindow& typed, QWidget* open, const QStringList& shown, bool mainEnabled) {
        QVERIFY(m_main && m_main->isVisible());
        QCOMPARE(m_main->isEnabled(), mainEnabled);
        QVERIFY(!g_bAfsluiten && g_clsConnection);
        QVERIFY(!MainControls::TimerQuit(m_main)->isActive());
        QVERIFY(open && open->isVisible());
        QCOMPARE(typed.shown(open), shown);
        QCOMPARE(typed.stored(), typed.before);
        QCOMPARE(RecordingProgram::starts(g_sAppPad), QString());
        QVERIFY(storedDatabase() != otherBook());
        QCOMPARE(storedLanguage(), QString("NL"));
    }

private slots:
    void init() {
        m_fixture = std::make_unique<CardFixture>();
        m_windows.emplace(*m_fixture);
        registerConfigForms();
        registerOfficeForms();
        DialogSeam::setAutomatic(true);
        DialogSeam::clear();
        QVERIFY(m_windows->addRows());
        g_clsUser->bAdmin = true;
        m_book = std::make_unique<Connection>();
        QVERIFY(m_book->open(m_fixture->db().path()));
        m_windows->readThrough(*m_book);
        QVERIFY(RecordingProgram::placeAs(g_sAppPad + UpdaterFileName()));
        QVERIFY(QFile::copy(g_sAppPad + "AdresboekTemplate.db3", otherBook()));
        QFile::setPermissions(otherBook(), QFile::ReadOwner | QFile::WriteOwner);
        KeptTyping::forget();
        m_main = m_fixture->open();
        QVERIFY(m_main);
    }
    void cleanup() {
        DialogSeam::setAutomatic(false);
        m_main = nullptr;
        m_windows.reset();
        m_fixture.reset();
        m_book.reset();
        QFile::remove(otherBook());
    }

    void everyRoadOutOfTheProgramAsksFirst_data();
    void everyRoadOutOfTheProgramAsksFirst();
    void aRefusedJaKeepsTheProgramRunning_data();
    void aRefusedJaKeepsTheProgramRunning();
    void theSessionsEndKeepsWhatItCannotWaitFor_data();
    void theSessionsEndKeepsWhatItCannotWaitFor();
    void theAddressCardsOwnCloseBoxAsks_data();
    void theAddressCardsOwnCloseBoxAsks();
    void escOnTheAddressCardAsksAfterTheQuitQuestion_data();
    void escOnTheAddressCardAsksAfterTheQuitQuestion();
    void jaStopsOnTheRefusedSettingsPage();
};

void TestTypingAtQuit::everyRoadOutOfTheProgramAsksFirst_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("answer");
    for (const QString& name : kTypedWindows)
        for (const QString& road : kQuitRoads)
            for (const QString& answer : {"Ja", "Nee", "Annuleren"})
                QTest::addRow("%s, %s, %s", qPrintable(name), qPrintable(road), qPrintable(answer))
                    << name << road << answer;
}

void TestTypingAtQuit::everyRoadOutOfTheProgramAsksFirst() {
    QFETCH(QString, name);
    QFETCH(QString, road);
    QFETCH(QString, answer);
    const TypedWindow typed = window(name);
    const QPointer<QWidget> open = typed.openAndType();
    QVERIFY(open);
    const QStringList shown = typed.shown(open);
    const bool mainEnabled = m_main->isEnabled();
    QStringList roads{answerRoad(answer)};
    if (road == "close box")
        roads.prepend("Ja"); // "Wilt u afsluiten?"
    if (road == "Kies adresboek" && answer != "Annuleren")
        roads << "OK"; // "Programma moet worden herstart."
    // The question whether to start again in the language, which the card's question comes before.
    if (road == "Taal instellen" && name != "Adres")
        roads.prepend("OK");
    if (road == "Taal instellen" && name == "Adres" && answer != "Annuleren")
        roads << "OK";
    const int asked = road == "close box" || (road == "Taal instellen" && name != "Adres") ? 1 : 0;
    const QString picture = name == "Contactpersoon" && road == "Afsluiten" && answer == "Annuleren"
                                ? "afsluiten_wijzigingen_contactpersoon.png"
                                : QString();
    QStringList answered;
    {
        BoxRoads user(roads, picture, open);
        const bool settingsOpened = quitBy(road);
        QVERIFY(settingsOpened || (name == "Adres" && answer == "Annuleren"));
        QTRY_VERIFY2(user.done(), qPrintable(user.answered().join(" | ")));
        answered = user.answered();
    }
    QCOMPARE(answered.size(), roads.size());
    QCOMPARE(answered.value(asked), QString(g_sMsgWijzigingenOpslaan));
    if (answer == "Annuleren") {
        expectRunningWith(typed, open, shown, mainEnabled);
        return;
    }
    QTRY_VERIFY(!m_main);
    QVERIFY(g_bAfsluiten);
    QCOMPARE(typed.stored(), answer == "Ja" ? typed.typed : typed.before);
    if (road == "Kies adresboek")
        QCOMPARE(storedDatabase(), otherBook());
    if (road == "Taal instellen")
        QCOMPARE(storedLanguage(), QString("ENG"));
    if (road == "Kies adresboek" || road == "Taal instellen")
        QCOMPARE(RecordingProgram::starts(g_sAppPad),
                 RecordingProgram::startLine(g_sAppPad, QCoreApplication::applicationPid()));
}

// A contact person whose name was emptied: "Ja" is refused for the required field, and the program runs on with the
// card in front, its typing kept, the keyboard in the field.
void TestTypingAtQuit::aRefusedJaKeepsTheProgramRunning_data() {
    QTest::addColumn<QString>("road");
    for (const QString& road : kQuitRoads)
        QTest::newRow(qPrintable(road)) << road;
}

void TestTypingAtQuit::aRefusedJaKeepsTheProgramRunning() {
    QFETCH(QString, road);
    TypedWindow typed = window("Contactpersoon");
    const QPointer<QWidget> open = typed.openAndType();
    QVERIFY(open);
    auto* name = part<ZirbText>(open, "Adresnaam");
    CardFixture::typeKeys(name, QString());
    QTest::keyClick(name->txtInput(), Qt::Key_Delete);
    QCOMPARE(name->text(), QString());
    const QStringList shown = typed.shown(open);
    QStringList roads{"Return", "OK"};
    if (road == "close box")
        roads.prepend("Ja");
    if (road == "Taal instellen")
        roads.prepend("OK");
    QStringList answered;
    {
        BoxRoads user(roads);
        QVERIFY(quitBy(road));
        QTRY_VERIFY(user.done());
        answered = user.answered();
    }
    QCOMPARE(answered.last(), QString(g_sMsgVerplichtVeld));
    expectRunningWith(typed, open, shown, false);
    QTRY_COMPARE(QApplication::focusWidget(), name->txtInput());
}

// The end of the desktop session asks as the user's own quit does, and first keeps what was typed in a file of the
// user's own, in case the session cannot wait for the answers: a quit that has them lets the file go; otherwise the
// next start says what the file holds, and puts it aside for the user.
void TestTypingAtQuit::theSessionsEndKeepsWhatItCannotWaitFor_data() {
    QTest::addColumn<QString>("answer");
    QTest::newRow("Ja") << "Ja";
    QTest::newRow("Nee") << "Nee";
    QTest::newRow("Annuleren") << "<Escape>";
}

void TestTypingAtQuit::theSessionsEndKeepsWhatItCannotWaitFor() {
    QFETCH(QString, answer);
    const TypedWindow typed = window("Contactpersoon");
    const QPointer<QWidget> open = typed.openAndType();
    QVERIFY(open);
    QString keptWhileAsked;
    {
        BoxAnswer user({answer}, [&] {
            keptWhileAsked = QString::fromUtf8(fileContent(KeptTyping::path()));
            return true;
        });
        CloseForSession();
        QTRY_VERIFY(user.done());
        QCOMPARE(user.answered(), QStringList{g_sMsgWijzigingenOpslaan});
    }
    QVERIFY2(keptWhileAsked.contains("[Contactpersoon]\nFunctie: Bedrijfsleider"), qPrintable(keptWhileAsked));
    if (answer != "<Escape>") {
        QTRY_VERIFY(!m_main);
        QCOMPARE(typed.stored(), answer == "Ja" ? typed.typed : typed.before);
        QVERIFY(!QFileInfo::exists(KeptTyping::path()));
        return;
    }
    expectRunningWith(typed, open, typed.shown(open), false);
    // Killed now, the program leaves the file; the next start tells what it holds, once.
    const QFile::Permissions others = QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther;
    QCOMPARE(QFileInfo(KeptTyping::path()).permissions() & others, QFile::Permissions());
    const QString told = answerShownBox("OK", "niet_opgeslagen_bij_start.png", [] { KeptTyping::tellIfAny(); });
    QVERIFY2(told.contains("Functie: Bedrijfsleider") && told.contains("NietOpgeslagen-"), qPrintable(told));
    QVERIFY(!QFileInfo::exists(KeptTyping::path()));
    const QStringList aside = QDir(g_sUserPad).entryList({"NietOpgeslagen-*.txt"});
    QCOMPARE(aside.size(), 1);
    QVERIFY(QString::fromUtf8(fileContent(g_sUserPad + aside.first())).contains("Functie: Bedrijfsleider"));
    QCOMPARE(answerShownBox("OK", QString(), [] { KeptTyping::tellIfAny(); }), QString());
}

// The card's own close box asks about its typing: "Ja" stores and closes, "Nee" closes, "Annuleren" keeps the card.
void TestTypingAtQuit::theAddressCardsOwnCloseBoxAsks_data() {
    QTest::addColumn<QString>("answer");
    for (const char* answer : {"Ja", "Nee", "Annuleren"})
        QTest::newRow(answer) << QString(answer);
}

void TestTypingAtQuit::theAddressCardsOwnCloseBoxAsks() {
    QFETCH(QString, answer);
    const TypedWindow typed = window("Adres");
    const QPointer<QWidget> card = typed.openAndType();
    QVERIFY(card);
    {
        BoxRoads user({answerRoad(answer)}, answer == "Annuleren" ? "frmAdres_sluiten_wijzigingen.png" : QString(),
                      card);
        QCoreApplication::postEvent(card->windowHandle(), new QCloseEvent);
        QTRY_VERIFY(user.done());
        QCOMPARE(user.answered(), QStringList{g_sMsgWijzigingenOpslaan});
    }
    if (answer == "Annuleren") {
        QVERIFY(card && card->isVisible());
        QCOMPARE(typed.shown(card), typed.typed);
    } else {
        QTRY_VERIFY(!card || !card->isVisible());
    }
    QCOMPARE(typed.stored(), answer == "Ja" ? typed.typed : typed.before);
    QVERIFY(m_main && m_main->isVisible());
}

// Esc on the card asks "Wilt u afsluiten?" as ever; "Ja" there brings the question about the card's typing.
void TestTypingAtQuit::escOnTheAddressCardAsksAfterTheQuitQuestion_data() {
    theAddressCardsOwnCloseBoxAsks_data();
}

void TestTypingAtQuit::escOnTheAddressCardAsksAfterTheQuitQuestion() {
    QFETCH(QString, answer);
    const TypedWindow typed = window("Adres");
    const QPointer<QWidget> card = typed.openAndType();
    QVERIFY(card);
    {
        BoxRoads user({"Ja", answerRoad(answer)});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(user.done());
        QCOMPARE(user.answered(), (QStringList{g_sMsgAfsluiten, g_sMsgWijzigingenOpslaan}));
    }
    if (answer == "Annuleren") {
        expectRunningWith(typed, card, typed.typed, true);
        return;
    }
    QTRY_VERIFY(!m_main);
    QCOMPARE(typed.stored(), answer == "Ja" ? typed.typed : typed.before);
}

// "Ja" saves the settings page by page; a page whose save is refused comes to the front, with its reason, and the
// dialog stays with all that was typed.
void TestTypingAtQuit::jaStopsOnTheRefusedSettingsPage() {
    frmConfig* dialog = m_windows->openSettings();
    QVERIFY(dialog);
    ConfigFixture::clickTab("ExtraVelden");
    CardFixture::typeKeys(ConfigFixture::control<ZirbText>("txtVeldnaam"), "9Klant");
    auto* type = ConfigFixture::control<ZirbDrop>("cmbVeldtype");
    type->setText("Tekst");
    type->setRecordIndex("1");
    ConfigFixture::clickTab("Algemeen");
    CardFixture::typeKeys(ConfigFixture::control<ZirbText>("MeldingDagenVooraf"), "12");
    {
        BoxRoads user({"Return", "OK"}, "frmConfig_sluiten_wijzigingen_opslaan.png", dialog);
        QCoreApplication::postEvent(dialog->windowHandle(), new QCloseEvent);
        QTRY_VERIFY(user.done());
        QCOMPARE(user.answered(), (QStringList{g_sMsgWijzigingenOpslaan, g_sMsgVeldnaamRegel}));
    }
    QVERIFY(ConfigFixture::dialog() && dialog->isVisible());
    QCOMPARE(ConfigFixture::tabs()->selectedKey(), QString("ExtraVelden"));
    QVERIFY(ConfigFixture::control<QWidget>("fraExtraVelden")->isVisible());
    QCOMPARE(ConfigFixture::control<ZirbText>("txtVeldnaam")->text(), QString("9Klant"));
    QCOMPARE(m_windows->text("SELECT Waarde FROM tblSystem WHERE Item='OUTLOOKMELDINGVOORAF'"), QString("12"));
    QVERIFY(saveScreenshot(dialog, "frmConfig_geweigerde_pagina.png"));
}

QUORVEL_TEST_MAIN(TestTypingAtQuit)

#include "tst_typingatquit.moc"
