#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "framework/UnsavedTyping.h"

#include <QObject>
#include <QStringList>
#include <array>
#endif

class QCheckBox;
class QLabel;
class QRadioButton;
class QWidget;
class ZirbButton;
class ZirbText;
class frmConfig;

// The page "Algemeen" of the settings dialog, for administrators: the settings all workstations share (country of
// new addresses, private or business use, calendar mirroring, days in advance, whose calendar, the two theme
// colours) and this user's live-update switch. It also owns LoadSettings, which fills every control of the dialog
// that shows a stored setting, whichever page it is on.
class GeneralPage : public QObject, public UnsavedTyping {
    Q_OBJECT

public:
    GeneralPage(frmConfig& dialog, QWidget* frame);

    // Fills the controls of every page from the stored settings. Each list holds its items once however often it
    // runs. Unsaved edits on this page are replaced.
    void LoadSettings();
    // The colour samples show their back colour.
    void showColourSamples();
    // What was typed on the page since it was loaded or saved; saved as "Opslaan" saves it.
    bool holdsTyping() const override;
    bool saveTyping() override;

private:
    // Writes the page: every shared item in one transaction (rows that are missing are added), then the
    // live-update switch; only then take the new values effect in the configuration record and the colours of the
    // windows. When the database refuses, nothing has changed.
    void SaveSettings();

    void chkGebruik_Click();
    void cmdBackColor1_Click();
    void cmdBackColor2_Click();
    void cmdStandardColor_Click();
    void cmdSave_Click();
    void cmdEdit_Click();
    void MeldingDagenVooraf_KeyPress(int& KeyAscii);
    void chooseColour(QLabel* sample, long start);
    // What the page's controls show, one text each.
    QStringList shownValues() const;

    frmConfig& m_dialog;
    // shownValues() when the page was last loaded or saved.
    QStringList m_stored;

    ZirbText* txtLand;
    // 0 private use, 1 business use.
    std::array<QRadioButton*, 2> chkGebruik{};
    QCheckBox* chkDisableLiveUpdate;
    QCheckBox* chkSyncOutlook;
    ZirbButton* cmdPimAccount;
    ZirbText* MeldingDagenVooraf;
    ZirbText* RecipientOutlook;
    QLabel* lblBackgroundColor1;
    QLabel* lblBackgroundColor2;
    ZirbButton* cmdBackColor1;
    ZirbButton* cmdBackColor2;
    ZirbButton* cmdStandardColor;
    ZirbButton* cmdSave;
    ZirbButton* cmdEdit;
};
