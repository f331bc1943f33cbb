/*
 * Tests open Qt's standard dialogs through the program's own dialog functions, read their visible
 * texts while the modal loop runs, cancel them, and compare the texts with the Dutch the program's
 * language should give. whileShown does the reading: open() blocks until the dialog closes, so a
 * timer polls for the active modal dialog, hands it to a reader and rejects it. A second test
 * reads the file list's detail columns and the page set-up's units under two computer locales. A
 * third test switches between the program's language codes, checks dates, sizes and the first day
 * of the week, and checks that an unknown code is logged only once. init puts Dutch back before
 * every case.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "platform/ui/DialogSeam.h"
#include "platform/vb/ProgramLanguage.h"
#include "platform/vb/ProgramText.h"
#include "platform/vb/VbFormat.h"
#include "shared/OtherLocale.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>
#endif

namespace {
// Every text a dialog shows on its buttons and labels, and its title.
QStringList textsOf(QWidget* dialog) {
    // The title comes first, followed by the button texts and then the label texts.
    QStringList texts{dialog->windowTitle()};
    // Only visible widgets with text count, and the '&' of a shortcut is removed, so "&Annuleren"
    // matches "Annuleren".
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        if (button->isVisible() && !button->text().isEmpty())
            texts << button->text().remove('&');
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty())
            texts << label->text().remove('&');
    return texts;
}

// Runs `open` and, once the dialog it shows runs its modal loop, what `read` finds in it; then cancels it.
QStringList whileShown(const std::function<void()>& open, const std::function<QStringList(QDialog*)>& read) {
    QStringList texts;
    QTimer watch;
    // The timer fires inside the dialog's own event loop; it stops at the first visible modal
    // dialog, so read runs only once, and reject ends the loop so that open() returns.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        watch.stop();
        texts = read(dialog);
        dialog->reject();
    });
    watch.start(20);
    // Automatic mode is off only for the call, and is turned back on afterwards, which is the
    // state init sets for every case.
    DialogSeam::setAutomatic(false);
    open();
    DialogSeam::setAutomatic(true);
    // If no dialog was ever found, the list is empty, and the callers' checks fail on it.
    return texts;
}

// Opens the dialog through the program's own function and, once it runs its modal loop, keeps its texts (and a
// picture under that name), then cancels it.
QStringList shownTexts(const std::function<void()>& open, const QString& picture = QString()) {
    // With no picture name, no screenshot is taken; if saving fails, "no picture" is added, which
    // a check that counts the texts will see.
    return whileShown(open, [&](QDialog* dialog) {
        QStringList texts = textsOf(dialog);
        if (!picture.isEmpty() && !saveScreenshot(dialog, picture))
            texts << "no picture";
        return texts;
    });
}

QStringList inputBox() {
    // The prompt, title and default text are the program's own Dutch; only the buttons come from
    // Qt's translation.
    return shownTexts([] { InputBox(nullptr, "Naam van de nieuwe map:", "Melding", "Offertes 2026"); },
                      "qt_inputbox_nl.png");
}

QStringList fileDialog() {
    // A folder of letters as an office keeps them.
    QTemporaryDir letters;
    // Only the names matter, for the picture; each file gets a few bytes so it appears in the
    // list.
    for (const char* name : {"Offerte Bakkerij Van der Meulen.docx", "Brief Jansen 14-12-2026.docx",
                             "Adressen export.csv", "Kerstkaarten 2026.xlsx"}) {
        QFile file(letters.filePath(QString::fromUtf8(name)));
        file.open(QIODevice::WriteOnly);
        file.write("Quorvel");
    }
    DialogSeam::FileRequest request;
    request.caption = "Bestand kiezen";
    request.folder = letters.path();
    request.nameFilters = {"Alle bestanden (*)"};
    request.mustExist = true;
    // The request is captured by reference, which is sound because whileShown runs open before
    // fileDialog returns.
    return shownTexts([&] { ShowFileDialog(nullptr, request); }, "qt_filedialog_nl.png");
}

QStringList colourDialog() {
    DialogSeam::ColorRequest request;
    // The initial colour only sets what the picture shows.
    request.initial = QColor(251, 223, 128);
    return shownTexts([&] { ShowColorDialog(nullptr, request); }, "qt_colordialog_nl.png");
}
} // namespace

// Qt's own dialogs and buttons speak the program's language, not the computer's: Dutch under the environment's
// locale (C.UTF-8 in CI), with Qt's translations as Debian installs them.
class TestProgramLanguage : public QObject {
    Q_OBJECT

private slots:
    void init() {
        DialogSeam::setAutomatic(true);
        // Each case starts in Dutch, because languageCodes leaves behind the language of its last
        // row.
        QVERIFY2(ProgramLanguage::use("NL"), "Qt's Dutch translation (qtbase_nl.qm) is not installed: scripts/setup");
    }
    // Leaves Dutch set after the last case as well.
    void cleanupTestCase() { ProgramLanguage::use("NL"); }

    void dialogsInDutch_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QStringList>("dutch"); // among the texts it shows
        // Each row lists texts that must be among those textsOf collects; the English "Cancel"
        // must be absent from all of them.
        QTest::newRow("input box") << "input" << QStringList{"Annuleren", "OK"};
        QTest::newRow("file") << "file" << QStringList{"Annuleren", "Zoeken in:", "Bestandsnaam:"};
        QTest::newRow("folder") << "folder" << QStringList{"Annuleren", "Zoeken in:"};
        QTest::newRow("colour") << "colour"
                                << QStringList{"Annuleren", "Kleur selecteren", "Aan eigen kleuren toevoegen"};
        QTest::newRow("font") << "font" << QStringList{"Annuleren", "Lettertype selecteren"};
        QTest::newRow("print") << "print" << QStringList{"Annuleren", "Afdrukken"};
        QTest::newRow("page set-up") << "page" << QStringList{"Annuleren", "Portret", "Landschap"};
    }
    void dialogsInDutch() {
        QFETCH(QString, dialog);
        QFETCH(QStringList, dutch);
        QStringList texts;
        if (dialog == "input") {
            texts = inputBox();
        } else if (dialog == "file") {
            texts = fileDialog();
        } else if (dialog == "folder") {
            texts = shownTexts([] { ShowFolderDialog(nullptr, "Kies een map/folder.", QDir::homePath(), false); });
        } else if (dialog == "colour") {
            texts = colourDialog();
        } else if (dialog == "font") {
            texts = shownTexts([] { ShowFontDialog(nullptr, DialogSeam::FontRequest{QFont("DejaVu Sans", 9)}); });
        } else {
            // The print and page set-up dialogs need a printer; a PDF output file lets them open
            // with no physical printer.
            QPrinter printer;
            printer.setOutputFileName(QDir::temp().filePath("programlanguage.pdf"));
            texts = dialog == "print"
                        ? shownTexts([&] { ShowPrintDialog(nullptr, printer, DialogSeam::PrintRequest{}); })
                        : shownTexts([&] { ShowPageSetupDialog(nullptr, printer, DialogSeam::PageRequest{}); });
        }
        for (const QString& text : dutch)
            QVERIFY2(texts.contains(text), qPrintable(text + " not in: " + texts.join(" | ")));
        QVERIFY2(!texts.contains("Cancel"), qPrintable(texts.join(" | ")));
    }

    // Sizes, dates and names in the file list, and the units and lengths of the page set-up, follow the program's
    // language as Qt's words do: Dutch under the environment's locale (C.UTF-8 in CI) and under en_US alike.
    void numbersUnitsAndNamesInTheLanguage_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("environment") << QString();
        QTest::newRow("en_US.UTF-8") << "en_US.UTF-8";
    }
    void numbersUnitsAndNamesInTheLanguage() {
        QFETCH(QString, locale);
        // An empty locale keeps the environment's locale, so the first row runs under CI's
        // C.UTF-8.
        QUORVEL_CASE_UNDER_LOCALE(locale);
        // The locale name up to the first point ("en_US" from "en_US.UTF-8") goes into the picture
        // names, so the two rows don't overwrite each other's pictures.
        const QString under = OtherLocale::current().section('.', 0, 0);
        QTemporaryDir letters;
        QVERIFY(QDir(letters.path()).mkdir("Offertes"));
        QFile list(letters.filePath("Adressen export.csv"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        // 5070 bytes is 5070 / 1024 = 4.95 KiB, which Dutch writes as "4,95 KiB" in the expected
        // row below.
        list.write(QByteArray(5070, 'x'));
        list.close();
        QVERIFY(list.open(QIODevice::ReadWrite));
        // The modification time is set to a fixed value so the date column can be compared
        // exactly; setFileTime needs the file to be open.
        QVERIFY(list.setFileTime(QDateTime(QDate(2026, 12, 15), QTime(10, 15)), QFileDevice::FileModificationTime));
        list.close();
        DialogSeam::FileRequest request;
        request.caption = "Bestand kiezen";
        request.folder = letters.path();
        request.nameFilters = {"Alle bestanden (*)"};
        const QStringList rows =
            whileShown([&] { ShowFileDialog(nullptr, request); },
                       [&](QDialog* dialog) {
                           QStringList texts;
                           // These object names belong to Qt's own widget-based file dialog; if
                           // either widget is not found, the reader returns nothing and the size
                           // check fails.
                           auto* details = dialog->findChild<QAbstractButton*>("detailModeButton");
                           auto* view = dialog->findChild<QAbstractItemView*>("treeView");
                           if (!details || !view)
                               return texts;
                           // Detail mode adds the size, type and date columns that the reader
                           // takes.
                           details->click();
                           dialog->resize(820, 420);
                           QAbstractItemModel* model = view->model();
                           // The model fills in the background, so the reader waits for both rows,
                           // the folder and the file.
                           if (!QTest::qWaitFor([&] { return model->rowCount(view->rootIndex()) == 2; }))
                               return texts;
                           for (int r = 0; r < 2; ++r) {
                               QStringList row;
                               for (int c = 0; c < 4; ++c)
                                   row << model->index(r, c, view->rootIndex()).data().toString();
                               texts << row.join(" | ");
                           }
                           // Wide enough to read every column in the picture.
                           if (auto* tree = qobject_cast<QTreeView*>(view))
                               tree->header()->resizeSections(QHeaderView::ResizeToContents);
                           if (!saveScreenshot(dialog, "qt_filedialog_details_" + under + ".png"))
                               texts << "no picture";
                           return texts;
                       });
        QCOMPARE(rows.size(), 2);
        QVERIFY2(rows.contains("Adressen export.csv | 4,95 KiB | CSV-document | 15-12-2026 10:15"),
                 qPrintable(rows.join('\n')));
        // The folder has no size, so its row has an empty column between two separators, which is
        // why the pattern has two spaces.
        QVERIFY2(!rows.filter(QRegularExpression("^Offertes \\|  \\| Map \\| ")).isEmpty(),
                 qPrintable(rows.join('\n')));

        QPrinter printer;
        printer.setOutputFileName(QDir::temp().filePath("programlanguage.pdf"));
        const QStringList page =
            whileShown([&] { ShowPageSetupDialog(nullptr, printer, DialogSeam::PageRequest{}); },
                       [&](QDialog* dialog) {
                           QStringList texts;
                           // Qt's page set-up widget has these object names; a combo box gives its
                           // currentText, and the other fields give text.
                           for (const char* name : {"unitCombo", "pageWidth", "topMargin"})
                               if (QWidget* w = dialog->findChild<QWidget*>(name))
                                   texts << (w->property("currentText").isValid() ? w->property("currentText")
                                                                                  : w->property("text"))
                                                .toString();
                           if (!saveScreenshot(dialog, "qt_pagesetup_" + under + ".png"))
                               texts << "no picture";
                           return texts;
                       });
        // All three widgets must have been found; a saved picture adds nothing to the list.
        QCOMPARE(page.size(), 3);
        QCOMPARE(page.at(0), QString("Millimeters (mm)"));
        // The width is written with a decimal comma and two decimals, as Dutch writes it, under
        // either locale.
        QCOMPARE(page.at(1), QString("210,00mm"));
        QVERIFY2(page.at(2).contains(','), qPrintable(page.at(2)));
    }

    // The program's own codes name their languages: the names of days and months, the first day of the week, Qt's
    // words and the notation of Qt's numbers follow. A code the program does not know keeps Dutch, and the log says
    // so once.
    void languageCodes_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("known");
        QTest::addColumn<QString>("longDate");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("size");
        QTest::newRow("NL") << "NL" << true << "maandag 14 december 2026"
                            << "Annuleren"
                            << "4,95 KiB";
        QTest::newRow("DLD") << "DLD" << true << "Montag, 14. Dezember 2026"
                             << "Abbrechen"
                             << "4,95 KiB";
        QTest::newRow("ENG") << "ENG" << true << "Monday, 14 December 2026"
                             << "Cancel"
                             << "4.95 KiB";
        QTest::newRow("FRA") << "FRA" << true << QString::fromUtf8("lundi 14 décembre 2026") << "Annuler"
                             << "4,95 Kio";
        QTest::newRow("UK, added by a user") << "UK" << false << "maandag 14 december 2026"
                                             << "Annuleren"
                                             << "4,95 KiB";
    }
    void languageCodes() {
        QFETCH(QString, code);
        QFETCH(bool, known);
        QFETCH(QString, longDate);
        QFETCH(QString, cancel);
        QFETCH(QString, size);
        // A capture-less lambda is needed for qInstallMessageHandler, so the list it fills is
        // static and is cleared for each row.
        static QStringList logged;
        logged.clear();
        const QtMessageHandler before =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { logged << m; });
        // The code is used twice to show that both calls return the same result and that an
        // unknown code is logged only the first time.
        const bool first = ProgramLanguage::use(code);
        const bool again = ProgramLanguage::use(code);
        qInstallMessageHandler(before);
        QCOMPARE(first, known);
        QCOMPARE(again, known);
        QCOMPARE(logged.filter(code).size(), known ? 0 : 1);
        // The unknown code UK keeps the Dutch long date, Dutch Cancel and Dutch size notation of
        // the NL row.
        QCOMPARE(Vb::Format(QDateTime(QDate(2026, 12, 14), QTime(10, 0)), "Long Date"), longDate);
        // Monday is expected for every code, English included.
        QCOMPARE(QLocale().firstDayOfWeek(), Qt::Monday);
        QCOMPARE(QLocale().formattedDataSize(5070), size);
        // inputBox runs a second time only to build the failure message.
        QVERIFY2(inputBox().contains(cancel), qPrintable(inputBox().join(" | ")));
    }
};

QUORVEL_TEST_MAIN(TestProgramLanguage)
#include "tst_programlanguage.moc"
