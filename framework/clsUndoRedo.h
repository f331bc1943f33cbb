#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

class QWidget;

// One edit window's undo list: the texts of its controls recorded just before the user changes them, taken
// back last first. It restores only what the window shows; the record changes when the window is saved.
class clsUndoRedo {
public:
    struct UndoItem {
        QString ControlName;
        QString Text;
        qint16 Index = -1; // the element in its control array; -1 when in none
        QString FormName;
        QVariant RecordIndex; // a drop-down's chosen key
    };

    clsUndoRedo();

    // The number of entries; 0 when empty.
    qint32 lPointer = 0;
    // The window the list belongs to.
    QPointer<QWidget> g_Form;

    // Records the control's text; a control without a text is not recorded.
    void AddItem(QWidget* r_Control);
    // Puts the last entry back in its control, found by window name, control name and index. The entry is
    // used up also when its window or control is gone.
    void Undo();
    void ClearList();

private:
    QList<UndoItem> m_items; // entries in slots 0 .. lPointer - 1; always at least one slot
};
