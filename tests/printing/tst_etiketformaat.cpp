#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbText.h"
#include "core/Forms.h"
#include "mainwindow/mdiMain.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "printing/frmEtiketFormaat.h"
#include "printing/support/LabelWindowFixture.h"
#include "shared/Screenshots.h"

#include <QCheckBox>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

namespace {
const QString k3x7 = QStringLiteral("Adresetiket A4 3x7 (63,5 x 38,1 mm)");
const QString k3x8 = QStringLiteral("Adresetiket A4 3x8 (63,5 x 33,9 mm)");
const QString kItemExists = QStringLiteral("Melding|Dit item bestaat al.|64");

// Types the text over what the box holds, as a user does after selecting it.
void type(ZirbText* box, const QString& text) {
    box->txtInput()->setFocus();
    box->selectWholeText();
    QTest::keyClick(box->txtInput(), Qt::Key_Delete);
    QTest::keyClicks(box->txtInput(), text);
}

// The names the drop-down lists when it is opened, in its order; the list is closed again.
QStringList listedNames(ZirbDrop* drop) {
    QTest::mouseClick(drop->cmdDropdown(), Qt::LeftButton);
    QStringList names;
    FlexGrid* grid = drop->MSHFlexGrid1();
    for (int r = grid->fixedRows(); r < grid->rows(); ++r)
        names << grid->textMatrix(r, 1);
    QTest::keyClick(drop->txtInput(), Qt::Key_Escape);
    return names;
}
} // namespace

class TestEtiketFormaat : public QObject {
    Q_OBJECT

    std::unique_ptr<LabelWindowFixture> m_fixture;
    QPointer<frmEtiketFormaat> m_form;

    // The editor opened by name, its first format shown.
    frmEtiketFormaat* open() {
        m_form = qobject_cast<frmEtiketFormaat*>(m_fixture->open("frmEtiketFormaat"));
        if (!m_form || !QTest::qWaitFor([this] { return m_form->oNav->g_bRecordsLoaded; }))
            return nullptr;
        m_fixture->takeBoxes();
        return m_form;
    }
    // Chooses the format of that name in cmbEtiket, as a click on its row does.
    bool choose(const QString& name) {
        ZirbDrop* drop = m_form->cmbEtiket;
        QTest::mouseClick(drop->cmdDropdown(), Qt::LeftButton);
        FlexGrid* grid = drop->MSHFlexGrid1();
        for (int r = grid->fixedRows(); r < grid->rows(); ++r) {
            if (grid->textMatrix(r, 1) != name)
                continue;
            grid->setTopRow(r);
            const QModelIndex row = grid->model()->index(r - grid->fixedRows(), 1);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(row).center());
            return QTest::qWaitFor(
                [this, name] { return m_form->oNav->g_bRecordsLoaded && m_form->TextInput[8]->text() == name; });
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

    void opensOnTheFirstFormatInCentimetres() {
        QVERIFY(open());
        QVERIFY(!m_fixture->main()->isEnabled());
        QVERIFY(m_form->parentWidget() == nullptr);
        QCOMPARE(m_form->windowTitle(), QString("Etiket/envelop formaten"));
        QCOMPARE(m_form->TextInput[8]->text(), k3x7);
        QStringList shown;
        for (int i = 0; i < 8; ++i)
            shown << m_form->TextInput[size_t(i)]->text();
        QCOMPARE(shown, QStringList({"1,51", "0,72", "0,25", "0", "3,81", "6,35", "3", "7"}));
        QVERIFY(!m_form->Doorlopend->isChecked());
        QVERIFY(saveScreenshot(m_form, "frmEtiketFormaat.png"));
    }

    // A new format may not take a name in use, whatever its case; a quote in the name is only text.
    void newFormatNeedsANameOfItsOwn() {
        QVERIFY(open());
        const int before = formats();
        click(m_form->cmdNew);
        QVERIFY(m_form->oNav->bNewRecord);
        type(m_form->TextInput[8], k3x8.toUpper());
        type(m_form->TextInput[5], "7");
        click(m_form->cmdSave);
        QCOMPARE(m_fixture->takeBoxes(), QStringList{kItemExists});
        QCOMPARE(formats(), before);
        QVERIFY(m_form->oNav->bNewRecord);
        QCOMPARE(m_form->TextInput[8]->text(), k3x8.toUpper());
        QCOMPARE(m_form->TextInput[5]->text(), QString("7"));

        type(m_form->TextInput[8], "O'Brien 3x8");
        // The point key types the decimal comma.
        type(m_form->TextInput[1], "0.72");
        click(m_form->cmdSave);
        QCOMPARE(m_fixture->takeBoxes(), QStringList());
        QVERIFY(!m_form->oNav->bNewRecord);
        QCOMPARE(formats(), before + 1);
        QCOMPARE(m_form->TextInput[1]->text(), QString("0,72"));
        QCOMPARE(m_fixture->stored("SELECT Linkermarge FROM tblEtiketFormaat WHERE Naam='O''Brien 3x8'"),
                 Variant(0.72));
        QCOMPARE(m_fixture->stored("SELECT Breedte FROM tblEtiketFormaat WHERE Naam='O''Brien 3x8'"), Variant(7.0));
        QVERIFY(listedNames(m_form->cmbEtiket).contains("O'Brien 3x8"));
    }

    // A rename onto another format's name would leave one of the two unprintable.
    void renameOntoAnotherNameIsRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("same case") << k3x8;
        QTest::newRow("other case") << k3x8.toLower();
    }
    void renameOntoAnotherNameIsRefused() {
        QFETCH(QString, name);
        QVERIFY(open());
        QVERIFY(choose("Envelop DL (220 x 110 mm)"));
        type(m_form->TextInput[8], name);
        click(m_form->cmdSave);
        QCOMPARE(m_fixture->takeBoxes(), QStringList{kItemExists});
        QCOMPARE(m_fixture->stored("SELECT Naam FROM tblEtiketFormaat WHERE Id=100000006").toString(),
                 QString("Envelop DL (220 x 110 mm)"));
        QCOMPARE(m_form->TextInput[8]->text(), name);
        QVERIFY(m_form->isEnabled());
    }

    void caseChangeOfItsOwnNameIsSaved() {
        QVERIFY(open());
        QVERIFY(choose("Envelop DL (220 x 110 mm)"));
        type(m_form->TextInput[8], "ENVELOP DL (220 x 110 mm)");
        click(m_form->cmdSave);
        QCOMPARE(m_fixture->takeBoxes(), QStringList());
        QCOMPARE(m_fixture->stored("SELECT Naam FROM tblEtiketFormaat WHERE Id=100000006").toString(),
                 QString("ENVELOP DL (220 x 110 mm)"));
        QVERIFY(listedNames(m_form->cmbEtiket).contains("ENVELOP DL (220 x 110 mm)"));
    }

    void deleteAsksAndNoKeepsTheFormat() {
        QVERIFY(open());
        QVERIFY(choose(k3x8));
        const int before = formats();
        MessageBoxSeam::scriptAnswer(Vb::No);
        click(m_form->cmdDelete);
        QCOMPARE(m_fixture->takeBoxes(), QStringList{"Melding|Formaat verwijderen?|292"});
        QCOMPARE(formats(), before);
        MessageBoxSeam::scriptAnswer(Vb::Yes);
        click(m_form->cmdDelete);
        QCOMPARE(m_fixture->takeBoxes(), QStringList{"Melding|Formaat verwijderen?|292"});
        QCOMPARE(formats(), before - 1);
        QVERIFY(!listedNames(m_form->cmbEtiket).contains(k3x8));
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
            click(m_form->cmdClose);
        else if (way == "close box")
            m_form->close();
        else
            QTest::keyClick(m_form->TextInput[8]->txtInput(), Qt::Key_Escape);
        QTRY_VERIFY(!m_form);
        QVERIFY(m_fixture->main()->isEnabled());
        QVERIFY(!Forms::find("frmEtiketFormaat"));
    }
};

QTEST_MAIN(TestEtiketFormaat)
#include "tst_etiketformaat.moc"
