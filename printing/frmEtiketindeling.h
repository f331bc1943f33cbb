#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "framework/FormKeyHandler.h"
#include "framework/OwnedDialog.h"
#include "framework/clsForm.h"

#include <memory>
#endif

class OleDragListBox;
class QLabel;
class QMimeData;
class QPlainTextEdit;
class SortedListBox;
class ZirbButton;
struct Field;

// The label layout editor: the user picks columns of the address table and the two pseudo fields (a line break, a
// space), orders them, sees a sample and stores the layout for every workstation. Modal over the main window, which it
// keeps disabled while it is open.
class frmEtiketindeling : public OwnedDialog, public FormKeyHandler {
    Q_OBJECT

public:
    explicit frmEtiketindeling(QWidget* parent = nullptr);
    ~frmEtiketindeling() override;

protected:
    void Form_Unload() override;

private:
    void cmdAdd_Click();
    void cmdAddAll_Click();
    void cmdDel_Click();
    void cmdClear_Click();
    void Up_Click();
    void Down_Click();
    void cmdSave_Click();
    void cmdClose_Click();
    void VoorbeeldIndeling();
    // Enter adds a line break and Space a space, whatever has the focus.
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_KeyUp(int& KeyCode, int Shift) override;
    void Form_Load();
    // The stored layout names only columns of the address table; false (after the error box for an unknown
    // column) when the layout list must stay empty.
    bool layoutPassesCheck(const QString& layout, const QList<Field>& columns);
    void addPseudoFields();
    void lijst2_OLEStartDrag(QMimeData* Data, int& AllowedEffects);
    void lijst2_OLEDragOver(const QMimeData* Data, int& Effect, int Shift);
    void lijst2_OLEDragDrop(const QMimeData* Data, int Shift);
    void lijst2_OLECompleteDrag(int Effect);

    // Set up once the stored layout passed the load check, none otherwise.
    std::unique_ptr<clsForm> oForm;

    QLabel* lblBeschikbareVelden;
    SortedListBox* lijst1; // the available columns and pseudo fields
    QLabel* lblGeselecteerdeVelden;
    OleDragListBox* lijst2; // the layout, in order
    ZirbButton* cmdAddAll;
    ZirbButton* cmdAdd;
    ZirbButton* cmdDel;
    ZirbButton* cmdClear;
    ZirbButton* Up;
    ZirbButton* Down;
    QLabel* lblIndeling;
    QPlainTextEdit* txtIndeling; // the sample
    ZirbButton* cmdSave;
    ZirbButton* cmdClose;
};
