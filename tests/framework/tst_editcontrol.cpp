/*
 * Tests clsEditControl, which edits FlexGrid cells in place with a hidden editor of the window.
 * TranslationWindow builds a grid with a header row and four text rows, plus one of three editor
 * kinds. It routes the grid's KeyPress to StartEdit for columns past 1, and logs every Opslaan
 * signal as "row,col=text". Each test opens the window on a cell, types on the grid so that the
 * editor appears, then ends the edit with Escape, Return, an arrow key or a click elsewhere. It
 * then checks the editor's visibility, the focus, the cell's text and the log.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbText.h"
#include "framework/clsEditControl.h"
#include "framework/support/ThemeFixture.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#endif

namespace {
// A translation grid as the settings dialog edits it: texts from the third column on are edited in place with a
// hidden editor of the window; the window stores the current cell when the editor reports Opslaan.
class TranslationWindow : public QWidget {
public:
    explicit TranslationWindow(const QString& kind) {
        setObjectName(QStringLiteral("frmVertaling"));
        resize(twipsToPixelsX(9000), twipsToPixelsY(3600));
        grdVertaling = new FlexGrid(this);
        grdVertaling->setObjectName(QStringLiteral("grdVertaling"));
        grdVertaling->setGeometry(twipsToPixelsX(240), twipsToPixelsY(240), twipsToPixelsX(8400), twipsToPixelsY(2400));
        // Four columns and five rows; row 0 holds the headers, so the data rows are 1 to 4.
        grdVertaling->setCols(4);
        grdVertaling->setRows(5);
        const QStringList rows[] = {{"ID", "Standaard", "ENG", "DLD"},
                                    {"1", "Adresnaam", "Address name", "Adressname"},
                                    {"2", "Plaats", "City", "Ort"},
                                    {"3", "Zoekresultaten", "Search results", "Suchergebnisse"},
                                    {"4", "Gewijzigd", "Changed", "Geändert"}};
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 4; ++c)
                grdVertaling->setTextMatrix(r, c, rows[r].at(c));
        // Column 0 is narrow and columns 1 to 3 share one width. The editor's width is later
        // compared with column 2's.
        grdVertaling->setColWidth(0, 600);
        for (int c = 1; c < 4; ++c)
            grdVertaling->setColWidth(c, 2400);
        cmdOpslaan = new QPushButton(QStringLiteral("Opslaan"), this);
        cmdOpslaan->setGeometry(twipsToPixelsX(240), twipsToPixelsY(2880), twipsToPixelsX(1560), twipsToPixelsY(375));

        // Any kind other than the two named ones gives a ZirbText, the name editorKinds uses for
        // the third kind.
        if (kind == QLatin1String("text box")) {
            auto* box = new QLineEdit(this);
            box->setFrame(false);
            editor = box;
        } else if (kind == QLatin1String("combo box")) {
            auto* combo = new QComboBox(this);
            combo->setEditable(true);
            combo->setCompleter(nullptr); // as the platform's combo box, which completes nothing
            combo->addItems({"Adressname", "Ort", "Geändert"});
            editor = combo;
        } else {
            auto* zirb = new ZirbText(this);
            // Border style 0, so the editor shows no frame over the cell, as with the text box's
            // setFrame(false).
            zirb->setBorderStyle(0);
            editor = zirb;
        }
        editor->setObjectName(QStringLiteral("txtEdit"));
        // Hidden until an edit starts. The tests expect it hidden again after every way of ending
        // the edit.
        editor->hide();

        // Links the grid and the editor before the signal connections below, which rely on both
        // being known to edit.
        edit.SetGridEditControl(grdVertaling, editor);
        connect(grdVertaling, &FlexGrid::KeyPress, this, [this](int& keyAscii) {
            // Columns 0 and 1 never open the editor; only the translation columns from 2 on do.
            if (grdVertaling->col() > 1)
                edit.StartEdit(keyAscii);
        });
        connect(&edit, &clsEditControl::Opslaan, this, [this] {
            // Reads the grid's current cell and text at the moment Opslaan fires. The tests
            // therefore expect it to fire while the grid is still on the edited cell and already
            // holds the new text.
            saved << QStringLiteral("%1,%2=%3")
                         .arg(grdVertaling->row())
                         .arg(grdVertaling->col())
                         .arg(grdVertaling->text());
        });
    }

    // The widget that takes the editor's keys.
    QWidget* keys() const { return editor->focusProxy() ? editor->focusProxy() : editor; }
    QString editorText() const {
        // Dispatch by type. Anything that is neither a QLineEdit nor a QComboBox is taken as a
        // ZirbText, matching the constructor's last branch.
        if (auto* box = qobject_cast<QLineEdit*>(editor))
            return box->text();
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            return combo->currentText();
        return static_cast<ZirbText*>(editor)->text();
    }
    int caret() const {
        if (auto* box = qobject_cast<QLineEdit*>(editor))
            return box->cursorPosition();
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            return combo->lineEdit()->cursorPosition();
        return static_cast<ZirbText*>(editor)->selStart();
    }

    FlexGrid* grdVertaling;
    QPushButton* cmdOpslaan;
    QWidget* editor;
    clsEditControl edit;
    QStringList saved; // "row,col=text" of every Opslaan
};

// Types the text as a keyboard does, accents included.
void type(QWidget* widget, const QString& text) {
    // The key code comes from the upper-case character and the event text from the character
    // itself. So "a" and "A" both send Key_A with their own text, and "é" sends the Latin-1 code
    // of "É".
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

// Shared data for tests that run once per editor kind, with each row named after its kind.
void editorKinds() {
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"text box", "combo box", "ZirbText"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}
} // namespace

class TestEditControl : public QObject {
    Q_OBJECT

    std::unique_ptr<TranslationWindow> m_window;

    // The window shown and active, the grid on the cell, with the focus.
    TranslationWindow* open(const QString& kind, int row = 2, int col = 2) {
        // Replacing m_window destroys the previous window before the new one is built.
        m_window = std::make_unique<TranslationWindow>(kind);
        if (!showActive(m_window.get()))
            return nullptr;
        // Row and column are set before the focus, so the first key typed on the grid is aimed at
        // that cell.
        m_window->grdVertaling->setRow(row);
        m_window->grdVertaling->setCol(col);
        m_window->grdVertaling->setFocus();
        // Returns nullptr when the grid did not take the focus, because every test starts by
        // typing on it.
        return m_window->grdVertaling->hasFocus() ? m_window.get() : nullptr;
    }

    // A character typed on the grid opens the editor holding it.
    static bool typeOnGrid(TranslationWindow* w, const QString& text) {
        // Only the first character goes to the grid. That is the key that makes the window call
        // StartEdit.
        type(w->grdVertaling, text.left(1));
        // Waits until the editor is shown holding exactly that one character, and gives up with
        // false otherwise.
        if (!QTest::qWaitFor([w] { return w->editor->isVisible() && w->editorText().size() == 1; }))
            return false;
        // The rest goes to the editor's key widget, not to the grid.
        type(w->keys(), text.mid(1));
        return w->editorText() == text;
    }

private slots:
    void cleanup() { m_window.reset(); }

    // Three kinds times three characters give nine rows, such as "combo box é".
    void typedCharacterOpensTheEditorWithIt_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        for (const char* kind : {"text box", "combo box", "ZirbText"})
            for (const QString& typed : {QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("é")})
                QTest::addRow("%s %s", kind, qPrintable(typed)) << QString::fromLatin1(kind) << typed;
    }
    void typedCharacterOpensTheEditorWithIt() {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        TranslationWindow* w = open(kind);
        QVERIFY(w);
        type(w->grdVertaling, typed);
        QTRY_COMPARE(w->editorText(), typed);
        // The caret stands after the typed character, at position 1, not before it.
        QCOMPARE(w->caret(), 1);
        QVERIFY(w->editor->isVisible());
        QVERIFY(w->keys()->hasFocus());
        // Over the cell, which keeps its text until the edit is committed.
        const QPoint cell =
            w->grdVertaling->mapTo(w, w->grdVertaling->visualRect(w->grdVertaling->currentIndex()).topLeft() +
                                          w->grdVertaling->viewport()->pos());
        // The editor's top-left corner must match the current cell's, mapped from the grid's
        // viewport into window coordinates.
        QCOMPARE(w->editor->pos(), cell);
        QCOMPARE(w->editor->width(), w->grdVertaling->columnWidth(2));
        // The cell still shows its old text and nothing is logged, because the edit is not yet
        // committed.
        QCOMPARE(w->grdVertaling->textMatrix(2, 2), QString("City"));
        QVERIFY(w->saved.isEmpty());
    }

    void escapeKeepsTheCell_data() { editorKinds(); }
    void escapeKeepsTheCell() {
        QFETCH(QString, kind);
        TranslationWindow* w = open(kind);
        QVERIFY(w);
        QVERIFY(typeOnGrid(w, "Stad"));
        QTest::keyClick(w->keys(), Qt::Key_Escape);
        // Escape hands the focus back to the grid without logging and leaves the cell unchanged.
        QTRY_VERIFY(w->grdVertaling->hasFocus());
        QVERIFY(w->editor->isHidden());
        QCOMPARE(w->grdVertaling->textMatrix(2, 2), QString("City"));
        QVERIFY(w->saved.isEmpty());
    }

    void enterCommitsTheEditedCell_data() { editorKinds(); }
    void enterCommitsTheEditedCell() {
        QFETCH(QString, kind);
        // Row 3, column 3 holds "Suchergebnisse" before the edit.
        TranslationWindow* w = open(kind, 3, 3);
        QVERIFY(w);
        QVERIFY(typeOnGrid(w, "Trefferliste"));
        QTest::keyClick(w->keys(), Qt::Key_Return);
        QTRY_VERIFY(w->grdVertaling->hasFocus());
        // One log entry for the edited cell, and the row stays at 3 after Return.
        QCOMPARE(w->saved, QStringList{"3,3=Trefferliste"});
        QVERIFY(w->editor->isHidden());
        QCOMPARE(w->grdVertaling->row(), 3);
    }

    // Rows 1 and 4 are the edges. Up from row 1 stays on 1 and does not enter the header row, and
    // down from row 4 stays on 4.
    void upAndDownCommitAndMove_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("rowAfter");
        QTest::newRow("down") << 2 << int(Qt::Key_Down) << 3;
        QTest::newRow("down on the last row") << 4 << int(Qt::Key_Down) << 4;
        QTest::newRow("up") << 3 << int(Qt::Key_Up) << 2;
        QTest::newRow("up on the first row") << 1 << int(Qt::Key_Up) << 1;
    }
    void upAndDownCommitAndMove() {
        QFETCH(int, row);
        QFETCH(int, key);
        QFETCH(int, rowAfter);
        TranslationWindow* w = open(QStringLiteral("text box"), row, 2);
        QVERIFY(w);
        QVERIFY(typeOnGrid(w, "Naam"));
        // The key arrives as an int from the data table, so it is cast back to Qt::Key.
        QTest::keyClick(w->keys(), Qt::Key(key));
        QTRY_VERIFY(w->grdVertaling->hasFocus());
        // The log still names the starting row, so the commit happens on the edited cell before
        // the grid moves.
        QCOMPARE(w->saved, QStringList{QStringLiteral("%1,2=Naam").arg(row)});
        QCOMPARE(w->grdVertaling->row(), rowAfter);
        QVERIFY(w->editor->isHidden());
    }

    void deleteThenEnterWritesAnEmptyText_data() { editorKinds(); }
    void deleteThenEnterWritesAnEmptyText() {
        QFETCH(QString, kind);
        TranslationWindow* w = open(kind, 4, 3);
        QVERIFY(w);
        // Delete on the grid opens the editor empty, while the cell still shows "Geändert" until
        // Return.
        QTest::keyClick(w->grdVertaling, Qt::Key_Delete);
        QTRY_VERIFY(w->editor->isVisible() && w->keys()->hasFocus());
        QTRY_COMPARE(w->editorText(), QString());
        QCOMPARE(w->grdVertaling->textMatrix(4, 3), QString("Geändert"));
        QTest::keyClick(w->keys(), Qt::Key_Return);
        // Committing an empty editor writes an empty text: the log reads "4,3=" and the cell
        // becomes empty.
        QTRY_COMPARE(w->saved, QStringList{"4,3="});
        QCOMPARE(w->grdVertaling->textMatrix(4, 3), QString());
    }

    void aClickElsewhereCommits_data() { editorKinds(); }
    void aClickElsewhereCommits() {
        QFETCH(QString, kind);
        TranslationWindow* w = open(kind);
        QVERIFY(w);
        QVERIFY(typeOnGrid(w, "Town"));
        // Clicking the button moves the focus away from the editor. The test expects this to
        // commit and to hand the focus back to the grid.
        QTest::mouseClick(w->cmdOpslaan, Qt::LeftButton);
        QTRY_VERIFY(w->grdVertaling->hasFocus());
        QCOMPARE(w->saved, QStringList{"2,2=Town"});
        QCOMPARE(w->grdVertaling->textMatrix(2, 2), QString("Town"));
        QVERIFY(w->editor->isHidden());
    }

    void picture() {
        // The editor is open over row 3, column 2 with "Search hits" typed when the screenshot is
        // saved.
        TranslationWindow* w = open(QStringLiteral("text box"), 3, 2);
        QVERIFY(w);
        QVERIFY(typeOnGrid(w, "Search hits"));
        QVERIFY(saveScreenshot(w, QStringLiteral("clsEditControl.png")));
    }
};

QUORVEL_TEST_MAIN(TestEditControl)
#include "tst_editcontrol.moc"
