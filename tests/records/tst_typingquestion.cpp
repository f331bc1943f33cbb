#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "config/ConfigForms.h"
#include "config/frmConfig.h"
#include "config/support/ConfigFixture.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbText.h"
#include "core/Globals.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "framework/Forms.h"
#include "mainwindow/frmSelectie.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/SelectionBook.h"
#include "office/MailDraft.h"
#include "office/OfficeForms.h"
#include "platform/ui/DialogSeam.h"
#include "printing/frmEtiketFormaat.h"
#include "records/frmAdres.h"
#include "records/support/CardFixture.h"
#include "records/support/TypedWindows.h"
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
#endif

using CardParts::part;

namespace {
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

// One page's typing in the settings dialog: what the user types, what is stored of it, and what the page shows of it.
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
    std::optional<TypedWindows> m_windows;
    mdiMain* m_main = nullptr;

    QString text(const QString& sql) { return m_windows->text(sql); }
    TypedWindow window(const QString& name) { return m_windows->window(name); }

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
        m_windows.reset();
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
        // The close has run to its end once its question is answered: what a save showed meanwhile is among the
        // boxes answered, and the window has gone unless it was kept.
        if (answer != "Annuleren")
            QTRY_VERIFY(!open || !open->isVisible());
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
    const QList<PageTyping> pages = m_windows->settingsPages();
    for (int i = 0; i < pages.size(); ++i)
        QTest::addRow("%s", qPrintable(pages.at(i).page)) << i << kCloses.at(i % kCloses.size());
    QTest::newRow("every page") << -1 << "Sluiten";
}

void TestTypingQuestion::everySettingsPageAloneAsks() {
    QFETCH(int, page);
    QFETCH(QString, close);
    const QList<PageTyping> pages = m_windows->settingsPages();
    const TypedWindow typed = m_windows->settingsWindow(page < 0 ? pages : QList<PageTyping>{pages.at(page)});
    const QPointer<QWidget> open = typed.openAndType();
    QVERIFY(open);
    {
        BoxRoads question({roadOf(close, "Ja")});
        closeBy(open, close);
        QTRY_VERIFY(question.done());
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
        QCOMPARE(question.answered().value(0), QString(g_sMsgWijzigingenOpslaan));
        // The pick goes on as answered: the box names the selection picked, or none when the criteria were kept.
        QTRY_COMPARE(part<ZirbDrop>(selection, "cmbSelecties")->text(), picked);
    }
    QCOMPARE(part<QTreeWidget>(selection, "lvSelectiesUser")->topLevelItemCount(), criteria);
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
        return TypingWindows::shown(mail) ? mail : nullptr;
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

// After "Toevoegen" the new user is the one highlighted, and the editor is emptied for the next user (no tick goes
// along); picked, the user is shown as stored (its password not shown again): the ticks changed next are saved by
// "Opslaan" for that user, without a word, and the dialog then closes without a question. The buttons are pressed by
// click and by Space.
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
    const QPointer<frmConfig> dialog = m_windows->openSettings();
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
        QCOMPARE(ConfigFixture::control<ZirbText>("Gebruikersnaam")->text(), QString());
        QVERIFY(!admin->isChecked());
        QVERIFY(saveScreenshot(dialog, "frmConfig_gebruiker_toegevoegd.png"));
        const QListWidgetItem* added = users->selectedItems().first();
        QTest::mouseClick(users->viewport(), Qt::LeftButton, {}, users->visualItemRect(added).center());
        QCOMPARE(ConfigFixture::control<ZirbText>("Gebruikersnaam")->text(), QString("Receptie"));
        QCOMPARE(ConfigFixture::control<QLineEdit>("Wachtwoord")->text(), QString());
        QVERIFY(admin->isChecked());
        QTest::mouseClick(admin, Qt::LeftButton, {}, admin->rect().center());
        pressButton("cmdSaveUser");
        // Saved without a word: the box would have come before the row is stored.
        QTRY_COMPARE(text("SELECT Admin FROM tblGebruiker WHERE Gebruikersnaam='Receptie'"), QString("False"));
        QCOMPARE(anyBox.answered(), QStringList());
    }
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
