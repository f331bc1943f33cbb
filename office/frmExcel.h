#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "core/StoredRecord.h"
#include "framework/OwnedDialog.h"
#include "framework/WindowHandovers.h"
#include "framework/clsForm.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#endif

class QLabel;
class QTreeWidget;
class ZirbButton;
class ZirbDragListView;

// The export field chooser of the selection window: the user moves the selection's fields from the offered list to
// the chosen list, puts them in order and exports the selection's rows with those fields to the spreadsheet
// program. Shown modally over the main window, which it disables while it is loaded; it cannot close while an
// export runs, and when it closes the selection window shows again.
class frmExcel : public OwnedDialog, public SpreadsheetExportWindow {
    Q_OBJECT

public:
    explicit frmExcel(QWidget* parent = nullptr);
    ~frmExcel() override;

    void exportResult(const BoundQuery& query) override;

    // The export's query: the row key and the chosen columns (the Tags' parts before their TAB, in order) over the
    // result's own FROM part to its end, with its DISTINCT when it has one, and the result's values, which all
    // stand after FROM; none when the result has no " FROM ".
    static std::optional<BoundQuery> ExportQuery(const BoundQuery& result, const QStringList& tags);

protected:
    void Form_Unload() override;

private:
    // Offers the text and floating-point fields of the result, when there is one.
    void LoadListViews();

    void cmdAdd_Click();
    void cmdAddAll_Click();
    void cmdDel_Click();
    void cmdClear_Click();
    void Up_Click();
    void Down_Click();
    void cmdExportExcel_Click();

    // The selection's result query with its values, which the selection window hands over.
    BoundQuery m_result;

    QLabel* lblAangeboden = nullptr;
    QTreeWidget* lvFields = nullptr;
    QLabel* lblGeselecteerd = nullptr;
    QTreeWidget* lvExport = nullptr;
    ZirbButton* cmdAddAll = nullptr;
    ZirbButton* cmdAdd = nullptr;
    ZirbButton* cmdDel = nullptr;
    ZirbButton* cmdClear = nullptr;
    ZirbButton* Up = nullptr;
    ZirbButton* Down = nullptr;
    ZirbButton* cmdExportExcel = nullptr;
    ZirbDragListView* ZirbDragListView1 = nullptr;
    std::unique_ptr<clsForm> oForm;
};
