#pragma once

#include <QObject>

class QWidget;
class ZirbText;
class frmConfig;

// The settings dialog's page "Adresboek" (tab key "Database", every user): the address book in use. For now the
// page shows its path, which the dialog's settings loader fills.
class DatabasePage : public QObject {
    Q_OBJECT

public:
    DatabasePage(frmConfig& dialog, QWidget* frame);

    ZirbText* txtAdresboek;

private:
    frmConfig& m_dialog;
};
