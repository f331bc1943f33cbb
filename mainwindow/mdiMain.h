#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "framework/MainListWindow.h"

#include <QElapsedTimer>
#include <QMainWindow>
#endif

class AddressCardOpener;
class AddressDetails;
class AddressList;
class AddressMarks;
class AlignedArea;
class ButtonBar;
class FilterRules;
class KeyboardInUse;
class PaneSplitter;
class QLabel;
class QProgressBar;
class QStatusBar;
class QTextEdit;
class VbTimer;
class ZirbFlexPager;
class frmToolbar;

// The program's main window, from the end of start-up to the end of the program: the menu-bar window in the top
// pane picShortcuts, the address-list pane picMenu with its splitter, the button bar picToolbar and the status
// bar, and the five timers through which other windows have work done after their own handlers returned.
//
// The parts of its address list (the list, the card opener, the detail panel, the filter rules and the marks) each
// own their controls and state and talk to each other through their members and signals; the window makes them and
// connects them. Other windows reach it through the hand-over it implements, `MainListWindow`. Windows shown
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

public:
    explicit mdiMain(QWidget* parent = nullptr);
    ~mdiMain() override;

    // What other windows ask of it (MainListHandover.cpp).
    void reloadList() override;
    void reloadListFromTop() override;
    void reloadListKeeping(AddressKey key) override;
    void selectKey(AddressKey key) override;
    int listedCount() const override;
    std::optional<AddressKey> listedAddress() const override;
    bool findInList(AddressKey key) override;
    void readListPageAgain() override;
    void setNewRecord(bool newRecord) override;
    QString subject() const override;
    void setSubject(const QString& subject) override;
    std::unique_ptr<JobProgress> jobProgress() override;
    void stopRowFollower() override;
    bool runTimer(Timer which) override;
    void stopTimers() override;
    void restartReminderPoll(const std::optional<QString>& postponeMinutes) override;
    void applyUserRights() override;
    void beginSession() override;
    void applyColours() override;
    void showListPane() override;
    QRect frameInTwips() const override;
    void holdMenuBar(QWidget* menuBar) override;
    void layOutPanes() override;

    // Where the list stands: the card's new address, the key of its current row and the address it was last asked to
    // select; and the reminder poll's minutes.
    bool newRecord() const;
    AddressKey currentRowKey() const;
    AddressKey selectedKey() const;
    double calendarMinutes() const { return dMinutenCalendar; }
    void setCalendarMinutes(double minutes);

    // The panes the menu bar shows and hides.
    enum class Pane { List, StatusBar, ButtonBar };
    void setPaneShown(Pane pane, bool shown);
    // The keyboard to the search box, in the window activated, nothing while the box is hidden (a mark column is
    // the list's current column).
    void focusSearchBox();
    // What the status bar says of the list beside the version (empty: nothing).
    void showListStatus(const QString& text);
    QString listStatus() const;

    int Left() const;
    void setLeft(int twips);
    int Top() const;
    void setTop(int twips);
    int Width() const;
    void setWidth(int twips);
    int Height() const;
    void setHeight(int twips);

    // The first activation's work: every later activation does nothing.
    void MDIForm_Activate();
    // Relayout once the window has its new size: starts tTimerMouse unless the window is minimised.
    void MDIForm_Resize();
    void ResizeControls();
    void SetColorMDIMain();
    void ShowSiteMap();

    // The address list: its one reload, its double-click (a mark toggled, or the row opened in the address card),
    // the open-or-new handling of the current row whatever column is current, and the buttons and the popup
    // item other windows call.
    void LoadGridResult();
    void AdresZirbFlexPager_DblClick();
    void OpenOrNewAddress();
    void cmdOpenActie_Click();
    void cmdNew_Click();
    void cmdPrintLabel_Click();
    Q_INVOKABLE void mnuCopySelectie_Click();
    // The detail panel filled from the current row.
    void VulAdresgegevens();

    // The parts of the address list, each in a class of its own.
    AddressList* addressList() const { return m_list; }
    AddressDetails* details() const { return m_details; }
    AddressMarks* marks() const { return m_marks; }

    void cmdToolbar_Click(int Index);
    void TimerCalendar_Timer();
    // The follow of the list's row by the open card (the list's TimerRowChange).
    void TimerRowChange_Timer();
    void TimerQuit_Timer();
    void TimerUpdate_Timer();
    void tTimerMouse_Timer();

    // The width of the list pane picMenu in twips, setting it lays the panes out again at once.
    void setPaneWidth(int twips);

    // The splitter's mouse handlers, x in twips from the splitter's left edge.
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
    // The address list's parts in the list pane, in the order of their controls, and their signals to each other.
    void buildAddressList();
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

    // The panes and the window's own controls.
    QWidget* picShortcuts = nullptr;
    QWidget* picMenu = nullptr;
    PaneSplitter* fraHorSplit = nullptr;
    QWidget* picToolbar = nullptr;
    QStatusBar* StatusBar = nullptr;
    QProgressBar* Progress = nullptr;
    QTextEdit* RichTextBox1 = nullptr;
    VbTimer* tTimerMouse = nullptr;
    VbTimer* TimerCalendar = nullptr;
    VbTimer* TimerUpdate = nullptr;
    VbTimer* TimerQuit = nullptr;
    // Poll ticks (minutes) counted since the reminder poll last queried.
    double dMinutenCalendar = 0;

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
