#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "config/ConfigForms.h"
#include "config/frmConfig.h"
#include "config/support/ConfigFixture.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/clsConfig.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "core/mdlText.h"
#include "framework/BookBusyNotice.h"
#include "framework/FormTranslation.h"
#include "framework/Forms.h"
#include "framework/FrameworkForms.h"
#include "framework/MainListWindow.h"
#include "framework/RightRefusal.h"
#include "framework/ShowOutcome.h"
#include "framework/frmLogin.h"
#include "mainwindow/mdiMain.h"
#include "platform/db/Connection.h"
#include "platform/db/LockWait.h"
#include "platform/ui/LockWaitNotice.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TabStrip.h"
#include "printing/PrintingForms.h"
#include "records/frmAdres.h"
#include "records/support/BoxAnswer.h"
#include "records/support/CardFixture.h"
#include "records/support/TypedWindows.h"
#include "shared/CardParts.h"
#include "shared/Screenshots.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"
#include "shared/UserLogIn.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#endif

using CardParts::part;

namespace {
// Watches the program's notice while a write waits: once it shows, keeps its text and picture and lets the test do
// what a user or the other workstation does meanwhile.
struct NoticeWatch : LockWaitObserver {
    LockWaitNotice& notice;
    std::function<void()> whenShown;
    QString text;
    bool insideWindow = false;

    explicit NoticeWatch(LockWaitNotice& shown) : notice(shown) {}
    void stillWaiting(qint64 waitedMs, qint64 limitMs) override {
        notice.stillWaiting(waitedMs, limitMs);
        QLabel* panel = notice.shown();
        if (!panel || !text.isEmpty())
            return;
        text = panel->text();
        insideWindow =
            panel->isVisible() && panel->parentWidget() && panel->parentWidget()->rect().contains(panel->geometry());
        saveScreenshot(panel->window(), "book_busy_waiting.png");
        whenShown();
    }
    void waitOver() override { notice.waitOver(); }
};
} // namespace

// The address card of a user in business use on a book that another workstation changes meanwhile: the user's rights
// as they stand in the book hold from the moment they change, a user deleted there goes back to the log-in window,
// and a save that meets another workstation's lock waits its bounded time and says so in Dutch. Typing is never lost.
class TestBookAsItIsNow : public QObject {
    Q_OBJECT

    std::unique_ptr<CardFixture> m_fixture;
    std::unique_ptr<Connection> m_other; // the other workstation

    frmAdres* typedOn(const QString& telefoon) {
        frmAdres* card = m_fixture->openRow(kJansen);
        if (card)
            CardFixture::type(part<ZirbText>(card, "Telefoon2"), telefoon);
        return card;
    }

private slots:
    void initTestCase() {
        registerFrameworkForms();
        registerPrintingForms();
    }
    void init() {
        m_fixture = std::make_unique<CardFixture>();
        g_clsConfig->ZakelijkGebruik = true;
        QVERIFY(logInWithRights(m_fixture->db(), "Jan", true, true, true));
        m_fixture->open();
        m_other = std::make_unique<Connection>();
        QVERIFY(m_other->open(m_fixture->db().path()));
    }
    void cleanup() {
        setLockWaitObserver(nullptr);
        setLockWaitMs(-1);
        m_other.reset();
        m_fixture.reset();
    }

    // A user without any right works with the program by looking only: the card on its tabs and the label formats
    // in their window, translated into a language whose table lacks their texts. Nothing is written to the book.
    void aUserWithoutRightsWritesNothingByLooking() {
        QVERIFY(m_other->execute("UPDATE tblGebruiker SET Toevoegen=0, Bewerken=0, Verwijderen=0 WHERE "
                                 "Gebruikersnaam='Jan'"));
        QCOMPARE(int(g_clsUser->ReadRightsAgain()), int(clsUser::Rights::Read));
        QVERIFY(ShowOutcome(LoadVertalingTable(m_fixture->db(), "ENG")));
        g_bVertalen = true;
        const auto dataVersion = [&] { return m_other->scalar("PRAGMA data_version").toLong(); };
        const qint64 before = dataVersion();
        frmAdres* card = m_fixture->openRow(kJansen);
        QVERIFY(card);
        for (const char* tab : {"Memo", "Selecties", "Contactpersonen", "Contacten", "Acties", "Documenten", "Adres"})
            part<TabStrip>(card, "tabAdres")->selectKey(QLatin1String(tab));
        QWidget* formats = Forms::load("frmEtiketFormaat");
        QVERIFY(formats);
        formats->show();
        QVERIFY(QTest::qWaitForWindowExposed(formats));
        QTest::qWait(100);
        Forms::unload(formats);
        g_bVertalen = false;
        ClearVertaling();
        QCOMPARE(dataVersion(), before);
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }

    // An administrator takes a right away on another workstation: the next save or delete that needs it is refused
    // with what was not done, the right missing and who can give it; nothing is written and the typing stays.
    void aRightTakenAwayElsewhereHoldsAtOnce_data() {
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("button");
        QTest::newRow("edit, on save") << "Bewerken"
                                       << "cmdSave";
        QTest::newRow("delete, on delete") << "Verwijderen"
                                           << "cmdDelete";
    }
    void aRightTakenAwayElsewhereHoldsAtOnce() {
        QFETCH(QString, right);
        QFETCH(QString, button);
        const Variant before = m_fixture->stored(kJansen, "Telefoon2");
        frmAdres* card = typedOn("040-2999999");
        QVERIFY(card);
        QVERIFY(m_other->execute("UPDATE tblGebruiker SET " + right + "=0 WHERE Gebruikersnaam='Jan'"));
        const QString box = answerShownBox("OK", "rights_taken_away.png",
                                           [&] { CardFixture::click(part<ZirbButton>(card, qPrintable(button))); });
        const bool save = button == "cmdSave";
        QCOMPARE(box, RightRefusal::text({save ? &clsUser::bEdit : &clsUser::bDelete},
                                         save ? g_sMsgNietOpgeslagen : g_sMsgNietVerwijderd));
        QVERIFY(box.startsWith(save ? g_sMsgNietOpgeslagen.text() : g_sMsgNietVerwijderd.text()));
        QCOMPARE(m_fixture->stored(kJansen, "Telefoon2"), before);
        QVERIFY(!m_fixture->stored(kJansen, "AdresID").isEmpty());
        QCOMPARE(part<ZirbText>(card, "Telefoon2")->text(), QString("040-2999999"));
        QVERIFY(card->isEnabled());
    }

    // A save refused for want of "Bewerken" leaves the typing counting: Opslaan follows the right as the book holds
    // it (grey, and back once the right is given back and the user returns to the window), and Sluiten, the close box
    // or a pick in the salutations' list asks first. "Ja" saves once the right is back; without it "Ja" says why and
    // keeps the window with the typing.
    void aRefusedSaveKeepsTheTypingCounting_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("rightBack");
        for (const char* name : {"Actie", "Etiketformaat", "Adres", "Aanhef"})
            for (bool back : {true, false})
                QTest::addRow("%s, %s", name, back ? "right given back" : "right still missing")
                    << QString(name) << back;
    }
    void aRefusedSaveKeepsTheTypingCounting() {
        QFETCH(QString, name);
        QFETCH(bool, rightBack);
        TypedWindows windows(*m_fixture);
        QVERIFY(windows.addRows());
        TypedWindow typed;
        QString saveButton = "cmdSave";
        QString notDone = g_sMsgNietOpgeslagen;
        // How the typing is left: the close box, a pick of another salutation, "Sluiten".
        std::function<void(QWidget*)> leave = [](QWidget* open) {
            CardFixture::click(part<ZirbButton>(open, "cmdClose"));
        };
        if (name == "Adres") {
            typed.open = [this]() -> QWidget* { return m_fixture->openRow(kJansen); };
            typed.type = [](QWidget* card) { CardFixture::type(part<ZirbText>(card, "Telefoon2"), "040-2999999"); };
            typed.stored = [this] { return QStringList{m_fixture->stored(kJansen, "Telefoon2").toString()}; };
            typed.shown = [](QWidget* card) { return QStringList{part<ZirbText>(card, "Telefoon2")->text()}; };
            typed.before = typed.stored();
            typed.typed = {"040-2999999"};
            leave = [](QWidget* card) { QCoreApplication::postEvent(card->windowHandle(), new QCloseEvent); };
        } else if (name == "Aanhef") {
            // The salutation "F" of the list on the settings page every user has; "H" picked next.
            registerConfigForms();
            const auto pick = [](const QString& code) {
                auto* list = ConfigFixture::control<QTreeWidget>("lvAanhef");
                const QList<QTreeWidgetItem*> found = list->findItems(code, Qt::MatchExactly, 0);
                if (!found.isEmpty())
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                      list->visualItemRect(found.first()).center());
            };
            typed.open = [&windows, pick]() -> QWidget* {
                QWidget* dialog = windows.openSettings();
                if (!dialog)
                    return nullptr;
                pick("F");
                const bool shown = QTest::qWaitFor(
                    [] { return ConfigFixture::control<ZirbText>("AanhefLetter")->text() == QLatin1String("F"); });
                return shown ? dialog : nullptr;
            };
            typed.type = [](QWidget*) {
                CardFixture::typeKeys(ConfigFixture::control<ZirbText>("Tav"), "T.a.v. de familie");
            };
            typed.stored = [&windows] {
                return QStringList{windows.text("SELECT Waarde FROM tblAanhef WHERE Aanhef='F'")};
            };
            typed.shown = [](QWidget*) { return QStringList{ConfigFixture::control<ZirbText>("Tav")->text()}; };
            typed.before = typed.stored();
            typed.typed = {"T.a.v. de familie"};
            saveButton = "cmdSaveAanhef";
            notDone = TranslateWord("De aanhef is niet opgeslagen.");
            leave = [pick](QWidget*) { pick("H"); };
        } else {
            typed = windows.window(name);
        }
        const QPointer<QWidget> open = typed.openAndType();
        QVERIFY(open);
        const QStringList shown = typed.shown(open);
        auto* save = part<ZirbButton>(open, qPrintable(saveButton));
        QVERIFY(m_other->execute("UPDATE tblGebruiker SET Bewerken=0 WHERE Gebruikersnaam='Jan'"));
        const QString refusal = answerShownBox("OK", QString(), [&] { CardFixture::click(save); });
        QCOMPARE(refusal, RightRefusal::text({&clsUser::bEdit}, notDone));
        // The salutations' Opslaan stays as it is, and refuses at its click as it did.
        const bool greys = name != "Aanhef";
        QVERIFY(!greys || !save->readEnabled());
        if (rightBack)
            QVERIFY(m_other->execute("UPDATE tblGebruiker SET Bewerken=-1 WHERE Gebruikersnaam='Jan'"));
        // The user turns to another window and back.
        m_fixture->main()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_fixture->main()));
        open->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(open));
        QVERIFY(!greys || save->readEnabled() == rightBack);

        QStringList answered;
        {
            BoxAnswer user(rightBack ? QStringList{"Ja"} : QStringList{"Ja", "OK"});
            leave(open);
            QTRY_VERIFY(user.done());
            answered = user.answered();
        }
        QCOMPARE(answered.first(), QString(g_sMsgWijzigingenOpslaan));
        if (!rightBack) {
            QCOMPARE(answered.last(), refusal);
            QVERIFY(open && open->isVisible());
            QCOMPARE(typed.shown(open), shown);
            QCOMPARE(typed.stored(), typed.before);
            return;
        }
        QCOMPARE(answered.size(), 1);
        QCOMPARE(typed.stored(), typed.typed);
    }

    // The user is deleted on another workstation: the next save is refused and says so, the card's typing is asked
    // about ("Nee" lets it go), every window of the session closes, and the log-in window asks for a user; the main
    // window comes back for the user who logs in.
    void aUserDeletedElsewhereGoesBackToTheLogInWindow() {
        const Variant before = m_fixture->stored(kJansen, "Telefoon2");
        frmAdres* card = typedOn("040-2999999");
        QVERIFY(card);
        QVERIFY(m_other->execute("DELETE FROM tblGebruiker WHERE Gebruikersnaam='Jan'"));
        // The log-in window runs its own loop: it is answered from the loop, once it shows, as a user does.
        bool loginShown = false;
        QTimer answerLogin;
        answerLogin.setInterval(20);
        connect(&answerLogin, &QTimer::timeout, this, [&] {
            auto* login = qobject_cast<frmLogin*>(QApplication::activeModalWidget());
            if (!login || !login->isVisible())
                return;
            answerLogin.stop();
            loginShown = !MainListWindow::loadedWindow()->isVisible() && !Forms::find("frmAdres");
            saveScreenshot(login, "frmLogin_after_user_deleted.png");
            QLineEdit* name = login->txtGebruikersnaam()->findChild<QLineEdit*>();
            name->setFocus();
            name->selectAll();
            QTest::keyClicks(name, "Admin");
            QTest::mouseClick(login->cmdLogin(), Qt::LeftButton);
        });
        answerLogin.start();
        const QString box =
            answerShownBox("OK", "user_deleted.png", [&] { CardFixture::click(part<ZirbButton>(card, "cmdSave")); });
        QCOMPARE(box, g_sMsgGebruikerVerwijderd.text());
        BoxAnswer letGo({"Nee"});
        QVERIFY(QTest::qWaitFor([&] { return loginShown && MainListWindow::loadedWindow()->isVisible(); }));
        QCOMPARE(letGo.answered(), QStringList{g_sMsgWijzigingenOpslaan});
        QCOMPARE(g_clsUser->Gebruikersnaam, QString("Admin"));
        QVERIFY(g_clsUser->bAdmin);
        QVERIFY(!Forms::find("frmAdres"));
        QCOMPARE(m_fixture->stored(kJansen, "Telefoon2"), before);
    }

    // Another workstation holds the book longer than a write waits: the save tells, in Dutch, that this workstation
    // waited for another that holds the address book and that nothing was changed; the typing stays and is saved
    // once the book is free.
    void aSaveThatMeetsAnotherWorkstationsLockSaysSoAndKeepsTheTyping() {
        const Variant before = m_fixture->stored(kJansen, "Telefoon2");
        frmAdres* card = typedOn("040-2999999");
        QVERIFY(card);
        QProcess holder;
        holder.start("sqlite3", {m_fixture->db().path()});
        QVERIFY2(holder.waitForStarted(), "sqlite3 (Debian package sqlite3) is needed to hold the book's lock");
        holder.write(".timeout 20000\nBEGIN IMMEDIATE;\nSELECT 'houdt vast';\n");
        QVERIFY(holder.waitForReadyRead(20000));
        setLockWaitMs(300);
        const QString box =
            answerShownBox("OK", "book_busy.png", [&] { CardFixture::click(part<ZirbButton>(card, "cmdSave")); });
        holder.write("ROLLBACK;\n.quit\n");
        QVERIFY(holder.waitForFinished(20000));
        QCOMPARE(box, g_sMsgAdresboekBezet.text());
        QCOMPARE(m_fixture->stored(kJansen, "Telefoon2"), before);
        QCOMPARE(part<ZirbText>(card, "Telefoon2")->text(), QString("040-2999999"));
        QVERIFY(card->isEnabled());

        MessageBoxSeam::clear();
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        QCOMPARE(shownPrompts(), QStringList());
        QCOMPARE(m_fixture->stored(kJansen, "Telefoon2").toString(), QString("040-2999999"));
    }

    // While a save waits for another workstation, a notice over the card says so and counts down; the window stays
    // still but not dead. What the user types or clicks meanwhile reaches nothing once the wait is over: not the
    // card, not the box that follows. Freed during the wait, the save goes through; held on, the box tells, and the
    // next save goes through once the other lets go.
    void aSaveWaitingForAnotherWorkstationShowsANoticeAndTakesNoInputMeanwhile_data() {
        QTest::addColumn<bool>("freed");
        QTest::addColumn<QString>("input"); // what the user does during the wait
        QTest::newRow("freed, a letter typed into the phone") << true << "x in Telefoon2";
        QTest::newRow("freed, a click on Verwijderen") << true << "click on cmdDelete";
        QTest::newRow("held on, Return typed") << false << "Return in the box";
    }
    void aSaveWaitingForAnotherWorkstationShowsANoticeAndTakesNoInputMeanwhile() {
        QFETCH(bool, freed);
        QFETCH(QString, input);
        const Variant before = m_fixture->stored(kJansen, "Telefoon2");
        frmAdres* card = typedOn("040-2999999");
        QVERIFY(card);
        QVERIFY(m_other->beginTransaction()); // the other workstation holds the book
        setLockWaitMs(freed ? -1 : 1500);
        NoticeWatch watch(ShowBookBusyWaits());
        bool delivered = false;
        // The user's input queues up behind the still window, as the window system keeps it, and reaches whatever
        // window has it once the program takes events again.
        watch.whenShown = [&] {
            QMetaObject::invokeMethod(
                qApp,
                [&, input] {
                    delivered = true;
                    if (input.startsWith("x"))
                        QTest::keyClick(part<ZirbText>(card, "Telefoon2")->txtInput(), Qt::Key_X);
                    else if (input.startsWith("click"))
                        QTest::mouseClick(part<ZirbButton>(card, "cmdDelete"), Qt::LeftButton);
                    else if (QWidget* box = QApplication::activeModalWidget())
                        QTest::keyClick(box, Qt::Key_Return);
                },
                Qt::QueuedConnection);
            if (freed)
                QVERIFY(m_other->rollback());
        };
        setLockWaitObserver(&watch);
        MessageBoxSeam::clear();
        if (freed) {
            CardFixture::click(part<ZirbButton>(card, "cmdSave"));
            QVERIFY(QTest::qWaitFor([&] { return delivered; }));
            QCOMPARE(shownPrompts(), QStringList());
        } else {
            const QString box =
                answerShownBox("OK", "book_busy.png", [&] { CardFixture::click(part<ZirbButton>(card, "cmdSave")); });
            QVERIFY(delivered);
            QCOMPARE(box, g_sMsgAdresboekBezet.text()); // answered by the test's click, not by the Return
            QCOMPARE(m_fixture->stored(kJansen, "Telefoon2"), before);
            MessageBoxSeam::clear();
            QVERIFY(m_other->rollback());
            CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        }
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(
                                        "Het adresboek is bezet door een andere werkplek\\. Even wachten… \\(nog "
                                        "(1 seconde|\\d+ seconden)\\)\n\nToetsen en klikken tellen niet mee "
                                        "zolang deze melding er staat\\."))
                     .match(watch.text)
                     .hasMatch(),
                 qPrintable(watch.text));
        QVERIFY(watch.insideWindow);
        QVERIFY(!ShowBookBusyWaits().shown());
        QCOMPARE(m_fixture->stored(kJansen, "Telefoon2").toString(), QString("040-2999999"));
        QCOMPARE(part<ZirbText>(card, "Telefoon2")->text(), QString("040-2999999"));
        QVERIFY(!m_fixture->stored(kJansen, "AdresID").isEmpty());
        QCOMPARE(shownPrompts(), QStringList());
    }
};

QUORVEL_TEST_MAIN(TestBookAsItIsNow)
#include "tst_bookasitisnow.moc"
