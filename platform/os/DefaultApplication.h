#pragma once

#include <QString>

// The program the desktop opens files of a MIME type with: the desktop entry that xdg-mime names as the default,
// looked up in the XDG data folders, and the program its Exec line starts. Empty when the desktop names none, its
// entry cannot be found or its program is not installed.
QString DefaultApplicationProgram(const QString& mimeType);
