#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "framework/OwnedDialog.h"

#include <memory>
#endif

class PimAccountEditor;
class ZirbButton;
class clsForm;

// "Agenda en contacten" on its own, as the contacts import asks for a CardDAV server when none is set: the account
// as on the settings page of that name. Shown modally over the import, which keeps the main window disabled.
class frmPimAccount : public OwnedDialog {
    Q_OBJECT

public:
    explicit frmPimAccount(QWidget* parent = nullptr);
    ~frmPimAccount() override;

protected:
    // Esc, "Sluiten" and the close box ask about what was typed in the account first.
    QList<UnsavedTyping*> typingParts() override;
    void Form_Unload() override;

private:
    std::unique_ptr<clsForm> oForm;
    PimAccountEditor* m_editor = nullptr;
    ZirbButton* cmdClose = nullptr;
};
