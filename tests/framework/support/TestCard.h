#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "framework/FormKeyHandler.h"
#include "framework/clsForm.h"

#include <QList>
#include <QWidget>
#include <memory>
#endif

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;
class ZirbButton;
class ZirbDrop;
class ZirbFlexPager;
class ZirbText;

// A window built as the program's edit windows are: labels, a required and a locked box, a drop-down, a check box
// in a frame, a list view, a paged grid of actions and buttons, with key handlers of its own that record what
// they see. It holds its framework object as oForm and releases it when it closes.
class TestCard : public QWidget, public FormKeyHandler {
    Q_OBJECT

public:
    explicit TestCard(const QString& name = QStringLiteral("frmTestKaart"));
    ~TestCard() override;

    // Creates oForm and sets the window up.
    void setUp(bool bResize, bool bGradient, bool bSaveWindowState);

    std::unique_ptr<clsForm> oForm;

    QLabel* lblNaam;
    QLineEdit* txtNaam; // required
    QLineEdit* txtAdres;
    ZirbText* txtPostcode;
    ZirbDrop* cmbAanhef;    // required, with its list query
    ZirbText* txtGewijzigd; // locked
    QGroupBox* fraVoorkeuren;
    QCheckBox* chkNieuwsbrief;
    QPlainTextEdit* txtOpmerking;
    QPlainTextEdit* txtHistorie;    // locked
    QTreeWidget* lvContactpersonen; // with check boxes
    ZirbFlexPager* grdActies;
    ZirbButton* cmdOpslaan;
    ZirbButton* cmdSluiten;

    // What the window's own handlers saw, as "down 27", "press 13", "up 13".
    QStringList seen;
    // Key codes the window's key-down handler stops.
    QList<int> stopOnDown;

    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_KeyPress(int& KeyAscii) override;
    void Form_KeyUp(int& KeyCode, int Shift) override;

protected:
    void closeEvent(QCloseEvent* event) override;
};

// A later key handler, as the record navigator registers one.
class LaterKeys : public QObject, public FormKeyHandler {
    Q_OBJECT

public:
    explicit LaterKeys(QStringList* log) : log(log) {}
    QStringList* log; // written as "later down 65"
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_KeyUp(int& KeyCode, int Shift) override;
};

// A card of that name loaded through the program's list of windows, not yet set up.
TestCard* loadCard(const QString& name);

// The table the card's paged grid shows, with a few actions.
void makeActions();
