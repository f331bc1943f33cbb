#pragma once

#include <QDialog>

class QLineEdit;
class ZirbButton;

// The mail window as far as its callers fill it: subject, recipient with name, and blind copies. It sends nothing
// yet.
class frmMail : public QDialog {
    Q_OBJECT

public:
    explicit frmMail(QWidget* parent = nullptr);

    QLineEdit* txtSubject;
    QLineEdit* txtTo;
    QLineEdit* txtToName;
    QLineEdit* txtBcc;
    ZirbButton* cmdClose;
};
