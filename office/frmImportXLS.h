#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "framework/OwnedDialog.h"
#include "framework/clsForm.h"

#include <atomic>
#include <memory>
#endif

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class ZirbButton;

// The spreadsheet import wizard: step 1 chooses the workbook, step 2 links its columns (its header row) to the
// address columns, step 3 imports its rows. The links of the last completed import are kept in the link file,
// which fills the wizard the next time. Shown modally over the main window, which it disables while it is loaded;
// closing it (refused while the import runs) enables the main window again and reloads its address list.
//
// The lists show texts: an address column as its translated name in lower case, a spreadsheet field as its
// header text in lower case, a link as "column=field". Each address column keeps its name beside the text, so
// that links name columns in any language.
class frmImportXLS : public OwnedDialog {
    Q_OBJECT

public:
    explicit frmImportXLS(QWidget* parent = nullptr);
    ~frmImportXLS() override;

signals:
    // Sent on the run's worker after each sheet row: a receiver connects directly to follow the run.
    void rowImported(int row);

protected:
    void Form_Unload() override;

private:
    void Form_Load();
    void lstDBVelden_Load();
    void LoadLastImport();
    void LoadExcelVelden(const QString& sPath);
    void RunImport(const QString& sPath);

    void cmdExcelbestand_Click();
    void cmdStap1_Click();
    void cmdStap2_Click();
    void cmdStap3_Click();
    void cmdLink_Click();
    void cmdDeleteLink_Click();
    void cmdSmartLink_Click();
    void cmdResetImport_Click();
    void cmdCancelImport_Click();

    void showStep(QFrame* step);
    // Reads the header row into the spreadsheet list; an unreadable workbook shows the error box unless quiet.
    void readHeader(const QString& sPath, bool quiet);
    // A link made of an address column's item and a spreadsheet field's text, appended to lstImport.
    void addLink(const QListWidgetItem* column, const QString& field);

    QFrame* Stap1 = nullptr;
    QLabel* lbl_1 = nullptr;
    QLabel* lbl_0 = nullptr;
    ZirbButton* cmdExcelbestand = nullptr;
    QLineEdit* Excelbestand = nullptr;
    ZirbButton* cmdStap2 = nullptr;

    QFrame* Stap2 = nullptr;
    QLabel* lbl_2 = nullptr;
    QLabel* lbl_3 = nullptr;
    QListWidget* lstDBVelden = nullptr;
    QLabel* lbl_4 = nullptr;
    QListWidget* lstExcelVelden = nullptr;
    QLabel* lbl_5 = nullptr;
    QListWidget* lstImport = nullptr;
    ZirbButton* cmdLink = nullptr;
    ZirbButton* cmdSmartLink = nullptr;
    ZirbButton* cmdDeleteLink = nullptr;
    ZirbButton* cmdResetImport = nullptr;
    ZirbButton* cmdStap1 = nullptr;
    ZirbButton* cmdStap3 = nullptr;

    QFrame* Stap3 = nullptr;
    QLabel* lbl_6 = nullptr;
    QProgressBar* Progress = nullptr;
    ZirbButton* cmdCancelImport = nullptr;

    std::unique_ptr<clsForm> oForm;
    // The run's cancel request: set by "Annuleren", read by the run at the start of each row.
    std::atomic<bool> bAnnuleren{false};
};
