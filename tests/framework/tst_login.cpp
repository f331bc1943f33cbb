/*
 * Drives the login dialog frmLogin the way a user does, against a fresh address-book database per
 * test with two users: Admin without a password and Petra with a plain-text one. init creates the
 * global configuration and user objects that the dialog reads and fills, and cleanup frees them
 * before the fixture goes. The checks look at what the dialog leaves in g_clsUser (the name and
 * the four rights), at the message boxes recorded by MessageBoxSeam, at the password box's colour
 * and focus, and at the stored password. Keys, clicks and scripted answers to boxes cover Return,
 * keypad Enter, Escape and the close button.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/clsConfig.h"
#include "core/clsUser.h"
#include "core/support/AdresboekFixture.h"
#include "framework/frmLogin.h"
#include "platform/ui/MessageBox.h"
#include "shared/BoxRoads.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#endif

namespace {
// The same password for every right login; kept as const char* so databaseBytes() can search the
// raw files for it.
const char* kPlain = "Geheim-Wachtwoord-7";
// Shown for both a wrong password and an unknown name, so the box never tells which of the two was
// wrong.
const QString kRefused =
    "De inlognaam of het wachtwoord is onjuist. Typ het wachtwoord opnieuw; hoofdletters en kleine letters tellen mee.";
const QString kNoName = "Vul uw inlognaam in.";
} // namespace

class TestLogin : public QObject {
    Q_OBJECT

    std::unique_ptr<AdresboekFixture> m_fixture;

    // Types into the window's boxes and clicks its button, as a user does.
    bool logIn(frmLogin& window, const QString& name, const QString& password) {
        window.show();
        // The name control wraps a QLineEdit, which is where the keys have to go.
        QLineEdit* nameBox = window.txtGebruikersnaam()->findChild<QLineEdit*>();
        nameBox->setFocus();
        nameBox->selectAll();
        QTest::keyClick(nameBox, Qt::Key_Delete);
        QTest::keyClicks(nameBox, name);
        QTest::keyClicks(window.txtWachtwoord(), password);
        QTest::mouseClick(window.cmdLogin(), Qt::LeftButton);
        return window.result() == QDialog::Accepted;
    }

    // Joins the bytes of every readable file under the fixture's folder, subfolders included; a
    // file that cannot be opened is skipped, not reported.
    QByteArray databaseBytes() {
        QByteArray bytes;
        QDirIterator files(m_fixture->folder(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly))
                bytes += file.readAll();
        }
        return bytes;
    }

private slots:
    void init() {
        m_fixture = std::make_unique<AdresboekFixture>();
        // Admin is -1 (true) but has no add, edit or delete right of its own; the logIn rows show
        // that the admin flag still gives all four.
        m_fixture->db().execute(
            "INSERT INTO tblGebruiker(Gebruikersnaam,Wachtwoord,Admin,Toevoegen,Bewerken,Verwijderen) "
            "VALUES('Admin',NULL,-1,0,0,0)");
        // Petra may add and edit (-1) but not delete; her password is stored as plain text, as
        // older data holds it.
        m_fixture->db().execute("INSERT INTO tblGebruiker(Gebruikersnaam,Wachtwoord,Admin,Toevoegen,Bewerken,"
                                "Verwijderen) VALUES('Petra',?,0,-1,-1,0)",
                                {Variant(kPlain)});
        // The dialog reads and writes these globals, so each test gets new ones and cleanup
        // deletes them; MessageBoxSeam::clear() makes shown() list only this test's boxes.
        g_clsConfig = new clsConfig;
        g_clsUser = new clsUser;
        MessageBoxSeam::clear();
    }
    void cleanup() {
        // Both are set to null after deletion so that nothing left over from a test reaches a
        // freed object.
        delete g_clsUser;
        g_clsUser = nullptr;
        delete g_clsConfig;
        g_clsConfig = nullptr;
        m_fixture.reset();
    }

    void windowAsLaidOut() {
        frmLogin window;
        QCOMPARE(window.windowTitle(), QString("Inloggen"));
        QCOMPARE(window.txtGebruikersnaam()->text(), QString("Admin")); // the last user, by default Admin
        QCOMPARE(window.txtWachtwoord()->echoMode(), QLineEdit::Password);
        QCOMPARE(window.txtWachtwoord()->text(), QString());
        QCOMPARE(window.cmdLogin()->caption(), QString("Inloggen"));
        QCOMPARE(window.cmdClose()->caption(), QString("Sluiten"));
        QVERIFY(window.cmdLogin()->geometry().top() > window.txtWachtwoord()->geometry().bottom());
    }

    // The rights column reads admin, edit, new, delete: Petra's Bewerken and Toevoegen give
    // "0110", Admin's flag gives "1111", and any refusal leaves "0000".
    void logIn_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("rights"); // admin, edit, new, delete
        QTest::newRow("right password") << "Petra" << kPlain << true << "0110";
        // The name is matched without regard to case, while the next row shows that the password
        // is matched with case.
        QTest::newRow("name in other case") << "petra" << kPlain << true << "0110";
        QTest::newRow("password in other case") << "Petra" << QString(kPlain).toLower() << false << "0000";
        QTest::newRow("wrong password") << "Petra"
                                        << "fout" << false << "0000";
        QTest::newRow("unknown user, empty password") << "Onbekend"
                                                      << "" << false << "0000";
        QTest::newRow("empty name") << ""
                                    << "" << false << "0000";
        QTest::newRow("administrator without password") << "Admin"
                                                        << "" << true << "1111";
    }
    void logIn() {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        QFETCH(QString, rights);
        frmLogin window;
        QCOMPARE(logIn(window, name, password), accepted);
        // A login keeps the name as typed, so "petra" stays lowercase; a refusal leaves the name
        // empty.
        QCOMPARE(g_clsUser->Gebruikersnaam, accepted ? name : QString());
        const QString got = QString("%1%2%3%4")
                                .arg(int(g_clsUser->bAdmin))
                                .arg(int(g_clsUser->bEdit))
                                .arg(int(g_clsUser->bNew))
                                .arg(int(g_clsUser->bDelete));
        QCOMPARE(got, rights);
        // A refusal says so: a name left empty is asked for; otherwise the password box turns red, and which of
        // the two was wrong is not told.
        const QPalette palette = window.txtWachtwoord()->palette();
        // The red box marks a refused password only; an empty name is asked for and leaves the box
        // as it was.
        QCOMPARE(palette.color(QPalette::Base) == QColor(Qt::red), !accepted && !name.isEmpty());
        QStringList said;
        for (const MessageBoxSeam::Shown& box : MessageBoxSeam::shown())
            said << box.prompt;
        // Exactly one box on a refusal: kNoName when the name was empty, otherwise kRefused; none
        // on success.
        QCOMPARE(said, accepted ? QStringList() : name.isEmpty() ? QStringList{kNoName} : QStringList{kRefused});
    }

    void plainPasswordIsReplacedByItsHash() {
        // Before the first login the plain password can be found in the database files.
        QVERIFY(databaseBytes().contains(kPlain)); // as older data holds it
        {
            frmLogin window;
            QVERIFY(logIn(window, "Petra", kPlain));
        }
        const QString stored = m_fixture->db()
                                   .scalar("SELECT Wachtwoord FROM tblGebruiker WHERE "
                                           "Gebruikersnaam='Petra'")
                                   .toString();
        // After one right login the stored value is an Argon2id hash string, and the next check
        // finds the plain password in none of the files.
        QVERIFY(stored.startsWith("$argon2id$"));
        QVERIFY(!databaseBytes().contains(kPlain));
        // The hash lets the user in again, and only with the right password.
        g_clsUser->Gebruikersnaam.clear();
        frmLogin again;
        QVERIFY(logIn(again, "Petra", kPlain));
        frmLogin wrong;
        // Differs from the right password in its last character only.
        QVERIFY(!logIn(wrong, "Petra", "Geheim-Wachtwoord-8"));
    }

    void escapeLeavesNobodyLoggedIn() {
        // Made with new because the dialog deletes itself on close; the QPointer turns null when
        // that happens.
        auto* window = new frmLogin;
        QPointer<frmLogin> guard(window);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // The window may be gone once the key is handled: its answer is taken as it closes.
        QSignalSpy finished(window, &QDialog::finished);
        QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));
        QVERIFY(g_clsUser->Gebruikersnaam.isEmpty());
        QTRY_VERIFY(!guard); // unloaded
    }

    void enterMovesOnAndTheThemeShows() {
        // Theme colours set before the window is made, since the checks below show the window
        // taking its colours and font from them.
        g_clsConfig->lBackColor = long(vbRgb(206, 213, 220));
        g_clsConfig->lBackColor2 = long(vbRgb(241, 246, 249));
        g_clsConfig->lForeColor = long(vbRgb(0, 0, 128));
        g_clsConfig->sFont = "DejaVu Sans";
        g_clsConfig->dblFontSize = 8.25;
        frmLogin window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(window.findChild<QLabel*>("lblInlognaam")->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        // Return in the name box moves the focus on without logging in; result() 0 means the
        // dialog has not been ended.
        QTest::keyClick(window.windowHandle(), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), window.txtWachtwoord());
        QCOMPARE(window.result(), 0); // still open
        // The gradient from theme colour 1 to 2.
        const QImage shot = window.grab().toImage();
        // The bottom-left pixel has colour 1 and the bottom-right pixel colour 2, so the gradient
        // runs across.
        QCOMPARE(shot.pixelColor(0, shot.height() - 1), QColor(206, 213, 220));
        QCOMPARE(shot.pixelColor(shot.width() - 1, shot.height() - 1), QColor(241, 246, 249));
        QVERIFY(saveScreenshot(&window, "login.png"));
    }

    // Return after the name moves on to the password; Return (or the keypad's Enter) after the password logs in.
    // A refused password keeps the window, with the focus in the password box for the next try.
    void returnAfterThePasswordLogsIn_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("right password, Return") << kPlain << int(Qt::Key_Return) << true;
        QTest::newRow("right password, keypad Enter") << kPlain << int(Qt::Key_Enter) << true;
        QTest::newRow("wrong password") << "fout" << int(Qt::Key_Return) << false;
    }
    void returnAfterThePasswordLogsIn() {
        QFETCH(QString, password);
        QFETCH(int, key);
        QFETCH(bool, accepted);
        frmLogin window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The text goes to whatever has the focus, which on opening is the name box with "Admin"
        // selected, so "Petra" replaces it.
        QTest::keyClicks(QApplication::focusWidget(), "Petra"); // the name box opens with its text selected
        QTest::keyClick(window.windowHandle(), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), window.txtWachtwoord());
        QTest::keyClicks(QApplication::focusWidget(), password);
        QSignalSpy finished(&window, &QDialog::finished);
        QTest::keyClick(window.windowHandle(), Qt::Key(key));
        // A refused password ends nothing, so finished must not fire and no user is set.
        QCOMPARE(finished.size(), accepted ? 1 : 0);
        QCOMPARE(g_clsUser->Gebruikersnaam, accepted ? QString("Petra") : QString());
        if (!accepted) {
            QVERIFY(window.isVisible());
            QCOMPARE(QApplication::focusWidget(), window.txtWachtwoord());
            QCOMPARE(window.txtWachtwoord()->palette().color(QPalette::Base), QColor(Qt::red));
        }
    }

    // A refused password is said in a box, answered as a user does; the keyboard is back in the password box with
    // the refused password selected, so that the right one typed next replaces it and logs in.
    void aRefusedPasswordIsSaidAndTypedOver_data() {
        QTest::addColumn<QString>("road");
        // Each row closes the refusal box a different way: the Return key, the Esc key or a click
        // on OK.
        for (const char* road : {"Return", "Esc", "OK"})
            QTest::newRow(road) << road;
    }
    void aRefusedPasswordIsSaidAndTypedOver() {
        QFETCH(QString, road);
        frmLogin window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClicks(QApplication::focusWidget(), "Petra");
        QTest::keyClick(window.windowHandle(), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), window.txtWachtwoord());
        QTest::keyClicks(QApplication::focusWidget(), "fout");
        {
            // BoxRoads answers the next box in the given way and records its prompt; only the
            // Return row saves a screenshot of the box.
            BoxRoads answer({road}, road == "Return" ? "frmLogin_geweigerd.png" : QString());
            QTest::keyClick(window.windowHandle(), Qt::Key_Return);
            QTRY_VERIFY(answer.done());
            QCOMPARE(answer.answered(), QStringList{kRefused});
        }
        QVERIFY(window.isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), window.txtWachtwoord());
        // Four is the length of "fout": the whole refused password is selected, so the keys typed
        // next replace it.
        QCOMPARE(window.txtWachtwoord()->selectionLength(), 4);
        QTest::keyClicks(QApplication::focusWidget(), kPlain);
        QSignalSpy finished(&window, &QDialog::finished);
        QTest::keyClick(window.windowHandle(), Qt::Key_Return);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(g_clsUser->Gebruikersnaam, QString("Petra"));
    }

    void closingLeavesNobodyLoggedIn() {
        frmLogin window;
        window.show();
        // The close button ends the dialog at once as rejected and sets no user.
        QTest::mouseClick(window.cmdClose(), Qt::LeftButton);
        QCOMPARE(window.result(), int(QDialog::Rejected));
        QVERIFY(g_clsUser->Gebruikersnaam.isEmpty());
    }
};

QUORVEL_TEST_MAIN(TestLogin)
#include "tst_login.moc"
