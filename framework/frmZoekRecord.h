#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "core/GridQuery.h"
#include "framework/clsForm.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#endif

class FlexGrid;
class QLabel;
class QLineEdit;
class RecordSet;
class ValidateWatch;
class ZirbButton;
class ZirbDrop;
class ZirbText;
class clsNavigation;

// The search window of a record window bound to a record navigator: it runs the opener's query with one
// criterion on one column, lists the hits, and on a chosen hit moves the navigator to that record and closes.
//
// The opener loads it by name, hands it the navigator, the query, the searched column and the kind of criterion
// with setSearch, and calls Load_Resultaat, which shows the window as a tool window over the main window. The
// largest number of hits is kept in the settings store.
class frmZoekRecord : public QWidget {
    Q_OBJECT

public:
    explicit frmZoekRecord(QWidget* parent = nullptr);
    ~frmZoekRecord() override;

    enum class Criterion { Text, Lookup }; // what the user searches by: a typed text, or a row of the lookup list
    // The navigator of the window searched for (its record set and window are used), the query searched in (its
    // first column is the record key, as in the navigator's record set), the searched column ("table.column", or
    // the column alone) and the criterion's input shown.
    void setSearch(clsNavigation* navigator, const GridQuery& query, const QString& column, Criterion criterion);

    // Runs the search and lists the hits. Every criterion change runs it again. A count that is not a whole number
    // above 0 runs nothing and says so. A query the database refuses shows the error box, and the window stays with
    // its criteria.
    void Load_Resultaat();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Form_Unload();
    void Form_Resize();
    // The hit on the grid's current row; nothing when its key is no number.
    void chooseHit();
    void Grid_Zoek_GotFocus();
    void cmdResetZoekcriteria_Click();
    void cmbZoek_Validate();
    void txtAantalRecords_KeyPress(int& KeyAscii);
    // The count typed, when it is a whole number above 0.
    bool count(int* value) const;
    void fillGrid(RecordSet& hits);

    QPointer<clsNavigation> m_navigator;
    GridQuery m_query;
    QString m_column;
    std::unique_ptr<clsForm> m_form;

    QLabel* lblZoekTextbox;
    QLineEdit* txtVeld;
    ZirbButton* cmdResetZoekcriteria;
    QLabel* lblZoekCombo;
    ZirbDrop* cmbZoek;
    QLabel* LBL1; // LBL(1)
    ZirbText* txtAantalRecords;
    QLabel* lblZoekresultaten;
    QLabel* lblNoTranslation;
    FlexGrid* Grid_Zoek;

    std::unique_ptr<ValidateWatch> m_cmbZoekValidate;
};
