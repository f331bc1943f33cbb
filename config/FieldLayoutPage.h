#pragma once

#include <QObject>

class QTreeWidget;
class QWidget;
class ZirbDragListView;
class frmConfig;

// The settings dialog's page "Adressenlijst" (tab key "Veldindeling", administrators): which columns of the address
// table this workstation's address list shows, in which order. For now the page holds its two lists, bound to the
// drag-and-drop list control when the dialog loads.
class FieldLayoutPage : public QObject {
    Q_OBJECT

public:
    FieldLayoutPage(frmConfig& dialog, QWidget* frame);

    QTreeWidget* listVeldenAdresboek; // available fields
    QTreeWidget* ListHoofdvenster;    // fields shown in the address list
    ZirbDragListView* ZirbDragListView1;

    // The lists become the control's list A and list B.
    void bindLists();
    // Runs when the dialog loads and each time the page's tab is selected.
    void LoadVeldindeling();

private:
    frmConfig& m_dialog;
};
