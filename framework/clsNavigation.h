#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "controls/ZirbControl.h"
#include "core/CheckedWrite.h"
#include "core/StoredRecord.h"
#include "framework/FormKeyHandler.h"
#include "framework/UnsavedTyping.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>
#endif

class Connection;
class NavigatedWindow;
class QLabel;
class RecordSet;
class RichTextBox;
class ZirbButton;
class ZirbDrop;
class clsUndoRedo;
class clsUser;
class QWidget;
struct Field;

// The buttons a window gives its navigator to drive, and the caption it keeps the position in; each is null where the
// window has none, and every step that would enable, disable or read it then does nothing.
struct NavigationButtons {
    ZirbButton* cmdNew = nullptr;
    ZirbButton* cmdDelete = nullptr; // its Tag is the question asked before a delete
    ZirbButton* cmdEdit = nullptr;   // "Annuleren": the row read again, the user's changes dropped
    ZirbButton* cmdSave = nullptr;
    ZirbButton* cmdRapport = nullptr;
    ZirbButton* cmdClose = nullptr;
    ZirbButton* cmdUndo = nullptr;
    ZirbButton* cmdFirst = nullptr;
    ZirbButton* cmdLast = nullptr;
    ZirbButton* cmdNext = nullptr;
    ZirbButton* cmdPrev = nullptr;
    QLabel* lblAantal = nullptr; // "<position> / <count>"
};

// The record navigator of an edit window: it binds the window to one record set, fills the window's controls from
// the current row by the field names in their tags, writes them back on save, drives the window's command buttons
// (the ones the window hands over) by the user's rights and reports each step through its events.
//
// A window creates one when it loads, keeps it in its member oNav, sets up its clsForm first and then calls
// SetNavigation with its buttons and its row's statement (a store gives it, the key bound), which makes the navigator
// the edit host of the library controls on the window; it releases the navigator when it unloads. The events are raised
// synchronously: the window's handlers run inside the step and may unload the window, which ends the step quietly.
//
// Button clicks: the navigator alone listens to the buttons it took. When the window is a NavigatedWindow, its own
// handler of the button is called first and the navigator's step follows; a direct call of a navigator command runs
// the navigator's step only.
class clsNavigation : public QObject, public FormKeyHandler, public ControlEditHost, public UnsavedTyping {
    Q_OBJECT

public:
    explicit clsNavigation(QObject* parent = nullptr);
    ~clsNavigation() override;

    // The key of the current record, as the bound table's own key type (AddressKey, ContactLogKey, ... or qint64):
    // 0 before the first fill and after a delete.
    template <class Key> Key currentKey() const { return Key{m_currentKey}; }
    // How far the book's record of deleted rows went when the current row was read (DeletedRows::mark).
    qint64 readMark() const { return m_readMark; }
    // The key given to the last new record saved through this navigator.
    template <class Key> Key newKey() const { return Key{m_newKey}; }
    // The key the window binds to before SetNavigation reads its row: it stays the current key while that row is
    // not there, so that a window bound to no stored row does not pass on the key of the row it showed before.
    void setCurrentKey(qint64 key) { m_currentKey = key; }
    // Whether the window is emptied for a new record that is not saved yet.
    bool isNewRecord() const { return m_newRecord; }
    // While VoorOpslaanRecord runs, the row the save is about to write: a window sets on it what it writes itself.
    // Null at any other moment.
    StoredRecord* savingRow() const { return m_saving; }
    // True once every row of the bound record set has been fetched.
    bool recordsLoaded() const { return m_recordsLoaded; }
    // Called by the window's own save handler to veto the save that follows: it writes nothing and only clears the
    // veto.
    void cancelSave() { m_cancelSave = true; }
    // The window is unloaded after each save or delete.
    void closeWindowOnSave() { m_closeOnSave = true; }
    // The bound record set (batch-optimistic), owned by the navigator; null until an activating SetNavigation.
    RecordSet* records() const { return m_rsNav; }
    // The window the navigator drives; null before SetNavigation and once it is gone.
    QWidget* window() const { return m_form; }
    // The table the bound query reads its rows from.
    const QString& tableName() const { return m_tableName; }

    // A window that binds no record set passes an empty query and key field.
    void SetNavigation(QWidget* form, const NavigationButtons& buttons, const BoundQuery& sSQL_Navigation,
                       const QString& s_Index, bool b_CloseFormOnSave, bool bActivateRecordset, bool r_bDisableCancel);

    // A field the window writes itself (in VoorOpslaanRecord, not through a tagged control) that the user changed:
    // the value the window showed and the value it will write.
    struct OwnChange {
        QString field;
        Variant shown;
        Variant wanted;
    };
    // Set by a window that writes fields of its own: a save refuses a change that another workstation made
    // meanwhile to one of those fields as it refuses one to a bound control.
    void setOwnChanges(std::function<QList<OwnChange>()> changes) { m_ownChanges = std::move(changes); }
    // The row the bound record hangs off (a contact-log entry off its address), when there is one: a save writes
    // the record only while that row is there, read in the write's own transaction so that a delete elsewhere cannot
    // slip in between. When it is gone the save ends with the not-found message and stores nothing.
    struct ParentRow {
        QString table;
        QString keyField;
        qint64 key = 0;
    };
    void setParentRow(std::optional<ParentRow> row) { m_parentRow = std::move(row); }
    // What writes the bound row: the save hands it the row as read (an empty row for a new one, its key set), with
    // what the user changed in the bound controls and what the window set in VoorOpslaanRecord set on it. It writes
    // the changed columns, each value bound, and gives a row another workstation changed or deleted meanwhile back
    // as such, which is refused as a change found before the write is; once written, the row holds what is stored.
    // A window whose row its own store writes (the address card) gives its own; every other window's row is written
    // into the bound table with the rows that belong to it.
    class RowWriter {
    public:
        virtual WriteResult writeRow(StoredRecord& row, bool newRow) = 0;
        // The query that binds a new row once written, so that the window's next fill and save start from it;
        // none keeps the bound query, the new row taken into the record set as written.
        virtual std::optional<BoundQuery> rowQuery(qint64 key) const {
            Q_UNUSED(key)
            return std::nullopt;
        }

    protected:
        ~RowWriter() = default;
    };
    void setRowWriter(RowWriter* writer) { m_rowWriter = writer; }
    // Rows that belong to the bound record and are stored only with it (a person's birthday action): written and
    // deleted in the record's own transaction, so that a failure or a kill halfway never leaves one without the
    // other. Only for a window without a row writer of its own.
    class BelongingRows {
    public:
        // The row holds the values the save writes, not stored yet: writes the rows that belong to it and sets on the
        // row what links them. False, with the reason, undoes the whole save.
        virtual bool writeBelonging(StoredRecord& row, QString& error) = 0;
        // The row as stored, about to be deleted: deletes the rows that belong to it. False undoes the delete.
        virtual bool deleteBelonging(const RecordSet& row, QString& error) = 0;

    protected:
        ~BelongingRows() = default;
    };
    void setBelongingRows(BelongingRows* rows) { m_belonging = rows; }
    // After a save refused because another workstation changed the row meanwhile, and until the window is saved,
    // cancelled, emptied for a new record or bound to another row: every fill of the row keeps what the user
    // changed and shows the rest as stored, so that the user can save the refused changes again.
    bool keepsUserChanges() const;
    // Whether the user changed the window since it was last filled, emptied for a new record or saved: a bound
    // control, or a field the window writes itself. What a window puts into a new record by itself is no change.
    bool holdsUserChanges() const;
    // The window's typing, for the question before it closes or shows another row: the user's changes in a window
    // that has Opslaan, also while a refusal greyed it; saved as a click on Opslaan saves, the window's own handler
    // first, which says why when the user may not save.
    bool holdsTyping() const override;
    bool saveTyping() override;
    // The fields the user changed, each "<field>: <value>".
    QStringList typedLines() const override;
    // Writes the window's changed controls into the bound table at once, without the checks and events of a save and
    // without what the window's own row writer adds to a save, for another window that filled a few of this window's
    // controls. A row deleted or changed elsewhere gives the not-found message, any other failure the error box. True
    // when written.
    bool WriteCurrent();

    void cmdDelete_Click();
    void cmdEdit_Click();
    void cmdFirst_Click();
    void cmdLast_Click();
    void cmdNext_Click();
    void cmdPrev_Click();
    void cmdNew_Click();
    void cmdSave_Click();
    void FillForm();
    // The window's key presses, and the library controls' edit notification (KeyAscii -1).
    void m_Form_KeyPress(int& KeyAscii);
    void controlEditing() override;

    // The window's key preview hands its keys here, before the control with the focus acts on them.
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_KeyPress(int& KeyAscii) override;

    // The window's undo list.
    const clsUndoRedo& undoList() const { return *cUndoRedo; }

protected:
    // The window coming back to the user after a refused save: Opslaan follows the rights as the book holds them.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void RecordAangemaakt();
    void VoorRecordVerwijderd();
    void RecordVerwijderd();
    void RecordOpgeslagen();
    void FormCanceled();
    void RecordsLoaded();
    void VoorOpslaanRecord();
    void NewClicked();
    void VoorUpdateForm();

private:
    // The buttons in the order SetNavigation takes them.
    enum Button { New, Delete, Edit, Save, Rapport, Close, Undo, First, Last, Next, Prev, ButtonCount };

    // A bound control: its field in rsNav and what its tag says.
    struct Bound {
        QWidget* control;
        int field;
    };
    // Drop-down lookups: the key column and the display column of the list query, found once per control.
    struct DropColumns {
        bool found = false;
        QString keyColumn;
        QString displayColumn;
    };

    void takeButtons(const NavigationButtons& buttons);
    void releaseButtons();
    void buttonClicked(int button);
    void runStep(int button);
    void enable(Button button, bool on);
    bool isEnabled(Button button) const;
    void setButtonsByRights();
    // After a save refused for want of a right: Opslaan by the rights read again from the book.
    void followRightsAfterRefusal();
    // The buttons and the controls follow the user's rights as they stand now, in whatever state the window is.
    void followRights();

    QString GetBaseTableName();
    void rsNav_FetchProgress();
    void rsNav_FetchComplete();

    // Fills the window; the result of re-reading the current row (true when it is there).
    bool fill();
    void fillControl(const Bound& bound);
    void FillDropDown(ZirbDrop* control, int field);
    DropColumns dropColumns(ZirbDrop* control);
    static QString StripSQLClauses(const QString& sql);
    // What each bound control shows now, kept after every fill and save: a save writes back only the controls
    // that changed since, so that fields another workstation changed meanwhile stay as they are.
    void rememberShown();
    bool changedSinceShown(QWidget* control) const;
    // What each bound control shows now; and what changed since then taken as shown.
    QHash<const QWidget*, QString> shownStates() const;
    void rememberChangedSince(const QHash<const QWidget*, QString>& before);
    // What the user changed in the bound controls since the last fill or save, to be put back after a fill.
    struct UserChange {
        QWidget* control;
        QVariant value;
        QVariant key; // a keyed drop-down's choice
    };
    QList<UserChange> userChanges() const;
    static void putBack(const QList<UserChange>& changes);

    QList<Bound> boundControls() const;
    // The value a bound control writes into its field; false when no rule applies.
    bool valueToStore(const Bound& bound, Variant& value) const;
    // What a save writes of the bound controls, each value read from its control and converted once: every control
    // of a new row, the changed ones of a stored row.
    struct Typed {
        QWidget* control;
        int field;
        Variant value;
    };
    // The typed values; `refused` the first text box whose text does not fit its field (no number, no date), which is
    // then refused before anything is written, so that the stored value is not lost unseen.
    QList<Typed> typedValues(QWidget*& refused) const;
    // Why that box's text does not fit its field, with the rule of the field's values.
    QString refusalOf(const QWidget* refused) const;
    // A control changed here whose field another workstation changed meanwhile to something else.
    bool conflictsWithStored(const QList<Typed>& typed) const;

    bool bCheckVerplicht();
    // The save of the row: checked against the stored row, then written; true when written.
    bool saveRecord(const QList<Typed>& typed);
    // Deletes the current row with the rows that belong to it, in one transaction that finds the user's right and
    // the row as read; what stopped it is told.
    CheckedWrite::Kind deleteRow();
    // A save or delete refused for the user's rights, as the book holds them now: told, and the buttons follow.
    using Right = bool clsUser::*;
    void refusedForRights(std::initializer_list<Right> rights, const QString& notDone, CheckedWrite::Kind why);
    // The current row as read (an empty row for a new one, its key set), with the typed values set on it.
    StoredRecord rowToWrite(const QList<Typed>& typed, bool adding) const;
    // The row with what the window sets in VoorOpslaanRecord, written, a new row then taken into the record set;
    // true when written. A failure is told.
    bool writeThroughWriter(StoredRecord row, bool adding);
    // In the write's transaction: a new row's key taken, a stored row found not deleted since it was read, and the
    // row written.
    WriteResult writeInTransaction(Connection& db, StoredRecord& row, bool adding);
    // The current row was deleted since the window read it (by the book's record of deleted rows): a row stored under
    // its key now is another one.
    bool goneSinceRead();
    // Why a save wrote nothing, told the user.
    void tellUnwritten(const WriteResult& result);
    // Binds the record set to the query of one row, read at once.
    bool bindRow(const BoundQuery& query);
    // The query as the record set runs it: ordered by its key when it gives no order of its own.
    QString orderedByKey(const QString& sql, const QString& table) const;
    // The endings of a save that wrote nothing.
    void saveEndedUnwritten();
    // The record set stands on a row, its rows all read (a handler of the read may have closed the window).
    bool standsOnRow();
    // Another workstation changed a field the user changed too: the message says so and what to do, the user's
    // changes kept on the row as stored now.
    void refuseOverChange();
    // The row, or the row it hangs off, is gone: the user is told, the address list reloaded when asked for.
    void rowNotFound(bool reloadList);
    // A save that wrote nothing for that reason: the message, the address list reloaded when asked for.
    void refused(const QString& message, bool reloadList);
    void showFailure(const QString& procedure, const QString& description);

    void cmdClose_Click();
    void cmdUndo_Click();
    void m_Form_KeyDown(int& KeyCode, int Shift);
    void showListPane();
    // The window as a NavigatedWindow, or null when it asks nothing of the navigator.
    NavigatedWindow* navigatedWindow() const;
    void runWindowHandler(NavigatedWindow& window, int button);
    void loadDetails();
    void unloadWindow();
    Connection* connection() const;

    bool m_recordsLoaded = false;
    bool m_cancelSave = false;
    // A save was refused for want of a right, and Opslaan greyed, since the window was bound or saved.
    bool m_refusedForRights = false;
    bool m_closeOnSave = false;
    QString m_tableName;
    // The key field: a new record's key is written into m_sIndex, the current key read from m_sIndexOrg.
    QString m_sIndex;
    QString m_sIndexOrg;
    qint64 m_currentKey = 0;
    qint64 m_newKey = 0;
    bool m_newRecord = false;
    RecordSet* m_rsNav = nullptr;
    QPointer<QWidget> m_form;
    std::function<QList<OwnChange>()> m_ownChanges;
    std::optional<ParentRow> m_parentRow;
    RowWriter* m_rowWriter = nullptr;
    StoredRecord* m_saving = nullptr; // the row a save writes, while VoorOpslaanRecord runs
    BelongingRows* m_belonging = nullptr;

    QString m_sSQLNavigation;
    QList<Variant> m_params;  // bound to m_sSQLNavigation
    QString m_sSQLGiven;      // the query as the window gave it with its values, which names the bound row
    QString m_keepChangesFor; // the query of the row whose fills keep the user's changes; empty for none
    bool m_bActivateRecordset = false;
    bool m_bFirstProgress = false;
    std::unique_ptr<clsUndoRedo> cUndoRedo;
    std::array<QPointer<ZirbButton>, ButtonCount> m_buttons;
    QPointer<QLabel> m_position; // lblAantal
    QList<QMetaObject::Connection> m_buttonConnections;
    QPointer<QObject> m_keyForm; // the clsForm whose key preview reaches the navigator

    QHash<const QObject*, DropColumns> m_dropColumns;
    QHash<const QWidget*, QString> m_shown;
    std::vector<Variant> m_shownRow; // the row's values at the last fill or save; empty without a row
    qint64 m_readMark = 0;           // how far the book's record of deleted rows went when the row was last read
};
