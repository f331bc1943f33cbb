#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "framework/Forms.h"
#include "platform/print/support/PdfText.h"
#include "platform/print/support/PrivateCups.h"
#include "platform/ui/MessageBox.h"
#include "printing/StamkaartReport.h"
#include "printing/support/StamkaartFixture.h"
#include "records/support/BoxAnswer.h"
#include "shared/BoxRoads.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLocale>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>
#endif

namespace {
constexpr double kPaperPointsPerMm = 72 / 25.4;

// The preview window's own action of that (untranslated) name.
QAction* action(QWidget* window, const char* text) {
    for (QAction* a : window->findChildren<QAction*>())
        if (a->text() == QCoreApplication::translate("QPrintPreviewDialog", text))
            return a;
    return nullptr;
}

// Presses the dialog's button that accepts it; false when it has none.
bool acceptDialog(QWidget* dialog) {
    auto* box = dialog->findChild<QDialogButtonBox*>();
    for (QAbstractButton* button : box ? box->buttons() : QList<QAbstractButton*>())
        if (box->buttonRole(button) == QDialogButtonBox::AcceptRole) {
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
    return false;
}

// Cancels the dialog as a user does: by Esc, by its close box, or by its button "Annuleren".
void cancelDialog(QWidget* dialog, const QString& how) {
    if (how == "Esc") {
        QTest::keyClick(dialog, Qt::Key_Escape);
    } else if (how == "sluitknop") {
        dialog->close();
    } else {
        auto* box = dialog->findChild<QDialogButtonBox*>();
        for (QAbstractButton* button : box->buttons())
            if (box->buttonRole(button) == QDialogButtonBox::RejectRole)
                QTest::mouseClick(button, Qt::LeftButton);
    }
}

// Answers the print dialog from its own modal loop, as a user does: chooses the printer in its list and presses its
// button that prints, after what happens meanwhile (`meanwhile`). `answered` tells whether it came. The answer goes
// with the window that opens the dialog.
void answerPrintDialog(QWidget* window, const QString& printer, bool& answered,
                       const std::function<void()>& meanwhile = {}) {
    auto* timer = new QTimer(window);
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, [timer, printer, meanwhile, &answered] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        if (!printers || printers->findText(printer) < 0) {
            dialog->reject();
            return;
        }
        printers->setCurrentIndex(printers->findText(printer));
        if (meanwhile)
            meanwhile();
        answered = acceptDialog(dialog);
        if (!answered)
            dialog->reject();
    });
    timer->start();
}
} // namespace

// The record card printed from its window through the print dialog, on printers set up as an office's are.
class TestStamkaartPaper : public QObject {
    Q_OBJECT

    std::unique_ptr<PrivateCups> m_cups;
    std::unique_ptr<StamkaartFixture> m_fixture;
    QTemporaryDir m_tmp;

private slots:
    void initTestCase() {
        // The user's folder, where the printing system reads the user's own choices for the queues (once, at its
        // first use), and the temporary folder are the test's own.
        qputenv("TMPDIR", QFile::encodeName(m_tmp.path()));
        QVERIFY(PrivateCups::useUserFolder(m_tmp.filePath("home")));
        // Named to come after the system's default: with the user's own choices stored, the printing library lists the
        // queues by name and the print dialog opens on the first. Two LabelWriters hold the labels 99010 and 11354.
        PrivateCups::Queue refusing{"Magazijn", {}, PrivateCups::MarginPoints};
        refusing.accepting = false;
        QString problem;
        const PrivateCups::Queue labels99010{"LabelWriter", PrivateCups::dymoPpd("lw450", problem, "w79h252.2")};
        const PrivateCups::Queue labels11354{"LabelWriter_Turbo", PrivateCups::dymoPpd("lw450t", problem, "w162h90")};
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        m_cups = std::make_unique<PrivateCups>(QList<PrivateCups::Queue>{{"Kantoor", {}, PrivateCups::MarginPoints},
                                                                         {"Randloos", {}, 0},
                                                                         refusing,
                                                                         labels99010,
                                                                         labels11354,
                                                                         {"Zolder", {}, PrivateCups::MarginPoints}});
        QVERIFY2(m_cups->isReady(), qPrintable(m_cups->problem()));
    }
    void cleanupTestCase() { m_cups.reset(); }
    void init() {
        // The card reaches into Qt's private print dialog by name and says so when a part is not found there.
        QTest::failOnWarning(QRegularExpression(" has no Q\\w+ named |, not its QPrintPropertiesDialog"));
        QVERIFY(PrivateCups::chooseUserMedia(QString(), QString()));
        m_fixture = std::make_unique<StamkaartFixture>();
        m_fixture->fillAddresses();
    }
    void cleanup() { m_fixture.reset(); }

    // The card is shown on the paper the system's printer holds, and the paper keeps the margins the window shows:
    // the title and the page footer where the preview has them, on the chosen printer's paper, as drawn.
    void printedWithThePreviewsMargins_data() {
        QTest::addColumn<QString>("queue");
        QTest::addColumn<QString>("userMedia"); // the user's choice of paper for the system's printer
        QTest::addColumn<QSizeF>("paper");      // points
        QTest::newRow("printed 18 points in") << "Kantoor"
                                              << "" << QSizeF(595, 842);
        QTest::newRow("printed to the edges") << "Randloos"
                                              << "" << QSizeF(595, 842);
        QTest::newRow("the user's Letter") << "Kantoor"
                                           << "media=Letter" << QSizeF(612, 792);
        QTest::newRow("the user's Letter as a PPD names it") << "Kantoor"
                                                             << "PageSize=Letter" << QSizeF(612, 792);
    }
    void printedWithThePreviewsMargins() {
        QFETCH(QString, queue);
        QFETCH(QString, userMedia);
        QFETCH(QSizeF, paper);
        QVERIFY(PrivateCups::chooseUserMedia("Kantoor", userMedia.section('=', 1), userMedia.section('=', 0, 0)));
        const QString preview = m_tmp.filePath("preview.pdf");
        StamkaartReport* window = m_fixture->open("rptAdres", StamkaartFixture::kAdres);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(window->printer()->pageLayout().margins(QPageLayout::Point), QMarginsF(36, 36, 36, 36));
        QVERIFY(window->printToPdf(preview));
        QCOMPARE(PdfText::pageSizes(preview), QList<QSizeF>{paper});

        QAction* print = action(window, "Print");
        QVERIFY(print);
        const int done = m_cups->completedJobCount();
        bool answered = false;
        answerPrintDialog(window, queue, answered);
        print->trigger();
        QVERIFY(answered);
        QTRY_VERIFY2_WITH_TIMEOUT(m_cups->completedJobCount() > done, qPrintable(m_cups->log()), 60000);
        const QString printedFile = m_cups->outputOf(queue);
        QCOMPARE(PdfText::pageSizes(printedFile), QList<QSizeF>{paper});
        // cupsd may log the filter's last lines after it counts the job done.
        QTRY_COMPARE_WITH_TIMEOUT(m_cups->scalingOfNewestJob(), QString("Do not scale, center, crop if needed"), 30000);

        const QList<PdfText::Word> shown = PdfText::words(preview);
        const QList<PdfText::Word> printed = PdfText::words(printedFile);
        for (const char* text : {"Stamkaart", "Adresnaam", "Quorvel"}) {
            const PdfText::Word a = PdfText::firstWord(shown, text);
            const PdfText::Word b = PdfText::firstWord(printed, text);
            QVERIFY2(a.page == 0 && b.page == 0, text);
            QVERIFY2(qAbs(a.xMin - b.xMin) < kPaperPointsPerMm && qAbs(a.yMin - b.yMin) < kPaperPointsPerMm &&
                         qAbs(a.yMax - b.yMax) < kPaperPointsPerMm,
                     qPrintable(QString("\"%1\" shown at %2,%3, printed at %4,%5")
                                    .arg(text)
                                    .arg(a.xMin)
                                    .arg(a.yMin)
                                    .arg(b.xMin)
                                    .arg(b.yMin)));
        }
        // Half an inch in: the title 142 twips further right, the page footer ending above the margin.
        const PdfText::Word title = PdfText::firstWord(printed, "Stamkaart");
        const PdfText::Word footer = PdfText::firstWord(printed, "Quorvel");
        qInfo("on %s the title starts %.2f mm from the paper's left edge and %.2f mm from its top; the footer ends "
              "%.2f mm above its bottom",
              qPrintable(queue), title.xMin / kPaperPointsPerMm, title.yMin / kPaperPointsPerMm,
              (paper.height() - footer.yMax) / kPaperPointsPerMm);
        QVERIFY2(qAbs(title.xMin - (36 + 7.1)) < kPaperPointsPerMm, qPrintable(QString::number(title.xMin)));
        QVERIFY2(paper.height() - footer.yMax > 36, qPrintable(QString::number(footer.yMax)));
        QVERIFY(PdfText::renderPage(
            printedFile, 1,
            screenshotPath(
                QString("stamkaart_paper_%1_%2.png").arg(queue.toLower(), userMedia.isEmpty() ? "a4" : "letter"))));
    }

    // The print dialog's Properties show the margins the card is shown with, and margins typed there are the ones
    // the card is printed with.
    void propertiesShowAndKeepTheMargins() {
        StamkaartReport* window = m_fixture->open("rptAdres", StamkaartFixture::kAdres);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QAction* print = action(window, "Print");
        QVERIFY(print);
        QStringList shown;
        bool answered = false;
        // Qt's print dialog and its Properties are private classes found by their names: a part not found ends the
        // dialogs and fails the test with its name, instead of leaving them open.
        QString missing;
        auto* timer = new QTimer(window);
        timer->setInterval(50);
        auto giveUp = [&, timer](const QString& what) {
            missing = what;
            timer->stop();
            while (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                modal->reject();
                if (QApplication::activeModalWidget() == modal)
                    modal->hide();
            }
        };
        connect(timer, &QTimer::timeout, this, [&, timer] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) {
                auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
                auto* properties = dialog->findChild<QPushButton*>(QStringLiteral("properties"));
                if (!printers || !properties)
                    return giveUp(QStringLiteral("the print dialog's printer list or Properties button"));
                if (printers->currentText() != "Kantoor") {
                    printers->setCurrentIndex(printers->findText("Kantoor"));
                    return;
                }
                if (shown.isEmpty()) {
                    // Clicked from the event loop, so that this look goes on while the Properties show.
                    QTimer::singleShot(0, dialog, [properties] { QTest::mouseClick(properties, Qt::LeftButton); });
                    return;
                }
                timer->stop();
                answered = acceptDialog(dialog);
                return;
            }
            if (qstrcmp(modal->metaObject()->className(), "QPrintPropertiesDialog") != 0)
                return giveUp(
                    QStringLiteral("the print dialog's Properties (a %1 came)").arg(modal->metaObject()->className()));
            if (!shown.isEmpty())
                return;
            for (const char* name : {"leftMargin", "topMargin", "rightMargin", "bottomMargin"}) {
                auto* margin = modal->findChild<QDoubleSpinBox*>(QLatin1String(name));
                if (!margin)
                    return giveUp(QStringLiteral("the Properties' box %1").arg(name));
                shown << margin->text();
            }
            QLineEdit* left = modal->findChild<QDoubleSpinBox*>(QStringLiteral("leftMargin"))->findChild<QLineEdit*>();
            left->setFocus();
            left->selectAll();
            QTest::keyClicks(left, "20");
            if (!acceptDialog(modal))
                giveUp(QStringLiteral("the Properties' OK button"));
        });
        timer->start();
        const int done = m_cups->completedJobCount();
        print->trigger();
        QVERIFY2(missing.isEmpty(), qPrintable("Not found: " + missing));
        QVERIFY(answered);
        const QString mm = QLocale().toString(12.7, 'f', 2) + "mm";
        QCOMPARE(shown, QStringList({mm, mm, mm, mm}));
        QTRY_VERIFY2_WITH_TIMEOUT(m_cups->completedJobCount() > done, qPrintable(m_cups->log()), 60000);
        const PdfText::Word title = PdfText::firstWord(PdfText::words(m_cups->outputOf("Kantoor")), "Stamkaart");
        // 20 mm in, the title 142 twips further right.
        QVERIFY2(qAbs(title.xMin - (20 * kPaperPointsPerMm + 7.1)) < kPaperPointsPerMm,
                 qPrintable(QString::number(title.xMin / kPaperPointsPerMm)));
    }

    // A printer that does not take the card: the card is not taken for printed, and no other printer takes it. A box
    // that really shows says why in words, naming the printer, and the window stays, to print again. A printer that
    // takes no jobs; a label printer, on whose labels the card would shrink to a strip or be cut over many labels,
    // refused by its paper as a sheet of labels is; a printer removed from the printing system while the print
    // dialog shows it.
    void refusalIsToldAndTheWindowStays_data() {
        QTest::addColumn<QString>("queue");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<QString>("told"); // a pattern of the box's text
        const QString failure = QRegularExpression::escape("Fout bij het afdrukken naar dit apparaat.\r\n");
        const auto labelPrinter = [&failure](const QString& queue) {
            return failure +
                   QRegularExpression::escape("De stamkaart is 18 cm breed en past op geen papier van de printer \"" +
                                              queue + "\": die drukt ten hoogste ") +
                   "\\d+,\\d cm breed af \\(op \"[^\"]+\"\\)\\. Kies een printer met papier van A4 of Letter\\.";
        };
        QTest::newRow("taking no jobs") << "Magazijn" << false
                                        << failure + QRegularExpression::escape(
                                                         "De printer \"Magazijn\" heeft de stamkaart niet aangenomen: "
                                                         "hij neemt geen afdrukopdrachten aan (in het afdruksysteem "
                                                         "staat hij op weigeren).");
        QTest::newRow("99010 loaded") << "LabelWriter" << false << labelPrinter("LabelWriter");
        QTest::newRow("11354 loaded") << "LabelWriter_Turbo" << false << labelPrinter("LabelWriter_Turbo");
        QTest::newRow("removed while the dialog shows it")
            << "Zolder" << true
            << failure + QRegularExpression::escape("De printer \"Zolder\" is niet (meer) beschikbaar: hij is uit het "
                                                    "afdruksysteem verwijderd.");
    }
    void refusalIsToldAndTheWindowStays() {
        QFETCH(QString, queue);
        QFETCH(bool, removed);
        QFETCH(QString, told);
        const QPointer<StamkaartReport> window = m_fixture->open("rptAdres", StamkaartFixture::kAdres);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QAction* print = action(window, "Print");
        QVERIFY(print);
        int jobs = m_cups->jobCount();
        bool answered = false;
        bool gone = false;
        answerPrintDialog(window, queue, answered, [&] {
            if (!removed)
                return;
            gone = m_cups->removeQueue(queue);
            jobs = m_cups->jobCount();
        });
        const QString box =
            answerShownBox("OK", "stamkaart_geweigerd_" + queue.toLower() + ".png", [&] { print->trigger(); });
        QVERIFY(answered);
        QVERIFY2(gone == removed, qPrintable(m_cups->problem()));
        QVERIFY2(QRegularExpression("^" + told + "$").match(box).hasMatch(), qPrintable(box));
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(m_cups->jobCount(), jobs);
    }

    // The printer the last card was shown on leaves the printing system before the next card opens: the card names
    // it, and the printer it is shown on instead, in a box that really shows over it, and stays open.
    void printerShownOnLastGoneIsNamed_data() { addOkRoads(); }
    void printerShownOnLastGoneIsNamed() {
        QFETCH(QString, answer);
        PrivateCups cups(QStringList{"Kantoor", "Zolder"});
        QVERIFY2(cups.isReady(), qPrintable(cups.problem()));
        QPointer<StamkaartReport> window = m_fixture->open("rptAdres", StamkaartFixture::kAdres);
        QVERIFY(window);
        QCOMPARE(window->printer()->printerName(), QString("Kantoor"));
        QVERIFY(Forms::unload(window));
        QVERIFY2(cups.removeQueue("Kantoor"), qPrintable(cups.problem()));

        window = qobject_cast<StamkaartReport*>(Forms::load("rptAdres"));
        QVERIFY(window);
        QStringList told;
        {
            const BoxRoads user({answer}, answer == "OK" ? "stamkaart_printer_niet_meer_beschikbaar.png" : QString(),
                                window);
            QVERIFY(window->ShowStamkaart(AddressKey{StamkaartFixture::kAdres}, QString()));
            told = user.answered();
        }
        QCOMPARE(told, QStringList{"De printer \"Kantoor\" is niet meer beschikbaar: hij is uit het afdruksysteem "
                                   "verwijderd; gekozen is de printer \"Zolder\"."});
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->printer()->printerName(), QString("Zolder"));
        QVERIFY(Forms::unload(window));
        // Told once: the next card shows on it without a word.
        const bool automatic = MessageBoxSeam::isAutomatic();
        MessageBoxSeam::setAutomatic(true);
        MessageBoxSeam::clear();
        window = m_fixture->open("rptAdres", StamkaartFixture::kAdres);
        MessageBoxSeam::setAutomatic(automatic);
        QVERIFY(window);
        QCOMPARE(MessageBoxSeam::shown().size(), 0);
        QCOMPARE(window->printer()->printerName(), QString("Zolder"));
        QVERIFY(Forms::unload(window));
    }

    // A margins' dialog cancelled once, by Esc, its close box or "Annuleren" ("Pagina-instelling", or "Eigenschappen"
    // of the print dialog), opens again on the card's margins, and OK then prints the card with them.
    void marginsSurviveEveryCancel_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("cancel");
        for (const char* dialog : {"Pagina-instelling", "Eigenschappen"})
            for (const char* cancel : {"Esc", "sluitknop", "Annuleren"})
                QTest::addRow("%s, %s", dialog, cancel) << dialog << cancel;
    }
    void marginsSurviveEveryCancel() {
        QFETCH(QString, dialog);
        QFETCH(QString, cancel);
        StamkaartReport* window = m_fixture->open("rptAdres", StamkaartFixture::kAdres);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QStringList shown;  // the margins the dialog showed when it opened again
        int opened = 0;     // how often the margins' dialog came
        bool asked = false; // the Properties were asked for and have not come yet
        bool printed = false;
        auto* timer = new QTimer(window);
        timer->setInterval(50);
        connect(timer, &QTimer::timeout, this, [&, timer] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            if (auto* print = qobject_cast<QPrintDialog*>(modal)) {
                auto* printers = print->findChild<QComboBox*>(QStringLiteral("printers"));
                if (printers->currentText() != "Kantoor") {
                    printers->setCurrentIndex(printers->findText("Kantoor"));
                    return;
                }
                if (asked)
                    return;
                if (dialog == "Eigenschappen" && opened < 2) {
                    asked = true;
                    auto* properties = print->findChild<QPushButton*>(QStringLiteral("properties"));
                    QTimer::singleShot(0, print, [properties] { QTest::mouseClick(properties, Qt::LeftButton); });
                    return;
                }
                timer->stop();
                printed = acceptDialog(print);
                return;
            }
            if (!qobject_cast<QPageSetupDialog*>(modal) &&
                qstrcmp(modal->metaObject()->className(), "QPrintPropertiesDialog") != 0)
                return;
            asked = false;
            if (++opened == 1) {
                cancelDialog(modal, cancel);
                return;
            }
            for (const char* name : {"leftMargin", "topMargin", "rightMargin", "bottomMargin"})
                shown << modal->findChild<QDoubleSpinBox*>(QLatin1String(name))->text();
            if (cancel == "Esc")
                QVERIFY(saveScreenshot(modal, dialog == "Pagina-instelling"
                                                  ? "stamkaart_pagina_instelling_na_annuleren.png"
                                                  : "stamkaart_eigenschappen_na_annuleren.png"));
            if (dialog == "Pagina-instelling")
                timer->stop();
            acceptDialog(modal);
        });
        timer->start();
        if (dialog == "Pagina-instelling") {
            QAction* setup = action(window, "Page setup");
            QVERIFY(setup);
            setup->trigger();
            setup->trigger();
            timer->start();
        }
        const int done = m_cups->completedJobCount();
        QAction* print = action(window, "Print");
        QVERIFY(print);
        print->trigger();
        QVERIFY(printed);
        const QString mm = QLocale().toString(12.7, 'f', 2) + "mm";
        QCOMPARE(shown, QStringList({mm, mm, mm, mm}));
        QTRY_VERIFY2_WITH_TIMEOUT(m_cups->completedJobCount() > done, qPrintable(m_cups->log()), 60000);
        const QList<PdfText::Word> words = PdfText::words(m_cups->outputOf("Kantoor"));
        const PdfText::Word title = PdfText::firstWord(words, "Stamkaart");
        const PdfText::Word footer = PdfText::firstWord(words, "Quorvel");
        qInfo("after %s cancelled by %s: the title starts %.2f mm from the paper's left edge, the footer ends %.2f mm "
              "above its bottom",
              qPrintable(dialog), qPrintable(cancel), title.xMin / kPaperPointsPerMm,
              (842 - footer.yMax) / kPaperPointsPerMm);
        // 12.7 mm in, the title 142 twips further right.
        QVERIFY2(qAbs(title.xMin - (36 + 7.1)) < 0.1 * kPaperPointsPerMm, qPrintable(QString::number(title.xMin)));
        QVERIFY2(842 - footer.yMax > 36, qPrintable(QString::number(footer.yMax)));
    }

    // "Pagina-instelling" shows the margins the card is shown with; OK keeps them, or the margins typed, and the
    // title and the page footer stay within them.
    void pageSetupShowsAndKeepsTheMargins_data() {
        QTest::addColumn<QString>("typed"); // the left, top, right and bottom margin typed; empty: OK at once
        QTest::addColumn<double>("margin"); // mm
        QTest::newRow("OK without a change") << "" << 12.7;
        QTest::newRow("30 mm") << "30" << 30.0;
    }
    void pageSetupShowsAndKeepsTheMargins() {
        QFETCH(QString, typed);
        QFETCH(double, margin);
        StamkaartReport* window = m_fixture->open("rptAdres", StamkaartFixture::kAdres);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QAction* setup = action(window, "Page setup");
        QVERIFY(setup);
        QStringList shown;
        auto* timer = new QTimer(window);
        timer->setInterval(50);
        connect(timer, &QTimer::timeout, this, [&, timer] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!qobject_cast<QPageSetupDialog*>(modal) || !modal->isVisible())
                return;
            timer->stop();
            for (const char* name : {"leftMargin", "topMargin", "rightMargin", "bottomMargin"}) {
                auto* box = modal->findChild<QDoubleSpinBox*>(QLatin1String(name));
                QVERIFY2(box, name);
                shown << box->text();
                if (typed.isEmpty())
                    continue;
                box->findChild<QLineEdit*>()->setFocus();
                box->findChild<QLineEdit*>()->selectAll();
                QTest::keyClicks(box->findChild<QLineEdit*>(), typed);
            }
            QVERIFY(saveScreenshot(modal, typed.isEmpty() ? "stamkaart_pagina_instelling.png"
                                                          : "stamkaart_pagina_instelling_30mm.png"));
            auto* buttons = modal->findChild<QDialogButtonBox*>();
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        timer->start();
        setup->trigger();
        const QString mm = QLocale().toString(12.7, 'f', 2) + "mm";
        QCOMPARE(shown, QStringList({mm, mm, mm, mm}));
        QVERIFY2(qAbs(window->printer()->pageLayout().margins(QPageLayout::Millimeter).left() - margin) < 0.1,
                 qPrintable(QString::number(window->printer()->pageLayout().margins(QPageLayout::Millimeter).left())));

        const QString pdf = m_tmp.filePath("pagina_instelling.pdf");
        QVERIFY(window->printToPdf(pdf));
        const QList<PdfText::Word> words = PdfText::words(pdf);
        const QSizeF paper = PdfText::pageSizes(pdf).value(0);
        const PdfText::Word title = PdfText::firstWord(words, "Stamkaart");
        const PdfText::Word footer = PdfText::firstWord(words, "Quorvel");
        const double at = margin * kPaperPointsPerMm;
        qInfo("margins %.1f mm: the title starts %.2f mm from the paper's left edge; the footer ends %.2f mm above its "
              "bottom",
              margin, title.xMin / kPaperPointsPerMm, (paper.height() - footer.yMax) / kPaperPointsPerMm);
        QVERIFY2(qAbs(title.xMin - (at + 7.1)) < kPaperPointsPerMm, qPrintable(QString::number(title.xMin)));
        QVERIFY2(title.yMin > at - 1, qPrintable(QString::number(title.yMin)));
        QVERIFY2(paper.height() - footer.yMax > at - 1, qPrintable(QString::number(footer.yMax)));
        for (const PdfText::Word& word : words)
            QVERIFY2(word.xMax < paper.width() - at + 1, qPrintable(word.text + " " + QString::number(word.xMax)));
    }
};

QUORVEL_TEST_MAIN(TestStamkaartPaper)
#include "tst_stamkaart_paper.moc"
