/*
 * Tests how the selection window hands its result to the send actions: the export, mail, label,
 * letter and label-writer buttons. Each test starts from a fresh SelectionBook of addresses and
 * contact persons, a fixed clock and cleared message and show seams, then opens frmSelectie on it.
 * The message, show and dialog seams, a PrivateCups queue and the RecordingWriter let the tests
 * read what the buttons show or print without a real printer. useRecordingWriter registers a
 * recording factory under the label-writer key, and cleanup unregisters it so no test inherits
 * another's writer.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbFlexPager.h"
#include "core/Globals.h"
#include "core/SqlHelpers.h"
#include "core/clsConfig.h"
#include "core/mdlMeldingen.h"
#include "core/mdlText.h"
#include "framework/Forms.h"
#include "framework/support/ThemeFixture.h"
#include "mainwindow/frmSelectie.h"
#include "mainwindow/support/SelectionBook.h"
#include "office/frmWord.h"
#include "platform/db/AdoError.h"
#include "platform/db/Connection.h"
#include "platform/print/DymoLabelWriter.h"
#include "platform/print/LabelWriter.h"
#include "platform/print/support/PrivateCups.h"
#include "platform/ui/ControlText.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"
#include "printing/frmPrintEtiket.h"
#include "shared/BoxRoads.h"
#include "shared/CardParts.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>
#include <memory>
#endif

using CardParts::part;

namespace {
// The message every send button shows while the selection has no criterion at all; a criterion
// matching zero rows does not raise it.
const QString kNoResult = QStringLiteral("Er zijn geen adressen geselecteerd.");

// A label printer that records what it is asked to do; it may be told to fail at a label.
struct Recording {
    // Each label text passed to AddAddress, plus one "ShowPrintDlg owner flag" line per print
    // dialog, in call order.
    QStringList calls;
    // Index into calls at which AddAddress throws; -1 never matches a size, so the writer never
    // fails by default.
    int failAt = -1;
};

// Writes every call into a Recording that the test owns. The factory registered by
// useRecordingWriter makes a new writer on each request, but all of them share the test's one log.
class RecordingWriter : public LabelWriter {
public:
    explicit RecordingWriter(Recording& log) : m_log(log) {}
    void AddAddress(const QString& labelText) override {
        // Compared before appending, so failAt = 1 records the first label and throws on the
        // second, leaving exactly one entry.
        if (m_log.calls.size() == m_log.failAt)
            throw VbError(AdoError::kProviderFailed, QStringLiteral("De printer \"Etiketten\" heeft de etiketten niet "
                                                                    "aangenomen: hij heeft het te druk."));
        m_log.calls << labelText;
    }
    void ShowPrintDlg(QWidget* owner, bool flag) override {
        // The owner is logged by objectName, or "-" when there is none, and the flag as a number,
        // which gives the expected "ShowPrintDlg frmSelectie 1".
        m_log.calls << QStringLiteral("ShowPrintDlg %1 %2").arg(owner ? owner->objectName() : "-").arg(flag);
    }

private:
    Recording& m_log;
};

// Reads a named box of a loaded window, returning "(none)" when the window or box is absent or
// ControlText gives no value, so a missing box fails a comparison instead of crashing.
QString boxText(const QString& window, const char* box) {
    QWidget* w = Forms::find(window);
    return ControlText::read(w ? w->findChild<QWidget*>(QLatin1String(box)) : nullptr).value_or("(none)");
}
} // namespace

class TestSelectionSend : public QObject {
    Q_OBJECT

    std::unique_ptr<SelectionBook> m_book;
    // Reopened by a test that unloads it, so it always points at the window currently under test.
    frmSelectie* m_window = nullptr;
    // Reset in init before any writer is registered, so calls and failAt never carry over between
    // tests.
    Recording m_labels;

    // The lambda captures this, so every writer it makes logs into m_labels, including one made
    // after the test has changed failAt.
    void useRecordingWriter() {
        LabelWriters::registerWriter(LabelWriters::Dymo,
                                     [this] { return std::make_unique<RecordingWriter>(m_labels); });
    }

private slots:
    void init() {
        // A fresh book per test, so criteria, windows and database rows never leak from one test
        // into the next.
        m_book = std::make_unique<SelectionBook>();
        m_book->add(QList<SelectionBook::Address>{
            {100000001, "Bakkerij Van der Meulen B.V.", "Doorn", "info@vandermeulen.nl", true},
            {100000002, "De Vries, Jan", "Doornspijk", "jan@devries.nl"},
            {100000003, "Dooren Installaties", "Doorn", "", true},
            {100000004, "Jansen, Petra", "Doornenburg", "an@devries.nl"},
            {100000005, "Smit, Johan", "Doornenburg", "info@vandermeulen.nl"},
            {100000006, "Garage Sneek", "Sneek", "garage@sneek.nl", true},
            {100000007, "Van den Berg Advies", "Utrecht", "", true},
            {100000008, "Brouwerij De Halve Maan", "Brugge", "", true, "België"},
        });
        m_book->add(QList<SelectionBook::Person>{
            {100000001, "Jan", "de Vries", "directeur"},
            {100000001, "Petra", "Smit", "medewerker"},
            {100000001, "Kees", "Bakker", "medewerker"},
        });
        // Gender M makes the bakery's label start its second line with the "De heer" salutation
        // from g_aAanhef, followed by the contact person.
        QVERIFY(m_book->db().execute("UPDATE tblAdres SET Geslacht='M', Contactpersoon='J. de Vries' "
                                     "WHERE AdresID=100000001"));
        QVERIFY(m_book->db().execute("UPDATE tblAdres SET Email='' WHERE AdresID=100000007"));
        // The salutation table the label lines read: gender M and V each map to a salutation, and
        // a trailing empty entry follows them.
        g_aAanhef = {{QString(), "M", "De heer", "Geachte heer"}, {QString(), "V", "Mevrouw", "Geachte mevrouw"}, {}};
        // A fixed clock makes the mail subject's timestamp predictable.
        Clock::set(QDateTime(QDate(2027, 1, 5), QTime(9, 5, 42)));
        // The seams are cleared before the window opens, so only what the test itself triggers is
        // counted.
        MessageBoxSeam::clear();
        ShowSeam::clear();
        m_labels = {};
        m_window = m_book->open();
        QVERIFY(m_window);
    }

    // Also switches translation off and clears its table, because
    // labelLinesUnderATranslatedUserInterface turns it on and the setting is global.
    void cleanup() {
        LabelWriters::unregisterWriter(LabelWriters::Dymo);
        g_bVertalen = false;
        ClearVertaling();
        m_book.reset();
    }

    void everyButtonNeedsAResult_data() {
        QTest::addColumn<QString>("button");
        // For the label-writer row no window opens; the expected value is the single print-dialog
        // call the writer records.
        QTest::addColumn<QString>("opens"); // the window shown, or the message of an empty DYMO run
        QTest::newRow("Excel") << "cmdExportExcel"
                               << "frmExcel";
        QTest::newRow("e-mail") << "cmdMail"
                                << "frmMail";
        QTest::newRow("labels") << "cmdPrintLabel"
                                << "frmPrintEtiket";
        QTest::newRow("letters") << "cmdWord"
                                 << "frmWord";
        QTest::newRow("DYMO") << "cmdDymo"
                              << "ShowPrintDlg frmSelectie 1";
    }

    // Two clicks with no criteria each give the no-result message: once before any criterion and
    // once after the criteria are reset. A criterion that matches nothing (Amsterdam, count "0")
    // does not block the button, which then opens its window modally under mdiMain or, for the
    // label writer, only shows the print dialog.
    void everyButtonNeedsAResult() {
        QFETCH(QString, button);
        QFETCH(QString, opens);
        useRecordingWriter();
        auto* b = m_window->findChild<ZirbButton*>(button);
        QTest::mouseClick(b, Qt::LeftButton);
        addCriterion(m_window, "tblAdres.Plaats", "Doorn");
        // Delete with no row selected must keep the criterion, so the later reset is what leaves
        // the selection empty.
        QTest::mouseClick(part<ZirbButton>(m_window, "cmdDelRow"), Qt::LeftButton); // nothing selected: stays
        QTest::mouseClick(part<ZirbButton>(m_window, "cmdResetCriteria"), Qt::LeftButton);
        QTest::mouseClick(b, Qt::LeftButton); // the last criterion went: no result again
        QCOMPARE(MessageBoxSeam::shown().size(), 2);
        for (const MessageBoxSeam::Shown& box : MessageBoxSeam::shown()) {
            QCOMPARE(box.prompt, kNoResult);
            QCOMPARE(box.buttons, int(Vb::Information));
            QCOMPARE(box.title, g_sMelding);
        }
        QVERIFY(ShowSeam::shown().isEmpty());
        // No window opened and no label was printed while the messages were shown.
        QVERIFY(m_labels.calls.isEmpty());

        addCriterion(m_window, "tblAdres.Plaats", "Amsterdam"); // an empty result
        QCOMPARE(part<QLabel>(m_window, "lblNoTranslation")->text(), QStringLiteral("0"));
        MessageBoxSeam::clear();
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(MessageBoxSeam::shown().size(), 0);
        // Rows whose expectation is a window name open it through ShowSeam; the label-writer row
        // instead checks the recorded calls.
        if (opens.startsWith("frm")) {
            QCOMPARE(ShowSeam::shown().size(), 1);
            QCOMPARE(ShowSeam::shown().first().name, opens);
            QVERIFY(ShowSeam::shown().first().modal);
            QCOMPARE(ShowSeam::shown().first().owner, QStringLiteral("mdiMain"));
        } else {
            QCOMPARE(m_labels.calls, QStringList{opens});
        }
    }

    void oneMailToEveryAddress_data() {
        QTest::addColumn<QString>("town");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("bcc");
        // By name: the bakery (once per contact person), De Vries, Dooren (Null), Jansen (contained in De Vries's),
        // Smit (the bakery's again).
        QTest::newRow("repeated, contained, Null") << "Doorn"
                                                   << ""
                                                   << "info@vandermeulen.nl;jan@devries.nl;an@devries.nl";
        QTest::newRow("one") << "Sneek"
                             << "garage@sneek.nl"
                             << "";
        QTest::newRow("none: empty") << "Utrecht"
                                     << ""
                                     << "";
    }

    // Mail always goes through frmMail. The subject is built from the fixed clock, and txtTo and
    // txtToName carry the same text.
    void oneMailToEveryAddress() {
        QFETCH(QString, town);
        QFETCH(QString, to);
        QFETCH(QString, bcc);
        addCriterion(m_window, "tblAdres.Plaats", town);
        // The person criterion makes the bakery's address appear once for each of its three
        // contact persons; the mail lists its address only once.
        addCriterion(m_window, "tblPersoon.Functie", "boekhouder", false); // joins every contact person
        // A mail program configured changes nothing: mail always goes through the mail window.
        g_clsConfig->g_bOutlookInstalled = true;
        QTest::mouseClick(part<ZirbButton>(m_window, "cmdMail"), Qt::LeftButton);
        QCOMPARE(ShowSeam::shown().size(), 1);
        QCOMPARE(ShowSeam::shown().first().name, QStringLiteral("frmMail"));
        QCOMPARE(ShowSeam::shown().first().owner, QStringLiteral("mdiMain"));
        QCOMPARE(boxText("frmMail", "txtSubject"), QStringLiteral("Email 05-01-2027 09:05"));
        QCOMPARE(boxText("frmMail", "txtTo"), to);
        QCOMPARE(boxText("frmMail", "txtToName"), to);
        QCOMPARE(boxText("frmMail", "txtBcc"), bcc);
    }

    // Each result row gives one label, duplicates included, followed by one print dialog owned by
    // frmSelectie. The button is enabled again afterwards and no message appears.
    void oneDymoLabelPerResultRow() {
        useRecordingWriter();
        // A person criterion of "e" matches all three of the bakery's persons, giving three
        // identical bakery rows.
        addCriterion(m_window, "tblPersoon.Functie", "e"); // the bakery's three persons: three rows
        addCriterion(m_window, "tblAdres.Land", "Belg", true, true);
        QTest::mouseClick(part<ZirbButton>(m_window, "cmdDymo"), Qt::LeftButton);
        // Lines are name, salutation with contact person, street, then postcode and town separated
        // by two spaces. An address with no country ends with an empty line, while the foreign
        // address ends with its country and no trailing line break.
        const QString bakery =
            "Bakkerij Van der Meulen B.V.\r\nDe heer J. de Vries\r\nDorpsstraat 1\r\n3941 JK  Doorn\r\n";
        QCOMPARE(m_labels.calls,
                 (QStringList{bakery, bakery, bakery,
                              "Brouwerij De Halve Maan\r\n\r\nDorpsstraat 8\r\n3941 JK  Brugge\r\nBelgië",
                              "ShowPrintDlg frmSelectie 1"}));
        QVERIFY(part<ZirbButton>(m_window, "cmdDymo")->readEnabled());
        QCOMPARE(MessageBoxSeam::shown().size(), 0);
    }

    // The first click has no writer registered and gives the information message. The second uses
    // a writer that throws on its second label, which gives an exclamation message with the
    // writer's reason after a general prefix.
    void aFailingOrMissingDymo() {
        addCriterion(m_window, "tblAdres.Plaats", "Doorn");
        QTest::mouseClick(part<ZirbButton>(m_window, "cmdDymo"), Qt::LeftButton); // nothing registered
        useRecordingWriter();
        m_labels.failAt = 1;
        QTest::mouseClick(part<ZirbButton>(m_window, "cmdDymo"), Qt::LeftButton);
        // Only the label before the failure was recorded, and the print dialog was never reached.
        QCOMPARE(m_labels.calls.size(), 1);
        QCOMPARE(MessageBoxSeam::shown().size(), 2);
        QCOMPARE(MessageBoxSeam::shown()[0].prompt, QStringLiteral("Dymo LabelWriter is niet gevonden."));
        QCOMPARE(MessageBoxSeam::shown()[0].buttons, int(Vb::Information));
        // A label writer that did not print is not one that is missing: the user reads why.
        QCOMPARE(MessageBoxSeam::shown()[1].prompt,
                 QStringLiteral("Fout bij het afdrukken naar dit apparaat.\r\nDe printer \"Etiketten\" heeft de "
                                "etiketten niet aangenomen: hij heeft het te druk."));
        QCOMPARE(MessageBoxSeam::shown()[1].buttons, int(Vb::Exclamation));
        // The button is enabled again after the failure.
        QVERIFY(part<ZirbButton>(m_window, "cmdDymo")->readEnabled());
    }

    // A LabelWriter queue that takes no jobs: the result's labels are not taken for printed, the box that really
    // shows names the printer and says why in words, and the button works again.
    void refusedDymoLabelsAreTold() {
        QString problem;
        // A private print queue with a label-writer driver. Any problem building the driver file
        // is reported through problem, and the verify below shows it in the failure message.
        PrivateCups::Queue refusing{"Etiketten", PrivateCups::dymoPpd("lw450", problem, "w79h252")};
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // The queue refuses jobs, so printing fails in the print system rather than in the test's
        // writer.
        refusing.accepting = false;
        PrivateCups cups({refusing});
        QVERIFY2(cups.isReady(), qPrintable(cups.problem()));
        // Registers the real label writer instead of the recording one, so the refusal comes from
        // the queue.
        RegisterDymoLabelWriter();
        // Scripts the answer of the print dialog in advance so the click does not wait on a user.
        DialogSeam::scriptPrint({true, QString(), 0, 0, 0, 1, false, QString(), QString()});
        addCriterion(m_window, "tblAdres.Plaats", "Doorn");
        // Answers each message box with Return, collecting its text and saving a screenshot of it.
        const BoxRoads user({"Return"}, "frmSelectie_dymo_geweigerd.png");
        QTest::mouseClick(part<ZirbButton>(m_window, "cmdDymo"), Qt::LeftButton);
        QCOMPARE(user.answered(),
                 QStringList{"Fout bij het afdrukken naar dit apparaat.\r\nDe printer \"Etiketten\" heeft de "
                             "etiketten niet aangenomen: hij neemt geen afdrukopdrachten aan (in het "
                             "afdruksysteem staat hij op weigeren)."});
        // Nothing reached the queue, so none of the labels counts as printed.
        QCOMPARE(cups.jobCount(), 0);
        QVERIFY(part<ZirbButton>(m_window, "cmdDymo")->readEnabled());
    }

    // Reopens the selection window with translation on so its captions are translated. The label
    // text must still be built from the untranslated fields: the Sneek label matches the
    // untranslated layout even though the grid shows "City".
    void labelLinesUnderATranslatedUserInterface() {
        // The window is unloaded first because captions are translated when it loads.
        Forms::unload(m_window);
        g_aVertaling = {{"Adresnaam", "Name"},    {"Plaats", "City"},  {"Postadres", "Street"},
                        {"Postcode", "Zip code"}, {"Land", "Country"}, {"Geslacht", "Gender"},
                        {"Bedrijf", "Company"}};
        g_bVertalen = true;
        m_window = m_book->open();
        QVERIFY(!part<QTreeWidget>(m_window, "lvAdres")->findItems("City", Qt::MatchExactly).isEmpty());
        useRecordingWriter();
        addCriterion(m_window, "tblAdres.Plaats", "Sneek");
        FlexGrid* grid = part<ZirbFlexPager>(m_window, "ZirbFlexPager1")->grid();
        QStringList captions;
        for (int c = 0; c < grid->cols(); ++c)
            captions << grid->textMatrix(1, c);
        QVERIFY(captions.contains("City"));
        QTest::mouseClick(part<ZirbButton>(m_window, "cmdDymo"), Qt::LeftButton);
        // value(0) yields an empty string if nothing was recorded, so a missing label fails the
        // comparison instead of going out of range.
        QCOMPARE(m_labels.calls.value(0), QStringLiteral("Garage Sneek\r\n\r\nDorpsstraat 6\r\n3941 JK  Sneek\r\n"));
    }

    // Each send window receives the selection's query, a LIKE parameter wrapped in %, and hides
    // its own source choice while it has one. The label window builds its pages when activated.
    void theOpenedWindowsTakeTheResult() {
        addCriterion(m_window, "tblAdres.Plaats", "Doorn");
        const BoundQuery result = m_window->resultQuery();
        QCOMPARE(result.params, QList<Variant>{Variant("%Doorn%")});

        QTest::mouseClick(part<ZirbButton>(m_window, "cmdExportExcel"), Qt::LeftButton);
        QWidget* excel = Forms::find("frmExcel");
        auto* fields = excel->findChild<QTreeWidget*>("lvFields");
        QVERIFY(!fields->findItems("Adresnaam", Qt::MatchExactly).isEmpty());
        QVERIFY(!fields->findItems("Plaats", Qt::MatchExactly).isEmpty());

        QTest::mouseClick(part<ZirbButton>(m_window, "cmdPrintLabel"), Qt::LeftButton);
        QWidget* labels = Forms::find("frmPrintEtiket");
        // The source box and its label are hidden because the source is the selection.
        QVERIFY(labels->findChild<QWidget*>("cmbBron")->isHidden());
        QVERIFY(labels->findChild<QWidget*>("lblAdrukkenWat")->isHidden());
        // The pages come with the window's activation.
        labels->show();
        labels->activateWindow();
        // Waits until the window is actually active, since the pages are built on activation.
        QVERIFY(QTest::qWaitForWindowActive(labels));
        // No format stored yet: the box opens on the first of the list, which holds the result's seven rows (the
        // bakery's three contact persons and four addresses without any) on one sheet.
        QCOMPARE(labels->findChild<ZirbDrop*>("cmbEtiketformaat")->text(),
                 QString("Adresetiket A4 2x7 (99,1 x 38,1 mm)"));
        // Seven rows fit on one sheet of the 2x7 format, which holds 14 labels.
        QCOMPARE(labels->findChild<QListWidget*>("list_Pagina")->count(), 1);

        QTest::mouseClick(part<ZirbButton>(m_window, "cmdWord"), Qt::LeftButton);
        QWidget* letters = Forms::find("frmWord");
        // The letters window holds the very query the selection made, parameters included.
        QVERIFY(qobject_cast<frmWord*>(letters)->resultQuery() == result);
        QVERIFY(letters->findChild<QWidget*>("cmbBron")->isHidden());
        QVERIFY(letters->findChild<QWidget*>("lblWatAfdrukken")->isHidden());

        QTest::mouseClick(part<ZirbButton>(m_window, "cmdMail"), Qt::LeftButton);
        for (const char* name : {"frmPrintEtiket", "frmMail"}) {
            QWidget* window = Forms::find(name);
            window->show();
            // The windows' own pictures are made by their tests.
            const QString shot = QString::fromLatin1(name) + "_selectie";
            QVERIFY(saveScreenshot(window, shot + ".png"));
        }
        // Hiding the selection window before each unload shows that closing a window opened from
        // it brings it back.
        for (const char* name : {"frmExcel", "frmPrintEtiket", "frmWord"}) {
            m_window->hide();
            QVERIFY(Forms::unload(QString::fromLatin1(name)));
            QVERIFY2(m_window->isVisible(), name);
        }

        // Without the selection window the letters window offers its own source.
        QVERIFY(Forms::unload(m_window));
        // The user's templates, so that the picture shows the box as a user meets it.
        QVERIFY(QDir().mkpath(g_clsConfig->TemplatePad));
        // Creates empty template files so the templates box has entries; the first one listed is
        // selected.
        for (const char* name : {"Brief relatie.dotx", "Offerte.dotx"}) {
            QFile template_(g_clsConfig->TemplatePad + QLatin1String(name));
            QVERIFY(template_.open(QIODevice::WriteOnly));
        }
        QWidget* alone = Forms::load("frmWord");
        // Loaded without a selection, the letters window shows its own source box again.
        QVERIFY(!alone->findChild<QWidget*>("cmbBron")->isHidden());
        alone->findChild<ZirbDrop*>("cmbBron")->setText("Huidig adres");
        alone->show();
        QCOMPARE(alone->findChild<ZirbDrop*>("cmbTemplates")->text(), QString("Brief relatie"));
        QVERIFY(saveScreenshot(alone, "frmWord.png"));
    }
};

// Runs the test class through the project's shared test entry point.
QUORVEL_TEST_MAIN(TestSelectionSend)
#include "tst_selectionsend.moc"
