#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

struct xcb_connection_t;

// An X server of the test's own (Xvfb) on a free display, and a connection to it that does what a window manager and
// a user do: it sends a window the close box's request, lays one window over another, and reads which window lies on
// top and which are shown. The real mouse and keys come through xdotool.
class PrivateDisplay {
public:
    PrivateDisplay();
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // Empty when the server runs and answers; otherwise what is missing or went wrong.
    QString error() const { return m_error; }
    // The value of DISPLAY for a program shown on it.
    QString name() const { return m_name; }

    // The request a window's close box sends (WM_PROTOCOLS with WM_DELETE_WINDOW).
    void askToClose(quint32 window);
    void raise(quint32 window);
    // Whether `upper` lies above `lower` among the screen's windows.
    bool isAbove(quint32 upper, quint32 lower) const;
    bool isShown(quint32 window) const;
    // Runs xdotool on the display (mouse moves and clicks, keys); empty when it did, otherwise why not.
    QString xdotool(const QStringList& arguments) const;

private:
    quint32 atom(const char* name) const;

    QProcess m_server;
    QString m_name;
    QString m_error;
    xcb_connection_t* m_connection = nullptr;
};
