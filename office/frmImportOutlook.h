#pragma once

#include "framework/OwnedDialog.h"
#include "framework/clsForm.h"

#include <memory>

class QLabel;
class QTreeWidget;
class ZirbButton;
class ZirbText;

// The contacts import: reads the contacts of a folder and the folders below it into a list in which every
// contact starts ticked, and imports the ticked ones into the address book. Shown modally over the main window,
// which it disables while it is loaded; closing it (refused while a long job runs) enables the main window again
// and reloads its address list.
class frmImportOutlook : public OwnedDialog {
    Q_OBJECT

public:
    explicit frmImportOutlook(QWidget* parent = nullptr);
    ~frmImportOutlook() override;

    ZirbButton* cmdDeSelectAll = nullptr;
    QLabel* Label1_0 = nullptr;
    QTreeWidget* lvContacts = nullptr;
    QLabel* Label1_1 = nullptr;
    ZirbText* txtContactFolder = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label2 = nullptr;
    ZirbButton* cmdGetContacts = nullptr;
    ZirbButton* cmdImport = nullptr;
    ZirbButton* cmdClose = nullptr;

    std::unique_ptr<clsForm> oForm;

    Q_INVOKABLE void cmdGetContacts_Click();
    Q_INVOKABLE void LoadContacts();
    Q_INVOKABLE void cmdImport_Click();
    Q_INVOKABLE void ImportContacts();
    Q_INVOKABLE void cmdDeSelectAll_Click();
    Q_INVOKABLE void lvContacts_ColumnClick(int column);
    Q_INVOKABLE void cmdClose_Click();

protected:
    void Form_Unload() override;

private:
    void Form_Load();

    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
