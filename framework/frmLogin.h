#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "framework/FormKeyHandler.h"
#include "framework/clsForm.h"

#include <QDialog>
#include <memory>
#endif

class QLabel;
class QLineEdit;
class ZirbButton;
class ZirbText;

// The log-in window of an address book in business use. Start-up shows it modally and reads
// g_clsUser->Gebruikersnaam afterwards: empty when nobody logged in.
class frmLogin : public QDialog, public FormKeyHandler {
    Q_OBJECT

public:
    explicit frmLogin(QWidget* parent = nullptr);

    ZirbText* txtGebruikersnaam() const { return m_txtGebruikersnaam; }
    QLineEdit* txtWachtwoord() const { return m_txtWachtwoord; }
    ZirbButton* cmdLogin() const { return m_cmdLogin; }
    ZirbButton* cmdClose() const { return m_cmdClose; }

    // The window's framework object while it is loaded.
    std::unique_ptr<clsForm> oForm;

    // Return in the password box logs in, as the last box of a log-in does; elsewhere it moves on to the next box.
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_KeyUp(int& KeyCode, int Shift) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void cmdLogin_Click();
    void cmdClose_Click();
    void refuse(bool noName, bool told);
    bool isPasswordEnter(int KeyCode) const;

    ZirbText* m_txtGebruikersnaam;
    QLineEdit* m_txtWachtwoord;
    ZirbButton* m_cmdLogin;
    ZirbButton* m_cmdClose;
};
