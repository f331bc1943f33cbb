#pragma once

#include "core/AddressListQuery.h"
#include "framework/MainListWindow.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>

class AddressCardOpener;
class AddressDetails;
class AddressList;
class AddressMarks;
class AlignedArea;
class ButtonBar;
class FilterRules;
class KeyboardInUse;
class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QStatusBar;
class QTextEdit;
class QTreeWidget;
class PaneSplitter;
class VbTimer;
class ZirbButton;
class ZirbFlexPager;
class ZirbText;
class frmToolbar;

// The program's main window, from the end of start-up to the end of the program: the menu-bar window in the top
// pane picShortcuts, the address-list pane picMenu with its splitter, the button bar picToolbar and the status
// bar, and the five timers through which other windows have work done after their own handlers returned.
//
// Other windows reach it through the hand-over it implements, `MainListWindow`. Windows shown
// "with the main window as owner" are top-level windows with it as their transient parent, so it has no
// document area of its own.
//
// Sizes and positions follow the program's twips arithmetic; "the window's width" in the pane layout is the
// width of its client area, into which the panes are laid.
class mdiMain : public QMainWindow, public MainListWindow {
    Q_OBJECT
    // The main window's frame in twips; the record-card reports open with exactly these bounds.
    Q_PROPERTY(int Left READ Left WRITE setLeft)
    Q_PROPERTY(int Top READ Top WRITE setTop)
    Q_PROPERTY(int Width READ Width WRITE setWidth)
    Q_PROPERTY(int Height READ Height WRITE setHeight)
    // The key of the list's current row (-1 after a reload); the row follower writes it.
    Q_PROPERTY(double lRow MEMBER lRow)
    // The open address card holds a new, unsaved address; the card reads and clears it after its save.
    Q_PROPERTY(bool m_NewRecord MEMBER m_NewRecord)
    // The key of the address the card has just created, which the list then selects.
    Q_PROPERTY(double ID MEMBER ID)
    // Poll ticks (minutes) counted since the reminder poll last queried.
    Q_PROPERTY(double dMinutenCalendar MEMBER dMinutenCalendar)
    // The subject of the list: "Adressen".
    Q_PROPERTY(QString g_sOnderwerp MEMBER g_sOnderwerp)

public:
    explicit mdiMain(QWidget* parent = nullptr);
    ~mdiMain() override;

    double lRow = 0;
    double dMinutenCalendar = 0;
    QString g_sOnderwerp;
    // The list's filter: the conditions of the filter rules joined with " AND ", and their values; rebuilt by every
    // reload.
    FilterCondition sWhere;
    bool m_NewRecord = false;
    double ID = 0;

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
    QList<ZirbButton*> cmdToolbar;
    QStatusBar* StatusBar = nullptr;
    QProgressBar* Progress = nullptr;
    QTextEdit* RichTextBox1 = nullptr;

    VbTimer* tTimerMouse = nullptr;
    VbTimer* TimerCalendar = nullptr;
    VbTimer* TimerUpdate = nullptr;
    VbTimer* TimerRowChange = nullptr;
    VbTimer* TimerQuit = nullptr;

    // What other windows ask of it (MainListHandover.cpp).
    void reloadList() override;
    void reloadListFromTop() override;
    void reloadListKeeping(AddressKey key) override;
    void selectKey(AddressKey key) override;
    ZirbFlexPager* addressGrid() override;
    void setNewRecord(bool newRecord) override;
    QString subject() const override;
    void setSubject(const QString& subject) override;
    QProgressBar* progressBar() override;
    QStatusBar* statusStrip() override;
    VbTimer* timer(Timer which) override;
    void setCalendarMinutes(double minutes) override;
    void applyColours() override;
    void showListPane() override;
    QRect frameInTwips() const override;
    QWidget* menuBarHost() override;
    void layOutPanes() override;

    int Left() const;
    void setLeft(int twips);
    int Top() const;
    void setTop(int twips);
    int Width() const;
    void setWidth(int twips);
    int Height() const;
    void setHeight(int twips);

    // The first activation's work; every later activation does nothing.
    Q_INVOKABLE void MDIForm_Activate();
    // Relayout once the window has its new size: starts tTimerMouse unless the window is minimised.
    Q_INVOKABLE void MDIForm_Resize();
    Q_INVOKABLE void ResizeControls();
    Q_INVOKABLE void SetColorMDIMain();
    Q_INVOKABLE void ShowSiteMap();

    // The address list: its one reload, its double-click (a mark toggled, or the row opened in the address card),
    // the open-or-new handling of the current row whatever column is current, and the buttons and the popup
    // item other windows call.
    Q_INVOKABLE void LoadGridResult();
    Q_INVOKABLE void AdresZirbFlexPager_DblClick();
    Q_INVOKABLE void OpenOrNewAddress();
    Q_INVOKABLE void cmdOpenActie_Click();
    Q_INVOKABLE void cmdNew_Click();
    Q_INVOKABLE void cmdPrintLabel_Click();
    Q_INVOKABLE void mnuCopySelectie_Click();
    // The detail panel filled from the current row.
    Q_INVOKABLE void VulAdresgegevens();

    // The parts of the address list, each in a class of its own.
    AddressList* addressList() const { return m_list; }
    AddressCardOpener* cardOpener() const { return m_card; }
    AddressDetails* details() const { return m_details; }
    FilterRules* filterRules() const { return m_rules; }
    AddressMarks* marks() const { return m_marks; }

    Q_INVOKABLE void cmdToolbar_Click(int Index);
    Q_INVOKABLE void TimerCalendar_Timer();
    Q_INVOKABLE void TimerQuit_Timer();
    Q_INVOKABLE void TimerRowChange_Timer();
    Q_INVOKABLE void TimerUpdate_Timer();
    Q_INVOKABLE void tTimerMouse_Timer();

    // The width of the list pane picMenu in twips; setting it lays the panes out again at once.
    void setPaneWidth(int twips);

    // The splitter's mouse handlers; x in twips from the splitter's left edge.
    void fraHorSplit_MouseDown(int button, int shift, float x, float y);
    void fraHorSplit_MouseMove(int button, int shift, float x, float y);
    void fraHorSplit_MouseUp(int button, int shift, float x, float y);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void MDIForm_Load();
    // Asks and saves; false when the close is cancelled.
    bool MDIForm_QueryUnload(int UnloadMode);
    void buildPanes();
    // The address list's parts, and the grid's and buttons' events to their handlers.
    void connectAddressList();
    void buildStatusBar();
    VbTimer* makeTimer(const char* name, int interval);
    void applyStoredPlacement();
    void setStatusPanels();
    void saveSettings();
    // The window's normal place and size and the list pane's width.
    void savePlacement();
    // The loaded menu-bar window; null once it is unloaded.
    frmToolbar* menuBarWindow() const;
    int paneWidth() const;
    // The client width in twips: what the panes are laid into.
    int clientWidth() const;

    AlignedArea* m_area = nullptr;
    ButtonBar* m_buttonBar = nullptr;
    AddressList* m_list = nullptr;
    AddressCardOpener* m_card = nullptr;
    AddressDetails* m_details = nullptr;
    FilterRules* m_rules = nullptr;
    AddressMarks* m_marks = nullptr;
    KeyboardInUse* m_keyboard = nullptr;
    QList<QLabel*> m_panels;
    // The splitter's drag: true from press to release, and the pane width when it began.
    bool m_bDragging = false;
    qint32 m_lStartWidth = 0;
    // When the window last changed size: the window manager's border drag holds no button Qt can see.
    QElapsedTimer m_lastResize;
};
