#pragma once

#include <QObject>

class QWidget;
class ZirbDrop;
class frmConfig;

// The settings dialog's page "Extra velden" (administrators): user-defined columns of the address table. For now
// the page holds the field-type list, which the dialog's settings loader fills.
class ExtraFieldsPage : public QObject {
    Q_OBJECT

public:
    ExtraFieldsPage(frmConfig& dialog, QWidget* frame);

    ZirbDrop* cmbVeldtype;

    // Runs each time the page's tab is selected.
    void LoadExtraVelden();

private:
    frmConfig& m_dialog;
};
