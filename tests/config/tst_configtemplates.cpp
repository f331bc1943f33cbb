/*
 * Drives the templates page of the settings dialog end to end and checks the folder, list, files,
 * settings, database-derived merge fields and message boxes that result. init builds a fresh
 * fixture for every test function and data row, fills the templates folder with files that should
 * and should not be listed, opens the page, and only then looks up its controls into Page. The
 * DialogSeam, MessageBoxSeam and DesktopOpenerSeam recordings are cleared after the page opens, so
 * every check counts only what the test's own clicks cause. Scripted answers are queued before
 * each click, and cleanup drops the page before the fixture.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "config/frmConfig.h"
#include "config/support/ConfigFixture.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/Globals.h"
#include "core/SettingKeys.h"
#include "core/clsConfig.h"
#include "core/mdlMeldingen.h"
#include "framework/ShowOutcome.h"
#include "mainwindow/support/ListDriver.h"
#include "office/support/SpreadsheetHandler.h"
#include "platform/db/Connection.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/MessageBox.h"
#include "records/support/BoxAnswer.h"
#include "shared/BoxRoads.h"
#include "shared/FileContent.h"
#include "shared/ListTexts.h"
#include "shared/TestMain.h"
#include "shared/UserLogIn.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#endif

namespace {
// Creates or truncates the file and writes content; the default content lets a test show that an
// existing template was left byte for byte unchanged, as newTemplate does for Offerte.dotx.
void makeFile(const QString& path, const QByteArray& content = "sjabloon") {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(content);
}
} // namespace

// The folders and word-processor templates on the page "Documenten (Word)" of the settings dialog, on temporary
// folders: folders chosen through the folder dialog, templates listed, made from the base template, opened to place
// merge fields and deleted.
class TestConfigTemplates : public QObject {
    Q_OBJECT

    // The page's controls, found by their names once the dialog is open.
    struct Page {
        // These initializers run when m_page is emplaced, so a Page may only be built after the
        // fixture has opened the page.
        ZirbText* PadSjablonen = ConfigFixture::control<ZirbText>("PadSjablonen");
        ZirbText* PadDocumenten = ConfigFixture::control<ZirbText>("PadDocumenten");
        QListWidget* lstTemplates = ConfigFixture::control<QListWidget>("lstTemplates");
        ZirbButton* cmdNew_Template = ConfigFixture::control<ZirbButton>("cmdNew_Template");
        ZirbButton* cmdEdit_Template = ConfigFixture::control<ZirbButton>("cmdEdit_Template");
        ZirbButton* cmdDel_Template = ConfigFixture::control<ZirbButton>("cmdDel_Template");
    };

    // Replaced in every init, so each test function and data row starts from its own fixture and
    // files.
    std::unique_ptr<ConfigFixture> m_fixture;
    // Optional so the control lookups can wait until openPage has run, and so the pointers can be
    // dropped in cleanup before the fixture goes.
    std::optional<Page> m_page;
    QString m_folder; // the templates folder, ending in "/"

    // The entries' texts in the order the list shows them.
    QStringList listed() const { return itemTexts(m_page->lstTemplates); }
    // Clicks the centre of the entry's rectangle on the viewport, so the selection arrives through
    // mouse events as a user's would; a missing name fails with that name.
    void select(const QString& name) {
        const QList<QListWidgetItem*> found = m_page->lstTemplates->findItems(name, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(name));
        QTest::mouseClick(m_page->lstTemplates->viewport(), Qt::LeftButton, {},
                          m_page->lstTemplates->visualItemRect(found.first()).center());
    }
    // Hidden entries and folders are included and sorted by name, so comparing two snapshots
    // catches any file or folder a click made, hidden or not.
    QStringList filesIn(const QString& folder) const {
        return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

private slots:
    void init() {
        m_fixture = std::make_unique<ConfigFixture>();
        m_fixture->setUser(false, false);
        m_folder = g_clsConfig->TemplatePad;
        // Tests build paths by appending names to m_folder, which only works with the trailing
        // slash.
        QVERIFY(m_folder.endsWith('/'));
        // Only "Brief.DOTX" and "Offerte.dotx" are listed: the extension is matched regardless of
        // case, while ".dot", ".docx", the dot-led name and the folder made below are left out.
        for (const char* name : {"Brief.DOTX", "Brief.dot", "Brief.docx", ".Brief.dotx", "Offerte.dotx"})
            makeFile(m_folder + name);
        // A folder carrying a template's extension, which must neither be listed nor be
        // overwritten by a new template of that name.
        QVERIFY(QDir().mkpath(m_folder + "Archief.dotx"));
        // Opened after the files exist, so the list is filled from them.
        QVERIFY(m_fixture->openPage("Documenten"));
        m_page.emplace();
        // Cleared after the page has opened, so each test's comparisons count only its own boxes,
        // dialogs and opened files.
        MessageBoxSeam::clear();
        DialogSeam::clear();
        DesktopOpenerSeam::clear();
    }
    void cleanup() {
        // withoutAWordProcessorTheTemplateIsNamed turns this off; it is turned back on here for
        // the following tests.
        DesktopOpenerSeam::setAutomatic(true);
        // The page's control pointers are dropped before the fixture they were looked up through.
        m_page.reset();
        m_fixture.reset();
    }

    void listsTheTemplatesOfTheFolder() {
        QCOMPARE(listed(), (QStringList{"Brief", "Offerte"}));
        QCOMPARE(m_page->PadSjablonen->text(), m_folder);
        QCOMPARE(m_page->PadDocumenten->text(), g_clsConfig->Documentpad);
        // The templates path box is locked; its value only changes through the folder dialog.
        QVERIFY(m_page->PadSjablonen->locked());
    }

    void choosingAFolder_data() {
        QTest::addColumn<QString>("button");
        // A trailing " twice" on an answer makes the same choice in two dialogs one after another.
        QTest::addColumn<QString>("answer"); // relative to a temporary folder; "/" the root; "" cancels
        QTest::addColumn<QString>("stored"); // likewise
        QTest::addColumn<QStringList>("templates");
        // A cancelled dialog keeps the folder as it was and writes no setting.
        QTest::newRow("templates, cancelled") << "cmdPadSjablonen"
                                              << ""
                                              << "" << QStringList{"Brief", "Offerte"};
        QTest::newRow("templates, another folder") << "cmdPadSjablonen"
                                                   << "Brieven"
                                                   << "Brieven/" << QStringList{"Aanmaning", "Kerstkaart"};
        QTest::newRow("templates, same folder twice") << "cmdPadSjablonen"
                                                      << "Brieven twice"
                                                      << "Brieven/" << QStringList{"Aanmaning", "Kerstkaart"};
        // A folder that does not exist is stored all the same, with no message box, and the list
        // is simply empty.
        QTest::newRow("templates, missing folder") << "cmdPadSjablonen"
                                                   << "Weg"
                                                   << "Weg/" << QStringList();
        // Changing the documents folder leaves the templates list as it was.
        QTest::newRow("documents") << "cmdPadDocumenten"
                                   << "Archief"
                                   << "Archief/" << QStringList{"Brief", "Offerte"};
        // The root is stored as "/" alone, with no second slash appended.
        QTest::newRow("documents, the root") << "cmdPadDocumenten"
                                             << "/"
                                             << "/" << QStringList{"Brief", "Offerte"};
    }
    void choosingAFolder() {
        QFETCH(QString, button);
        QFETCH(QString, answer);
        QFETCH(QString, stored);
        QFETCH(QStringList, templates);
        QTemporaryDir other;
        // Gives "/tmp/xyz/" for a temporary folder "/tmp/xyz", so the relative answers and stored
        // values can be appended directly.
        const QString base = other.path() + '/';
        QDir().mkpath(base + "Brieven");
        makeFile(base + "Brieven/Aanmaning.dotx");
        // The mixed-case extension shows that a chosen folder is listed with the same
        // case-insensitive match as the starting one.
        makeFile(base + "Brieven/Kerstkaart.Dotx");
        const bool templatesFolder = button == "cmdPadSjablonen";
        // A reference, so the comparison further down reads the configuration value as it stands
        // after the clicks.
        QString& folder = templatesFolder ? g_clsConfig->TemplatePad : g_clsConfig->Documentpad;
        const QString before = folder;
        ZirbText* box = templatesFolder ? m_page->PadSjablonen : m_page->PadDocumenten;
        auto* pressed = ConfigFixture::dialog()->findChild<ZirbButton*>(button);
        const bool twice = answer.endsWith(" twice");
        // "/" stays "/", "" cancels, and otherwise the first word is appended: "Brieven twice"
        // gives base + "Brieven", with no trailing slash.
        const QString chosen = answer == "/" ? "/" : answer.isEmpty() ? "" : base + answer.section(' ', 0, 0);
        for (int i = 0; i < (twice ? 2 : 1); ++i) {
            // Each click uses up one scripted answer, so one is queued before every click.
            DialogSeam::scriptAnswer(chosen);
            ConfigFixture::click(pressed);
        }
        const QList<DialogSeam::Shown> shown = DialogSeam::shown();
        QCOMPARE(shown.size(), twice ? 2 : 1);
        QCOMPARE(shown.first().kind, QString("folder"));
        QCOMPARE(shown.first().caption, pressed->caption());
        // The dialog starts in the current folder without its trailing slash: "/tmp/xyz/Brieven/"
        // starts at "/tmp/xyz/Brieven".
        QCOMPARE(shown.first().startFolder, before.chopped(1));

        // The chosen folder is stored with one trailing slash: the answer base + "Brieven" is
        // expected back as base + "Brieven/".
        const QString expected = stored.isEmpty() ? before : stored == "/" ? "/" : base + stored;
        QCOMPARE(folder, expected);
        QCOMPARE(box->text(), expected);
        // After a cancel the setting still reads its default, so the folder init starts with was
        // never written to the setting.
        QCOMPARE(ShowOutcome(ReadSetting(templatesFolder ? SettingKeys::Templates() : SettingKeys::DirDoc())),
                 stored.isEmpty() ? (templatesFolder ? SettingKeys::Templates() : SettingKeys::DirDoc()).defaultValue
                                  : expected);
        // Only a new templates folder changes the list; a missing folder leaves it empty.
        QCOMPARE(listed(), templates);
        // None of the choices, including a missing folder or the root, raises a message box.
        QCOMPARE(MessageBoxSeam::shown().size(), 0);
    }

    void newTemplate_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("base");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("listedAfter");
        // The new template is put first in the list, ahead of the existing entries.
        QTest::newRow("new") << "Offerte 2025" << true << QStringList()
                             << QStringList{"Offerte 2025", "Brief", "Offerte"};
        QTest::newRow("cancelled") << "" << true << QStringList() << QStringList{"Brief", "Offerte"};
        // A name of blanks alone is treated as a cancel: no box and no file.
        QTest::newRow("blanks") << "   " << true << QStringList() << QStringList{"Brief", "Offerte"};
        // A name in use is refused with a word, whatever holds it.
        const int info = Vb::Information;
        QTest::newRow("existing name")
            << "Offerte" << true
            << QStringList{melding("Er bestaat al een sjabloon met de naam \"Offerte\". Kies een andere naam.", info)}
            << QStringList{"Brief", "Offerte"};
        // Names are compared regardless of case, yet the box repeats the name as it was typed.
        QTest::newRow("existing name in another case")
            << "BRIEF" << true
            << QStringList{melding("Er bestaat al een sjabloon met de naam \"BRIEF\". Kies een andere naam.", info)}
            << QStringList{"Brief", "Offerte"};
        // The folder "Archief.dotx" made in init blocks the name with a message of its own.
        QTest::newRow("existing name of a folder")
            << "Archief" << true
            << QStringList{melding("De naam \"Archief\" is in de map van de sjablonen al in gebruik. Kies een andere "
                                   "naam.",
                                   info)}
            << QStringList{"Brief", "Offerte"};
        // With the base template gone nothing is made and no box is shown.
        QTest::newRow("no base template") << "Nieuw" << false << QStringList() << QStringList{"Brief", "Offerte"};
        // The "%1" is filled with the templates folder; the folder "a" exists, yet the name with a
        // slash still ends in this error.
        QTest::newRow("a slash") << "a/b" << true
                                 << QStringList{"Error 76 (Path not found: %1a/b.dotx) in frmConfig -> "
                                                "cmdNew_Template_Click"}
                                 << QStringList{"Brief", "Offerte"};
        // A name climbing out of the folder ends in the same error and writes nothing outside it.
        QTest::newRow("out of the folder")
            << "../Ontsnapt" << true
            << QStringList{"Error 76 (Path not found: %1../Ontsnapt.dotx) in frmConfig -> cmdNew_Template_Click"}
            << QStringList{"Brief", "Offerte"};
    }
    void newTemplate() {
        QFETCH(QString, answer);
        QFETCH(bool, base);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, listedAfter);
        // Removes the base template from the application folder for the row that has none.
        if (!base)
            QVERIFY(QFile::remove(g_sAppPad + "Sjabloon.dotx"));
        // Gives the "a/b" row a real subfolder, so the empty-folder check below shows that nothing
        // was written inside it.
        QDir().mkpath(m_folder + "a");
        // Snapshot for the rows that must leave the folder exactly as it was.
        const QStringList filesBefore = filesIn(m_folder);
        DialogSeam::scriptInput(answer);
        ConfigFixture::click(m_page->cmdNew_Template);

        const QList<DialogSeam::Shown> shown = DialogSeam::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind, QString("input"));
        QCOMPARE(shown.first().prompt, QString("Naam nieuwe sjabloon:"));
        QCOMPARE(shown.first().caption, QString("Melding"));
        QStringList expectedBoxes;
        // The error boxes name the folder; the others are given whole.
        for (const QString& box : boxes)
            expectedBoxes << (box.startsWith("Error ")
                                  ? ConfigFixture::boxText(ConfigFixture::programTitle(), box.arg(m_folder), Vb::OKOnly)
                                  : box);
        QCOMPARE(ConfigFixture::boxes(), expectedBoxes);
        QCOMPARE(listed(), listedAfter);
        // Both buttons end up enabled whatever the outcome, an error included.
        QVERIFY(m_page->cmdNew_Template->readEnabled());
        QVERIFY(m_page->cmdEdit_Template->readEnabled());
        QCOMPARE(filesIn(m_folder + "a"), QStringList());
        QVERIFY(!QFileInfo::exists(m_folder + "../Ontsnapt.dotx"));
        // An existing template of the same name is not overwritten.
        QCOMPARE(fileContent(m_folder + "Offerte.dotx"), QByteArray("sjabloon"));
        // Only the row that makes a template adds a third entry.
        if (listedAfter.size() == 3) {
            const QString made = m_folder + answer + ".dotx";
            // The new file is a byte-for-byte copy of the base template.
            QCOMPARE(fileContent(made), fileContent(g_sAppPad + "Sjabloon.dotx"));
            // Selected and opened at once to place the merge fields.
            QCOMPARE(m_page->lstTemplates->currentRow(), 0);
            QVERIFY(m_page->lstTemplates->currentItem()->isSelected());
            QCOMPARE(DesktopOpenerSeam::opened(), QStringList{made});
        } else {
            QCOMPARE(filesIn(m_folder), filesBefore);
            QCOMPARE(DesktopOpenerSeam::opened(), QStringList());
        }
    }

    void editOpensTheTemplateWithTheAddressFields() {
        Connection& db = m_fixture->db();
        // The added columns show which database types become merge fields: nvarchar(255), ntext
        // and FLOAT are taken, while DATETIME, INT and nvarchar(5) are not.
        ListDriver::addColumn(db, "Klantsoort", "nvarchar(255) NULL");
        ListDriver::addColumn(db, "Notities", "ntext NULL");
        ListDriver::addColumn(db, "LidSinds", "DATETIME NULL");
        ListDriver::addColumn(db, "AantalMedewerkers", "INT NULL");
        ListDriver::addColumn(db, "Omzet", "FLOAT NULL");
        ListDriver::addColumn(db, "Nieuwsbrief", "nvarchar(5) NULL");

        // Nothing selected, or a template gone meanwhile: nothing opens, and the user reads why.
        ConfigFixture::click(m_page->cmdEdit_Template);
        select("Offerte");
        // Removed after selecting, so the entry stays listed while its file is gone.
        QVERIFY(QFile::remove(m_folder + "Offerte.dotx"));
        ConfigFixture::click(m_page->cmdEdit_Template);
        QCOMPARE(DesktopOpenerSeam::opened(), QStringList());
        QCOMPARE(
            ConfigFixture::boxes(),
            (QStringList{melding("Er is geen item geselecteerd.", Vb::Information),
                         melding("Dit bestand bestaat niet (meer): " + m_folder + "Offerte.dotx", Vb::Exclamation)}));
        // Cleared so the later count of boxes covers only the double-click.
        MessageBoxSeam::clear();

        // Removed so the fields read below come from a file written by this double-click.
        QFile::remove(g_sUserPad + "Samenvoegvelden.csv");
        // The word processor's file: the base template under the listed name.
        QVERIFY(QFile::remove(m_folder + "Brief.DOTX"));
        QVERIFY(QFile::copy(g_sAppPad + "Sjabloon.dotx", m_folder + "Brief.DOTX"));
        // A double-click on the entry, as the user gives it: the press, then the second click.
        select("Brief");
        const QListWidgetItem* brief = m_page->lstTemplates->findItems("Brief", Qt::MatchExactly).first();
        ListDriver::doubleClick(m_page->lstTemplates->viewport(), m_page->lstTemplates->visualItemRect(brief).center());
        // The file the name was listed for, as the word processor gets it.
        QCOMPARE(DesktopOpenerSeam::opened(), QStringList{m_folder + "Brief.DOTX"});
        QCOMPARE(MessageBoxSeam::shown().size(), 0);
        QVERIFY(ConfigFixture::dialog()->isEnabled());
        QVERIFY(m_page->cmdEdit_Template->readEnabled());

        // The field file holds a single line of names separated by semicolons.
        const QStringList fields =
            QString::fromUtf8(fileContent(g_sUserPad + "Samenvoegvelden.csv")).trimmed().split(';');
        // The key column comes first and only once.
        QCOMPARE(fields.first(), QString("AdresID"));
        QCOMPARE(fields.count("AdresID"), 1);
        for (const char* merged : {"Adresnaam", "Postcode", "Plaats", "Memo", "Klantsoort", "Notities", "Omzet"})
            QVERIFY2(fields.contains(merged), qPrintable(fields.join(';')));
        // Besides the left-out types, the fields "Bedrijf" and "Geboortedatum" and any field
        // starting with "Markering" are kept out of the file.
        for (const char* left : {"LidSinds", "AantalMedewerkers", "Nieuwsbrief", "Bedrijf", "Geboortedatum"})
            QVERIFY2(!fields.contains(left), qPrintable(fields.join(';')));
        for (const QString& field : fields)
            QVERIFY2(!field.startsWith("Markering"), qPrintable(field));
        // The added columns keep their table order among the merge fields.
        QVERIFY(fields.indexOf("Klantsoort") < fields.indexOf("Notities"));
        QVERIFY(fields.indexOf("Notities") < fields.indexOf("Omzet"));
    }

    // On a desktop without a word processor the template is made all the same, and the user reads where it is.
    void withoutAWordProcessorTheTemplateIsNamed_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("file");
        // Each button is paired with the file the message is expected to name.
        QTest::newRow("Nieuw") << "cmdNew_Template"
                               << "Offerte 2025.dotx";
        QTest::newRow("Bewerken") << "cmdEdit_Template"
                                  << "Brief.DOTX";
    }
    void withoutAWordProcessorTheTemplateIsNamed() {
        QFETCH(QString, button);
        QFETCH(QString, file);
        const SpreadsheetHandler desktop(false); // a desktop whose folders name no program for any type
        // Turned off for this test only; cleanup turns it back on.
        DesktopOpenerSeam::setAutomatic(false);
        if (button == "cmdNew_Template") {
            DialogSeam::scriptInput("Offerte 2025");
        } else {
            // Replaced by a copy of the base template under the same listed name, as in the edit
            // test.
            QVERIFY(QFile::remove(m_folder + file));
            QVERIFY(QFile::copy(g_sAppPad + "Sjabloon.dotx", m_folder + file));
            select("Brief");
        }
        ConfigFixture::click(ConfigFixture::dialog()->findChild<ZirbButton*>(button));
        // Named as the template it is.
        QCOMPARE(ConfigFixture::boxes(),
                 QStringList{melding("Er is geen programma gevonden om het sjabloon te openen. Het sjabloon is "
                                     "opgeslagen als: " +
                                         m_folder + file,
                                     Vb::Exclamation)});
        // In both cases the file exists on disk after the message.
        QVERIFY(QFileInfo::exists(m_folder + file));
        QVERIFY(ConfigFixture::dialog()->isEnabled());
        QVERIFY(m_page->cmdNew_Template->readEnabled());
        QVERIFY(m_page->cmdEdit_Template->readEnabled());
    }

    void deletingATemplate_data() {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("listedAfter");
        QTest::addColumn<bool>("fileStays");
        // The question names the template and makes the second button, "Nee", the default.
        const QString question =
            melding("Sjabloon verwijderen?\n\nOfferte\nHet bestand wordt van de schijf verwijderd.",
                    Vb::YesNo | Vb::Question | Vb::DefaultButton2);
        // Only a confirmed delete drops the entry from the list.
        QTest::newRow("deleted") << "Offerte" << int(Vb::Yes) << "" << QStringList{question} << QStringList{"Brief"}
                                 << false;
        QTest::newRow("No") << "Offerte" << int(Vb::No) << "" << QStringList{question}
                            << QStringList{"Brief", "Offerte"} << true;
        // Without a selection only an information box appears; the scripted Yes is never used.
        QTest::newRow("nothing selected")
            << "" << int(Vb::Yes) << "" << QStringList{melding("Er is geen item geselecteerd.", Vb::Information)}
            << QStringList{"Brief", "Offerte"} << true;
        // Removed after selecting: the question still comes and a Yes gives the warning, with
        // "{file}" filled in below, while the entry stays listed.
        QTest::newRow("removed outside") << "Offerte" << int(Vb::Yes) << "removed"
                                         << QStringList{question, melding("Dit bestand bestaat niet (meer): {file}",
                                                                          Vb::Exclamation)}
                                         << QStringList{"Brief", "Offerte"} << false;
        // A folder under the template's file name cannot be deleted, so the delete fails and the
        // entry stays.
        QTest::newRow("cannot be deleted") << "Offerte" << int(Vb::Yes) << "folder"
                                           << QStringList{question, melding("Actie mislukt.", Vb::Exclamation)}
                                           << QStringList{"Brief", "Offerte"} << true;
    }
    void deletingATemplate() {
        QFETCH(QString, selected);
        QFETCH(int, answer);
        QFETCH(QString, meanwhile);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, listedAfter);
        QFETCH(bool, fileStays);
        const QString file = m_folder + "Offerte.dotx";
        if (!selected.isEmpty())
            select(selected);
        if (!meanwhile.isEmpty())
            QVERIFY(QFile::remove(file));
        // Runs after the removal above, so a folder takes the file's place.
        if (meanwhile == "folder")
            QVERIFY(QDir().mkpath(file));
        const auto clickDelete = [this] { ConfigFixture::click(m_page->cmdDel_Template); };
        if (answer == Vb::No) {
            // Return takes the default, "Nee": the file stays.
            BoxRoads no({"Return"}, "frmConfig_sjabloon_verwijderen.png");
            clickDelete();
            // Waits until the key press has reached the box and the delete handler has returned.
            QTRY_VERIFY(no.done());
        } else {
            // The other rows answer through a scripted answer rather than key presses.
            MessageBoxSeam::scriptAnswer(answer);
            clickDelete();
        }
        for (QString& box : boxes)
            box.replace("{file}", file);
        QCOMPARE(ConfigFixture::boxes(), boxes);
        QCOMPARE(listed(), listedAfter);
        QCOMPARE(QFileInfo::exists(file), fileStays);
        // Deleting one template never touches another.
        QVERIFY(QFileInfo::exists(m_folder + "Brief.DOTX"));
    }

    // The templates folder is the office's: a user without the right to add, change or delete is told which right
    // is missing before anything is asked, made, opened or deleted.
    void refusedWithoutTheRight_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("toevoegen"); // "Toevoegen" ticked alone, or no right at all
        QTest::addColumn<QString>("told");
        // With no rights at all the message differs from the one given when only the add right is
        // ticked.
        QTest::newRow("Nieuw, no rights")
            << "cmdNew_Template" << false << "Er is geen sjabloon gemaakt.\r\n" + g_sMsgRechtToevoegen;
        QTest::newRow("Nieuw, only Toevoegen")
            << "cmdNew_Template" << true << "Er is geen sjabloon gemaakt.\r\n" + g_sMsgRechtToevoegenZonderBewerken;
        QTest::newRow("Bewerken, only Toevoegen")
            << "cmdEdit_Template" << true << "Het sjabloon is niet geopend.\r\n" + g_sMsgRechtBewerken;
        QTest::newRow("Verwijderen, only Toevoegen")
            << "cmdDel_Template" << true << "Het sjabloon is niet verwijderd.\r\n" + g_sMsgRechtVerwijderen;
    }
    void refusedWithoutTheRight() {
        QFETCH(QString, button);
        QFETCH(bool, toevoegen);
        QFETCH(QString, told);
        // The user may add only when the row says so; the other two rights are always withheld.
        QVERIFY(logInWithRights(m_fixture->db(), "Piet", toevoegen, false, false));
        select("Offerte");
        const QStringList filesBefore = filesIn(m_folder);
        // Built from the data tag, for example "Nieuw, no rights" becomes
        // "frmConfig_sjabloon_geen_recht_Nieuw_no_rights.png".
        const QString picture =
            QString("frmConfig_sjabloon_geen_recht_%1.png")
                .arg(QString(QTest::currentDataTag()).replace(", ", "_").replace(QChar(' '), QChar('_')));
        // Presses OK on the box the click raises and returns the box's text.
        const QString shown = answerShownBox(
            "OK", picture, [&] { ConfigFixture::click(ConfigFixture::dialog()->findChild<ZirbButton*>(button)); });
        // Each refusal ends with the same closing line, after a line break.
        QCOMPARE(shown, told + "\r\n" + g_sMsgRechtGeven);
        // The refusal comes before any input dialog, opened file, new file or change to the list.
        QCOMPARE(DialogSeam::shown().size(), 0);
        QCOMPARE(DesktopOpenerSeam::opened(), QStringList());
        QCOMPARE(filesIn(m_folder), filesBefore);
        QCOMPARE(listed(), (QStringList{"Brief", "Offerte"}));
    }
};

QUORVEL_TEST_MAIN(TestConfigTemplates)
#include "tst_configtemplates.moc"
