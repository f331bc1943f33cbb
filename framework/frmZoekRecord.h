#pragma once

#include "framework/clsForm.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class FlexGrid;
class QLabel;
class QLineEdit;
class RecordSet;
class ValidateWatch;
class ZirbButton;
class ZirbDrop;
class ZirbText;
class clsNavigation;

// The search window of a record window bound to a record navigator: it runs the opener's statement with one
// criterion on one column, lists the hits, and on a chosen hit moves the navigator to that record and closes.
//
// The opener loads it by name, sets c_Navigation, chooses the input (the lookup pair lblZoekCombo and cmbZoek with
// the lookup control's key setting, tag, connection and list query, or the text pair lblZoekTextbox and txtVeld),
// sets s_CtlSearch and sSQLresult and calls Load_Resultaat, which shows the window as a tool window over the main
// window. The largest number of hits is kept in the settings store.
class frmZoekRecord : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString s_CtlSearch MEMBER s_CtlSearch)
    Q_PROPERTY(QString sSQLresult MEMBER sSQLresult)

public:
    explicit frmZoekRecord(QWidget* parent = nullptr);
    ~frmZoekRecord() override;

    // The navigator of the window searched for; its record set and window are used.
    QPointer<clsNavigation> c_Navigation;
    // The searched column: "table.column", or the column alone.
    QString s_CtlSearch;
    // The statement searched in; its first column is the record key, as in the navigator's record set.
    QString sSQLresult;
    std::unique_ptr<clsForm> cForm;

    // Runs the search and lists the hits; every criterion change runs it again. A count that is not a whole number
    // above 0 runs nothing and says so; a statement the database refuses shows the error box, and the window
    // stays with its criteria.
    Q_INVOKABLE void Load_Resultaat();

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

    std::unique_ptr<ValidateWatch> m_cmbZoekValidate;
};
