#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <memory>
#endif

class FlexGrid;
class QComboBox;
class QLineEdit;
class QWidget;
class ValidateWatch;
class ZirbText;

// Edits the cells of a read-only flex grid: on request it lays the window's own editor (a line edit, an editable
// combo box or a ZirbText, hidden while nothing is edited) over the grid's current cell, and when the edit ends
// it writes the editor's text into the cell and raises Opslaan, while the edited cell is still the grid's current
// cell, so that the window's handler stores the text of the current cell.
//
// The host calls SetGridEditControl once and StartEdit from the grid's KeyPress with the typed character. Enter
// commits, Esc cancels, and so does the editor losing the focus to anything but the grid (Qt has no Validate: that
// leaving is it); with a line edit Up and Down commit and move one row. Delete on the grid starts an empty edit.
// While an edit is open, the window's bEdit (when it is a CellEditingWindow) is true, so that Esc ends only the edit.
class clsEditControl : public QObject {
    Q_OBJECT

public:
    explicit clsEditControl(QObject* parent = nullptr);
    ~clsEditControl() override;

    // The editor. An editor of another kind than the three is kept but gets no handling.
    QPointer<QWidget> m_Control;

    void SetGridEditControl(FlexGrid* ctlGrid, QWidget* ctlControl);
    // Begins an edit of the current cell with the character the user typed on the grid: the editor opens holding
    // the cell's text, all of it selected, and the character arrives there as a typed key once this returns.
    void StartEdit(int iKeyAscii);
    // Places the line edit or ZirbText over the current cell with the cell's text, caret at 0, all selected, and
    // gives it the focus.
    void GridEditText(int iKeyAscii);
    // The same for the combo box, which keeps its own height.
    void GridEditCombo();

    // An edit open with a text other than the cell's.
    bool holdsEdit() const;
    // Ends the edit as Enter does: the editor's text into the cell, and Opslaan.
    void CommitEdit();

signals:
    void Opslaan();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void release();
    void cancel();
    // The keys that end an edit in a line edit; true when the key goes no further.
    bool textKey(int keyCode);
    void comboKey(int keyCode);
    void m_EditZirbText_KeyDown(int& KeyCode, int& Shift);
    void m_Grid_KeyDown(int& KeyCode, int Shift);
    void giveGridFocus();
    // Where a placed editor stands: the grid's place in the editor's container plus the cell's offset.
    QPoint cellPlace() const;
    void playKey(int keyAscii);

    QPointer<FlexGrid> m_Grid;
    QPointer<QLineEdit> m_EditText;
    QPointer<QComboBox> m_EditCombo;
    QPointer<ZirbText> m_EditZirbText;
    std::unique_ptr<ValidateWatch> m_validate;
    QList<QMetaObject::Connection> m_connections;
};
