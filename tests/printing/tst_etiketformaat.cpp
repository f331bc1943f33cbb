#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbText.h"
#include "core/mdlMeldingen.h"
#include "framework/Forms.h"
#include "mainwindow/mdiMain.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "printing/frmEtiketFormaat.h"
#include "printing/support/LabelSheetFixture.h"
#include "printing/support/LabelWindowFixture.h"
#include "records/support/BoxAnswer.h"
#include "records/support/CardFixture.h"
#include "shared/BoxRoads.h"
#include "shared/CardParts.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#endif

namespace {
const QString k3x7 = QStringLiteral("Adresetiket A4 3x7 (63,5 x 38,1 mm)");
const QString kItemExists = QStringLiteral("Melding|Dit item bestaat al.|64");

// Types the text over what the box holds, as a user does after selecting it.
void type(ZirbText* box, const QString& text) {
    box->txtInput()->setFocus();
    box->selectWholeText();
    QTest::keyClick(box->txtInput(), Qt::Key_Delete);
    QTest::keyClicks(box->txtInput(), text);
}

// The box names the format shown, and its list opens on what the box holds: emptied, it lists every name.
void emptyTheBox(ZirbDrop* drop) {
    drop->txtInput()->selectAll();
    QTest::keyClick(drop->txtInput(), Qt::Key_Delete);
    QTest::keyClick(drop->txtInput(), Qt::Key_Escape);
}

// The names the drop-down lists when it is opened after emptying it, in its order; the list is closed again.
QStringList listedNames(ZirbDrop* drop) {
    emptyTheBox(drop);
    QTest::mouseClick(drop->cmdDropdown(), Qt::LeftButton);
    QStringList names;
    FlexGrid* grid = drop->MSHFlexGrid1();
    for (int r = grid->fixedRows(); r < grid->rows(); ++r)
        names << grid->textMatrix(r, 1);
    QTest::keyClick(drop->txtInput(), Qt::Key_Escape);
    return names;
}
} // namespace

using CardParts::part;

class TestEtiketFormaat : public QObject {
    Q_OBJECT

    std::unique_ptr<LabelWindowFixture> m_fixture;
    QPointer<frmEtiketFormaat> m_form;

    // The inputs 0 to 3 hold the margins and gaps, 4 to 7 height, width, columns and rows, 8 the name.
    ZirbText* input(int index) const { return part<ZirbText>(m_form, "TextInput", index); }
    ZirbButton* button(const char* name) const { return part<ZirbButton>(m_form, name); }
    ZirbDrop* chooser() const { return part<ZirbDrop>(m_form, "cmbEtiket"); }

    // The editor opened by name, its first format shown.
    frmEtiketFormaat* open() {
        m_form = qobject_cast<frmEtiketFormaat*>(m_fixture->open("frmEtiketFormaat"));
        if (!m_form || !QTest::qWaitFor([this] { return m_form->navigator()->recordsLoaded(); }))
            return nullptr;
        m_fixture->takeBoxes();
        return m_form;
    }
    // Chooses the format of that name in cmbEtiket, as a click on its row does.
    bool choose(const QString& name) {
        ZirbDrop* drop = chooser();
        emptyTheBox(drop);
        QTest::mouseClick(drop->cmdDropdown(), Qt::LeftButton);
        FlexGrid* grid = drop->MSHFlexGrid1();
        for (int r = grid->fixedRows(); r < grid->rows(); ++r) {
            if (grid->textMatrix(r, 1) != name)
                continue;
            grid->setTopRow(r);
            const QModelIndex row = grid->model()->index(r - grid->fixedRows(), 1);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(row).center());
            return QTest::qWaitFor(
                [this, name] { return m_form->navigator()->recordsLoaded() && input(8)->text() == name; });
        }
        return false;
    }
    int formats() { return m_fixture->stored("SELECT COUNT(*) FROM tblEtiketFormaat").toLong(); }

private slots:
    void init() { m_fixture = std::make_unique<LabelWindowFixture>(); }
    void cleanup() {
        m_fixture.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // However the format is picked in "Kies etiket/envelop", with the keys, by typing or with a paste, the editor
    // loads the format the box then names; Verwijderen names that format and deletes it, and no other.
    void aFormatPickedWithTheKeysIsTheOneLoaded_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("typed, Tab") << "typed, Tab";
        QTest::newRow("typed, Enter") << "typed, Enter";
        QTest::newRow("typed, pause, Esc, Tab") << "typed, pause, Esc, Tab";
        QTest::newRow("typed, pause, Down, Enter") << "typed, pause, Down, Enter";
        QTest::newRow("pasted, Tab") << "pasted, Tab";
    }
    void aFormatPickedWithTheKeysIsTheOneLoaded() {
        QFETCH(QString, how);
        const QString envelope = QStringLiteral("Envelop DL (220 x 110 mm)");
        QVERIFY(open());
        QCOMPARE(input(8)->text(), k3x7);
        ZirbDrop* drop = chooser();
        QLineEdit* box = drop->txtInput();
        m_form->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), m_form.data());
        box->setFocus();
        box->selectAll();
        if (how.startsWith("pasted")) {
            QGuiApplication::clipboard()->setText(envelope);
            box->paste();
        } else {
            QTest::keyClicks(box, "envelop dl");
        }
        if (how.contains("pause"))
            QTRY_VERIFY(!drop->TimerChange()->isActive());
        if (how.contains("Esc"))
            QTest::keyClick(box, Qt::Key_Escape);
        if (how.contains("Down")) {
            QTest::keyClick(box, Qt::Key_Down);
            QVERIFY(drop->MSHFlexGrid1()->hasFocus());
        }
        QTest::keyClick(QApplication::focusWidget(), how.endsWith("Tab") ? Qt::Key_Tab : Qt::Key_Return);
        QCOMPARE(drop->text(), envelope);
        QTRY_COMPARE(input(8)->text(), envelope);
        QVERIFY(m_form->navigator()->recordsLoaded());
        QCOMPARE(m_form->navigator()->currentKey<qint64>(), qint64(100000006));

        const int before = formats();
        BoxAnswer answers({"Nee", "Ja"});
        click(button("cmdDelete"));
        QCOMPARE(formats(), before);
        click(button("cmdDelete"));
        QVERIFY(answers.done());
        const QString question = "Formaat verwijderen?\n\n" + envelope;
        QCOMPARE(answers.answered(), QStringList({question, question}));
        QCOMPARE(formats(), before - 1);
        QCOMPARE(m_fixture->stored("SELECT COUNT(*) FROM tblEtiketFormaat WHERE Id=100000006").toLong(), 0);
        QCOMPARE(m_fixture->stored("SELECT COUNT(*) FROM tblEtiketFormaat WHERE Id=100000001").toLong(), 1);
    }

    // With typing on the format shown, or on a new one, another format chosen in "Kies etiket/envelop" (typed and
    // Tab, typed and a click on Opslaan, picked from the list with the keys) loads only after the question: "Ja"
    // saves the typing first, "Nee" lets it go, "Annuleren" keeps it with the format shown. No other box comes.
    void typingIsAskedAboutBeforeAnotherFormatLoads_data() {
        QTest::addColumn<bool>("newFormat");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("road");
        for (const QString how : {"Tab", "Opslaan", "Down, Enter"})
            for (const QString road : {"Return", "Space", "Nee", "Annuleren", "Esc"})
                QTest::addRow("%s, %s", qPrintable(how), qPrintable(road)) << false << how << road;
        for (const QString road : {"Nee", "Esc"})
            QTest::addRow("new format, Down, Enter, %s", qPrintable(road)) << true << "Down, Enter" << road;
    }
    void typingIsAskedAboutBeforeAnotherFormatLoads() {
        QFETCH(bool, newFormat);
        QFETCH(QString, how);
        QFETCH(QString, road);
        const QString envelope = QStringLiteral("Envelop DL (220 x 110 mm)");
        QVERIFY(open());
        m_form->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), m_form.data());
        const int before = formats();
        if (newFormat) {
            click(button("cmdNew"));
            type(input(8), "Proefvel");
        } else {
            type(input(0), "2");
        }
        ZirbDrop* drop = chooser();
        QLineEdit* box = drop->txtInput();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, "envelop dl");
        const bool kept = road == "Annuleren" || road == "Esc";
        // Kept, the click on Opslaan saves the format shown.
        const bool saved = road == "Return" || road == "Space" || (kept && how == "Opslaan");
        QStringList answered;
        {
            BoxRoads answer({road}, how == "Tab" && road == "Annuleren" ? "frmEtiketFormaat_wijzigingen.png" : "");
            if (how == "Opslaan") {
                QTest::mouseClick(button("cmdSave"), Qt::LeftButton, {}, button("cmdSave")->rect().center());
            } else if (how == "Tab") {
                QTest::keyClick(box, Qt::Key_Tab);
            } else {
                QTRY_VERIFY(!drop->TimerChange()->isActive());
                QTest::keyClick(box, Qt::Key_Down);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }
            QTRY_VERIFY(answer.done());
            // Whatever the program does after the answer has its turn.
            QTest::qWait(200);
            answered = answer.answered();
        }
        QCOMPARE(answered, QStringList{g_sMsgWijzigingenOpslaan});
        QCOMPARE(formats(), before);
        QCOMPARE(m_fixture->stored("SELECT Topmarge FROM tblEtiketFormaat WHERE Id=100000001"),
                 Variant(saved ? 2.0 : 1.51));
        if (kept) {
            QVERIFY(m_form->navigator()->recordsLoaded());
            QCOMPARE(m_form->navigator()->isNewRecord(), newFormat);
            QCOMPARE(input(8)->text(), newFormat ? QString("Proefvel") : k3x7);
            QCOMPARE(input(0)->text(), newFormat ? QString() : QString("2"));
            QCOMPARE(m_form->navigator()->holdsUserChanges(), !saved);
            QCOMPARE(drop->text(), newFormat ? QString() : k3x7);
            return;
        }
        QTRY_COMPARE(input(8)->text(), envelope);
        QVERIFY(m_form->navigator()->recordsLoaded());
        QCOMPARE(m_form->navigator()->currentKey<qint64>(), qint64(100000006));
        QVERIFY(!m_form->navigator()->holdsUserChanges());
    }

    // "Kies etiket/envelop" opened on the format shown, by its arrow or by Down, lists every format and stands on the
    // one shown (it listed only that one); Down and Enter then load the next format.
    void theChooserListsEveryFormatOnItsValue_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("its arrow") << false;
        QTest::newRow("Down") << true;
    }
    void theChooserListsEveryFormatOnItsValue() {
        QFETCH(bool, byKey);
        QVERIFY(open());
        const QStringList all = listedNames(chooser());
        QVERIFY(all.size() > 2);
        QVERIFY(choose(kFormat3x8));
        ZirbDrop* drop = chooser();
        QCOMPARE(drop->text(), kFormat3x8);
        CardFixture::focusTo(drop->txtInput());
        if (byKey)
            QTest::keyClick(drop->txtInput(), Qt::Key_Down);
        else
            QTest::mouseClick(drop->cmdDropdown(), Qt::LeftButton);
        QVERIFY(drop->isListOpen());
        FlexGrid* grid = drop->MSHFlexGrid1();
        QStringList listed;
        for (int r = grid->fixedRows(); r < grid->rows(); ++r)
            listed << grid->textMatrix(r, 1);
        QCOMPARE(listed, all);
        QCOMPARE(grid->textMatrix(grid->row(), 1), kFormat3x8);
        const QString next = all.value(all.indexOf(kFormat3x8) + 1);
        QVERIFY(!next.isEmpty());
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Return);
        QTRY_COMPARE(input(8)->text(), next);
        QCOMPARE(drop->text(), next);
    }

    // The question as the user reads it, for the picture.
    void deleteQuestionNamesTheFormat() {
        QVERIFY(open());
        QVERIFY(choose(kFormat3x8));
        QCOMPARE(answerShownBox("Nee", "frmEtiketFormaat_verwijderen.png", [this] { click(button("cmdDelete")); }),
                 "Formaat verwijderen?\n\n" + kFormat3x8);
    }

    void opensOnTheFirstFormatInCentimetres() {
        QVERIFY(open());
        QVERIFY(!m_fixture->main()->isEnabled());
        QVERIFY(m_form->parentWidget() == nullptr);
        QCOMPARE(m_form->windowTitle(), QString("Etiket/envelop formaten"));
        QCOMPARE(input(8)->text(), k3x7);
        // The chooser names the format shown.
        QCOMPARE(chooser()->text(), k3x7);
        QStringList shown;
        for (int i = 0; i < 8; ++i)
            shown << input(i)->text();
        QCOMPARE(shown, QStringList({"1,51", "0,72", "0,25", "0", "3,81", "6,35", "3", "7"}));
        QVERIFY(!part<QCheckBox>(m_form, "Doorlopend")->isChecked());
        QVERIFY(saveScreenshot(m_form, "frmEtiketFormaat.png"));
    }

    // A new format may not take a name in use, whatever its case; a quote in the name is only text.
    void newFormatNeedsANameOfItsOwn() {
        QVERIFY(open());
        const int before = formats();
        click(button("cmdNew"));
        QVERIFY(m_form->navigator()->isNewRecord());
        type(input(8), kFormat3x8.toUpper());
        type(input(5), "7");
        type(input(4), "3");
        type(input(6), "3");
        type(input(7), "8");
        click(button("cmdSave"));
        QCOMPARE(m_fixture->takeBoxes(), QStringList{kItemExists});
        QCOMPARE(formats(), before);
        QVERIFY(m_form->navigator()->isNewRecord());
        QCOMPARE(input(8)->text(), kFormat3x8.toUpper());
        QCOMPARE(input(5)->text(), QString("7"));

        type(input(8), "O'Brien 3x8");
        // The point key types the decimal comma; every measure is typed, none left empty.
        type(input(1), "0.72");
        for (int margin : {0, 2, 3})
            type(input(margin), "0");
        click(button("cmdSave"));
        QCOMPARE(m_fixture->takeBoxes(), QStringList());
        QVERIFY(!m_form->navigator()->isNewRecord());
        QCOMPARE(formats(), before + 1);
        QCOMPARE(input(1)->text(), QString("0,72"));
        QCOMPARE(m_fixture->stored("SELECT Linkermarge FROM tblEtiketFormaat WHERE Naam='O''Brien 3x8'"),
                 Variant(0.72));
        QCOMPARE(m_fixture->stored("SELECT Breedte FROM tblEtiketFormaat WHERE Naam='O''Brien 3x8'"), Variant(7.0));
        QVERIFY(listedNames(chooser()).contains("O'Brien 3x8"));
    }

    // A rename onto another format's name would leave one of the two unprintable.
    void renameOntoAnotherNameIsRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("same case") << kFormat3x8;
        QTest::newRow("other case") << kFormat3x8.toLower();
    }
    void renameOntoAnotherNameIsRefused() {
        QFETCH(QString, name);
        QVERIFY(open());
        QVERIFY(choose("Envelop DL (220 x 110 mm)"));
        type(input(8), name);
        click(button("cmdSave"));
        QCOMPARE(m_fixture->takeBoxes(), QStringList{kItemExists});
        QCOMPARE(m_fixture->stored("SELECT Naam FROM tblEtiketFormaat WHERE Id=100000006").toString(),
                 QString("Envelop DL (220 x 110 mm)"));
        QCOMPARE(input(8)->text(), name);
        QVERIFY(m_form->isEnabled());
    }

    void caseChangeOfItsOwnNameIsSaved() {
        QVERIFY(open());
        QVERIFY(choose("Envelop DL (220 x 110 mm)"));
        type(input(8), "ENVELOP DL (220 x 110 mm)");
        click(button("cmdSave"));
        QCOMPARE(m_fixture->takeBoxes(), QStringList());
        QCOMPARE(m_fixture->stored("SELECT Naam FROM tblEtiketFormaat WHERE Id=100000006").toString(),
                 QString("ENVELOP DL (220 x 110 mm)"));
        QVERIFY(listedNames(chooser()).contains("ENVELOP DL (220 x 110 mm)"));
    }

    void deleteAsksAndNoKeepsTheFormat() {
        QVERIFY(open());
        QVERIFY(choose(kFormat3x8));
        const int before = formats();
        const QString question = "Melding|Formaat verwijderen?\n\n" + kFormat3x8 + "|292";
        MessageBoxSeam::scriptAnswer(Vb::No);
        click(button("cmdDelete"));
        QCOMPARE(m_fixture->takeBoxes(), QStringList{question});
        QCOMPARE(formats(), before);
        MessageBoxSeam::scriptAnswer(Vb::Yes);
        click(button("cmdDelete"));
        QCOMPARE(m_fixture->takeBoxes(), QStringList{question});
        QCOMPARE(formats(), before - 1);
        QVERIFY(!listedNames(chooser()).contains(kFormat3x8));
    }

    // A format every workstation shares must fit on a sheet: counts below 1, labels under half a centimetre and
    // sheets beyond A3 are refused with the reason, and nothing is written. A box left empty is refused with the
    // rule of its measure, whichever it is: an empty margin was once stored as none (read as 0) while empty rows
    // were refused.
    void sheetNoPaperHoldsIsRefused_data() {
        QTest::addColumn<QStringList>("typed"); // margins, gaps, height, width, columns, rows
        QTest::addColumn<QString>("refusal");   // the box's title, text and buttons
        const QString counts = "Melding|Het aantal kolommen en het aantal rijen moeten gehele getallen van 1 of meer "
                               "zijn.|64";
        const QString size = "Melding|Een etiket moet minstens 0,5 cm hoog en 0,5 cm breed zijn.|64";
        const QString large = "Melding|Zo groot is geen vel: marges, etiketten en tussenruimtes samen passen niet op "
                              "A3 (29,7 x 42 cm).|64";
        const QString emptyCount = "Melding|Dit vak is leeg. Typ een heel getal van 1 of meer.|48";
        const QString emptyLength =
            "Melding|Dit vak is leeg. Typ een maat in centimeters, zoals 1,5; typ 0 voor geen marge of "
            "tussenruimte.|48";
        QTest::newRow("no columns") << QStringList{"1", "1", "0", "0", "3", "6", "0", "8"} << counts;
        QTest::newRow("rows left empty") << QStringList{"1", "1", "0", "0", "3", "6", "3", ""} << emptyCount;
        QTest::newRow("top margin left empty") << QStringList{"", "1", "0", "0", "3", "6", "3", "8"} << emptyLength;
        QTest::newRow("gap left empty") << QStringList{"1", "1", "", "0", "3", "6", "3", "8"} << emptyLength;
        QTest::newRow("no height") << QStringList{"1", "1", "0", "0", "0", "6", "3", "8"} << size;
        QTest::newRow("width left empty") << QStringList{"1", "1", "0", "0", "3", "", "3", "8"} << emptyLength;
        QTest::newRow("100 x 100") << QStringList{"1", "1", "0", "0", "3", "6", "100", "100"} << large;
        QTest::newRow("1000 x 1000") << QStringList{"1", "1", "0", "0", "3", "6", "1000", "1000"} << large;
        QTest::newRow("wider than A3") << QStringList{"0", "0", "0", "0", "29", "43", "1", "1"} << large;
        QTest::newRow("1 x 1") << QStringList{"1", "1", "0", "0", "3", "6", "1", "1"} << "";
        QTest::newRow("3 x 8") << QStringList{"1", "1", "0", "0", "3", "6", "3", "8"} << "";
        QTest::newRow("A3 on its side") << QStringList{"0", "0", "0", "0", "29", "42", "1", "1"} << "";
    }
    void sheetNoPaperHoldsIsRefused() {
        QFETCH(QStringList, typed);
        QFETCH(QString, refusal);
        QVERIFY(open());
        const int before = formats();
        click(button("cmdNew"));
        type(input(8), "Proefvel");
        for (int i = 0; i < 8; ++i)
            type(input(i), typed[i]);
        click(button("cmdSave"));
        if (refusal.isEmpty()) {
            QCOMPARE(m_fixture->takeBoxes(), QStringList());
            QCOMPARE(formats(), before + 1);
            QCOMPARE(m_fixture->stored("SELECT Aantal_Rijen FROM tblEtiketFormaat WHERE Naam='Proefvel'"),
                     Variant(typed[7].toLongLong()));
        } else {
            QCOMPARE(m_fixture->takeBoxes(), QStringList{refusal});
            QCOMPARE(formats(), before);
            QVERIFY(m_form->navigator()->isNewRecord());
            QCOMPARE(input(6)->text(), typed[6]);
        }
    }

    // A stored format whose margin is emptied keeps its margin: the save is refused with the rule, as an emptied
    // count is, and the keys go on in the box emptied.
    void anEmptiedMarginIsRefusedLikeAnEmptiedCount_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("column");
        QTest::newRow("Bovenmarge") << 0 << "Topmarge";
        QTest::newRow("Kolommen") << 6 << "Aantal_Kolommen";
    }
    void anEmptiedMarginIsRefusedLikeAnEmptiedCount() {
        QFETCH(int, box);
        QFETCH(QString, column);
        QVERIFY(open());
        QVERIFY(choose(kFormat3x8));
        const QString query = "SELECT " + column + " FROM tblEtiketFormaat WHERE Id=100000002";
        const Variant before = m_fixture->stored(query);
        type(input(box), QString());
        QCOMPARE(input(box)->text(), QString());
        click(button("cmdSave"));
        const QStringList boxes = m_fixture->takeBoxes();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.first().startsWith("Melding|Dit vak is leeg. Typ "), qPrintable(boxes.first()));
        QCOMPARE(m_fixture->stored(query), before);
        QTRY_VERIFY(input(box)->isAncestorOf(QApplication::focusWidget()));
    }

    // The refusal as the user meets it: a box over the editor, and after OK the typed values are still there to
    // put right, and a fitting sheet is saved.
    void refusalShownOverTheEditor() {
        QVERIFY(open());
        const int before = formats();
        QVERIFY(choose(kFormat3x8));
        type(input(6), "100");
        QString shown;
        QTimer::singleShot(0, m_form, [&] {
            QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            shown = box->windowTitle() + "|" + box->text();
            box->buttons().first()->click();
        });
        MessageBoxSeam::setAutomatic(false);
        click(button("cmdSave"));
        MessageBoxSeam::setAutomatic(true);
        QCOMPARE(shown, QString("Melding|Zo groot is geen vel: marges, etiketten en tussenruimtes samen passen niet op "
                                "A3 (29,7 x 42 cm)."));
        QCOMPARE(m_fixture->stored("SELECT Aantal_Kolommen FROM tblEtiketFormaat WHERE Id=100000002"), Variant(3));
        QCOMPARE(input(6)->text(), QString("100"));
        m_fixture->takeBoxes();
        type(input(6), "2");
        click(button("cmdSave"));
        QCOMPARE(m_fixture->takeBoxes(), QStringList());
        QCOMPARE(m_fixture->stored("SELECT Aantal_Kolommen FROM tblEtiketFormaat WHERE Id=100000002"), Variant(2));
        QCOMPARE(formats(), before);
    }

    // As the program map and the print dialog show them: modal, with the main window as owner.
    void shownModalOverTheMainWindow_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("formats") << "frmEtiketFormaat";
        QTest::newRow("layout") << "frmEtiketindeling";
    }
    void shownModalOverTheMainWindow() {
        QFETCH(QString, name);
        QWidget* main = m_fixture->main();
        QPointer<QWidget> window = Forms::load(name);
        QVERIFY(window);
        QVERIFY(!main->isEnabled());
        bool seen = false;
        QTimer::singleShot(0, window, [&] {
            seen = QTest::qWaitForWindowExposed(window) && window->isModal() &&
                   window->windowHandle()->transientParent() == main->windowHandle() && !main->isEnabled();
            click(window->findChild<ZirbButton*>("cmdClose"));
        });
        ShowSeam::setRecording(false);
        Forms::show(window, Forms::Modality::Modal, main);
        ShowSeam::setRecording(true);
        QVERIFY(seen);
        QTRY_VERIFY(!window);
        QVERIFY(main->isEnabled());
    }

    void everyWayOutEnablesTheMainWindow_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("Sluiten") << "Sluiten";
        QTest::newRow("close box") << "close box";
        QTest::newRow("Esc") << "Esc";
    }
    void everyWayOutEnablesTheMainWindow() {
        QFETCH(QString, way);
        QVERIFY(open());
        QVERIFY(!m_fixture->main()->isEnabled());
        if (way == "Sluiten")
            click(button("cmdClose"));
        else if (way == "close box")
            m_form->close();
        else
            QTest::keyClick(input(8)->txtInput(), Qt::Key_Escape);
        QTRY_VERIFY(!m_form);
        QVERIFY(m_fixture->main()->isEnabled());
        QVERIFY(!Forms::find("frmEtiketFormaat"));
    }
};

QUORVEL_TEST_MAIN(TestEtiketFormaat)
#include "tst_etiketformaat.moc"
