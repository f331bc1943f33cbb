#pragma once

#include <QString>
#include <QStringList>

// Opens a document with the program the desktop has for it (the shell's "open"). Only a file that exists is
// handed on, as a local file, never through a shell. False when the path names no file or the desktop refused.
bool OpenWithDesktop(const QString& path);
// Opens a document as OpenWithDesktop does, but only when the desktop names a program for its type: the desktop's
// own opener reports a missing one nowhere the user sees. False, with nothing started, when there is none.
bool OpenWithDesktopProgram(const QString& path);
// Why a document or web address was not opened, for the user to be told.
enum class NotOpened {
    Missing,      // no such file; an empty web address
    Refused,      // a program, script or package rather than a document
    InUse,        // a database the program has open, such as the address book
    NoWebAddress, // a text that is no http or https address
    NoProgram,    // the desktop names no program (no browser) for it
};
// Opens a document whose path comes from shared data, which any workstation may write: only an existing regular
// file that is, by its name and by its content alike, no program, shared library, script, desktop entry, installer
// or package, since the desktop would run or install those, and only with a program the desktop names for its
// type. The execute permission alone decides nothing: documents on shared folders often carry it. False when
// refused or not opened, with the reason in *why when given.
bool OpenDocumentWithDesktop(const QString& path, NotOpened* why = nullptr);
// Opens a typed web address in the desktop's browser. The text is read as a web address ("www.x.nl" becomes
// "http://www.x.nl"); only an http or https address is handed on, so a typed text can never start a program or
// open a local file. False when nothing was opened, with the reason in *why when given.
bool OpenWebAddress(const QString& typed, NotOpened* why = nullptr);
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
