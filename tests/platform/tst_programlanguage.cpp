#include "platform/ui/DialogSeam.h"
#include "platform/ui/ProgramLanguage.h"
#include "platform/vb/ProgramText.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {
// Every text a dialog shows on its buttons and labels, and its title.
QStringList textsOf(QWidget* dialog) {
    QStringList texts{dialog->windowTitle()};
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        if (button->isVisible() && !button->text().isEmpty())
            texts << button->text().remove('&');
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty())
            texts << label->text().remove('&');
    return texts;
}

// Opens the dialog through the program's own function and, once it runs its modal loop, keeps its texts (and a
// picture under that name), then cancels it.
QStringList shownTexts(const std::function<void()>& open, const QString& picture = QString()) {
    QStringList texts;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        watch.stop();
        texts = textsOf(dialog);
        if (!picture.isEmpty() && !saveScreenshot(dialog, picture))
            texts << "no picture";
        dialog->reject();
    });
    watch.start(20);
    DialogSeam::setAutomatic(false);
    open();
    DialogSeam::setAutomatic(true);
    return texts;
}

QStringList inputBox() {
    return shownTexts([] { InputBox(nullptr, "Naam van de nieuwe map:", "Melding", "Offertes 2026"); },
                      "qt_inputbox_nl.png");
}

QStringList fileDialog() {
    // A folder of letters as an office keeps them.
    QTemporaryDir letters;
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
    return shownTexts([&] { ShowFileDialog(nullptr, request); }, "qt_filedialog_nl.png");
}

QStringList colourDialog() {
    DialogSeam::ColorRequest request;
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
        QVERIFY2(ProgramLanguage::use("NL"), "Qt's Dutch translation (qtbase_nl.qm) is not installed: scripts/setup");
    }
    void cleanupTestCase() { ProgramLanguage::use("NL"); }

    void dialogsInDutch_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QStringList>("dutch"); // among the texts it shows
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

    // A language Qt has no translation for keeps Qt's English, and the log says so once.
    void unknownLanguageKeepsQtsEnglish() {
        static QStringList logged;
        logged.clear();
        const QtMessageHandler before =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { logged << m; });
        const bool first = ProgramLanguage::use("DLD");
        const bool again = ProgramLanguage::use("DLD");
        qInstallMessageHandler(before);
        QVERIFY(!first && !again);
        QCOMPARE(logged.filter("DLD").size(), 1);
        QCOMPARE(ProgramText::language().language(), QLocale::English);
        QVERIFY(inputBox().contains("Cancel"));
        // Back to Dutch: Qt's texts follow again.
        QVERIFY(ProgramLanguage::use("NL"));
        QVERIFY(inputBox().contains("Annuleren"));
    }
};

QUORVEL_TEST_MAIN(TestProgramLanguage)
#include "tst_programlanguage.moc"
