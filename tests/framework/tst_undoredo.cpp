/*
 * Tests clsUndoRedo on windows loaded by name through Forms. AddItem records a control's current
 * text, and for a drop-down also its record index. Undo writes the last recorded entry back and
 * lowers lPointer, and ClearList empties the list. frmUndoKaart stands for an edit window: a named
 * text box, an array of five text boxes that share one object name and are told apart by an Index
 * property, and a drop-down. Both registered names build this class so that two windows can be
 * open at once, and cleanup unloads both after every test.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbDrop.h"
#include "controls/ZirbText.h"
#include "framework/Forms.h"
#include "framework/clsUndoRedo.h"
#include "platform/ui/ControlCollection.h"
#include "shared/TestMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>
#endif

namespace {
// An edit window as the program builds them: a name box, an array of address lines, a salutation drop-down.
class frmUndoKaart : public QWidget {
public:
    // The five lines share the object name "TextInput" and differ only in their Index property, 0
    // to 4, and each starts with the text "regel i".
    frmUndoKaart() {
        txtNaam = new ZirbText(this);
        txtNaam->setObjectName("txtNaam");
        for (int i = 0; i < 5; ++i) {
            auto* line = new ZirbText(this);
            line->setObjectName("TextInput");
            line->setProperty("Index", i);
            line->setText(QString("regel %1").arg(i));
            TextInput.append(line);
        }
        drpAanhef = new ZirbDrop(this);
        drpAanhef->setObjectName("drpAanhef");
        // The label and the check box are named so that findControl can return them for the test
        // that they are not recorded.
        auto* label = new QLabel("Naam", this);
        label->setObjectName("lblNaam");
        auto* check = new QCheckBox(this);
        check->setObjectName("chkActief");
    }
    ZirbText* txtNaam;
    QList<ZirbText*> TextInput;
    ZirbDrop* drpAanhef;
};

// The cast holds because both registered factories build a frmUndoKaart.
frmUndoKaart* load(const QString& name) {
    return static_cast<frmUndoKaart*>(Forms::load(name));
}

// Unloads a window and lets its release run, as when the user closed it.
void unloadNow(const QString& name) {
    // QPointer becomes null once the widget is deleted. QVERIFY and QTRY_VERIFY return from this
    // helper on failure, and QTest still records that failure against the running test.
    QPointer<QWidget> window = Forms::find(name);
    QVERIFY(Forms::unload(name));
    QTRY_VERIFY(window.isNull());
}
} // namespace

// Undo of field edits on windows loaded by name.
class TestUndoRedo : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Two names for the same class give two windows that can be open together, as
        // closedWindowsEntryIsUsedUp needs.
        Forms::registerForm("frmUndoKaart", [] { return new frmUndoKaart; });
        Forms::registerForm("frmUndoActie", [] { return new frmUndoKaart; });
    }
    // Runs after every test, including those that never loaded frmUndoActie or have already
    // unloaded it.
    void cleanup() {
        unloadNow("frmUndoKaart");
        unloadNow("frmUndoActie");
    }

    // The entries are "Jansen" and then "Janssen", so lPointer is 2 while the box shows
    // "Janssens".
    void lastChangeComesBackFirst() {
        frmUndoKaart* w = load("frmUndoKaart");
        clsUndoRedo undo;
        w->txtNaam->setText("Jansen");
        undo.AddItem(w->txtNaam);
        w->txtNaam->setText("Janssen");
        undo.AddItem(w->txtNaam);
        w->txtNaam->setText("Janssens");
        QCOMPARE(undo.lPointer, 2);

        undo.Undo();
        QCOMPARE(w->txtNaam->text(), QString("Janssen"));
        undo.Undo();
        QCOMPARE(w->txtNaam->text(), QString("Jansen"));
        QCOMPARE(undo.lPointer, 0);
        w->txtNaam->setText("Pietersen");
        // With lPointer at 0 a further Undo changes no text and does not take the pointer below 0.
        undo.Undo(); // nothing left
        QCOMPARE(w->txtNaam->text(), QString("Pietersen"));
        QCOMPARE(undo.lPointer, 0);
    }

    void arrayElementComesBackIntoItself() {
        frmUndoKaart* w = load("frmUndoKaart");
        clsUndoRedo undo;
        w->TextInput[3]->setText("Dorpsstraat 12");
        undo.AddItem(w->TextInput[3]);
        w->TextInput[3]->setText("Kerkstraat 4");
        undo.Undo();
        QCOMPARE(w->TextInput[3]->text(), QString("Dorpsstraat 12"));
        for (int i : {0, 1, 2, 4})
            QCOMPARE(w->TextInput[i]->text(), QString("regel %1").arg(i));
    }

    // Both the shown text and the record index go back to the values they had when recorded.
    void dropDownGetsTextAndKeyBack() {
        frmUndoKaart* w = load("frmUndoKaart");
        clsUndoRedo undo;
        w->drpAanhef->setText("Heer");
        w->drpAanhef->setRecordIndex(1);
        undo.AddItem(w->drpAanhef);
        w->drpAanhef->setText("Mevrouw");
        w->drpAanhef->setRecordIndex(2);
        undo.Undo();
        QCOMPARE(w->drpAanhef->text(), QString("Heer"));
        QCOMPARE(w->drpAanhef->recordIndex(), QVariant(1));
    }

    // Entry 1 is kaart's "Bakker" and entry 2 is actie's "Bellen"; actie is then unloaded.
    void closedWindowsEntryIsUsedUp() {
        frmUndoKaart* kaart = load("frmUndoKaart");
        frmUndoKaart* actie = load("frmUndoActie");
        clsUndoRedo undo;
        kaart->txtNaam->setText("Bakker");
        undo.AddItem(kaart->txtNaam);
        actie->txtNaam->setText("Bellen");
        undo.AddItem(actie->txtNaam);
        kaart->txtNaam->setText("Smit");
        unloadNow("frmUndoActie");

        // Entry 2 is used up without effect, so lPointer drops to 1 and kaart still shows "Smit".
        undo.Undo(); // the closed window's entry goes without effect
        QCOMPARE(undo.lPointer, 1);
        QCOMPARE(kaart->txtNaam->text(), QString("Smit"));
        undo.Undo();
        QCOMPARE(kaart->txtNaam->text(), QString("Bakker"));
    }

    // The window's name is changed only in case, and Undo then does not find it, so the text stays
    // "De Vries".
    void windowIsFoundByItsExactName() {
        frmUndoKaart* w = load("frmUndoKaart");
        clsUndoRedo undo;
        w->txtNaam->setText("de Vries");
        undo.AddItem(w->txtNaam);
        w->txtNaam->setText("De Vries");
        w->setObjectName("frmundokaart");
        undo.Undo();
        QCOMPARE(w->txtNaam->text(), QString("De Vries"));
        // Restores the registered name so that cleanup's unload by name finds the window.
        w->setObjectName("frmUndoKaart");
    }

    // A label, a check box and a null pointer each add no entry, so lPointer stays 0.
    void controlsWithoutTextAreNotRecorded() {
        frmUndoKaart* w = load("frmUndoKaart");
        clsUndoRedo undo;
        undo.AddItem(findControl(w, "lblNaam"));
        undo.AddItem(findControl(w, "chkActief"));
        undo.AddItem(nullptr);
        QCOMPARE(undo.lPointer, 0);
    }

    // Two entries are cleared: lPointer returns to 0 and Undo leaves "Vissers" in place.
    void clearedListUndoesNothing() {
        frmUndoKaart* w = load("frmUndoKaart");
        clsUndoRedo undo;
        w->txtNaam->setText("Visser");
        undo.AddItem(w->txtNaam);
        undo.AddItem(w->TextInput[0]);
        w->txtNaam->setText("Vissers");
        undo.ClearList();
        QCOMPARE(undo.lPointer, 0);
        undo.Undo();
        QCOMPARE(w->txtNaam->text(), QString("Vissers"));
        // The list works again after clearing.
        undo.AddItem(w->txtNaam);
        w->txtNaam->setText("Visscher");
        undo.Undo();
        QCOMPARE(w->txtNaam->text(), QString("Vissers"));
    }
};

QUORVEL_TEST_MAIN(TestUndoRedo)
#include "tst_undoredo.moc"
