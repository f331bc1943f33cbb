#pragma once

#include "core/AddressStore.h"

#include <QString>

class PaneSplitter;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QStatusBar;
class QTextEdit;
class QTreeWidget;
class QWidget;
class VbTimer;
class ZirbButton;
class ZirbFlexPager;
class ZirbText;

// The main window's controls, timers and address-list state. The window keeps them to itself and hands them to its
// own parts (the address list, its filter rules, marks, detail panel, card opener and pane layout) when it makes
// them; other windows reach the main window through its hand-over, `MainListWindow`.
struct MainWindowParts {
    // The key of the list's current row (-1 after a reload); the row follower writes it.
    double lRow = 0;
    // Poll ticks (minutes) counted since the reminder poll last queried.
    double dMinutenCalendar = 0;
    // The subject of the list: "Adressen" or a selection's.
    QString g_sOnderwerp;
    // The open address card holds a new, unsaved address; the card clears it after its save.
    bool m_NewRecord = false;
    // The address the list was last asked to select, as after the card created it.
    AddressKey ID;

    QWidget* picShortcuts = nullptr;
    QWidget* picMenu = nullptr;
    PaneSplitter* fraHorSplit = nullptr;
    ZirbFlexPager* AdresZirbFlexPager = nullptr;
    QLabel* lblRegels = nullptr;
    QLabel* lblAantalRegels = nullptr;
    // The detail panel: the current address, locked.
    QLineEdit* txtNaam = nullptr;
    QLineEdit* txtAdres = nullptr;
    QLineEdit* txtPostcodePlaats = nullptr;
    QLineEdit* txtContact = nullptr;
    QLineEdit* txtEmail = nullptr;
    // The filter rules.
    QLabel* lblZoekenWat = nullptr;
    QLabel* lblZoek = nullptr;
    QLabel* lblZoekenNaar = nullptr;
    ZirbText* txtFilter = nullptr;
    QCheckBox* chkSelectie = nullptr;
    ZirbButton* cmdAddFilterRegel = nullptr;
    QCheckBox* chkMultiFilter = nullptr;
    QLabel* lblMeedereFilterRegels = nullptr;
    QLabel* lblFilterregels = nullptr;
    QTreeWidget* lvFilter = nullptr;
    ZirbButton* cmdDel_Filterregel = nullptr;
    // The list's buttons.
    ZirbButton* cmdOpenActie = nullptr;
    ZirbButton* cmdNew = nullptr;
    ZirbButton* cmdDelete = nullptr;
    ZirbButton* cmdRefresh = nullptr;
    ZirbButton* cmdExcel = nullptr;
    ZirbButton* cmdDelSort = nullptr;
    ZirbButton* cmdPrintLabel = nullptr;
    // The list's popup menu and its five items.
    QMenu* mnuSelectie = nullptr;
    QAction* mnuSelectieSelectAll = nullptr;
    QAction* mnuSelectieDeselect = nullptr;
    QAction* mnuSelectieVerwijderen = nullptr;
    QAction* mnuCopySelectie = nullptr;
    QAction* mnuVeldindeling = nullptr;
    QWidget* picToolbar = nullptr;
    QStatusBar* StatusBar = nullptr;
    QProgressBar* Progress = nullptr;
    QTextEdit* RichTextBox1 = nullptr;

    VbTimer* tTimerMouse = nullptr;
    VbTimer* TimerCalendar = nullptr;
    VbTimer* TimerUpdate = nullptr;
    VbTimer* TimerRowChange = nullptr;
    VbTimer* TimerQuit = nullptr;
};
