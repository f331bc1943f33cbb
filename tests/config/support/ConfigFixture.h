#pragma once

#include "mainwindow/support/MainWindowFixture.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <memory>

class Connection;
class TabStrip;
class frmConfig;
class ZirbButton;
class mdiMain;

// The settings dialog over the program's real main window and a real address book (MainWindowFixture), with the
// program folder holding the base template and the merge database of the build, and the message boxes, dialogs,
// shown windows and the desktop recording.
class ConfigFixture {
public:
    ConfigFixture();
    ~ConfigFixture();

    MainWindowFixture& program() { return *m_program; }
    Connection& db() { return m_program->db(); }
    mdiMain* main() const { return m_main; }

    // The user of the program: an administrator or not; business use or private use, as stored and as read.
    void setUser(bool admin, bool business);
    // Opens the dialog as the main window's settings button does (shown modally, which the recording seam leaves
    // loaded and not shown); null when it did not load.
    frmConfig* openFromButton();
    static frmConfig* dialog();
    // Shows the loaded dialog as a user sees it, with the focus.
    static frmConfig* showDialog();
    // Opens the dialog from the button bar, shows it and selects the page of that key, as a user does.
    frmConfig* openPage(const QString& key);
    // A control of the loaded dialog as a user finds it: by its name (and its place in its array), on whichever page
    // it stands. The inner input of a text box or drop list is no control of the page, though it has a page's name
    // ("txtInput"). A name that is not there once ends the test.
    template <class T = QWidget> static T* control(const char* name, int index = -1) {
        T* found = nullptr;
        int count = 0;
        for (T* candidate : controls<T>(name)) {
            if (index >= 0 && candidate->property("Index").toInt() != index)
                continue;
            found = candidate;
            ++count;
        }
        if (count != 1)
            qFatal("The settings dialog has %d controls named %s(%d)", count, name, index);
        return found;
    }
    // The dialog's tab strip.
    static TabStrip* tabs();
    // A user's click on the tab of the key in the shown dialog.
    static void clickTab(const QString& key);
    // A user's click on a button of the shown dialog.
    static void click(ZirbButton* button);
    // Closes the dialog as its close button does; true when it is gone.
    static bool close();

    // The message boxes shown so far, each as boxText gives it.
    static QStringList boxes();
    // One box: its title, its text and its buttons, icon and default button.
    static QString boxText(const QString& title, const QString& prompt, int buttons);
    // The title of a box that names none: the program's.
    static QString programTitle();

private:
    static QList<QWidget*> controls(const char* name);
    template <class T> static QList<T*> controls(const char* name) {
        QList<T*> typed;
        for (QWidget* widget : controls(name))
            if (T* control = qobject_cast<T*>(widget))
                typed << control;
        return typed;
    }

    std::unique_ptr<MainWindowFixture> m_program;
    mdiMain* m_main = nullptr;
};

// A box titled "Melding", as boxText gives it.
inline QString melding(const QString& prompt, int buttons) {
    return ConfigFixture::boxText("Melding", prompt, buttons);
}
