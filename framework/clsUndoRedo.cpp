/*
 * Keeps a stack of control texts. AddItem copies a control's text, index and window name into slot
 * lPointer and counts up; for a drop-down it also copies the chosen key. Undo counts down and
 * writes that entry back into the control it finds by window name, control name and index.
 * Recording cuts off every slot past the count, so nothing undone comes back.
 */
#include "framework/clsUndoRedo.h"

#include "framework/Forms.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/ControlKind.h"
#include "platform/ui/ControlText.h"

#include <QWidget>

clsUndoRedo::clsUndoRedo() {
    ClearList();
}

void clsUndoRedo::AddItem(QWidget* r_Control) {
    const std::optional<QString> text = ControlText::read(r_Control);
    if (!text)
        return;
    UndoItem item;
    item.ControlName = r_Control->objectName();
    item.Text = *text;
    item.Index = qint16(controlIndex(r_Control));
    item.FormName = r_Control->window()->objectName();
    if (controlKind(r_Control) == ControlKind::ZirbDrop)
        item.RecordIndex = r_Control->property("RecordIndex");
    // Growing to lPointer + 1 drops any slots left past the count, and the new entry overwrites
    // the slot an Undo kept.
    m_items.resize(lPointer + 1);
    m_items[lPointer] = item;
    ++lPointer;
}

void clsUndoRedo::Undo() {
    if (lPointer <= 0)
        return;
    --lPointer;
    const UndoItem item = m_items.at(lPointer);
    for (QWidget* window : Forms::loaded()) {
        if (window->objectName() != item.FormName)
            continue;
        if (QWidget* control = findControl(window, item.ControlName, item.Index)) {
            ControlText::write(control, item.Text);
            if (controlKind(control) == ControlKind::ZirbDrop)
                control->setProperty("RecordIndex", item.RecordIndex);
        }
        if (lPointer > 0)
            m_items.resize(lPointer + 1);
        return;
    }
}

void clsUndoRedo::ClearList() {
    m_items = QList<UndoItem>(1);
    lPointer = 0;
}
