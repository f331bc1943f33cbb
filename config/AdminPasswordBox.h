#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "framework/UnsavedTyping.h"

#include <QObject>
#endif

class QFrame;
class QLineEdit;
class QWidget;
class ZirbButton;
class ZirbText;
class frmConfig;

// The password of the built-in user "Admin", in a box of its own on the settings dialog's page "Gebruikers": the
// current password (masked) and the new one twice. The new password is stored as a hash; two empty new boxes store
// no password at all.
class AdminPasswordBox : public QObject, public UnsavedTyping {
    Q_OBJECT

public:
    AdminPasswordBox(frmConfig& dialog, QWidget* frame);

    // A password typed in any of the three boxes; changed as its "Opslaan" changes it.
    bool holdsTyping() const override;
    bool saveTyping() override;

private:
    void cmdChangePassAdmin_Click();
    void refuse(const char* reason, QWidget* typeAgain);

    frmConfig& m_dialog;

    QFrame* frameWachtwoordAdmin;
    ZirbText* HuidigWachtwoord;
    QLineEdit* NieuwWachtwoord1;
    QLineEdit* NieuwWachtwoord2;
    ZirbButton* cmdChangePassAdmin;
};
