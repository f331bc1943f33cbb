#pragma once

#include <QString>
#include <QStringList>

// Opens a document with the program the desktop has for it (the shell's "open"). Only a file that exists is
// handed on, as a local file, never through a shell. False when the path names no file or the desktop refused.
bool OpenWithDesktop(const QString& path);
// Opens a document whose path comes from shared data, which any workstation may write: only an existing regular
// file that is, by its name and by its content alike, no program, shared library, script, desktop entry, installer
// or package, since the desktop would run or install those. The execute permission alone decides nothing:
// documents on shared folders often carry it. False when refused or not opened.
bool OpenDocumentWithDesktop(const QString& path);
// Opens a typed web address in the desktop's browser. The text is read as a web address ("www.x.nl" becomes
// "http://www.x.nl"); only an http or https address is handed on, so a typed text can never start a program or
// open a local file. False when nothing was opened.
bool OpenWebAddress(const QString& typed);
// Starts a program of the desktop by its path, without arguments and without waiting for it. False when it did not
// start.
bool StartDesktopProgram(const QString& program);

// The seam. When automatic (also switched on by QUORVEL_MESSAGE_LOG in the environment), nothing is opened: each
// document handed on is recorded by its path, each web address as its URL, each program by its path.
namespace DesktopOpenerSeam {
void setAutomatic(bool on);
bool isAutomatic();
QStringList opened();
void clear();
} // namespace DesktopOpenerSeam
