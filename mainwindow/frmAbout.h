#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include <QDialog>
#include <memory>
#endif

class QLabel;
class Shape;
class ZirbButton;
class clsForm;

// "Info": the product's name and edition, its version and release date, a link to the project's web site and a
// close button, on the theme's gradient. Shown modal with the main window as owner; every opening builds the text
// anew.
class frmAbout : public QDialog {
    Q_OBJECT

public:
    explicit frmAbout(QWidget* parent = nullptr);
    ~frmAbout() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The project's web site, as the link shows it and as it opens.
    static const QString kWebAddress;

    void Form_Load();
    void cmdClose_Click();
    void lblWWWBrenvik_Click();

    std::unique_ptr<clsForm> oForm;
    Shape* Shape1 = nullptr;
    QLabel* lblTekst = nullptr;
    QLabel* lblWWWBrenvik = nullptr;
    ZirbButton* cmdClose = nullptr;
    bool m_bCentred = false;
};
