#pragma once

#include <QString>
#include <QStringList>

// Opens a document with the program the desktop has for it (the shell's "open"). Only a file that exists is
// handed on, as a local file, never through a shell. False when the path names no file or the desktop refused.
bool OpenWithDesktop(const QString& path);

// The seam. When automatic (also switched on by QUORVEL_MESSAGE_LOG in the environment), nothing is opened: each
// document handed on is recorded.
namespace DesktopOpenerSeam {
void setAutomatic(bool on);
bool isAutomatic();
QStringList opened();
void clear();
} // namespace DesktopOpenerSeam
