/*
 * Lays an editor widget over a grid's current cell, fills it with the cell's text and writes the
 * text back when the edit ends. SetGridEditControl binds the grid and the editor: it connects the
 * grid's focus and key signals and a ValidateWatch, and it takes a ZirbText's keys by signal and a
 * combo box's or line edit's keys by event filter. StartEdit opens the editor and replays the
 * typed character into it. The grid getting the focus back fires GotFocus, which runs CommitEdit,
 * so most keys that end an edit just give the grid the focus. The window's bEdit is true from
 * StartEdit until a commit or cancel.
 */
#include "framework/clsEditControl.h"

#include "controls/ZirbText.h"
#include "controls/cSendKeys.h"
#include "framework/WindowHandovers.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ValidateWatch.h"
#include "platform/ui/VirtualKey.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
// The key that types the character, as the grid's key press reported it.
int qtKeyOf(int keyAscii) {
    // The four control characters map straight to their Qt keys. Any other character is first
    // looked up through cSendKeys, and only one it knows no key for falls to its capital below:
    // 'é' gives 0xC9, the code of Qt::Key_Eacute.
    switch (keyAscii) {
    case VirtualKey::Backspace:
        return Qt::Key_Backspace;
    case VirtualKey::Tab:
        return Qt::Key_Tab;
    case VirtualKey::Enter:
        return Qt::Key_Return;
    case VirtualKey::Escape:
        return Qt::Key_Escape;
    default:
        break;
    }
    const int vk = cSendKeys().KeyCode(QString(QChar(keyAscii)));
    if (vk != VirtualKey::NoKey)
        return VirtualKey::toQtKey(vk);
    // A character without a key of its own (é) goes as Qt names it, by its capital.
    return QChar(keyAscii).toUpper().unicode();
}

// The window's public bEdit, which tells its other handlers that a cell is being edited.
void setEditing(QWidget* grid, bool editing) {
    // The cast goes through the grid's top-level window, not its direct parent. Without a grid, or
    // with a window of another type, nothing is set.
    if (auto* window = dynamic_cast<CellEditingWindow*>(grid ? grid->window() : nullptr))
        window->bEdit = editing;
}

QString textOf(QWidget* editor) {
    if (auto* box = qobject_cast<QLineEdit*>(editor))
        return box->text();
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        return combo->currentText();
    if (auto* zirb = qobject_cast<ZirbText*>(editor))
        return zirb->text();
    return QString();
}
} // namespace

clsEditControl::clsEditControl(QObject* parent) : QObject(parent) {}

clsEditControl::~clsEditControl() {
    release();
}

// Undoes what SetGridEditControl set up, so that binding again starts clean. The filters come off
// the line edit, and off the combo box and its inner line edit. Resetting the watcher destroys it,
// and its connection with it.
void clsEditControl::release() {
    for (const QMetaObject::Connection& c : m_connections)
        disconnect(c);
    m_connections.clear();
    if (m_EditText)
        m_EditText->removeEventFilter(this);
    if (m_EditCombo) {
        m_EditCombo->removeEventFilter(this);
        if (m_EditCombo->lineEdit())
            m_EditCombo->lineEdit()->removeEventFilter(this);
    }
    m_validate.reset();
    m_EditText.clear();
    m_EditCombo.clear();
    m_EditZirbText.clear();
    m_Grid.clear();
    m_Control.clear();
}

// Because release comes first, binding twice does not connect GotFocus twice and commit each edit
// twice.
void clsEditControl::SetGridEditControl(FlexGrid* ctlGrid, QWidget* ctlControl) {
    release();
    m_Control = ctlControl;
    m_Grid = ctlGrid;
    if (m_Grid) {
        // The grid taking the focus back is the commit: Enter and the arrow keys only hand it the
        // focus.
        m_connections << connect(m_Grid, &FlexGrid::GotFocus, this, &clsEditControl::CommitEdit);
        m_connections << connect(m_Grid, &FlexGrid::KeyDown, this, &clsEditControl::m_Grid_KeyDown);
    }
    if (auto* zirb = qobject_cast<ZirbText*>(ctlControl)) {
        m_EditZirbText = zirb;
        m_connections << connect(zirb, &ZirbText::KeyDown, this, &clsEditControl::m_EditZirbText_KeyDown);
    } else if (auto* combo = qobject_cast<QComboBox*>(ctlControl)) {
        m_EditCombo = combo;
        // An editable combo box types into its inner line edit, so keys are filtered there as well
        // as on the box itself.
        combo->installEventFilter(this);
        if (combo->lineEdit())
            combo->lineEdit()->installEventFilter(this);
    } else if (auto* box = qobject_cast<QLineEdit*>(ctlControl)) {
        m_EditText = box;
        box->installEventFilter(this);
    } else {
        // An editor of another kind keeps the grid's connections but gets no watcher and no key
        // handling.
        return;
    }
    m_validate = std::make_unique<ValidateWatch>(ctlControl);
    connect(m_validate.get(), &ValidateWatch::Validate, this, &clsEditControl::CommitEdit);
}

void clsEditControl::StartEdit(int iKeyAscii) {
    // bEdit goes true before the editor opens, so an Esc pressed while it is open ends only the
    // edit; clsForm's Esc handler returns early while bEdit is set.
    setEditing(m_Grid, true);
    if (m_EditText || m_EditZirbText) {
        GridEditText(VirtualKey::Space);
        // 0 only opens the editor, as a double-click does.
        if (iKeyAscii > 0)
            playKey(iKeyAscii);
    } else if (m_EditCombo) {
        GridEditCombo();
        if (iKeyAscii > 0)
            playKey(iKeyAscii);
    }
}

QPoint clsEditControl::cellPlace() const {
    QWidget* container = m_Control->parentWidget();
    // The grid's origin is mapped through global coordinates into the editor's parent, so the
    // editor lines up even when it is not the grid's sibling. If 1500 twips are 100 pixels, a cell
    // at left 1500 puts the editor 100 pixels right of the grid's origin.
    const QPoint grid = container ? container->mapFromGlobal(m_Grid->mapToGlobal(QPoint(0, 0))) : m_Grid->pos();
    return grid + QPoint(m_Grid->pixelsFromTwips(m_Grid->cellLeft()), m_Grid->pixelsFromTwips(m_Grid->cellTop()));
}

void clsEditControl::GridEditText(int) {
    if (!m_Control || !m_Grid)
        return;
    m_Control->setGeometry(QRect(cellPlace(), QSize(m_Grid->pixelsFromTwips(m_Grid->cellWidth()),
                                                    m_Grid->pixelsFromTwips(m_Grid->cellHeight()))));
    m_Control->show();
    m_Control->raise();
    m_Control->setFocus();
    const QString text = m_Grid->text();
    if (m_EditText) {
        m_EditText->setText(text);
        // A negative length selects backwards from the end, so all the text is selected with the
        // cursor at 0. Empty text selects nothing.
        m_EditText->setSelection(int(text.size()), -int(text.size()));
    } else if (m_EditZirbText) {
        m_EditZirbText->setText(text);
        m_EditZirbText->setSelStart(0);
        m_EditZirbText->setSelLength(int(text.size()));
    }
}

void clsEditControl::GridEditCombo() {
    if (!m_EditCombo || !m_Grid)
        return;
    m_EditCombo->setEditText(m_Grid->text());
    m_EditCombo->move(cellPlace());
    m_EditCombo->resize(m_Grid->pixelsFromTwips(m_Grid->cellWidth()), m_EditCombo->height());
    m_EditCombo->show();
    m_EditCombo->raise();
    m_EditCombo->setFocus();
    // A combo box given the focus selects its whole text.
    if (m_EditCombo->lineEdit())
        m_EditCombo->lineEdit()->selectAll();
}

// The character goes as a key event of its own, after this returns: the editor then has the focus, and the
// character replaces the selected text as typed, capitals and accents included.
void clsEditControl::playKey(int keyAscii) {
    QWidget* target = m_Control;
    // The key goes to the widget that really takes the focus, found at the end of the focus-proxy
    // chain.
    while (target && target->focusProxy())
        target = target->focusProxy();
    if (!target)
        return;
    const int key = qtKeyOf(keyAscii);
    const QString text = QString(QChar(keyAscii));
    const quint32 vk = quint32(VirtualKey::fromQtKey(key));
    // Posting queues the press and the release behind the pending events, so they are handled
    // after StartEdit returns. By then the editor is focused and its text selected.
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, 0, vk, 0, text));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, 0, vk, 0, text));
}

// Every step runs whatever became of the editor: a hidden editor is never copied, so hiding it cancels.
void clsEditControl::CommitEdit() {
    // Only a shown editor is copied, so a call after the edit has already ended writes nothing and
    // only clears bEdit.
    if (m_Control && m_Grid && !m_Control->isHidden()) {
        m_Grid->setText(textOf(m_Control));
        // When Opslaan fires, the text is in the cell and the row has not moved yet. Its handler
        // may destroy the editor, hence the second check before hiding.
        emit Opslaan();
        if (m_Control)
            m_Control->hide();
    }
    setEditing(m_Grid, false);
    giveGridFocus();
}

bool clsEditControl::holdsEdit() const {
    // An open edit whose text still equals the cell's counts as holding nothing.
    return m_Control && m_Grid && !m_Control->isHidden() && textOf(m_Control) != m_Grid->text();
}

void clsEditControl::cancel() {
    if (m_Control)
        m_Control->hide();
    setEditing(m_Grid, false);
    giveGridFocus();
}

void clsEditControl::giveGridFocus() {
    if (m_Grid)
        m_Grid->setFocus();
}

bool clsEditControl::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const int keyCode = VirtualKey::fromQtKey(static_cast<QKeyEvent*>(event)->key());
    if (m_EditText && watched == m_EditText)
        return textKey(keyCode);
    if (m_EditCombo && (watched == m_EditCombo || watched == m_EditCombo->lineEdit())) {
        // Only Enter and Esc are taken from the combo box; every other key passes on to it.
        if (keyCode == VirtualKey::Enter || keyCode == VirtualKey::Escape) {
            comboKey(keyCode);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool clsEditControl::textKey(int keyCode) {
    switch (keyCode) {
    case VirtualKey::Enter:
        giveGridFocus();
        return true;
    case VirtualKey::Escape:
        cancel();
        return true;
    case VirtualKey::Down:
        giveGridFocus();
        // Down commits only when a row lies below: with 10 rows, row 9 is the last, so Down there
        // only returns the focus. The commit comes before setRow, so the text lands in the edited
        // row.
        if (m_Grid && m_Grid->row() < m_Grid->rows() - 1) {
            CommitEdit();
            m_Grid->setRow(m_Grid->row() + 1);
        }
        return true;
    case VirtualKey::Up:
        giveGridFocus();
        // Up stops at the first non-fixed row, so an edit never moves into the fixed rows.
        if (m_Grid && m_Grid->row() > m_Grid->fixedRows()) {
            CommitEdit();
            m_Grid->setRow(m_Grid->row() - 1);
        }
        return true;
    default:
        return false;
    }
}

void clsEditControl::comboKey(int keyCode) {
    if (keyCode == VirtualKey::Escape)
        cancel();
    else
        giveGridFocus();
}

void clsEditControl::m_EditZirbText_KeyDown(int& KeyCode, int&) {
    if (KeyCode == VirtualKey::Escape)
        cancel();
    else if (KeyCode == VirtualKey::Enter)
        giveGridFocus();
}

void clsEditControl::m_Grid_KeyDown(int& KeyCode, int) {
    // The Backspace reaches the grid as a typed character, so the host starts an edit that empties the editor;
    // the cell keeps its text until that edit is committed.
    if (KeyCode == VirtualKey::Delete)
        cSendKeys().SendKeys(QStringLiteral("{BACKSPACE}"), true);
}

#include "moc_clsEditControl.cpp"
