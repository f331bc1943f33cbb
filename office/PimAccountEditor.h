#pragma once

#include "framework/UnsavedTyping.h"

#include <QObject>
#include <QStringList>

class QLineEdit;
class QWidget;
class ZirbButton;
class ZirbText;
struct PimAccount;

// The contacts and calendar account on a frame, as the settings page "Agenda" and the contacts
// import show it: the server with the user and password, the calendar and address book below it, and a folder of
// vCard files, with a test of the connection. Saving stores the account for this user and keeps a typed password
// in the desktop's keyring (or the program's own secret file), never in the settings; the password box is never
// filled from there, and an empty box keeps the password kept.
class PimAccountEditor : public QObject, public UnsavedTyping {
public:
    // The room the controls take on the frame, in twips.
    static constexpr int kWidthTwips = 10400;
    static constexpr int kHeightTwips = 3720;

    explicit PimAccountEditor(QWidget* frame);

    // The boxes as the account is stored; the password box empty.
    void showStored();

    // What was typed since the boxes were filled or saved, a password included; saved as "Opslaan" saves it.
    bool holdsTyping() const override;
    bool saveTyping() override;

private:
    void cmdPimFolder_Click();
    void cmdPimTest_Click();
    void cmdPimSave_Click();
    // The account as the boxes hold it.
    PimAccount typed() const;
    // What cannot be saved as typed, said, and the focus in its box; false when nothing stands in the way.
    bool refused(const PimAccount& account);

    // The texts of the boxes but the password's.
    QStringList shownTexts() const;

    QWidget* m_frame;
    // shownTexts() when the boxes were last filled or saved.
    QStringList m_stored;
    ZirbText* txtPimServer;
    ZirbText* txtPimUser;
    QLineEdit* txtPimPassword;
    ZirbText* txtPimCalendar;
    ZirbText* txtPimAddressBook;
    ZirbText* txtPimFolder;
    ZirbButton* cmdPimFolder;
    ZirbButton* cmdPimTest;
    ZirbButton* cmdPimSave;
};
