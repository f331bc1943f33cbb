/*
 * Tests that the address card's label button, and the main window's, print the shown address on
 * one DYMO label. Most tests register a recording writer under the Dymo slot, which captures each
 * label text and the print-dialog call. The others start a private printing system with label
 * queues and register the real DYMO writer. init opens a fresh card fixture and clears the
 * recorded boxes, and cleanup unregisters the Dymo writer before dropping the fixture, so each
 * test registers the writer it needs. Prompts are checked through the recorded boxes or by
 * answering a box that really shows.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "framework/Forms.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/ListDriver.h"
#include "mainwindow/support/MainControls.h"
#include "platform/print/DymoLabelWriter.h"
#include "platform/print/LabelWriter.h"
#include "platform/print/support/PrivateCups.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/MessageBox.h"
#include "records/frmAdres.h"
#include "records/support/BoxAnswer.h"
#include "records/support/CardFixture.h"
#include "shared/BoxRoads.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"

#include "shared/CardParts.h"
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QTest>
#include <QTimer>
#endif

using CardParts::part;

namespace {
// What the label writers of a test were asked, in order; the button's state is noted when the print dialog shows.
struct Recording {
    // Counts how often the registered factory built a writer; unsavedAddressIsRefused expects 0,
    // so the refusal comes before any writer is made.
    int created = 0;
    // Each label text given to AddAddress, then one line for each ShowPrintDlg call, in call
    // order.
    QStringList calls;
};

class RecordingWriter : public LabelWriter {
public:
    explicit RecordingWriter(Recording& log) : m_log(log) {}
    void AddAddress(const QString& labelText) override { m_log.calls << labelText; }
    void ShowPrintDlg(QWidget* owner, bool flag) override {
        // The owner's print button is found by object name; a null owner gives "-" and counts as
        // "disabled".
        auto* button = owner ? owner->findChild<ZirbButton*>("cmdPrintLabel") : nullptr;
        // Example: owner frmAdres and flag true give "ShowPrintDlg frmAdres 1, button disabled",
        // which is the line labelOfTheShownAddress expects, so the button must be disabled while
        // the dialog shows.
        m_log.calls << QString("ShowPrintDlg %1 %2, button %3")
                           .arg(owner ? owner->objectName() : "-")
                           .arg(flag)
                           .arg(button && button->readEnabled() ? "enabled" : "disabled");
    }

private:
    // Refers to the test's m_log; init assigns a new Recording into it rather than replacing the
    // object, so this reference stays valid.
    Recording& m_log;
};
} // namespace

// The card's address on one DYMO label, as the card shows it, from the card's button and the main window's.
class TestAdresDymo : public QObject {
    Q_OBJECT

    std::unique_ptr<CardFixture> m_fixture;
    Recording m_log;

    // The factory captures this, counts each creation and hands out a writer that records into
    // m_log.
    void useRecordingWriter() {
        LabelWriters::registerWriter(LabelWriters::Dymo, [this] {
            ++m_log.created;
            return std::make_unique<RecordingWriter>(m_log);
        });
    }

private slots:
    void init() {
        m_fixture = std::make_unique<CardFixture>();
        m_fixture->open();
        // The log is reset after the fixture opens.
        m_log = Recording();
        MessageBoxSeam::clear();
    }
    void cleanup() {
        // Without this, a writer registered by one test would still be registered in the next.
        LabelWriters::unregisterWriter(LabelWriters::Dymo);
        m_fixture.reset();
    }

    void labelOfTheShownAddress_data() {
        QTest::addColumn<bool>("mainWindow"); // the main window's button on the list's row, else the card's
        QTest::addColumn<bool>("cardOpen");   // another address already in the card
        QTest::addColumn<qint64>("key");
        QTest::addColumn<QString>("typedCountry"); // typed on the card before printing; "-" types nothing
        QTest::addColumn<QString>("label");
        // Label lines are joined by CR LF, and the country typed on the card before printing comes
        // out as the last line.
        QTest::newRow("a person, typed abroad") << false << true << CardFixture::kJansen << "Duitsland"
                                                << "Mevrouw Jansen, Petra\r\nLindelaan 27\r\n5611 AB  Eindhoven\r\n"
                                                   "Duitsland";
        QTest::newRow("a company") << false << true << CardFixture::kBakkerij << "-"
                                   << "Bakkerij Van der Meulen B.V.\r\nHeren Henk van der Meulen\r\nPostbus 112\r\n"
                                      "3840 AC  Harderwijk";
        QTest::newRow("the list's row, by the main window")
            << true << true << CardFixture::kSmit << "-"
            << "De heer Smit, Johan\r\nMolenstraat 8\r\n6811 GE  Arnhem";
        // The expected owner is still frmAdres with no card open, so the main window's button
        // opens the card itself.
        QTest::newRow("the list's row, by the main window, no card open")
            << true << false << CardFixture::kSmit << "-"
            << "De heer Smit, Johan\r\nMolenstraat 8\r\n6811 GE  Arnhem";
    }
    void labelOfTheShownAddress() {
        QFETCH(bool, mainWindow);
        QFETCH(bool, cardOpen);
        QFETCH(qint64, key);
        QFETCH(QString, typedCountry);
        QFETCH(QString, label);
        useRecordingWriter();
        if (mainWindow) {
            // Another address in the card, or none; the list's current row is the one printed, by the button.
            if (cardOpen)
                QVERIFY(m_fixture->openRow(CardFixture::kJansen));
            // Clicking column 3 of the key's row makes it the list's current row.
            ListDriver::clickCell(m_fixture->main(), ListDriver::rowOf(m_fixture->main(), key), 3);
            QTest::mouseClick(MainControls::cmdPrintLabel(m_fixture->main()), Qt::LeftButton);
        } else {
            frmAdres* card = m_fixture->openRow(key);
            QVERIFY(card);
            if (typedCountry != "-")
                CardFixture::textInput(card, AddressInput::Land)->setText(typedCountry);
            CardFixture::click(part<ZirbButton>(card, "cmdPrintLabel"));
        }
        // Exactly one label, then one dialog call whose owner is the card, with the button
        // disabled meanwhile.
        QCOMPARE(m_log.calls, QStringList({label, "ShowPrintDlg frmAdres 1, button disabled"}));
        // The card is fetched anew because in the main-window rows the press may have opened it;
        // its button is enabled again afterwards.
        QVERIFY(part<ZirbButton>(CardFixture::card(), "cmdPrintLabel")->readEnabled());
        QCOMPARE(shownPrompts(), QStringList());
    }

    // The main window's button with no card open, on a LabelWriter queue of the printing system, through the real
    // print dialog: the card opens on the list's row, the dialog shows over it and its Print sends the label.
    void mainListsButtonPrintsOnTheLabelWriter() {
        QString problem;
        // dymoPpd fills problem on failure, so problem is checked before the PPD is used.
        const QByteArray ppd = PrivateCups::dymoPpd("lw450", problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // Two queues, only the second with the label PPD; the dialog must open on it (checked
        // below).
        PrivateCups cups(QList<PrivateCups::Queue>{{"Kantoor", {}, PrivateCups::MarginPoints}, {"Etiketten", ppd}});
        QVERIFY2(cups.isReady(), qPrintable(cups.problem()));
        RegisterDymoLabelWriter();
        QVERIFY(!CardFixture::card());
        // The seam is made non-automatic so the real QPrintDialog shows; the earlier setting is
        // put back after the press.
        const bool automatic = DialogSeam::isAutomatic();
        DialogSeam::setAutomatic(false);
        QString shown;
        QTimer user;
        user.setInterval(20);
        // Plays the user: the dialog's modal loop blocks the click below, so every 20 ms the timer
        // looks for the visible modal print dialog, stops, notes the selected printer and clicks
        // the accept-role button.
        connect(&user, &QTimer::timeout, this, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            user.stop();
            shown = dialog->findChild<QComboBox*>("printers")->currentText();
            for (QAbstractButton* button : dialog->findChild<QDialogButtonBox*>()->buttons())
                if (dialog->findChild<QDialogButtonBox*>()->buttonRole(button) == QDialogButtonBox::AcceptRole) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    return;
                }
        });
        user.start();
        ListDriver::clickCell(m_fixture->main(), ListDriver::rowOf(m_fixture->main(), CardFixture::kSmit), 3);
        QTest::mouseClick(MainControls::cmdPrintLabel(m_fixture->main()), Qt::LeftButton);
        DialogSeam::setAutomatic(automatic);
        QCOMPARE(shownPrompts(), QStringList());
        QCOMPARE(shown, QString("Etiketten"));
        // The job completes asynchronously; waits up to 60 s and shows the printing system's log
        // on failure.
        QTRY_VERIFY2_WITH_TIMEOUT(cups.completedJobCount() == 1, qPrintable(cups.log()), 60000);
        // The press opened the card on the list's row.
        QVERIFY(CardFixture::card());
        QCOMPARE(CardFixture::card()->currentKey().value, CardFixture::kSmit);
    }

    // A LabelWriter queue that takes no jobs: the label is not taken for printed. The card's button and the main
    // window's say why in words, naming the printer, and the button works again; one of them in a box that really
    // shows.
    void refusedLabelIsTold_data() {
        QTest::addColumn<bool>("mainWindow");
        QTest::addColumn<bool>("shown"); // the box really shows, answered by its OK button
        QTest::newRow("the card's button") << false << true;
        QTest::newRow("the main window's button") << true << false;
    }
    void refusedLabelIsTold() {
        QFETCH(bool, mainWindow);
        QFETCH(bool, shown);
        QString problem;
        PrivateCups::Queue refusing{"Etiketten", PrivateCups::dymoPpd("lw450", problem, "w79h252")};
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // The queue exists but takes no jobs.
        refusing.accepting = false;
        PrivateCups cups({refusing});
        QVERIFY2(cups.isReady(), qPrintable(cups.problem()));
        RegisterDymoLabelWriter();
        // A scripted print-dialog answer, so no real dialog shows.
        DialogSeam::scriptPrint({true, QString(), 0, 0, 0, 1, false, QString(), QString()});
        frmAdres* card = m_fixture->openRow(CardFixture::kSmit);
        QVERIFY(card);
        const auto press = [&] {
            if (mainWindow)
                QTest::mouseClick(MainControls::cmdPrintLabel(m_fixture->main()), Qt::LeftButton);
            else
                CardFixture::click(part<ZirbButton>(card, "cmdPrintLabel"));
        };
        // The prompt names the refusing printer and why.
        const QString told = "Fout bij het afdrukken naar dit apparaat.\r\nDe printer \"Etiketten\" heeft het etiket "
                             "niet aangenomen: hij neemt geen afdrukopdrachten aan (in het afdruksysteem staat hij op "
                             "weigeren).";
        if (shown) {
            // answerShownBox presses, answers the box with OK, saves the picture and returns the
            // prompt shown.
            QCOMPARE(answerShownBox("OK", "dymo_geweigerd.png", press), told);
        } else {
            press();
            // The main window's row goes through the recorded boxes: one box, with the exclamation
            // icon.
            QCOMPARE(MessageBoxSeam::shown().size(), 1);
            QCOMPARE(MessageBoxSeam::shown().first().prompt, told);
            QCOMPARE(MessageBoxSeam::shown().first().buttons, int(Vb::Exclamation));
        }
        // Nothing reached the queue.
        QCOMPARE(cups.jobCount(), 0);
        // Read through CardFixture::card(), so it holds for either button.
        QVERIFY(part<ZirbButton>(CardFixture::card(), "cmdPrintLabel")->readEnabled());
    }

    // The LabelWriter the labels went to last leaves the printing system before the card's button is pressed again:
    // a box that really shows names it, and the LabelWriter the print dialog then opens on.
    void labelWriterUsedLastGoneIsNamed_data() { addOkRoads(); }
    void labelWriterUsedLastGoneIsNamed() {
        QFETCH(QString, answer);
        QString problem;
        const QByteArray ppd = PrivateCups::dymoPpd("lw450", problem, "w79h252");
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // Both queues carry the same label PPD, so either can take the label.
        PrivateCups cups(QList<PrivateCups::Queue>{{"Etiketten", ppd}, {"Verzending", ppd}});
        QVERIFY2(cups.isReady(), qPrintable(cups.problem()));
        RegisterDymoLabelWriter();
        frmAdres* card = m_fixture->openRow(CardFixture::kSmit);
        QVERIFY(card);
        DialogSeam::clear();
        // The first label goes to "Verzending" and must finish before that queue is removed.
        DialogSeam::scriptPrint({true, "Verzending", 0, 0, 0, 1, false, QString(), QString()});
        CardFixture::click(part<ZirbButton>(card, "cmdPrintLabel"));
        QTRY_VERIFY2_WITH_TIMEOUT(cups.completedJobCount() == 1, qPrintable(cups.log()), 60000);
        QVERIFY2(cups.removeQueue("Verzending"), qPrintable(cups.problem()));

        // The second press gets a different scripted answer.
        DialogSeam::scriptPrint({false, QString(), 0, 0, 0, 1, false, QString(), QString()});
        QStringList told;
        {
            // BoxRoads answers the box by the row's road; a picture is saved only for the OK road.
            // The block ends its life once the answers are read.
            const BoxRoads user({answer}, answer == "OK" ? "dymo_printer_niet_meer_beschikbaar.png" : QString(), card);
            CardFixture::click(part<ZirbButton>(card, "cmdPrintLabel"));
            told = user.answered();
        }
        QCOMPARE(told, QStringList{"De printer \"Verzending\" is niet meer beschikbaar: hij is uit het "
                                   "afdruksysteem verwijderd; gekozen is de printer \"Etiketten\"."});
        // Two dialog requests, the second opened on the remaining LabelWriter.
        QCOMPARE(DialogSeam::printRequests().size(), 2);
        QCOMPARE(DialogSeam::printRequests().last().printerName, QString("Etiketten"));
        QVERIFY(part<ZirbButton>(card, "cmdPrintLabel")->readEnabled());
    }

    void unsavedAddressIsRefused() {
        useRecordingWriter();
        // A new address, named but never saved.
        m_fixture->main()->cmdNew_Click();
        frmAdres* card = CardFixture::card();
        QVERIFY(card);
        part<ZirbText>(card, "Adresnaam")->setText("Visser, Anna");
        CardFixture::click(part<ZirbButton>(card, "cmdPrintLabel"));
        // Refused before any writer was made.
        QCOMPARE(m_log.created, 0);
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::shown().first().prompt, QString("Actie mislukt."));
        QCOMPARE(MessageBoxSeam::shown().first().buttons, int(Vb::Exclamation));
        QVERIFY(part<ZirbButton>(card, "cmdPrintLabel")->readEnabled());
    }

    // No writer is registered under the Dymo slot in this test, so the card reports that none is
    // found, with an information icon.
    void noLabelWriter() {
        frmAdres* card = m_fixture->openRow(CardFixture::kSmit);
        QVERIFY(card);
        CardFixture::click(part<ZirbButton>(card, "cmdPrintLabel"));
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::shown().first().prompt, QString("Dymo LabelWriter is niet gevonden."));
        QCOMPARE(MessageBoxSeam::shown().first().buttons, int(Vb::Information));
        QVERIFY(part<ZirbButton>(card, "cmdPrintLabel")->readEnabled());
    }
};

QUORVEL_TEST_MAIN(TestAdresDymo)
#include "tst_adresdymo.moc"
