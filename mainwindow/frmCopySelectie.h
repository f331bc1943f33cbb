#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include <QWidget>
#include <memory>
#endif

class QLabel;
class ZirbButton;
class ZirbDrop;
class clsForm;

// "Selecties": copies the ticks of one selection column onto another for every address, or clears one selection
// column. The mark columns of all workstations stand in both lists as the one entry "Markering", this workstation's
// own column. Bedrijf, though of the same width, is no selection column and is not listed.
//
// Changing a shared column needs the right to edit records; this workstation's own mark column is the user's own.
// Shown modeless without an owner; the main window stays usable and its list's page is read again after each run.
class frmCopySelectie : public QWidget {
    Q_OBJECT

public:
    explicit frmCopySelectie(QWidget* parent = nullptr);
    ~frmCopySelectie() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void cmdSave_Click();
    void cmdClear_Click();
    // Each button is usable when the user may write the column it writes.
    void applyRights();

    std::unique_ptr<clsForm> oForm;
    QLabel* lblBron = nullptr;
    ZirbDrop* cmbBron = nullptr;
    QLabel* lblBestemming = nullptr;
    ZirbDrop* cmbBestemming = nullptr;
    ZirbButton* cmdSave = nullptr;
    ZirbButton* cmdClear = nullptr;
    bool m_bCentred = false;
};
