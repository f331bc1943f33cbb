#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

// A desktop session in temporary XDG folders. With a handler, the desktop's program for text/csv is the desktop
// entry "rekenblad.desktop", whose program is a script that appends each argument it gets as a line to a file;
// without one, the desktop names no program for text/csv. The environment is put back when it goes.
class SpreadsheetHandler {
public:
    explicit SpreadsheetHandler(bool withHandler = true);
    ~SpreadsheetHandler();
    SpreadsheetHandler(const SpreadsheetHandler&) = delete;
    SpreadsheetHandler& operator=(const SpreadsheetHandler&) = delete;

    // The folder of the script, ending in "/".
    QString programFolder() const;
    // The arguments the script was started with so far, in order.
    QStringList received() const;

private:
    void set(const char* name, const QByteArray& value);

    QTemporaryDir m_dir;
    QList<QPair<QByteArray, QByteArray>> m_saved; // name, value; an empty value was unset
    QList<QByteArray> m_unset;
};

// A desktop that names no program for any type (no word processor, viewer or browser), with the program's desktop
// opener really asking it rather than recording, while the object lives.
class DesktopWithoutPrograms {
public:
    DesktopWithoutPrograms();
    ~DesktopWithoutPrograms();
    DesktopWithoutPrograms(const DesktopWithoutPrograms&) = delete;
    DesktopWithoutPrograms& operator=(const DesktopWithoutPrograms&) = delete;

private:
    SpreadsheetHandler m_desktop{false};
    bool m_wasRecording = false;
};
