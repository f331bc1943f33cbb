#pragma once

#include <QDialog>

class QTreeWidget;
class ZirbButton;

// The spreadsheet export window as far as the selection window hands it a query: the fields of that query offered
// for export. The export itself is not here yet.
class frmExcel : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString sSQL_RESULT MEMBER sSQL_RESULT)

public:
    explicit frmExcel(QWidget* parent = nullptr);

    // The query whose fields the window offers.
    QString sSQL_RESULT;
    QTreeWidget* lvFields;
    ZirbButton* cmdClose;

    // Lists the fields of sSQL_RESULT, when there is one.
    Q_INVOKABLE void LoadListViews();

protected:
    void closeEvent(QCloseEvent* event) override;
};
