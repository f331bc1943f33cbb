#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "config/ConfigForms.h"
#include "config/frmConfig.h"
#include "config/support/ConfigFixture.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/Globals.h"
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
#include "framework/RightsWatch.h"
#include "framework/ShowOutcome.h"
#include "framework/clsNavigation.h"
#include "framework/frmLogin.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/ListDriver.h"
#include "mainwindow/support/MainControls.h"
#include "platform/db/Connection.h"
#include "platform/db/LockWait.h"
#include "platform/ui/LockWaitNotice.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TabStrip.h"
#include "printing/PrintingForms.h"
#include "printing/frmEtiketFormaat.h"
#include "records/frmAdres.h"
#include "records/support/BoxAnswer.h"
#include "records/support/CardFixture.h"
#include "records/support/TypedWindows.h"
#include "shared/CardParts.h"
#include "shared/NoticeWatch.h"
#include "shared/Screenshots.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"
#include "shared/UserLogIn.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#endif

using CardParts::part;

namespace {
// The status bar's panel that names the user.
QLabel* userPanel(QWidget* main) {
    for (QLabel* panel : MainControls::StatusBar(main)->findChildren<QLabel*>("Panels"))
        if (panel->property("Index").toInt() == 3)
            return panel;
    qFatal("The status bar has no panel for the user");
}
} // namespace

namespace {
// Input as the window system hands it over: each key and click stamped with the moment it was made, on the window
// system's own clock, and queued while the program is busy until it turns to its event loop again.
class WindowSystemInput {
public:
    WindowSystemInput() { m_clock.start(); }
    // A click on the widget, taken at once.
    void click(QWidget* on) {
        for (QMouseEvent* event : clickOn(on)) {
            QApplication::sendEvent(on, event);
            delete event;
        }
    }
    // A click made now, taken once the program turns to its events.
    void queueClick(QWidget* on) {
        for (QMouseEvent* event : clickOn(on))
            QCoreApplication::postEvent(on, event);
    }
    void queueKey(QWidget* to, Qt::Key key, const QString& text = QString()) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            auto* event = new QKeyEvent(type, key, Qt::NoModifier, text);
            event->setTimestamp(now());
            QCoreApplication::postEvent(to, event);
        }
    }

    // A key made now, taken by the window that has the keyboard once the program turns to its events.
    void queueKeyToActiveWindow(Qt::Key key) {
        const quint64 made = now();
        QMetaObject::invokeMethod(
            qApp,
            [key, made] {
                QWidget* window = QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                                    : QApplication::activeWindow();
                QWidget* to = window && window->focusWidget() ? window->focusWidget() : window;
                for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                    QKeyEvent event(type, key, Qt::NoModifier);
                    event.setTimestamp(made);
                    if (to)
                        QApplication::sendEvent(to, &event);
                }
            },
            Qt::QueuedConnection);
    }

private:
    QList<QMouseEvent*> clickOn(QWidget* on) const {
        const QPointF at = on->rect().center();
        const QPointF global = on->mapToGlobal(at);
        auto* press = new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, {});
        auto* release = new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, {});
        press->setTimestamp(now());
        release->setTimestamp(now());
        return {press, release};
    }
    quint64 now() const { return quint64(m_clock.elapsed()) + 1; } // a stamp is never 0
    QElapsedTimer m_clock;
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
        auto* formats = qobject_cast<frmEtiketFormaat*>(Forms::load("frmEtiketFormaat"));
        QVERIFY(formats);
        formats->show();
        QVERIFY(QTest::qWaitForWindowExposed(formats));
        QVERIFY(QTest::qWaitFor([&] { return formats->navigator() && formats->navigator()->recordsLoaded(); }));
        // What looking leaves to do later (the texts met, stored once the event loop turns) has had its turn once a
        // call queued after it has come.
        bool turned = false;
        QMetaObject::invokeMethod(
            qApp, [&] { turned = true; }, Qt::QueuedConnection);
        QVERIFY(QTest::qWaitFor([&] { return turned; }));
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

    // An administrator takes a right away on another workstation and gives it back while the user works: the buttons
    // that need it follow within a few seconds, both ways, on the main window's list and on the open card.
    void aRightTakenAndGivenElsewhereShowsOnTheButtons_data() {
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::newRow("Toevoegen, the list's Nieuw") << "Toevoegen"
                                                     << "list"
                                                     << "cmdNew";
        QTest::newRow("Verwijderen, the list's Verwijderen") << "Verwijderen"
                                                             << "list"
                                                             << "cmdDelete";
        QTest::newRow("Verwijderen, the card's Verwijderen") << "Verwijderen"
                                                             << "card"
                                                             << "cmdDelete";
        QTest::newRow("Bewerken, the card's Opslaan") << "Bewerken"
                                                      << "card"
                                                      << "cmdSave";
        QTest::newRow("Toevoegen, the card's new contact person") << "Toevoegen"
                                                                  << "card"
                                                                  << "cmdNewContactpersoon";
    }
    void aRightTakenAndGivenElsewhereShowsOnTheButtons() {
        QFETCH(QString, right);
        QFETCH(QString, window);
        QFETCH(QString, button);
        frmAdres* card = m_fixture->openRow(kJansen);
        QVERIFY(card);
        mdiMain* main = m_fixture->main();
        ZirbButton* shown = window == "card"     ? part<ZirbButton>(card, qPrintable(button))
                            : button == "cmdNew" ? MainControls::cmdNew(main)
                                                 : MainControls::cmdDelete(main);
        constexpr int kFewSeconds = 5 * RightsWatch::kReadAgainMs;
        QVERIFY(shown->readEnabled());
        QVERIFY(m_other->execute("UPDATE tblGebruiker SET " + right + "=0 WHERE Gebruikersnaam='Jan'"));
        QVERIFY(QTest::qWaitFor([&] { return !shown->readEnabled(); }, kFewSeconds));
        if (button == "cmdNew")
            saveScreenshot(main, "rights_taken_elsewhere_list.png");
        QVERIFY(m_other->execute("UPDATE tblGebruiker SET " + right + "=-1 WHERE Gebruikersnaam='Jan'"));
        QVERIFY(QTest::qWaitFor([&] { return shown->readEnabled(); }, kFewSeconds));
    }

    // The user is deleted on another workstation: the next save is refused and says so, the card's typing is asked
    // about ("Nee" lets it go), every window of the session closes, and the log-in window asks for a user; the main
    // window comes back for the user who logs in.
    void aUserDeletedElsewhereGoesBackToTheLogInWindow() {
        const Variant before = m_fixture->stored(kJansen, "Telefoon2");
        mdiMain* main = m_fixture->main();
        // The user has narrowed the list by a rule, and the status bar names the user.
        ListDriver::clickCell(main, 3, ListDriver::columnOf(main, "Plaats"));
        QTest::keyClicks(MainControls::txtFilter(main)->txtInput(), "Eind");
        QTest::keyClick(MainControls::txtFilter(main)->txtInput(), Qt::Key_Return);
        QCOMPARE(MainControls::lvFilter(main)->topLevelItemCount(), 1);
        QCOMPARE(main->listedCount(), 1);
        QCOMPARE(userPanel(main)->text(), QString("Jan"));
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
        QCOMPARE(m_fixture->stored(kJansen, "Telefoon2"), before);
        // The next session opens as a start does: nothing of the user before, the program map beside the list, the
        // card on the list's first address as stored.
        QCOMPARE(userPanel(main)->text(), QString("Admin"));
        QCOMPARE(MainControls::lvFilter(main)->topLevelItemCount(), 0);
        QCOMPARE(MainControls::txtFilter(main)->text(), QString());
        QCOMPARE(main->listedCount(), 3);
        QCOMPARE(main->subject(), QString("Adressen"));
        QVERIFY(QTest::qWaitFor([] { return Forms::find("frmSitemap") && Forms::find("frmSitemap")->isVisible(); }));
        QVERIFY(QTest::qWaitFor([] { return CardFixture::card() && CardFixture::loaded(CardFixture::card()); }));
        QCOMPARE(std::optional(CardFixture::card()->currentKey()), main->listedAddress());
        QCOMPARE(part<ZirbText>(CardFixture::card(), "Telefoon2")->text(),
                 m_fixture->stored(CardFixture::card()->currentKey().value, "Telefoon2").toString());
        QVERIFY(MainControls::cmdDelete(main)->readEnabled());
        saveScreenshot(main, "main_after_user_deleted.png");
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

    // While a write waits for another workstation, a notice over the window in use says so and counts down: over the
    // card for its save and its delete, over the main window for the delete of the marked addresses, also right after
    // the question before a delete closed. Freed during the wait, the write goes through.
    void aWriteWaitingForAnotherWorkstationShowsTheNoticeOverTheWindowInUse_data() {
        QTest::addColumn<QString>("write");
        QTest::newRow("the card saved") << "save";
        QTest::newRow("the card's address deleted") << "delete";
        QTest::newRow("the marked addresses deleted") << "marked";
    }
    void aWriteWaitingForAnotherWorkstationShowsTheNoticeOverTheWindowInUse() {
        QFETCH(QString, write);
        frmAdres* card = typedOn("040-2999999");
        QVERIFY(card);
        QVERIFY(m_fixture->db().execute("UPDATE tblAdres SET [Markering_" + g_sComputerNaam + "]='X' WHERE AdresID=?",
                                        {Variant(kSmit)}));
        QWidget* inUse = card;
        if (write == "marked") {
            inUse = m_fixture->main();
            CardFixture::focusTo(MainControls::AdresZirbFlexPager(inUse));
        }
        QVERIFY(m_other->beginTransaction()); // the other workstation holds the book
        NoticeWatch watch(ShowBookBusyWaits());
        watch.picture = "book_busy_waiting_" + write + ".png";
        watch.whenShown = [&] { QVERIFY(m_other->rollback()); };
        setLockWaitObserver(&watch);
        if (write == "save") {
            CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        } else {
            const QString question = answerShownBox("Ja", "book_busy_delete_question.png", [&] {
                if (write == "delete")
                    CardFixture::click(part<ZirbButton>(card, "cmdDelete"));
                else
                    MainControls::mnuSelectieVerwijderen(inUse)->trigger();
            });
            QVERIFY2(!question.isEmpty(), "the delete asked nothing");
        }
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(
                                        "Het adresboek is bezet door een andere werkplek\\. Even wachten… \\(nog "
                                        "(1 seconde|\\d+ seconden)\\)\n\nToetsen en klikken tellen niet mee "
                                        "zolang deze melding er staat\\."))
                     .match(watch.text)
                     .hasMatch(),
                 qPrintable(watch.text));
        QVERIFY2(watch.insideWindow, qPrintable("over " + (watch.over ? watch.over->objectName() : "no window")));
        QCOMPARE(watch.over.data(), inUse);
        QVERIFY(!ShowBookBusyWaits().shown());
        if (write == "save")
            QCOMPARE(m_fixture->stored(kJansen, "Telefoon2").toString(), QString("040-2999999"));
        QCOMPARE(m_fixture->stored(kJansen, "AdresID").isEmpty(), write == "delete");
        QCOMPARE(m_fixture->stored(kSmit, "AdresID").isEmpty(), write == "marked");
    }

    // What the user types or clicks while the notice of a waiting save shows reaches nothing once the wait is over:
    // not the card, not the box that follows. A key typed before the notice came, in the moment a wait lasts unseen,
    // reaches its box after the wait. Freed during the wait, the save goes through; held on, the box tells, and the
    // next save goes through once the other lets go.
    void aSaveWaitingForAnotherWorkstationTakesNoInputUnderItsNotice_data() {
        QTest::addColumn<bool>("freed");
        QTest::addColumn<QString>("input"); // what the user does during the wait
        QTest::addColumn<int>("atMs");      // that many milliseconds into the wait
        QTest::newRow("a key at 100 ms of a 1-second wait reaches its box") << true << "x in Telefoon2" << 100;
        QTest::newRow("freed, a letter typed under the notice") << true << "x in Telefoon2" << 600;
        QTest::newRow("freed, a click on Verwijderen under the notice") << true << "click on cmdDelete" << 600;
        QTest::newRow("held on, Return typed under the notice") << false << "Return in the box" << 600;
    }
    void aSaveWaitingForAnotherWorkstationTakesNoInputUnderItsNotice() {
        QFETCH(bool, freed);
        QFETCH(QString, input);
        QFETCH(int, atMs);
        const Variant before = m_fixture->stored(kJansen, "Telefoon2");
        frmAdres* card = typedOn("040-2999999");
        QVERIFY(card);
        QVERIFY(m_other->beginTransaction()); // the other workstation holds the book
        setLockWaitMs(freed ? -1 : 1500);
        WindowSystemInput user;
        NoticeWatch watch(ShowBookBusyWaits());
        bool made = false;
        bool delivered = false;
        bool noticeShownWhenMade = false;
        bool heldWhenFreed = true;
        watch.whileWaiting = [&](qint64 waitedMs) {
            if (!made && waitedMs >= atMs) {
                made = true;
                noticeShownWhenMade = watch.notice.shown() != nullptr;
                if (input.startsWith("x")) {
                    user.queueKey(part<ZirbText>(card, "Telefoon2")->txtInput(), Qt::Key_X, "x");
                } else if (input.startsWith("click")) {
                    user.queueClick(part<ZirbButton>(card, "cmdDelete"));
                } else {
                    // Taken by whatever window has the keyboard once the program turns to its events: the box.
                    user.queueKeyToActiveWindow(Qt::Key_Return);
                }
                QMetaObject::invokeMethod(
                    qApp, [&] { delivered = true; }, Qt::QueuedConnection);
            }
            if (freed && heldWhenFreed && waitedMs >= 1000) {
                heldWhenFreed = false;
                QVERIFY(m_other->rollback());
            }
        };
        setLockWaitObserver(&watch);
        MessageBoxSeam::clear();
        if (freed) {
            user.click(part<ZirbButton>(card, "cmdSave"));
            QVERIFY(QTest::qWaitFor([&] { return delivered; }));
            QCOMPARE(shownPrompts(), QStringList());
        } else {
            const QString box =
                answerShownBox("OK", "book_busy.png", [&] { user.click(part<ZirbButton>(card, "cmdSave")); });
            QVERIFY(delivered);
            QCOMPARE(box, g_sMsgAdresboekBezet.text()); // answered by the test's click, not by the Return
            QCOMPARE(m_fixture->stored(kJansen, "Telefoon2"), before);
            MessageBoxSeam::clear();
            QVERIFY(m_other->rollback());
            CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        }
        QCOMPARE(noticeShownWhenMade, atMs >= LockWaitNotice::kShowAfterMs);
        QVERIFY(!ShowBookBusyWaits().shown());
        QCOMPARE(m_fixture->stored(kJansen, "Telefoon2").toString(), QString("040-2999999"));
        // The key typed before the notice is in the box, where the save left the cursor.
        QString shown = part<ZirbText>(card, "Telefoon2")->text();
        QCOMPARE(shown.count('x'), atMs < LockWaitNotice::kShowAfterMs ? 1 : 0);
        QCOMPARE(shown.remove('x'), QString("040-2999999"));
        QVERIFY(!m_fixture->stored(kJansen, "AdresID").isEmpty());
        QCOMPARE(shownPrompts(), QStringList());
    }
};

QUORVEL_TEST_MAIN(TestBookAsItIsNow)
#include "tst_bookasitisnow.moc"
