#pragma once

#include <QString>

// What the user typed and did not save, kept when the end of the desktop session closes the program: the session may
// end the program before every window's question is answered, so the typing is first written to a file of the user's
// own (readable by the user alone, passwords never), and the next start tells what it holds. A quit that ran its
// course, every window answered, lets the file go.
namespace KeptTyping {
// The file in the user folder.
QString path();
// Writes what every loaded window that holds typing shows of it, the window's title above its lines; nothing, and no
// file, when no window holds any.
void keepForNextStart();
// The typing was answered for: the file goes.
void forget();
// At a start: what the last session end kept is told once, and the file is put aside under a name with its moment
// (NietOpgeslagen-<yyyyMMdd-HHmmss>.txt), where the user finds it.
void tellIfAny();
} // namespace KeptTyping
