#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "framework/OwnedDialog.h"
#include "framework/WindowHandovers.h"
#include "framework/clsForm.h"
#include "framework/clsNavigation.h"

#include <array>
#include <memory>
#endif

class LabelSheetPicture;
struct LabelFormatKey;
class QCheckBox;
class QLabel;
class ZirbButton;
class ZirbDrop;
class ZirbText;

// The editor of the label and envelope formats (tblEtiketFormaat), one format at a time: chosen in cmbEtiket,
// edited in centimetres, saved, added and deleted through the record navigator. Modal over the main window, which
// it keeps disabled while it is open.
class frmEtiketFormaat : public OwnedDialog, public NavigatedWindow {
    Q_OBJECT

public:
    explicit frmEtiketFormaat(QWidget* parent = nullptr);
    ~frmEtiketFormaat() override;

    // The navigator of the formats, for the windows that wait for its rows.
    const clsNavigation* navigator() const { return oNav.get(); }

protected:
    // Esc, "Sluiten" and the close box ask about what was typed on the format shown (or on a new one) first.
    QList<UnsavedTyping*> typingParts() override { return {oNav.get()}; }
    void Form_Unload() override;

private:
    // Another format chosen in cmbEtiket: what was typed on the one shown (or on a new one) is asked about first.
    void cmbEtiket_Changed();
    // cmbEtiket names the format shown (nothing for a new one).
    void nameShownFormat();
    // Nieuw asks about what was typed on the format shown first.
    bool mayEmptyForNew() override { return mayLeaveTyping(); }
    // Runs before the navigator's save of the same click.
    void cmdSave_Click() override;
    // The format's name as stored, for the question before its delete.
    QStringList deletedNames() const override;
    void Form_Load();
    void bind(const BoundQuery& query);
    void oNav_RecordsLoaded();
    void listChanged();
    // The number the input of that index stores (0 to 7: margins, gaps, height, width, columns, rows).
    double typedNumber(int index) const;
    // Whether a format other than that one carries the name.
    bool nameTaken(const QString& name, LabelFormatKey except) const;

    std::unique_ptr<clsForm> oForm;
    std::unique_ptr<clsNavigation> oNav;

    ZirbDrop* cmbEtiket;
    // 0 to 3 the margins and gaps, 4 to 7 height, width, columns and rows, 8 the name.
    std::array<ZirbText*, 9> TextInput{};
    QCheckBox* Doorlopend;
    QLabel* Label1;
    LabelSheetPicture* Image2;
    ZirbButton* cmdNew;
    ZirbButton* cmdSave;
    ZirbButton* cmdEdit;
    ZirbButton* cmdDelete;
    ZirbButton* cmdClose;
};
