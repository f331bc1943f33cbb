#pragma once

#include "core/AddressStore.h"
#include "framework/JobProgress.h"

#include <QRect>
#include <QString>
#include <memory>
#include <optional>

class QWidget;

// What other windows ask of the main window with its address list. The main window implements it; callers take it
// from loaded(), which is null while no main window is loaded.
class MainListWindow {
public:
    enum class Timer { Mouse, Quit, Update };

    // The loaded main window, or null.
    static MainListWindow* loaded();
    // The same window as a widget (an owner for windows shown over it), or null.
    static QWidget* loadedWindow();

    // Reads the address list again (LoadGridResult): standing on the address card's address (else the list's current
    // one) where it still holds it, or from the top. Neither drops what the user typed on the card.
    virtual void reloadList() = 0;
    virtual void reloadListFromTop() = 0;
    // Reads the address list again while the address card keeps the address of that key (0 for none), as after a
    // refused save: the card is not loaded anew, and its address stays the list's current address. The list stands
    // on it where it holds it; where it does not, the buttons of the list that act on the current address act on
    // it until the user moves the list to another row.
    virtual void reloadListKeeping(AddressKey key) = 0;
    // Stops the follow of the list's current row (TimerRowChange) that a move or a reload of the list from code has
    // just started: the address card stays on the address it shows.
    virtual void stopRowFollower() = 0;
    // Reads the whole list again, without filter rules or condition, and moves to the address of that key.
    virtual void selectKey(AddressKey key) = 0;
    // How many addresses the list shows now.
    virtual int listedCount() const = 0;
    // The key of the list's current row; none on a spacer row or an empty list.
    virtual std::optional<AddressKey> listedAddress() const = 0;
    // Moves the list to the address of that key; false where the list does not hold it (a search or filter hides it),
    // the list then where it stood.
    virtual bool findInList(AddressKey key) = 0;
    // Reads the list's page again where it stands, as after a change of an address it shows.
    virtual void readListPageAgain() = 0;
    // Whether the card is making a new address (m_NewRecord).
    virtual void setNewRecord(bool newRecord) = 0;
    // The subject the list shows (g_sOnderwerp): "Adressen" or a selection's.
    virtual QString subject() const = 0;
    virtual void setSubject(const QString& subject) = 0;
    // The progress of a long job on the window's progress bar, which stands over panel 2 of its status bar and
    // shows from now. The caller keeps it for the job; once the window is gone it shows nothing.
    virtual std::unique_ptr<JobProgress> jobProgress() = 0;
    // Has the main window do that timer's work once the handler asking for it has returned: the relayout (Mouse), the
    // end of the program (Quit), the update check (Update). A timer that runs already keeps running where it is.
    // False while the window has no such timer.
    virtual bool runTimer(Timer which) = 0;
    // Stops every timer of the window, as the program ends.
    virtual void stopTimers() = 0;
    // Starts the reminder poll (TimerCalendar) again from now, a minute a tick. With minutes, the poll is put off: it
    // queries once that many minutes have passed, counted from naught.
    virtual void restartReminderPoll(const std::optional<QString>& postponeMinutes) = 0;
    // Enables its buttons and menus that change addresses by the rights of the user as they are now.
    virtual void applyUserRights() = 0;
    // Shows itself for the user who has just logged in after another was logged out, as a start shows it: nothing of
    // the user before (the user named in the status bar, filter rules, search, the selection shown), the list read
    // from the top, the buttons by the new user's rights, and its first activation's work (the program map, the
    // card, the reminders) done again.
    virtual void beginSession() = 0;
    // Paints itself again in the configured colours (SetColorMDIMain).
    virtual void applyColours() = 0;
    // The address-list pane (picMenu), shown again when hidden.
    virtual void showListPane() = 0;
    // Its frame in twips (Left, Top, Width, Height).
    virtual QRect frameInTwips() const = 0;
    // Takes the menu-bar window into its top pane (picShortcuts); the caller shows it.
    virtual void holdMenuBar(QWidget* menuBar) = 0;
    // Lays out its panes (ResizeControls).
    virtual void layOutPanes() = 0;

protected:
    ~MainListWindow() = default;
};
