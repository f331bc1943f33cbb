#pragma once

#include "core/SettingKeys.h"

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

class Connection;
class mdiMain;

// The program as start-up leaves it just before the main window: a program and a user folder of their own, the
// settings store, a real address book made from the template (upgraded as start-up does), the configuration
// and user records, and the seams of message boxes, shown windows and the desktop switched to recording.
class MainWindowFixture {
public:
    MainWindowFixture();
    ~MainWindowFixture();
    MainWindowFixture(const MainWindowFixture&) = delete;
    MainWindowFixture& operator=(const MainWindowFixture&) = delete;

    // Loads and shows the main window as start-up does: the menu-bar window into its top pane, shown, laid out.
    mdiMain* open();
    // open(), then waits until the layout that follows the showing has run (a failure of the test when it does not).
    mdiMain* openLaidOut();

    Connection& db();
    QString appFolder() const { return m_app; }
    // An action of tblBijzondereDagen, flagged for a reminder at that moment or not.
    void addAction(int key, const QString& subject, const QDateTime& reminder, bool flagged);
    // A few Dutch addresses, shown in the list as its own query would (until the list builds its query).
    void showAddresses(mdiMain* main);
    // Every setting the store holds, as "section/key=value" lines in the store's order.
    QStringList storedSettings() const;
    // The windows shown so far, as "<name> modal|modeless owner '<owner>'" lines.
    static QStringList shownWindows();
    // The pane's width plus the splitter's: the window's width whenever the pane fills the window.
    static int paneAndSplitterWidth(const mdiMain* main);

private:
    QTemporaryDir m_root;
    QString m_app;
    QString m_user;
};
