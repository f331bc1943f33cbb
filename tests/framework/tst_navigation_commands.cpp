/*
 * Tests the record navigator (clsNavigation, reached as oNav) on a sample address window,
 * NavigationCard, built and bound by NavigationFixture. The card records into events both its own
 * button handlers ("card" and the button name) and the navigator's signals, so the tests can check
 * the order in which they run. Questions and notices go through MessageBoxSeam, with answers
 * scripted before the click. The tests cover how rights enable buttons and lock controls, new,
 * save, cancel and delete against the stored rows, the window's own save handler, required fields,
 * undo recording, and windows unloaded in the middle of a step. init and cleanup make a new
 * fixture for each test.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/mdlMeldingen.h"
#include "framework/Forms.h"
#include "framework/RichTextBox.h"
#include "framework/clsUndoRedo.h"
#include "framework/support/NavigationCard.h"
#include "platform/ui/ControlProperty.h"
#include "platform/ui/MessageBox.h"
#include "shared/TestMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#endif

namespace {

// Clicks a button as the user does: pressed and let go with the mouse.
void click(ZirbButton* button) {
    // Clicks at the centre so the press and release both land inside the button.
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}
} // namespace

// The record navigator's buttons and commands: rights, the order of the events, the window's own handlers, required
// fields, undo recording.
class TestNavigationCommands : public QObject {
    Q_OBJECT

    std::unique_ptr<NavigationFixture> m_fixture;

    // The window bound to one address row, the bakery row unless another key is given.
    NavigationCard* boundCard(qint64 adresId = kBakkerij) { return m_fixture->boundCard(adresId); }

private slots:
    void init() { m_fixture = std::make_unique<NavigationFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void rightsEnableButtonsAndLockControls_data() {
        QTest::addColumn<bool>("mayAdd");
        QTest::addColumn<bool>("mayEdit");
        QTest::addColumn<bool>("mayDelete");
        QTest::newRow("everything") << true << true << true;
        QTest::newRow("read only") << false << false << false;
        QTest::newRow("edit only") << false << true << false;
        QTest::newRow("add and delete, no edit") << true << false << true;
    }
    // The fixture is made again with the row's rights in place of the default one from init.
    void rightsEnableButtonsAndLockControls() {
        QFETCH(bool, mayAdd);
        QFETCH(bool, mayEdit);
        QFETCH(bool, mayDelete);
        m_fixture.reset();
        m_fixture = std::make_unique<NavigationFixture>(mayAdd, mayEdit, mayDelete);
        NavigationCard* card = m_fixture->loadCard();
        // Taken before binding, so the check below shows that binding and rights leave the paged
        // grid as it was.
        const bool gridEnabled = card->grdActies->isEnabled();
        QVERIFY(card->bindAndWait(kBakkerij));

        QCOMPARE(card->cmdNew->readEnabled(), mayAdd);
        QCOMPARE(card->cmdSave->readEnabled(), mayEdit);
        QCOMPARE(card->cmdEdit->readEnabled(), mayEdit);
        QCOMPARE(card->cmdUndo->readEnabled(), mayEdit);
        QCOMPARE(card->cmdDelete->readEnabled(), mayDelete);
        QVERIFY(card->cmdClose->readEnabled());
        // Bound or not, every control is locked without the edit right; a check box is disabled instead.
        QCOMPARE(card->txtAdresnaam->isReadOnly(), !mayEdit);
        QCOMPARE(card->txtZoek->isReadOnly(), !mayEdit);
        QCOMPARE(card->txtVoornaam->locked(), !mayEdit);
        QCOMPARE(card->cmbLand->locked(), !mayEdit);
        QCOMPARE(card->Memo->isReadOnly(), !mayEdit);
        // A check box cannot be read-only, so it is disabled instead.
        QCOMPARE(card->chkActief->isEnabled(), mayEdit);
        // What the window locked itself stays locked; a paged grid is left alone.
        QVERIFY(card->txtGewijzigd->locked());
        QCOMPARE(card->grdActies->isEnabled(), gridEnabled);
    }

    void eventOrder_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("events");
        // Every command starts with the card's own handler; the navigator's events follow.
        QTest::newRow("new") << "new" << QStringList{"card cmdNew", "LoadDetails", "NewClicked"};
        // A save fills the window from the row as stored before it reports the save.
        QTest::newRow("save a stored row")
            << "save"
            << QStringList{"card cmdSave", "VoorUpdateForm", "VoorOpslaanRecord", "LoadDetails", "RecordOpgeslagen"};
        // The events of the new command are cleared first, so only those of the save are compared.
        QTest::newRow("save a new row") << "new+save"
                                        << QStringList{"card cmdSave", "VoorUpdateForm", "VoorOpslaanRecord",
                                                       "LoadDetails", "RecordOpgeslagen"};
        // With a changed field, cmdEdit asks whether to cancel; Yes reloads the row and reports
        // FormCanceled.
        QTest::newRow("cancel") << "cancel" << QStringList{"card cmdEdit", "LoadDetails", "FormCanceled"};
        // After the delete the details are loaded twice.
        QTest::newRow("delete") << "delete"
                                << QStringList{"card cmdDelete", "VoorRecordVerwijderd", "RecordVerwijderd",
                                               "LoadDetails", "LoadDetails"};
    }
    void eventOrder() {
        QFETCH(QString, command);
        QFETCH(QStringList, events);
        NavigationCard* card = boundCard();
        if (command == "new+save") {
            click(card->cmdNew);
            card->txtAdresnaam->setText("Drukkerij Hoekstra");
            card->txtPlaats->setText("Leeuwarden");
            card->events.clear();
            click(card->cmdSave);
        } else if (command == "new") {
            click(card->cmdNew);
        } else if (command == "save") {
            card->txtVoornaam->setText("Johan");
            click(card->cmdSave);
        } else if (command == "cancel") {
            card->txtVoornaam->setText("Johan");
            MessageBoxSeam::scriptAnswer(Vb::Yes);
            click(card->cmdEdit);
        } else if (command == "delete") {
            MessageBoxSeam::scriptAnswer(Vb::Yes);
            click(card->cmdDelete);
        }
        QCOMPARE(card->events, events);
    }

    void newEmptiesAndSavesUnderANewKey() {
        NavigationCard* card = boundCard();
        click(card->cmdNew);
        QVERIFY(card->oNav->isNewRecord());
        QCOMPARE(shownOf(card->txtAdresnaam), QString());
        // A new record shows no contact person as "|0" in the person box.
        QCOMPARE(shownOf(card->cmbPersoon), QString("|0"));
        QVERIFY(!card->chkBedrijf->isChecked());
        QVERIFY(card->cmdNew->readEnabled());
        QVERIFY(!card->cmdDelete->readEnabled());

        card->txtAdresnaam->setText("Drukkerij Hoekstra");
        card->txtPlaats->setText("Leeuwarden");
        click(card->cmdSave);
        QVERIFY(!card->oNav->isNewRecord());
        // After the save, the new key and the current key are the same, and the stored row is read
        // back by it.
        QCOMPARE(card->oNav->newKey<qint64>(), qint64(120000004));
        QCOMPARE(card->oNav->currentKey<qint64>(), qint64(120000004));
        QVERIFY(card->cmdDelete->readEnabled());
        QCOMPARE(m_fixture->stored(120000004, "Plaats").toString(), QString("Leeuwarden"));
        // The contact person shown before is not carried over into the new address.
        QVERIFY(m_fixture->stored(120000004, "PersoonID").isNull());
    }

    void answeredNoDoesNothing_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("question");
        QTest::newRow("cancel") << "cancel" << g_sMsgAnnulerenHerladen.text();
        QTest::newRow("delete") << "delete" << QString("Adres verwijderen?");
    }
    // With No as the answer, only the card's own handler runs: the typed text stays and the stored
    // first name is still "Jan".
    void answeredNoDoesNothing() {
        QFETCH(QString, command);
        QFETCH(QString, question);
        NavigationCard* card = boundCard();
        card->txtVoornaam->setText("Johan");
        MessageBoxSeam::scriptAnswer(Vb::No);
        click(command == "cancel" ? card->cmdEdit : card->cmdDelete);
        QCOMPARE(shownPrompts(), QStringList{question});
        const MessageBoxSeam::Shown box = MessageBoxSeam::shown().first();
        // The question has Yes and No buttons, with No as the default button.
        QCOMPARE(box.buttons, Vb::YesNo | Vb::Question | Vb::DefaultButton2);
        QCOMPARE(box.title, g_sMelding);
        QCOMPARE(card->events, QStringList{"card " + QString(command == "cancel" ? "cmdEdit" : "cmdDelete")});
        QCOMPARE(card->txtVoornaam->text(), QString("Johan"));
        QCOMPARE(m_fixture->stored(kBakkerij, "Voornaam").toString(), QString("Jan"));
    }

    void emptyRecordSetAsksNothing() {
        // 999 binds no rows, so neither edit nor delete has anything to ask about, and the
        // navigator reports no events.
        NavigationCard* card = boundCard(999);
        click(card->cmdEdit);
        click(card->cmdDelete);
        QVERIFY(MessageBoxSeam::shown().isEmpty());
        QCOMPARE(card->events, QStringList({"card cmdEdit", "card cmdDelete"}));
    }

    void deletingTheOnlyRowEmptiesTheWindow() {
        NavigationCard* card = boundCard();
        MessageBoxSeam::scriptAnswer(Vb::Yes);
        click(card->cmdDelete);
        // The row is gone from the table, and key 0, ID 0 and "0 / 0" show an empty window.
        QVERIFY(m_fixture->stored(kBakkerij, "AdresID").isNull());
        QCOMPARE(card->oNav->currentKey<qint64>(), qint64(0));
        QCOMPARE(card->ID, 0);
        QCOMPARE(card->txtAdresnaam->text(), QString());
        QCOMPARE(card->lblAantal->text(), QString("0 / 0"));
    }

    void ownHandlerRunsFirstAndVetoesOneSave() {
        NavigationCard* card = boundCard();
        card->txtVoornaam->setText("Johan");
        // Runs before the navigator; cancelSave stops this one save, and the window the handler
        // disabled is enabled again afterwards.
        card->onOwnSave = [card] {
            card->setEnabled(false);
            card->oNav->cancelSave();
        };
        click(card->cmdSave);
        QCOMPARE(card->events, QStringList{"card cmdSave"});
        QCOMPARE(m_fixture->stored(kBakkerij, "Voornaam").toString(), QString("Jan"));
        QVERIFY(card->isEnabled());

        // Without the handler the next save goes through, so the veto held for one save only.
        card->onOwnSave = nullptr;
        click(card->cmdSave);
        QCOMPARE(card->events.last(), QString("RecordOpgeslagen"));
        QCOMPARE(m_fixture->stored(kBakkerij, "Voornaam").toString(), QString("Johan"));
    }

    void directCallRunsTheNavigatorOnly() {
        NavigationCard* card = boundCard();
        // Called directly, the navigator's handler skips the card's own, so no "card cmdNew" is
        // recorded.
        card->oNav->cmdNew_Click();
        QCOMPARE(card->events, QStringList({"LoadDetails", "NewClicked"}));
    }

    // An opener binds key 0 and starts a new record at once, before the rows have come: they must not empty what
    // the window's NewClicked handler filled in.
    void newRecordStartedBeforeTheRowsArriveKeepsItsDefaults() {
        NavigationCard* card = m_fixture->loadCard();
        // Fills defaults when a new record starts; the test checks that the rows arriving later do
        // not empty them.
        connect(card->oNav.get(), &clsNavigation::NewClicked, card, [card] {
            card->txtPlaats->setText("Nederland");
            card->chkBedrijf->setChecked(true);
        });
        QSignalSpy loaded(card->oNav.get(), &clsNavigation::RecordsLoaded);
        // bind() returns before the rows arrive; the new record starts at once, and RecordsLoaded
        // is awaited for up to 5000 ms.
        card->bind(0);
        card->oNav->cmdNew_Click();
        QVERIFY(loaded.wait(5000));
        QCOMPARE(card->txtPlaats->text(), QString("Nederland"));
        QVERIFY(card->chkBedrijf->isChecked());
        QVERIFY(card->oNav->isNewRecord());
    }

    void onlyTheFirstEmptyRequiredControlIsReported_data() {
        QTest::addColumn<bool>("firstHidden");
        QTest::newRow("visible") << false;
        QTest::newRow("hidden") << true;
    }
    void onlyTheFirstEmptyRequiredControlIsReported() {
        QFETCH(bool, firstHidden);
        NavigationCard* card = boundCard();
        QVERIFY(showActive(card));
        card->txtAdresnaam->clear();
        card->txtPlaats->clear();
        card->txtAdresnaam->setVisible(!firstHidden);
        // The handler disables the window; after the refusal it is enabled again.
        card->onOwnSave = [card] { card->setEnabled(false); };
        click(card->cmdSave);
        QCOMPARE(shownPrompts(), QStringList{g_sMsgVerplichtVeld});
        QCOMPARE(MessageBoxSeam::shown().first().buttons, int(Vb::Information));
        QCOMPARE(card->events, QStringList{"card cmdSave"});
        QVERIFY(card->isEnabled());
        // The hidden one gets no focus; the second empty one is never looked at.
        QCOMPARE(card->txtAdresnaam->hasFocus(), !firstHidden);
        QVERIFY(!card->txtPlaats->hasFocus());
        QCOMPARE(m_fixture->stored(kBakkerij, "Adresnaam").toString(), QString("Bakkerij de Vries"));
    }

    void withoutRecordSetOnlyButtonsAndChecks() {
        NavigationCard* card = m_fixture->loadCard();
        // No rows are bound: only the buttons and the required-field check work.
        card->oNav->SetNavigation(card, card->buttons(), {}, QString(), false, false, false);
        QVERIFY(card->cmdNew->readEnabled());
        card->txtAdresnaam->setText("Notitie");
        card->txtPlaats->clear();
        click(card->cmdSave);
        QCOMPARE(shownPrompts(), QStringList{g_sMsgVerplichtVeld});
        MessageBoxSeam::clear();
        card->txtPlaats->setText("Zwolle");
        click(card->cmdSave);
        click(card->cmdNew);
        QVERIFY(MessageBoxSeam::shown().isEmpty());
        QCOMPARE(card->events, QStringList({"card cmdSave", "card cmdSave", "card cmdNew", "NewClicked"}));
        // After a new command without rows, New and Delete are disabled and the typed text stays,
        // with no record started.
        QVERIFY(!card->cmdNew->readEnabled());
        QVERIFY(!card->cmdDelete->readEnabled());
        QCOMPARE(card->txtAdresnaam->text(), QString("Notitie"));
        QVERIFY(!card->oNav->isNewRecord());

        QPointer<NavigationCard> guard(card);
        // Close unloads the window, which is deleted later, so the guard is waited for.
        click(card->cmdClose);
        QTRY_VERIFY(guard.isNull());
    }

    void undoRecordsTheRightKeys_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("entries");
        // lPointer counts the undo entries: Return and Delete in a text box record one, a letter
        // does not, a first key in txtVoornaam does, and a key on a button records none.
        QTest::newRow("Enter in a text box") << "txtAdresnaam" << int(Qt::Key_Return) << 1;
        QTest::newRow("Delete in a text box") << "txtAdresnaam" << int(Qt::Key_Delete) << 1;
        QTest::newRow("a letter in a text box") << "txtAdresnaam" << int(Qt::Key_A) << 0;
        QTest::newRow("first key in a typed box") << "txtVoornaam" << int(Qt::Key_A) << 1;
        QTest::newRow("a key on a button") << "cmdUndo" << int(Qt::Key_A) << 0;
    }
    void undoRecordsTheRightKeys() {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(int, entries);
        NavigationCard* card = boundCard();
        QVERIFY(showActive(card));
        auto* target = card->findChild<QWidget*>(control);
        target->setFocus();
        // The focus of some controls goes to a child widget, so an ancestor of the focus widget
        // also counts.
        QTRY_VERIFY(target->hasFocus() || target->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(card->oNav->undoList().lPointer, entries);
    }

    void undoPutsBackTheRecordedText() {
        NavigationCard* card = boundCard();
        QVERIFY(showActive(card));
        card->txtAdresnaam->setFocus();
        // end(false) puts the cursor after the last character without selecting, so Delete removes
        // nothing but still records the text first.
        card->txtAdresnaam->end(false);
        QTest::keyClick(card->txtAdresnaam, Qt::Key_Delete); // recorded before the change
        card->txtAdresnaam->setText("Bakkerij de Vries en Zonen");
        click(card->cmdUndo);
        // Undo brings back the text recorded at the Delete and takes the entry off the list.
        QCOMPARE(card->txtAdresnaam->text(), QString("Bakkerij de Vries"));
        QCOMPARE(card->oNav->undoList().lPointer, 0);
    }

    void windowUnloadedByItsHandlerEndsTheStep_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("saved") << "save";
        QTest::newRow("deleted") << "delete";
        QTest::newRow("closed on save") << "close on save";
    }
    void windowUnloadedByItsHandlerEndsTheStep() {
        QFETCH(QString, command);
        NavigationCard* card = boundCard();
        QPointer<NavigationCard> guard(card);
        // Forms::unload closes the window from inside the navigator's step; the test waits for the
        // window to be deleted.
        const auto unload = [card] { Forms::unload(card); };
        if (command == "save") {
            card->onSaved = unload;
        } else if (command == "delete") {
            card->onDeleted = unload;
            MessageBoxSeam::scriptAnswer(Vb::Yes);
        } else {
            // The navigator closes the window after a save without any handler of the card's.
            card->oNav->closeWindowOnSave();
        }
        card->txtVoornaam->setText("Johan");
        click(command == "delete" ? card->cmdDelete : card->cmdSave);
        QTRY_VERIFY(guard.isNull());
        QCOMPARE(shownPrompts(), command == "delete" ? QStringList{"Adres verwijderen?"} : QStringList());
        // A deleted row reads as an empty string; a save stores "Johan" before the window goes.
        QCOMPARE(m_fixture->stored(kBakkerij, "Voornaam").toString(), command == "delete" ? QString() : "Johan");
    }
};

QUORVEL_TEST_MAIN(TestNavigationCommands)
#include "tst_navigation_commands.moc"
