/*
 * Checks that the address card's mail button, and a double click on its e-mail input, open frmMail
 * filled in from the e-mail text. init registers the office forms before the fixture opens, fixes
 * the clock so the mail subject can be predicted, and sets the Outlook flag to true. Each row sets
 * the e-mail text on the kJansen card, triggers mail and compares the windows shown, any prompts
 * and the mail form's boxes.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/clsConfig.h"
#include "framework/Forms.h"
#include "mainwindow/support/ListDriver.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "office/OfficeForms.h"
#include "platform/ui/ControlText.h"
#include "platform/vb/Clock.h"
#include "records/frmAdres.h"
#include "records/support/CardFixture.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"

#include "shared/CardParts.h"
#include <QLineEdit>
#include <QTest>
#endif

using CardParts::part;

// Mail from the address card: its mail button and a double click on its e-mail input open the mail window to the
// e-mail text as typed, whatever the configuration says of a mail program.
class TestAdresMail : public QObject {
    Q_OBJECT

    std::unique_ptr<CardFixture> m_fixture;

    // Returns "(none)" when the mail window or the box is absent, so a comparison fails with a
    // readable value.
    static QString boxText(const char* box) {
        QWidget* mail = Forms::find(QStringLiteral("frmMail"));
        return ControlText::read(mail ? mail->findChild<QWidget*>(QLatin1String(box)) : nullptr).value_or("(none)");
    }

private slots:
    void init() {
        m_fixture = std::make_unique<CardFixture>();
        registerOfficeForms();
        m_fixture->open();
        // With this clock the subject reads "Email 05-03-2024 14:07"; the seconds are not shown.
        Clock::set(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 12)));
        g_clsConfig->g_bOutlookInstalled = true;
    }
    void cleanup() { m_fixture.reset(); }

    void mailFromTheCard_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<bool>("opened");
        QTest::newRow("button") << "petra@jansen.nl" << false << true;
        QTest::newRow("double click") << "petra@jansen.nl" << true << true;
        // Two addresses separated by a semicolon reach the mail window as one text, unchanged.
        QTest::newRow("two addresses as typed") << "petra@jansen.nl;kees@jansen.nl" << false << true;
        // An empty address opens no window and shows no prompt.
        QTest::newRow("no address") << "" << false << false;
    }
    void mailFromTheCard() {
        QFETCH(QString, email);
        QFETCH(bool, doubleClick);
        QFETCH(bool, opened);
        frmAdres* card = m_fixture->openRow(CardFixture::kJansen);
        QVERIFY(card);
        CardFixture::textInput(card, AddressInput::Email)->setText(email);
        ShowSeam::clear();
        if (doubleClick)
            ListDriver::doubleClick(CardFixture::textInput(card, AddressInput::Email)->txtInput());
        else
            CardFixture::click(part<ZirbButton>(card, "cmdMail"));
        QCOMPARE(MainWindowFixture::shownWindows(),
                 opened ? QStringList{"frmMail modal owner 'mdiMain'"} : QStringList());
        QCOMPARE(shownPrompts(), QStringList());
        // Without a mail window there are no boxes to read.
        if (!opened)
            return;
        QCOMPARE(boxText("txtSubject"), QString("Email 05-03-2024 14:07"));
        QCOMPARE(boxText("txtTo"), email);
        // The recipient name also gets the address text as typed.
        QCOMPARE(boxText("txtToName"), email);
        QCOMPARE(boxText("txtBcc"), QString());
    }
};

QUORVEL_TEST_MAIN(TestAdresMail)
#include "tst_adresmail.moc"
